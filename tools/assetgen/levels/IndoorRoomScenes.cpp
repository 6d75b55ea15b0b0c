// The classroom, the art studio and the bathroom: indoor themes painted with the same props
// as the other rooms (IndoorKit.h), each with its own layout.

#include <cairo.h>

#include <cmath>

#include "tools/assetgen/levels/IndoorKit.h"
#include "tools/assetgen/levels/SceneThemes.h"

namespace assetgen::levels {

void addIndoorRoomScenes(ThemeTable& table);

namespace {

using namespace indoor;

// A school chair seen from the front: its back panel over whatever is on the desk behind.
void chairBack(SceneCanvas& c, double x, double top, double w, Rgb col) {
    c.rect(x + 6, top + 30, 8, 80, hex(0x777777));
    c.rect(x + w - 14, top + 30, 8, 80, hex(0x777777));
    c.box(x, top, w, 34, 8, col);
}

// A classroom: a big chalkboard with its tray, a window with plants, a low bookshelf, coat
// hooks with backpacks over cubbies, the teacher's desk and two pupils' desks with chairs.
float paintClassroom(SceneCanvas& c) {
    c.clutter = {"✏️", "🖍️", "🖊️", "📏",    "📐",    "📎", "✂️", "📓",    "📒", "📕",       "📗",    "📘",
                 "📚",      "🎒",       "🍎",       "🧃", "🥪", "🌍", "🔔",      "🧮", "🎨", "🖌️", "🧩", "🎲",
                 "⚽",      "🏀",       "🔬",       "🧪", "🪁", "🌻", "🐹",      "🐠",    "⏰", "📌",       "🧸"};
    const std::vector<Rgb> bright = {hex(0xE84A5F), hex(0x2A9D8F), hex(0xE9C46A),
                                     hex(0x457B9D), hex(0xF4A261), hex(0x9B5DE5)};
    const Rgb wood = hex(0xC08A57);
    c.rect(0, 0, W, 300, hex(0xF3E9C6));
    c.rect(0, 300, W, 170, hex(0x9CC5A1));
    c.rect(0, 296, W, 8, hex(0x7A9E7E));
    c.planks(470, H, hex(0xC9A27A), 26);
    c.rug(512, 640, 330, 80, hex(0x457B9D), hex(0xE9C46A));
    // a pinboard of drawings under the chalkboard, where things can be pinned too
    c.box(300, 282, 420, 72, 4, hex(0xC9975D));
    c.dots(304, 286, 412, 64, hex(0xB5834A), 8, 1.2);
    for (int k = 0; k < 6; ++k) {
        const double x = 320 + k * 66 + c.rng.range(-6, 6), y = 290 + c.rng.range(0, 10);
        c.box(x, y, 44, 40, 2, hex(0xFFFFFF));
        c.ellipse(x + 22, y + 20, 12, 10, bright[k], 0.8);
        c.ellipse(x + 22, y + 2, 3, 3, hex(0xE84A5F));
    }
    c.hang(304, 286, 412, 66);
    // alphabet cards along the top
    for (int i = 0; i < 16; ++i) {
        const double x = 20 + i * 62;
        c.box(x, 20, 52, 52, 4, hex(0xFFFFFF));
        c.rect(x + 4, 24, 44, 10, bright[i % bright.size()]);
        c.ellipse(x + 26, 52, 10, 12, bright[(i + 2) % bright.size()], 0.8);
    }
    // the chalkboard and its tray
    c.box(300, 90, 420, 170, 6, hex(0x8C5A3C));
    c.rect(312, 102, 396, 146, hex(0x2F4F3F));
    for (int k = 0; k < 4; ++k)
        c.line(330, 130 + k * 28, 330 + c.rng.range(120, 300), 130 + k * 28 + c.rng.range(-3, 3), hex(0xFFFFFF), 3,
               0.75);
    c.ring(640, 160, 30, hex(0xFFFFFF), 3, 0.7);
    c.line(610, 160, 670, 160, hex(0xFFFFFF), 2, 0.7);
    c.box(296, 258, 428, 10, 3, hex(0x7A4E33));
    c.rest(306, 714, 260);
    // the window with a sill of plants
    c.window(56, 100, 170, 180, hex(0x9ED6F5), hex(0xEAF8FF), hex(0xFFFFFF));
    pottedPlant(c, 90, 298, 26, 24, hex(0xC0673F), hex(0x5C9A4A), 30);
    c.rest(48, 236, 298);
    // the low bookshelf under the window
    c.box(40, 330, 240, 150, 4, wood);
    c.rect(50, 340, 220, 132, shade(wood, 0.5));
    for (double y : {400.0, 470.0}) {
        c.books(56, y, 90, 56);
        c.books(200, y, 64, 50);
        c.rest(52, 268, y);
    }
    // coat hooks with backpacks, cubbies below
    c.box(760, 110, 220, 14, 3, wood);
    for (int k = 0; k < 4; ++k) {
        const double x = 786 + k * 54;
        c.line(x, 124, x, 136, hex(0x555555), 3);
        if (k % 2 == 0) {
            c.box(x - 20, 134, 40, 52, 10, bright[k]);
            c.box(x - 14, 160, 28, 20, 5, shade(bright[k], 0.85));
        }
    }
    c.hang(762, 132, 216, 110);
    c.box(756, 280, 228, 200, 4, wood);
    const double cubbyRows[2] = {374, 470};
    for (double y : cubbyRows)
        for (int k = 0; k < 3; ++k) {
            c.rect(766 + k * 72, y - 86, 64, 86, shade(wood, 0.55));
            const double x = 766 + k * 72;
            if (c.rng.chance(0.5)) c.books(x + 4, y, 30, 50);
            else c.box(x + 30, y - 34, 30, 34, 4, c.rng.pick(bright));  // a lunch box or a tray
        }
    for (double y : cubbyRows) c.rest(766, 974, y);
    c.rest(760, 980, 280);  // the cubbies' top
    // the teacher's desk
    c.box(360, 420, 300, 18, 4, hex(0x8C5A3C));
    c.rect(376, 438, 268, 70, hex(0x7A4E33));
    c.box(560, 380, 40, 40, 6, hex(0x3E7CB1));  // the register's box
    c.rest(366, 654, 420);
    // two pupils' desks near the front
    for (double x0 : {70.0, 700.0}) {
        c.box(x0, 500, 250, 14, 4, hex(0xE0B27A));
        c.rect(x0 + 14, 514, 8, 60, hex(0x777777));
        c.rect(x0 + 228, 514, 8, 60, hex(0x777777));
        c.rest(x0 + 6, x0 + 244, 500);
    }
    c.ground(330, 690, 500, 540);
    c.ground(40, 330, 534, 540);  // the floor under the pupils' desks, among the chair legs
    c.ground(690, 984, 534, 540);

    // --- in front of the objects ---
    inFront(c);
    lip(c, 292, 254, 436, 12, hex(0x7A4E33));
    for (int k = 0; k < 4; ++k) c.box(340 + k * 90, 246, 22, 8, 3, hex(0xFFFFFF));  // chalk
    c.box(560, 244, 40, 14, 3, hex(0x8C5A3C));                                      // the duster
    lip(c, 40, 292, 200, 12, hex(0xFFFFFF));
    leafTuft(c, 200, 296, 28, 8, hex(0x5C9A4A), 140);
    c.box(188, 282, 24, 16, 3, hex(0xE84A5F));
    // shelf lips and the shelf's sides
    // (the bottom board and the posts' feet stay behind what stands on the pupils' desks)
    lip(c, 36, 394, 248, 12, wood);
    alongShelf(c, 56, 266, 3, 0.6, [&](double x) { bookPile(c, x, 396, 38, 2); });
    lip(c, 36, 326, 248, 10, wood);
    c.rect(40, 330, 10, 100, wood);
    c.rect(270, 330, 10, 100, wood);
    // a backpack hung in front on the hooks, cubby walls
    c.box(914, 140, 44, 60, 12, hex(0x2A9D8F));
    c.box(920, 168, 32, 24, 6, hex(0x238A7E));
    lip(c, 754, cubbyRows[0] - 4, 232, 10, wood);
    for (int k = 0; k < 3; ++k)
        if (c.rng.chance(0.5))
            c.box(770 + k * 72, cubbyRows[0] - 26, 56, 24, 5, c.rng.pick(bright));  // a tray pulled forward
    for (int k = 0; k <= 3; ++k) c.rect(758 + k * 72, 280, 8, 150, wood);
    lip(c, 752, 276, 236, 10, wood);
    // on the teacher's desk: a pile of exercise books, a pencil pot, a globe
    lip(c, 356, 414, 308, 12, hex(0x8C5A3C));
    bookPile(c, 400, 418, 56, 4);
    c.box(470, 392, 22, 26, 4, hex(0xE84A5F));
    for (int k = 0; k < 3; ++k) c.line(474 + k * 7, 394, 472 + k * 9, 374, bright[k + 2], 3);
    c.ellipse(626, 392, 20, 20, hex(0x457B9D));
    c.ellipse(620, 386, 8, 7, hex(0x7BD389));
    c.line(626, 412, 626, 418, hex(0xC9A441), 4);
    c.ellipse(626, 418, 14, 3, hex(0xC9A441));
    // the pupils' desk edges and their chairs' backs
    for (double x0 : {70.0, 700.0}) {
        lip(c, x0 - 4, 496, 258, 10, hex(0xE0B27A));
        chairBack(c, x0 + 40, 486, 80, x0 < 300 ? hex(0x3E7CB1) : hex(0xE84A5F));
        c.box(x0 + 170, 484, 30, 14, 3, hex(0xF5EBD7));  // an open exercise book
    }
    c.box(440, 520, 60, 34, 8, hex(0x5CB85C));  // a waste basket by the desk
    inBack(c);

    c.vignette(0.18);
    return 410;
}

// A jar of brushes standing on `bottom`.
void brushJar(SceneCanvas& c, double x, double bottom, double h, Rgb jarColour) {
    for (int k = 0; k < 5; ++k) {
        const double a = (-110 + k * 10 + c.rng.range(-4, 4)) * kPi / 180, len = h * c.rng.range(1.2, 1.7);
        const double tx = x + std::cos(a) * len, ty = bottom - h + std::sin(a) * len;
        c.line(x, bottom - h * 0.5, tx, ty, hex(0xC08A57), 3);
        c.line(tx, ty, tx + std::cos(a) * 8, ty + std::sin(a) * 8,
               c.rng.pick(std::vector<Rgb>{hex(0xE84A5F), hex(0x2A9D8F), hex(0xE9C46A), hex(0x333333)}), 4);
    }
    c.box(x - h * 0.32, bottom - h, h * 0.64, h, 4, jarColour, 0.7);
}

// Paint splashes: a scatter of small blots of the palette's colours.
void splashes(SceneCanvas& c, double x, double y, double w, double h, int n, const std::vector<Rgb>& colours) {
    for (int i = 0; i < n; ++i) {
        const double r = c.rng.range(2, 6);
        c.ellipse(c.rng.range(x, x + w), c.rng.range(y, y + h), r, r * c.rng.range(0.6, 1), c.rng.pick(colours));
    }
}

// An art studio: a tall window with jars on the sill, sketches pegged on a line, an easel
// with a painting, shelves of paint and brushes, a long work table and canvases stacked by
// the wall.
float paintArtStudio(SceneCanvas& c) {
    c.clutter = {"🎨",      "🖌️", "🖍️", "✏️", "🖊️", "🖋️", "✒️", "📏",    "📐",
                 "✂️", "📎",       "📌",       "🧷",   "🖼️", "🗿",       "🏺",   "🧶", "🧵",
                 "🪡",   "🧽",    "🪣",    "🫙",   "☕",       "🍎",       "🍐",      "🍋",    "🌻",
                 "🌷",      "🪴",    "📷",       "💡",      "🕯️", "🎭",       "🪞",   "🧴"};
    const std::vector<Rgb> paint = {hex(0xE84A5F), hex(0x2A9D8F), hex(0xE9C46A), hex(0x457B9D),
                                    hex(0xF4A261), hex(0x9B5DE5), hex(0x5CB85C)};
    const Rgb wood = hex(0xB08456);
    c.rect(0, 0, W, 470, hex(0xE2D6C2));
    c.bricks(0, 0, 300, 470, 60, 28, hex(0xD9C6B0), hex(0xC8B59E), 0.05);  // a whitewashed brick wall
    c.planks(470, H, hex(0xA88C6E), 28);
    splashes(c, 0, 480, W, 280, 90, paint);
    // the tall window with a deep sill
    c.box(40, 86, 240, 248, 4, hex(0x4A4A4A));
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) c.vgrad(50 + k * 78, 96 + r * 78, 70, 70, hex(0x9ED6F5), hex(0xEAF8FF));
    c.cloud(120, 140, 24, 0.9);
    c.box(30, 334, 260, 14, 3, hex(0xE8E0CF));
    for (int k = 0; k < 3; ++k) jar(c, 70 + k * 30, 334, 22, 28, paint[k + 1], hex(0x9AA3AD));
    c.rest(40, 280, 334);
    // a little shelf of pots between the window and the easel
    c.shelf(292, 250, 104, wood);
    c.box(304, 226, 22, 24, 4, hex(0xC0673F));
    c.rest(298, 390, 250);
    // sketches pegged on a line
    c.line(310, 100, 690, 108, hex(0x8A6240), 2);
    for (int k = 0; k < 5; ++k) {
        const double x = 326 + k * 74, y = 104 + k * 1.6;
        c.box(x, y, 48, 58, 2, hex(0xFFFDF5));
        c.line(x + 8, y + 40, x + 40, y + 18, paint[k], 3);
        c.ellipse(x + 24, y + 24, 8, 8, paint[(k + 3) % paint.size()], 0.8);
        c.rect(x + 20, y - 6, 8, 14, hex(0xC08A57));
    }
    c.hang(312, 110, 376, 70);
    // the easel with its painting
    c.line(440, 560, 500, 190, hex(0x8C5A3C), 8);
    c.line(580, 560, 520, 190, hex(0x8C5A3C), 8);
    c.line(510, 200, 540, 540, hex(0x7A4E33), 6);
    c.box(408, 196, 204, 140, 3, hex(0xFFFDF5));
    c.vgrad(418, 206, 184, 120, hex(0xF4A261), hex(0xE9C46A));
    cairo_save(c.cr);
    cairo_rectangle(c.cr, 418, 206, 184, 120);
    cairo_clip(c.cr);
    c.hills(300, 14, 1.2, 1.1, hex(0x2A9D8F), 326);
    cairo_restore(c.cr);
    c.ellipse(560, 240, 14, 14, hex(0xFFFFFF), 0.9);
    c.box(404, 336, 212, 10, 3, hex(0x8C5A3C));
    c.rest(410, 610, 336);  // the easel's ledge
    // shelves of paint on the right
    const double rows[3] = {184, 266, 348};
    for (double y : rows) {
        c.shelf(690, y, 290, wood);
        for (double x = 706; x < 960; x += c.rng.range(30, 56)) {
            if (c.rng.chance(0.5)) jar(c, x, y, 20, 26, c.rng.pick(paint), hex(0xFFFFFF));
            else c.box(x - 6, y - 32, 12, 32, 2, c.rng.pick(paint), 0.7);  // a tube standing up
        }
    }
    // a plaster bust on a plinth and a stool
    c.box(880, 420, 80, 120, 3, hex(0xF2EDE4));
    c.ellipse(920, 388, 18, 22, hex(0xFAF7F2));
    c.ellipse(926, 386, 10, 16, hex(0xE8E2D6));
    c.box(902, 404, 36, 16, 6, hex(0xFAF7F2));
    c.rest(884, 956, 420);
    // the work table
    c.box(40, 450, 600, 20, 4, wood);
    splashes(c, 50, 452, 580, 14, 30, paint);
    for (double x : {56.0, 604.0}) c.rect(x, 470, 20, 170, shade(wood, 0.7));
    c.box(60, 530, 560, 10, 2, shade(wood, 0.8));
    c.rest(50, 630, 450);
    c.ground(80, 600, 522, 530);  // the low shelf under it, just off the floor
    // a plan chest of wide drawers, canvases leaning against it
    c.box(690, 430, 180, 110, 4, hex(0x8C6A4A));
    for (int k = 0; k < 3; ++k) {
        c.box(698, 440 + k * 32, 164, 26, 3, hex(0x9C7A5A));
        c.rect(770, 450 + k * 32, 20, 5, hex(0xD9C6B0));
    }
    c.rest(696, 864, 430);
    for (int k = 0; k < 3; ++k)
        c.box(650 + k * 20, 470 + k * 10, 80, 70 - k * 10, 3, shade(hex(0xE8DCC4), 1 - k * 0.06));
    c.ground(650, 984, 506, 540);

