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

}  // namespace

void addIndoorRoomScenes(ThemeTable& table) {
    table["classroom"] = paintClassroom;
}

}  // namespace assetgen::levels
