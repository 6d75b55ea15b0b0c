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
    c.clutter = {"✏️", "🖍️", "🖊️", "📏", "📐", "📎", "✂️", "📓", "📒", "📕", "📗", "📘", "📚", "🎒", "🍎",
                 "🧃", "🥪", "🌍", "🔔", "🧮", "🎨", "🖌️", "🧩", "🎲", "⚽", "🏀", "🔬", "🧪", "🪁", "🌻",
                 "🐹", "🐠", "⏰", "📌", "🧸"};
    const std::vector<Rgb> bright = {hex(0xE84A5F), hex(0x2A9D8F), hex(0xE9C46A), hex(0x457B9D), hex(0xF4A261), hex(0x9B5DE5)};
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
    for (int k = 0; k < 4; ++k) c.line(330, 130 + k * 28, 330 + c.rng.range(120, 300), 130 + k * 28 + c.rng.range(-3, 3), hex(0xFFFFFF), 3, 0.75);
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

    // --- in front of the objects ---
    inFront(c);
    lip(c, 292, 254, 436, 12, hex(0x7A4E33));
    for (int k = 0; k < 4; ++k) c.box(340 + k * 90, 246, 22, 8, 3, hex(0xFFFFFF));  // chalk
    c.box(560, 244, 40, 14, 3, hex(0x8C5A3C));  // the duster
    lip(c, 40, 292, 200, 12, hex(0xFFFFFF));
    leafTuft(c, 200, 296, 28, 8, hex(0x5C9A4A), 140);
    c.box(188, 282, 24, 16, 3, hex(0xE84A5F));
    // shelf lips and the shelf's sides
    for (double y : {400.0, 470.0}) lip(c, 36, y - 6, 248, 12, wood);
    lip(c, 36, 326, 248, 10, wood);
    c.rect(40, 330, 10, 150, wood);
    c.rect(270, 330, 10, 150, wood);
    // a backpack hung in front on the hooks, cubby walls
    c.box(914, 140, 44, 60, 12, hex(0x2A9D8F));
    c.box(920, 168, 32, 24, 6, hex(0x238A7E));
    for (double y : cubbyRows) lip(c, 754, y - 4, 232, 10, wood);
    for (int k = 0; k <= 3; ++k) c.rect(758 + k * 72, 280, 8, 196, wood);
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
        c.line(tx, ty, tx + std::cos(a) * 8, ty + std::sin(a) * 8, c.rng.pick(std::vector<Rgb>{hex(0xE84A5F), hex(0x2A9D8F), hex(0xE9C46A), hex(0x333333)}), 4);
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
    c.clutter = {"🎨", "🖌️", "🖍️", "✏️", "🖊️", "🖋️", "✒️", "📏", "📐", "✂️", "📎", "📌", "🧷", "🖼️", "🗿",
                 "🏺", "🧶", "🧵", "🪡", "🧽", "🪣", "🫙", "☕", "🍎", "🍐", "🍋", "🌻", "🌷", "🪴", "📷",
                 "💡", "🕯️", "🎭", "🪞", "🧴"};
    const std::vector<Rgb> paint = {hex(0xE84A5F), hex(0x2A9D8F), hex(0xE9C46A), hex(0x457B9D), hex(0xF4A261), hex(0x9B5DE5), hex(0x5CB85C)};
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
    c.rest(80, 600, 530);  // the shelf under it
    // a plan chest of wide drawers, canvases leaning against it
    c.box(690, 430, 180, 110, 4, hex(0x8C6A4A));
    for (int k = 0; k < 3; ++k) {
        c.box(698, 440 + k * 32, 164, 26, 3, hex(0x9C7A5A));
        c.rect(770, 450 + k * 32, 20, 5, hex(0xD9C6B0));
    }
    c.rest(696, 864, 430);
    for (int k = 0; k < 3; ++k) c.box(650 + k * 20, 470 + k * 10, 80, 70 - k * 10, 3, shade(hex(0xE8DCC4), 1 - k * 0.06));
    c.ground(660, 870, 506, 540);

    // --- in front of the objects ---
    inFront(c);
    lip(c, 26, 330, 268, 12, hex(0xE8E0CF));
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

}  // namespace

void addIndoorRoomScenes(ThemeTable& table) {
    table["classroom"] = paintClassroom;
    table["art-studio"] = paintArtStudio;
}

}  // namespace assetgen::levels