    // --- in front of the objects ---
    inFront(c);
    lip(c, 26, 330, 268, 12, hex(0xE8E0CF));
    lip(c, 290, 246, 108, 10, wood);
    leafTuft(c, 370, 250, 26, 7, hex(0x5C9A4A), 150);
    brushJar(c, 230, 334, 24, hex(0x457B9D));
    // a sketch half over the line's end
    c.box(620, 104, 60, 70, 2, hex(0xFFFDF5));
    c.line(630, 160, 670, 120, hex(0x333333), 2);
    c.line(630, 130, 660, 166, hex(0x333333), 2);
    c.rect(646, 98, 8, 14, hex(0xC08A57));
    // the easel's front legs and its ledge
    lip(c, 400, 332, 220, 12, hex(0x8C5A3C));
    // shelf lips, brush jars and paint boxes on their edges
    for (int r = 0; r < 3; ++r) {
        const double y = rows[r];
        lip(c, 686, y - 4, 298, 12, wood);
        brushJar(c, 740 + r * 80, y - 2, 22, paint[r + 3]);
        c.box(880 - r * 60, y - 16, 44, 16, 3, hex(0xE8E0CF));
        for (int k = 0; k < 4; ++k) c.rect(884 - r * 60 + k * 10, y - 12, 7, 8, paint[k]);
    }
    // the table's edge, a palette, a rolled sheet and a water jar on it
    lip(c, 34, 444, 612, 14, wood);
    c.ellipse(200, 440, 50, 14, hex(0xD9B98E));
    for (int k = 0; k < 5; ++k) c.ellipse(168 + k * 16, 436 + (k % 2) * 4, 5, 4, paint[k]);
    c.ellipse(232, 444, 8, 5, hex(0xA88C6E));
    c.box(330, 430, 140, 18, 9, hex(0xFFFDF5));
    c.ellipse(470, 439, 6, 9, hex(0xE8E0CF));
    brushJar(c, 560, 446, 30, hex(0x9AA3AD));
    lip(c, 56, 526, 568, 10, shade(wood, 0.8));
    c.box(120, 500, 60, 30, 6, hex(0xD9534F));  // a toolbox of pastels
    // the stool's seat, the plinth's edge and the leaning canvases' front frames
    lip(c, 876, 416, 88, 10, hex(0xE8E2D6));
    c.box(676, 520, 120, 34, 3, hex(0xC8B59E));
    c.rect(684, 526, 104, 22, hex(0x457B9D));
    c.rect(684, 540, 104, 8, hex(0x2A9D8F));
    lip(c, 690, 426, 180, 10, hex(0x8C6A4A));
    inBack(c);

    c.vignette(0.2);
    return 420;
}

// A folded towel lying on `bottom`, or hung when `hanging` (then `bottom` is the rail).
void towel(SceneCanvas& c, double x, double bottom, double w, double h, Rgb col, bool hanging) {
    if (hanging) {
        c.box(x, bottom - 4, w, h, 4, col, 0.8);
        c.rect(x, bottom + h - 20, w, 5, shade(col, 1.35));
        c.rect(x, bottom + h - 12, w, 3, shade(col, 0.8));
    } else {
        c.box(x, bottom - h, w, h, h * 0.4, col, 0.8);
        c.line(x + 4, bottom - h * 0.5, x + w - 4, bottom - h * 0.5, shade(col, 0.8), 1.5);
    }
}

// Foam: a cluster of overlapping bubbles along a rim.
void foam(SceneCanvas& c, double x0, double x1, double y, double height) {
    for (double x = x0; x < x1; x += c.rng.range(6, 12)) {
        const double r = c.rng.range(height * 0.3, height * 0.6);
        const double lift = height * (0.4 + 0.6 * std::fabs(std::sin((x - x0) / 60)));
        c.ellipse(x, y - lift + r, r, r * 0.85, shade(hex(0xF4FAFF), c.rng.range(0.94, 1.0)));
        c.ring(x, y - lift + r, r, hex(0xD6E6F0), 1);
    }
}

// A bathroom: a clawfoot tub full of foam under a little window, a shelf of bottles, the
// sink below a mirror cabinet, a towel rail, a ladder shelf and a laundry basket.
float paintBathroom(SceneCanvas& c) {
    c.clutter = {"🧼", "🧽", "🪥", "🧴", "🧻", "🪒", "🛁",       "🦆", "🫧", "🪞", "💈", "🧖",
                 "🩴", "🧦", "👘",    "🌸",    "🌷",    "🪴", "🕯️", "🐚",    "⭐",    "🍋",    "💧", "🧺",
                 "🪮", "💅",    "💄",    "👑",    "⌚",    "💍",    "🧸",    "⛵",    "🐠",    "🐳"};
    const std::vector<Rgb> bottles = {hex(0x7FB3D5), hex(0xE8A0A8), hex(0xA8D5BA),
                                      hex(0xF6D55C), hex(0xC3A6E0), hex(0xFFFFFF)};
    const Rgb towels[4] = {hex(0xE8A0A8), hex(0x7FB3D5), hex(0xF6D55C), hex(0xA8D5BA)};
    const Rgb wood = hex(0xC9A27A);
    c.tiles(0, 0, W, 460, 34, hex(0xF4FAFB), hex(0xE2F1F4), hex(0xC6DDE3));
    c.rect(0, 300, W, 10, hex(0x7FB3D5));
    c.tiles(0, 460, W, H - 460, 44, hex(0xE6E9EB), hex(0x6F8A99), hex(0x8A96A0));
    // the little window and the bottle shelf over the tub
    c.window(110, 110, 150, 110, hex(0xCFE8F5), hex(0xF2FAFF), hex(0xFFFFFF));
    c.rest(100, 270, 240);
    shelfBoard(c, 60, 312, 260, hex(0xE8E0CF));
    c.rest(124, 314, 312);  // the part of the shelf clear of the shower curtain
    jarRow(c, 190, 290, 312, 24, 40, bottles);
    // the clawfoot tub
    c.box(40, 384, 290, 20, 10, hex(0xFFFFFF));
    cairo_move_to(c.cr, 50, 404);
    cairo_line_to(c.cr, 320, 404);
    cairo_curve_to(c.cr, 316, 470, 290, 494, 260, 494);
    cairo_line_to(c.cr, 120, 494);
    cairo_curve_to(c.cr, 90, 494, 54, 470, 50, 404);
    cairo_close_path(c.cr);
    c.colour(hex(0xF7F7F7));
    cairo_fill(c.cr);
    for (double x : {110.0, 270.0}) c.box(x - 12, 488, 24, 22, 8, hex(0xC9A441));
    c.rect(60, 404, 250, 6, hex(0xD6E6F0));
    c.ellipse(185, 506, 130, 8, hex(0x000000), 0.12);  // its shadow on the floor
    c.line(300, 250, 300, 384, hex(0xC0C0C8), 6);      // the tap and the shower head
    c.line(300, 250, 260, 240, hex(0xC0C0C8), 6);
    c.ellipse(256, 246, 16, 8, hex(0xC0C0C8));
    c.rest(120, 310, 384);        // the tub's rim, beside the shower curtain
    c.ground(40, 330, 512, 540);  // the floor in front of the tub
    // the toilet, its cistern lid a handy shelf
    c.box(338, 360, 78, 70, 6, hex(0xFFFFFF));
    c.box(334, 354, 86, 10, 3, hex(0xF2F2F2));
    c.ellipse(400, 378, 6, 4, hex(0xC0C0C8));
    c.box(344, 440, 66, 24, 10, hex(0xF7F7F7));
    c.polygon({{350, 464}, {404, 464}, {394, 536}, {360, 536}}, hex(0xF2F2F2));
    c.rest(338, 416, 354);
    c.rest(348, 406, 440);                         // the closed lid
    c.line(331, 500, 331, 544, hex(0xC0C0C8), 3);  // a toilet roll on a stand beside
    c.ellipse(331, 544, 10, 3, hex(0xC0C0C8));
    c.box(318, 486, 26, 30, 10, hex(0xFFFFFF));
    // mirror cabinet, its shelf, the sink and the vanity below
    c.box(440, 100, 180, 160, 6, hex(0xFFFFFF));
    c.rect(452, 112, 156, 136, hex(0xDCE8EC));  // the cabinet's inside, its mirror door swung open
    c.box(452, 178, 156, 6, 2, hex(0xFFFFFF));
    c.rest(456, 604, 178);
    c.rest(456, 604, 248);
    jarRow(c, 540, 600, 178, 18, 28, bottles);
    c.box(560, 222, 40, 26, 4, hex(0xE8A0A8));  // a box of plasters
    c.box(430, 270, 200, 10, 3, hex(0xE8E0CF));
    c.rest(436, 624, 270);
    c.box(420, 392, 220, 18, 4, hex(0xE8E0CF));
    c.ellipse(530, 396, 60, 8, hex(0xD6E6F0));
    c.line(530, 392, 530, 368, hex(0xC0C0C8), 5);
    c.line(530, 368, 548, 368, hex(0xC0C0C8), 5);
    c.rest(426, 634, 392);
    // a vanity hung on the wall, with the floor showing under it
    c.box(430, 410, 200, 76, 4, wood);
    c.rect(442, 420, 176, 56, shade(wood, 0.55));
    c.box(436, 472, 188, 8, 2, shade(wood, 0.9));
    towel(c, 450, 472, 50, 20, towels[0], false);
    c.rest(446, 614, 472);
    c.rect(430, 486, 200, 6, hex(0x000000), 0.15);
    c.ground(420, 640, 512, 540);
    // the towel rail and the ladder shelf on the right
    c.line(680, 130, 960, 130, hex(0xC0C0C8), 6);
    c.hang(684, 136, 272, 110);
    const double rows[4] = {296, 376, 456, 536};
    c.line(690, 540, 720, 290, hex(0x8C6A4A), 8);
    c.line(960, 540, 930, 290, hex(0x8C6A4A), 8);
    for (int r = 0; r < 4; ++r) {
        const double y = rows[r], inset = (3 - r) * 8;
        c.box(690 + inset, y, 270 - 2 * inset, 10, 3, wood);
        for (double x = 710 + inset; x < 940 - inset; x += c.rng.range(50, 80)) {
            if (c.rng.chance(0.5)) towel(c, x, y, 40, 24, towels[c.rng.below(4)], false);
            else bottle(c, x + 10, y, 16, 36, c.rng.pick(bottles));
        }
        if (y > 500) c.ground(700 + inset, 950 - inset, y - 4, y);  // the bottom shelf is on the floor
        else c.rest(700 + inset, 950 - inset, y);
    }
    // a bath mat
    c.box(150, 560, 220, 60, 14, hex(0xA8D5BA));
    c.dots(156, 566, 208, 48, hex(0xFFFFFF), 12, 2);

    // --- in front of the objects ---
    inFront(c);
    lip(c, 96, 236, 178, 12, hex(0xFFFFFF));
    c.box(130, 220, 20, 18, 5, hex(0xF6D55C));  // a duck on the sill
    c.ellipse(146, 218, 7, 6, hex(0xF6D55C));
    c.ellipse(150, 217, 2, 2, hex(0x333333));
    lip(c, 56, 308, 268, 10, hex(0xE8E0CF));
    jarRow(c, 80, 150, 310, 16, 24, bottles);
    // foam heaped over the tub's rim and its rolled edge
    foam(c, 70, 250, 384, 40);
    c.box(36, 380, 298, 16, 8, hex(0xFFFFFF));
    foam(c, 80, 200, 394, 14);
    lip(c, 330, 350, 94, 10, hex(0xF2F2F2));
    c.box(344, 432, 66, 14, 6, hex(0xFFFFFF));  // the lid's front edge
    c.box(356, 332, 26, 22, 8, hex(0xFFFFFF));  // a spare roll on the cistern
    c.ellipse(369, 343, 4, 4, hex(0xD6E6F0));
    // a shower curtain drawn over the tub's left end
    cairo_move_to(c.cr, 20, 90);
    cairo_line_to(c.cr, 120, 90);
    cairo_curve_to(c.cr, 110, 220, 80, 330, 96, 440);
    cairo_line_to(c.cr, 20, 440);
    cairo_close_path(c.cr);
    cairo_save(c.cr);
    cairo_clip(c.cr);
    c.rect(20, 90, 100, 350, hex(0xFFFFFF));
    c.dots(20, 90, 100, 350, hex(0x7FB3D5), 18, 4);
    for (double x = 30; x < 120; x += 22) c.line(x, 90, x + 6, 440, hex(0xD6E6F0), 3);
    cairo_restore(c.cr);
    c.line(10, 88, 400, 88, hex(0xC0C0C8), 5);
    // the sink's edge, a soap dish and a tooth mug, the vanity's lips and a towel over its front
    lip(c, 416, 388, 228, 10, hex(0xE8E0CF));
    c.ellipse(470, 388, 18, 4, hex(0xC0C0C8));
    c.box(460, 378, 20, 10, 4, hex(0xE8A0A8));
    c.box(592, 364, 24, 28, 4, hex(0x7FB3D5));
    c.line(600, 364, 596, 346, hex(0xF6D55C), 3);
    lip(c, 426, 266, 208, 10, hex(0xE8E0CF));
    // the cabinet's shelf edges and its mirror door swung open at the right
    c.box(440, 174, 180, 10, 3, hex(0xFFFFFF));
    c.box(440, 244, 180, 14, 3, hex(0xFFFFFF));
    c.polygon({{620, 100}, {672, 86}, {672, 274}, {620, 260}}, hex(0xFFFFFF));
    c.polygon({{626, 108}, {666, 98}, {666, 262}, {626, 252}}, hex(0xBFDCE8));
    c.line(636, 240, 656, 130, hex(0xFFFFFF), 4);
    c.box(470, 162, 30, 14, 4, hex(0x7FB3D5));  // a wrapped soap on the shelf's edge
    jarRow(c, 560, 620, 268, 14, 22, bottles);
    lip(c, 432, 468, 196, 10, shade(wood, 0.9));
    c.rect(430, 410, 12, 76, wood);
    c.rect(618, 410, 12, 76, wood);
    towel(c, 560, 470, 50, 60, towels[2], true);
    c.box(450, 528, 90, 16, 6, hex(0xA8D5BA));  // a pair of slippers' worth of bath mat
    c.box(470, 520, 36, 14, 7, hex(0xE8A0A8));  // a sponge dropped on it
    // towels hanging on the rail, in front of what is hung there
    towel(c, 700, 130, 70, 110, towels[0], true);
    towel(c, 860, 130, 80, 96, towels[3], true);
    // the ladder shelf's front rails and a laundry basket
    c.line(690, 540, 720, 290, hex(0x8C6A4A), 8);
    c.line(960, 540, 930, 290, hex(0x8C6A4A), 8);
    for (int r = 0; r < 4; ++r) {
        lip(c, 686 + (3 - r) * 8, rows[r] - 4, 278 - (3 - r) * 16, 10, wood);
        alongShelf(c, 724, 926, 3, 0.6, [&](double x) {
            if (c.rng.chance(0.5)) towel(c, x - 20, rows[r] - 2, 40, 18, towels[c.rng.below(4)], false);
            else bottle(c, x, rows[r] - 2, 14, 26, c.rng.pick(bottles));
        });
    }
    inBack(c);
    basket(c, 656, 556, 60, 46, hex(0xE8E0CF));
    c.ground(636, 676, 522, 528);

    c.vignette(0.15);
    return 410;
}

}  // namespace

void addIndoorRoomScenes(ThemeTable& table) {
    table["classroom"] = paintClassroom;
    table["art-studio"] = paintArtStudio;
    table["bathroom"] = paintBathroom;
}

}  // namespace assetgen::levels
