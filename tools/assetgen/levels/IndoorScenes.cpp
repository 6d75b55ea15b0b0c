#include "tools/assetgen/levels/SceneThemes.h"

#include <cairo.h>

#include <cmath>

#include "tools/assetgen/levels/IndoorKit.h"

namespace assetgen::levels {
namespace {

using namespace indoor;

// A sitting room by the fire: window seat on the left, mantelpiece in the middle, a tall
// bookcase on the right, a coffee table and a basket on the floor.
float paintCosyRoom(SceneCanvas& c) {
    c.clutter = {"📚", "🕯️", "🧶", "🧸",    "☕", "🫖", "🍪",    "🧦", "🎁",       "🔑", "📕",    "📗",
                 "📘", "📙",       "🧵", "🕰️", "⏰", "🍵",    "🥿", "🧤", "🧣",    "🎀", "🪆", "🍎",
                 "🍊", "🥐",    "👓",    "✉️",  "🔔", "🧩", "🎲",    "🪀", "🖼️", "💌", "🍯"};
    // wall, wainscot and floor
    c.stripes(0, 0, W, 450, hex(0xF3E2C7), hex(0xEBD3B0), 22, true);
    c.diamonds(0, 0, W, 340, hex(0xD9B98E), 44, 0.6);
    c.rect(0, 340, W, 110, hex(0x9C6B4A));
    for (double x = 10; x < W; x += 86) c.box(x, 352, 74, 86, 3, hex(0xA8764F), 0.65);
    c.rect(0, 334, W, 8, hex(0x7A4E33));
    c.planks(450, H, hex(0xB9875A));
    c.rug(520, 600, 360, 100, hex(0x8C3B3B), hex(0xE6C76A));

    // window with a deep sill, curtains drawn aside
    c.window(80, 100, 190, 172, hex(0x7EC3EA), hex(0xD9F0FF), hex(0xFFFFFF));
    c.rect(30, 44, 300, 10, hex(0x6B4A2E));
    c.curtain(36, 50, 52, 300, hex(0xC0504D));
    c.curtain(262, 50, 52, 300, hex(0xC0504D));
    // a plant shelf laid across the window bay at the cross bar, with room for more than the pots
    shelfBoard(c, 40, 184, 272, hex(0x7A4E33));
    pottedPlant(c, 288, 184, 20, 18, hex(0xC0673F), hex(0x5C9A4A), 22);
    c.rest(46, 274, 184);
    pottedPlant(c, 108, 286, 30, 26, hex(0xC0673F), hex(0x4E8B4A), 34);
    bookPile(c, 232, 286, 40, 3);
    c.rest(64, 286, 286);  // the window sill

    // sofa under the window
    c.box(24, 372, 330, 100, 26, hex(0x4F7F6A));
    cushion(c, 60, 384, 74, 62, hex(0xE6C76A), 2);
    cushion(c, 140, 390, 70, 58, hex(0xC0504D), 1);
    cushion(c, 232, 386, 74, 62, hex(0x6D8CB5), 3);
    c.box(40, 446, 300, 46, 14, hex(0x5C917A));
    c.rect(58, 492, 14, 18, hex(0x4A2E1E));
    c.rect(306, 492, 14, 18, hex(0x4A2E1E));
    c.rest(80, 300, 452);   // the sofa's seat
    c.rest(96, 258, 374);   // along the sofa's back between the curtains, where the cat likes to sleep
    c.rest(314, 358, 402);  // the right arm (the left one is too near the picture's edge)

    // fireplace
    c.bricks(400, 210, 270, 240, 45, 22, hex(0xA9553F), hex(0xD9C3A5));
    c.roundPath(452, 270, 166, 170, 60);
    c.colour(hex(0x2A1A14));
    cairo_fill(c.cr);
    // two niches one over the other in the brick on each side of the opening, with stone ledges
    for (double x : {403.0, 620.0}) {
        for (const double ledge : {282.0, 362.0}) {
            const double top = ledge == 282 ? 222 : 294;
            c.roundPath(x, top, 47, ledge + 2 - top, 18);
            c.colour(hex(0xE3D2B4));  // limewashed, as the mortar
            cairo_fill(c.cr);
            c.rect(x + 4, ledge - 10, 39, 10, hex(0x000000), 0.2);
            c.rest(x + 1, x + 46, ledge, ledge - top - 4);
        }
    }
    c.rect(470, 412, 130, 14, hex(0x6B3B22));
    c.flame(510, 418, 34, 70);
    c.flame(540, 420, 44, 96);
    c.flame(574, 418, 32, 64);
    c.box(390, 434, 290, 18, 3, hex(0x8E8E8E));
    c.box(378, 196, 314, 16, 3, hex(0x7A4E33));
    c.rect(384, 212, 302, 6, hex(0x000000), 0.18);
    c.frameOnWall(470, 60, 130, 96, hex(0xC89B3C), 0);
    c.frameOnWall(330, 70, 50, 64, hex(0x8C5A3C), 1);
    c.frameOnWall(322, 146, 64, 48, hex(0xC89B3C), 2);
    c.frameOnWall(630, 92, 48, 60, hex(0x8C5A3C), 2);
    shelfBoard(c, 316, 252, 68, hex(0x7A4E33));  // a small shelf between the frames and the plate rail
    c.rest(322, 378, 252, 252 - 196);
    c.ring(420, 120, 22, hex(0x6B4A2E), 5);  // a wall clock beside the painting
    c.ellipse(420, 120, 19, 19, hex(0xFFF8E8));
    c.line(420, 120, 420, 106, hex(0x333333), 2);
    c.line(420, 120, 431, 124, hex(0x333333), 2);
    // the dado rail widens into a plate rail between the curtain and the chimney breast
    c.rect(314, 326, 86, 8, hex(0x7A4E33));
    c.rest(320, 394, 330, 330 - 266);
    // the mantel's ornaments behind whatever is hidden there
    candle(c, 400, 196, 30, hex(0xF6EEDC), false);
    c.box(600, 158, 30, 38, 8, hex(0x3E6E8E));  // a vase
    leafTuft(c, 615, 160, 26, 6, hex(0x5C9A4A), 110);
    c.rest(384, 686, 196);         // the mantelpiece
    c.ground(404, 666, 436, 442);  // the hearth, the floor before the fire where gifts are set

    // bookcase on the right
    const Rgb wood = hex(0x8C5A3C);
    c.box(700, 96, 284, 354, 4, shade(wood, 0.85));
    c.rect(712, 108, 260, 330, shade(wood, 0.45));
    // five rows of shorter books, each row with room only for what fits under the board above
    const double shelfTops[5] = {174, 240, 306, 372, 438};
    for (int r = 0; r < 5; ++r) {
        const double y = shelfTops[r];
        // books in two or three runs with room left between them
        double x = 716 + c.rng.range(0, 30);
        while (x < 950) {
            const double run = c.rng.range(40, 90);
            c.books(x, y, std::min(run, 968 - x), 50);
            x += run + c.rng.range(36, 70);
        }
        if (r % 2 == 0) bookPile(c, 940, y, 30, 3);
        c.rest(718, 968, y, y - (r == 0 ? 108 : shelfTops[r - 1] + 8));
    }

    // coffee table in front of the hearth
    // (low, so that what is set on it stays clear of the fire screen behind)
    c.ellipse(534, 542, 172, 12, hex(0x000000), 0.18);
    c.box(388, 502, 294, 14, 4, hex(0x7A4E33));
    c.rect(404, 516, 12, 26, hex(0x5E3A24));
    c.rect(654, 516, 12, 26, hex(0x5E3A24));
    c.rect(420, 532, 230, 5, hex(0x5E3A24));
    c.ground(396, 674, 502, 506);  // low enough for a cat or a teapot

    // a pouf by the bookcase and the floor itself
    c.box(690, 510, 90, 42, 18, hex(0xD98F4E));  // low, clear of the bookcase's bottom board
    c.rect(690, 526, 90, 6, shade(hex(0xD98F4E), 0.8));
    c.ground(696, 774, 510, 514);
    // Floor only where nothing that stands farther back reaches over an object standing there:
    // between the sofa's arms below its seat, and by the bookcase below its bottom board.
    c.ground(80, 300, 534, 540);
    c.ground(790, 984, 512, 540);
    c.speckle(0, 450, W, 318, 50, hex(0x8A5E3C), 0.35, 2, 5);

    // --- in front of the objects ---
    inFront(c);
    // curtain tails gathered over the ends of the sill
    for (double x : {36.0, 262.0}) {
        cairo_move_to(c.cr, x, 230);
        cairo_curve_to(c.cr, x + 20, 262, x + 34, 280, x + 52, 292);
        cairo_line_to(c.cr, x + 52, 350);
        cairo_line_to(c.cr, x, 350);
        cairo_close_path(c.cr);
        c.colour(hex(0xA8403D));
        cairo_fill(c.cr);
        c.box(x + 4, 258, 44, 10, 4, hex(0xE6C76A));  // tie-back
    }
    c.box(58, 286, 234, 14, 3, hex(0xF3F3F3), 0.7);  // the sill's front edge
    lip(c, 38, 180, 276, 10, hex(0x7A4E33));         // the plant shelf's
    lip(c, 312, 328, 90, 10, hex(0x7A4E33));         // the plate rail's
    // ivy trailing from the sill plant
    for (int k = 0; k < 7; ++k) leaf(c, 96 + k * 8, 288 + k * 6, 16, 6, 80 + c.rng.range(-40, 40), hex(0x4E8B4A));
    leafTuft(c, 170, 292, 30, 7, hex(0x5C9A4A), 150);  // a small succulent on the sill's front

    // sofa arms and a throw over the seat's edge
    c.box(14, 400, 60, 120, 20, hex(0x426E5B));
    c.box(306, 400, 60, 120, 20, hex(0x426E5B));
    cairo_move_to(c.cr, 150, 446);
    cairo_curve_to(c.cr, 180, 440, 220, 442, 252, 446);
    cairo_line_to(c.cr, 256, 470);
    cairo_curve_to(c.cr, 220, 474, 180, 472, 146, 468);
    cairo_close_path(c.cr);
    c.colour(hex(0xE6C76A));
    cairo_fill(c.cr);
    c.stripes(148, 458, 108, 12, hex(0xE6C76A), hex(0xC0504D), 6, true);

    // a garland along the mantel: swags dip below the edge, the knots rise over it
    for (double x = 380; x <= 690; x += 4) {
        const double t = std::fmod(x - 380, 78) / 78;
        const double y = 186 + 30 * std::sin(t * kPi);
        c.ellipse(x, y, 9, 7, shade(hex(0x2F6B3A), c.rng.range(0.8, 1.2)));
        if (c.rng.chance(0.14)) c.ellipse(x + c.rng.range(-4, 4), y + c.rng.range(-3, 3), 3, 3, hex(0xC62D2D));
    }
    for (double x = 380; x <= 690; x += 78) {
        c.ellipse(x, 188, 12, 10, hex(0x2F6B3A));
        c.ellipse(x - 6, 190, 6, 5, hex(0xC62D2D));
        c.ellipse(x + 6, 190, 6, 5, hex(0xC62D2D));
    }
    c.box(378, 206, 314, 10, 3, hex(0x6B4330));  // the mantel's front board
    for (double x : {400.0, 617.0})
        for (double y : {280.0, 360.0}) c.box(x, y, 53, 8, 2, hex(0xD9C3A5));  // the niches' ledges

    // fire screen on the hearth: three low brass panels with gaps to see through, so that what
    // stands behind them shows over their tops
    for (int p = 0; p < 3; ++p) {
        const double x = 436 + p * 68, top = p == 1 ? 424 : 430;
        c.box(x, top, 62, 440 - top, 4, hex(0xC9A441), 0.6);
        c.roundPath(x + 6, top + 6, 50, 440 - top - 10, 3);
        c.colour(hex(0x2A1A14));
        cairo_fill(c.cr);
        for (double gx = x + 12; gx < x + 56; gx += 10) c.line(gx, top + 6, gx, 436, hex(0xB08A3A), 2);
    }
    // logs stacked beside the hearth
    for (int k = 0; k < 3; ++k) {
        const double x = 640 + k * 14 - (k == 2 ? 20 : 0), y = k == 2 ? 420 : 434;
        c.box(x - 24, y - 8, 48, 16, 8, hex(0x7A5230));
        c.ellipse(x + 22, y, 6, 8, hex(0xD9B98E));
        c.ring(x + 22, y, 3, hex(0xA57A4E), 1.5);
    }

    // bookcase: shelf boards proud of the books, a few things on their front edges
    for (int r = 0; r < 5; ++r) {
        const double y = shelfTops[r];
        lip(c, 708, y - 6, 268, 14, wood);
        if (r == 0) leafTuft(c, 760, y - 4, 34, 8, hex(0x4E8B4A), 160);
        if (r == 1) c.box(880, y - 24, 14, 24, 3, hex(0x6B4A2E));  // a bookend
        if (r == 2) jar(c, 790, y - 4, 22, 26, hex(0xE6C76A), hex(0x6B4A2E));
        if (r == 3) bookPile(c, 860, y - 4, 44, 2);
    }
    c.rect(700, 96, 12, 354, shade(wood, 0.85));
    c.rect(972, 96, 12, 354, shade(wood, 0.85));

    // coffee table edge with a tea tray's rim and a flower vase
    lip(c, 384, 498, 302, 12, hex(0x8A5A3C));
    c.box(430, 486, 90, 14, 4, hex(0xC9A441), 0.6);
    c.box(566, 470, 22, 30, 6, hex(0xF0E4D0));
    for (int k = 0; k < 5; ++k)
        c.flower(568 + k * 5 - 10 + c.rng.range(-4, 4), 464 - c.rng.range(0, 10), 5, hex(0xE8A0A8), hex(0xF6D55C));

    // the pouf's rim, a yarn basket and a floor fern
    c.box(686, 506, 98, 20, 10, hex(0xC97E42));
    basket(c, 900, 540, 110, 38, hex(0xC9A06A));
    c.rest(856, 944, 514);
    fern(c, 340, 520, 90, 9, hex(0x4E8B4A));
    c.box(322, 500, 36, 40, 6, hex(0xB0603C));
    cushion(c, 170, 526, 90, 30, hex(0x6D8CB5), 2);
    inBack(c);

    c.vignette(0.28);
    return 444;
}

// A farmhouse kitchen: open shelves and a utensil rail over the worktop, the stove under the
// window, and open cupboards below, one behind a gingham skirt.
float paintKitchen(SceneCanvas& c) {
    c.clutter = {"🥄", "🍴",    "🔪",    "🥣", "🍽️", "🫖", "☕",    "🍵",    "🥛", "🧂", "🫙", "🥫",
                 "🍯",    "🧈", "🥚", "🍳",    "🥕",    "🍅",    "🧅", "🧄", "🥔", "🍋",    "🍏",    "🍎",
                 "🍐",    "🍞",    "🥖", "🧀", "🥐",    "🍪",    "🧁", "🥧", "🍶",    "🧃", "🍊",    "🌶️"};
    const Rgb wood = hex(0x9C6B4A), door = hex(0xD9A06A);
    const std::vector<Rgb> preserves = {hex(0xD9534F), hex(0xF0AD4E), hex(0x8E5BA8),
                                        hex(0x6BAF5A), hex(0xE9C46A), hex(0xB5651D)};
    c.tiles(0, 0, W, 400, 32, hex(0xE8F3F6), hex(0xCFE7EE), hex(0xB5CFD6));
    c.rect(0, 0, W, 36, hex(0xD9A06A));
    c.rect(0, 36, W, 6, hex(0x9C6B4A));

    // window over the stove
    c.window(440, 96, 150, 130, hex(0x9ED6F5), hex(0xEAF8FF), hex(0xF5F5F5));
    c.curtain(424, 80, 182, 30, hex(0xD9534F));
    pottedPlant(c, 460, 244, 22, 20, hex(0xC0673F), hex(0x5C9A4A), 24);
    c.rest(470, 600, 244);  // the window sill

    // open shelves on the left: plates behind a rail, jars below
    for (double y : {180.0, 282.0}) c.shelf(46, y, 370, wood);
    for (int k = 0; k < 6; ++k) {
        const double x = 70 + k * 22;
        c.ellipse(x, 156, 20, 22, hex(0xFFFFFF));
        c.ring(x, 156, 16, hex(0x5B8DB8), 2.5);
    }
    jarRow(c, 280, 404, 282, 26, 40, preserves);
    for (int k = 0; k < 4; ++k) mug(c, 280 + k * 30, 180, 20, c.rng.pick(preserves));

    // utensil rail and a shelf on the right
    c.line(632, 118, 968, 118, hex(0x9AA3AD), 6);
    for (double x = 650; x < 960; x += c.rng.range(34, 60)) {
        const double len = c.rng.range(50, 80);
        c.line(x, 118, x, 118 + len, hex(0x7A8088), 4);
        if (c.rng.chance(0.5)) c.ellipse(x, 118 + len + 6, 9, 7, hex(0x7A8088));
        else c.rect(x - 7, 118 + len, 14, 18, hex(0x7A8088));
    }
    c.hang(630, 124, 340, 96);
    c.shelf(620, 292, 360, wood);
    c.books(880, 292, 90, 40);  // cookbooks

    // worktop, stove and the cupboards below
    c.rect(0, 400, W, H - 400, hex(0xC98F5A));
    c.box(0, 392, W, 18, 3, hex(0xF2EDE4), 0.7);
    c.tiles(0, 640, W, H - 640, 40, hex(0xD9C8A8), hex(0xA8604A), hex(0x6B4A2E));
    // things standing against the splashback, behind whatever is set on the worktop
    for (int k = 0; k < 4; ++k) {
        const double x = 176 + k * 30, h = 46 - k * 6;
        c.box(x, 390 - h, 26, h, 4, hex(0xE8E0CF), 0.75);
        c.rect(x + 4, 390 - h * 0.6, 18, 8, hex(0x5B8DB8));
        c.box(x - 1, 386 - h, 28, 6, 2, hex(0x9AA3AD));
    }
    for (int k = 0; k < 3; ++k) {
        const double x = 650 + k * 110, r = 22 + k * 4;
        c.line(x, 314, x, 326, hex(0x6B4A2E), 2);
        c.ellipse(x, 326 + r, r, r, hex(0xC87533));
        c.ellipse(x, 326 + r, r * 0.7, r * 0.7, hex(0xE0955A));
        c.line(x, 326, x, 326 - 14, hex(0xC87533), 5);
    }
    c.ellipse(350, 66, 20, 20, hex(0xFFF8E8));
    c.ring(350, 66, 20, hex(0xD9534F), 4);
    c.line(350, 66, 350, 54, hex(0x333333), 2);
    c.line(350, 66, 360, 70, hex(0x333333), 2);
    c.box(240, 50, 60, 80, 3, hex(0xFFFFFF));  // a calendar
    c.rect(240, 50, 60, 16, hex(0xD9534F));
    c.dots(244, 70, 52, 56, hex(0x888888), 10, 1.5);
    c.box(646, 40, 120, 56, 4, hex(0x8C5A3C));  // a little spice rack
    jarRow(c, 652, 760, 90, 26, 34, preserves);
    c.rect(0, 636, W, 10, hex(0x7A4E30));
    c.box(436, 330, 156, 62, 6, hex(0x9AA3AD));
    c.rest(444, 584, 330);  // the stove's back panel, a ledge for salt and oil
    c.ellipse(474, 384, 24, 6, hex(0x3A3F45));
    c.ellipse(554, 384, 24, 6, hex(0x3A3F45));
    c.box(430, 410, 168, 230, 6, hex(0xB8C0C8));
    c.box(448, 440, 132, 120, 6, hex(0x2E3338));
    c.rect(460, 424, 108, 6, hex(0x6B4A2E));
    for (double x0 : {40.0, 610.0}) {
        const double x1 = x0 + 372;
        c.box(x0, 412, x1 - x0, 224, 6, door);
        c.rect(x0 + 10, 420, x1 - x0 - 20, 200, hex(0x7A4E30));
        c.rect(x0 + 10, 420, x1 - x0 - 20, 12, hex(0x000000), 0.2);
        for (double y : {472.0, 536.0}) c.box(x0 + 6, y, x1 - x0 - 12, 8, 2, hex(0xB07A48));
    }
    // what is stored in the cupboards, behind the objects
    jarRow(c, 630, 720, 472, 28, 40, preserves);
    for (int k = 0; k < 4; ++k) c.box(880 + k * 22, 444, 18, 28, 3, hex(0xE8E0CF));
    c.box(628, 506, 60, 30, 6, hex(0x9AA3AD));  // a stock pot
    for (int k = 0; k < 5; ++k)
        c.ellipse(760 + k * 12, 530, 16, 5, hex(0xFFFFFF)), c.ring(760 + k * 12, 530, 16, hex(0x5B8DB8), 1.5);
    c.box(900, 498, 56, 38, 8, hex(0xC9A06A));  // a sack of flour
    c.box(150, 442, 70, 30, 6, hex(0x9AA3AD));
    jarRow(c, 60, 140, 536, 26, 40, preserves);
    jarRow(c, 250, 390, 472, 24, 36, preserves);
    c.rest(0 + 56, 420, 390);  // the worktop
    c.rest(600, 980, 390);
    c.rest(140, 286, 472);  // inside the cupboards (on the left, in the gap of the skirt)
    c.rest(622, 970, 472);
    // the cupboards' floors are the room's floor: where what belongs low is kept
    c.ground(140, 286, 530, 540);
    c.ground(622, 970, 530, 540);

    // --- in front of the objects ---
    inFront(c);
    // plate rail and shelf lips
    rail(c, 52, 270, 170, hex(0xB07A48), 4);
    lip(c, 44, 176, 374, 12, wood);
    lip(c, 44, 278, 374, 12, wood);
    alongShelf(c, 60, 270, 3, 0.7, [&](double x) { jar(c, x, 282, 18, 20, c.rng.pick(preserves), hex(0xB08A4A)); });
    lip(c, 618, 288, 364, 12, wood);
    jarRow(c, 640, 730, 290, 16, 24, preserves);
    leafTuft(c, 800, 292, 30, 8, hex(0x5C9A4A), 150);  // basil in a pot
    c.box(786, 278, 28, 16, 4, hex(0xC0673F));
    // herbs drying in front of the rail
    for (double x : {700.0, 850.0}) {
        c.line(x, 118, x, 138, hex(0x8A6240), 2);
        for (int k = 0; k < 7; ++k) leaf(c, x, 136, c.rng.range(26, 36), 5, 60 + k * 10, hex(0x6B8E4E));
        c.rect(x - 5, 132, 10, 6, hex(0xD9534F));
    }
    lip(c, 0, 384, W, 12, hex(0xF2EDE4));
    // things on the worktop's front edge
    c.box(100, 356, 70, 30, 12, hex(0xF3E6C8));  // a mixing bowl
    c.rect(104, 366, 62, 4, hex(0x5B8DB8));
    for (int k = 0; k < 4; ++k) c.line(330 + k * 6, 388, 322 + k * 10, 330, hex(0x8A5A34), 3);  // spoons in a crock
    c.box(314, 352, 40, 36, 6, hex(0x5B8DB8));
    c.box(690, 360, 96, 26, 8, hex(0xC08A57));  // a bread board
    for (int k = 0; k < 3; ++k) c.ellipse(910 + k * 20, 376, 11, 11, hex(0xF0AD4E));
    c.box(896, 372, 72, 16, 6, hex(0xE8E0CF));  // the fruit bowl
    // pans on the hob
    c.box(448, 356, 52, 30, 4, hex(0x3A3F45));
    c.line(500, 364, 534, 360, hex(0x3A3F45), 5);
    c.box(536, 348, 44, 38, 6, hex(0xD9534F));
    // cupboard shelves' lips, a gingham skirt over the left cupboard, a rail on the right
    for (double y : {468.0, 532.0}) {
        lip(c, 44, y, 364, 10, hex(0xB07A48));
        lip(c, 614, y, 364, 10, hex(0xB07A48));
    }
    c.rect(40, 404, 372, 18, hex(0xD9A06A));
    c.rect(610, 404, 372, 18, hex(0xD9A06A));
    for (int side = 0; side < 2; ++side) {
        // each panel hangs from its end of the rod and is gathered back towards it
        const double edge = side ? 412 : 40, w = side ? 122 : 96, dir = side ? -1 : 1;
        cairo_move_to(c.cr, edge, 420);
        cairo_line_to(c.cr, edge + dir * w, 420);
        cairo_curve_to(c.cr, edge + dir * (w - 10), 480, edge + dir * (w - 26), 520, edge + dir * (w - 34), 640);
        cairo_line_to(c.cr, edge, 640);
        cairo_close_path(c.cr);
        cairo_save(c.cr);
        cairo_clip(c.cr);
        c.rect(40, 420, 372, 220, hex(0xF5F0EA));
        for (double gx = 40; gx < 412; gx += 16) c.rect(gx, 420, 8, 220, hex(0xD9534F));
        for (double gy = 420; gy < 640; gy += 16) c.rect(40, gy, 372, 8, hex(0xE88A87));
        cairo_restore(c.cr);
    }
    c.rect(40, 418, 372, 6, hex(0x9AA3AD));  // the skirt's rod
    rail(c, 628, 960, 512, hex(0x9AA3AD), 4);
    inBack(c);

    c.vignette(0.25);
    return 400;
}

// An attic under the rafters: an old bookshelf, boxes stacked like steps, an open trunk under
// the round window, a dresser with a drawer pulled out, suitcases and a beam to hang things on.
float paintAttic(SceneCanvas& c) {
    c.clutter = {"📦",       "🧸",    "🪆",   "🎩",    "👒",      "🧣", "🧤", "🧦", "👢",
                 "🕯️", "🕰️", "📻",      "📷",    "🪀",   "🪁", "🎻",    "🪕", "🖼️",
                 "🗝️", "🔑",       "📚",      "📜",    "✉️", "🧵", "🧶", "🪞", "⏳",
                 "🏺",    "🎲",       "♟️", "🧳", "🪑",   "🛼", "⚾"};
    const Rgb wood = hex(0x7A5434), old = hex(0x8E6A48);
    c.stripes(0, 0, W, 490, hex(0xB7875A), hex(0xA97B50), 40, true);
    for (double x = 0; x < W; x += 80) c.line(x, 0, x, 490, hex(0x8A6240), 2);
    // the roof's slopes and a tie beam
    for (int side = 0; side < 2; ++side) {
        const double x0 = side ? W : 0, d = side ? -1 : 1;
        c.polygon({{x0, 0}, {x0 + d * 230, 0}, {x0, 190}}, hex(0x5C3D26));
        c.line(x0 + d * 230, 0, x0, 190, hex(0x4A2E1C), 10);
    }
    c.box(0, 84, W, 22, 2, hex(0x6B4A2E));
    // round window and its light
    c.ring(512, 180, 70, hex(0x6B4A2E), 14);
    c.ellipse(512, 180, 63, 63, hex(0xCDE9F7));
    c.line(449, 180, 575, 180, hex(0x6B4A2E), 6);
    c.line(512, 117, 512, 243, hex(0x6B4A2E), 6);
    c.polygon({{462, 230}, {562, 230}, {700, 700}, {330, 700}}, hex(0xFFF3C8), 0.16);
    c.planks(490, H, hex(0x9A6B43));
    c.rug(520, 620, 260, 50, hex(0xEADCC0), hex(0x7C9C8A));

    // the old bookshelf on the left
    c.box(48, 180, 264, 306, 4, shade(old, 0.85));
    c.rect(60, 192, 240, 290, shade(old, 0.45));
    const double rows[3] = {280, 380, 480};
    for (double y : rows) {
        double x = 64 + c.rng.range(0, 20);
        while (x < 280) {
            const double run = c.rng.range(50, 100);
            c.books(x, y, std::min(run, 296 - x), 70);
            x += run + c.rng.range(20, 40);
        }
        c.rest(64, 296, y);
    }
    c.rest(56, 226, 178);  // the shelf's top, left of the dust sheet

    // boxes stacked like steps
    c.cardboard(320, 420, 140, 70);
    c.cardboard(324, 350, 72, 70);
    c.rest(400, 454, 420);  // the part of the lower box's top left uncovered
    c.rest(328, 392, 350);
    // a small wall shelf under the window
    c.shelf(440, 292, 150, wood);
    c.shelf(334, 250, 96, wood);
    c.shelf(868, 262, 110, wood);
    bookPile(c, 950, 262, 26, 3);
    c.shelf(728, 252, 130, wood);  // over the dresser, under what hangs from the beam
    bottle(c, 460, 292, 14, 34, hex(0x5C7A3A));
    // the trunk, lid up
    c.box(470, 392, 160, 40, 8, hex(0x6E4B8B));  // the open lid against the wall
    c.rect(470, 408, 160, 8, hex(0xD9A441));
    c.rect(476, 432, 148, 40, hex(0x3E2A50));
    c.rest(480, 620, 462);  // inside the trunk
    c.rest(478, 622, 392);  // along the top of its open lid

    // the dresser and suitcases on the right
    c.box(660, 330, 200, 160, 6, hex(0x9A6B43));
    c.box(672, 344, 176, 38, 4, hex(0xA87A50));
    c.box(672, 440, 176, 40, 4, hex(0xA87A50));
    c.rect(676, 388, 168, 46, hex(0x3A2616));  // the pulled-out drawer's inside
    c.ellipse(760, 363, 5, 5, hex(0xD9A441));
    c.ellipse(760, 460, 5, 5, hex(0xD9A441));
    c.box(688, 260, 36, 70, 6, hex(0x3E6E8E));  // a jug
    c.rest(664, 856, 330);
    c.rest(684, 836, 426);  // in the drawer
    c.box(870, 430, 110, 56, 8, hex(0x8C3B3B));
    c.box(880, 380, 92, 50, 8, hex(0x3E6E8E));
    c.rect(880, 400, 92, 6, hex(0xD9A441));
    c.rest(874, 976, 430);
    c.rest(884, 968, 380);
    // the tie beam's hooks on the right
    c.hang(640, 110, 330, 110);
    for (double x = 660; x < 960; x += 60) c.line(x, 106, x, 116, hex(0x333333), 2);
    // the floor, except in front of the trunk and below the dresser's drawer
    c.ground(40, 320, 506, 540);
    c.ground(320, 466, 500, 540);
    c.ground(640, 984, 518, 540);
    // old things hanging from the hooks and the beam, behind what is hung there
    c.line(790, 106, 790, 130, hex(0x333333), 2);
    c.box(776, 130, 28, 40, 6, hex(0x4A4A4A));  // a lantern
    c.rect(782, 138, 16, 24, hex(0xF6D55C));
    cairo_move_to(c.cr, 860, 112);  // a coat on a hanger
    cairo_line_to(c.cr, 900, 120);
    cairo_line_to(c.cr, 906, 214);
    cairo_line_to(c.cr, 848, 214);
    cairo_line_to(c.cr, 830, 120);
    cairo_close_path(c.cr);
    c.colour(hex(0x5E6B4A));
    cairo_fill(c.cr);
    c.line(866, 122, 866, 210, hex(0x4A5538), 2);
    c.ring(930, 160, 26, hex(0x8A6240), 3);  // a wreath of dried flowers
    for (int k = 0; k < 10; ++k)
        c.ellipse(930 + 26 * std::cos(k * 0.63), 160 + 26 * std::sin(k * 0.63), 5, 5, hex(0xC9906A));
    // a cobweb in the roof's corner
    for (int k = 0; k < 5; ++k)
        c.line(230, 106, 230 - 80 * std::cos(k * 0.35), 106 + 80 * std::sin(k * 0.35), hex(0xE8E0CF), 1, 0.8);
    for (double r = 20; r < 80; r += 18) {
        cairo_arc(c.cr, 230, 106, r, kPi / 2, kPi);
        c.colour(hex(0xE8E0CF), 0.7);
        cairo_set_line_width(c.cr, 1);
        cairo_stroke(c.cr);
    }
    // boxes and a crate near the eye at the bottom corners
    c.cardboard(-20, 600, 180, 140);
    c.cardboard(60, 660, 160, 110);
    c.crate(860, 610, 170, 130, hex(0xA87A50));
    c.speckle(0, 0, W, H, 120, hex(0xFFF6D8), 0.3, 1, 2.5);  // dust in the light

    // --- in front of the objects ---
    inFront(c);
    for (double y : rows) {
        if (y > 470) continue;  // the bottom board stays behind what stands on the floor
        lip(c, 52, y - 6, 256, 12, old);
        alongShelf(c, 70, 290, 3, 0.6, [&](double x) {
            if (c.rng.chance(0.5)) bookPile(c, x, y - 4, 40, 2);
            else candle(c, x, y - 4, 20, hex(0xF6EEDC), false);
        });
    }
    c.rect(48, 180, 12, 260, shade(old, 0.85));
    c.rect(300, 180, 12, 260, shade(old, 0.85));
    // a dust sheet thrown over the shelf's corner
    cairo_move_to(c.cr, 230, 166);
    cairo_curve_to(c.cr, 270, 160, 300, 166, 320, 172);
    cairo_line_to(c.cr, 324, 300);
    cairo_curve_to(c.cr, 300, 310, 290, 280, 272, 260);
    cairo_curve_to(c.cr, 262, 220, 240, 200, 224, 184);
    cairo_close_path(c.cr);
    c.colour(hex(0xE8E0CF));
    cairo_fill(c.cr);
    c.line(250, 180, 300, 280, hex(0xCFC6B2), 3);
    // box flaps standing up over the box tops
    for (double x : {320.0, 460.0}) {
        c.polygon({{x, 422}, {x + (x < 400 ? -16 : 16), 398}, {x + (x < 400 ? 14 : -14), 404}}, hex(0xB8905A));
    }
    c.box(322, 340, 76, 14, 2, hex(0xC9A06A), 0.7);
    c.rect(354, 338, 12, 16, hex(0xE8D6A8));
    lip(c, 438, 288, 154, 10, wood);
    lip(c, 332, 246, 100, 10, wood);
    lip(c, 866, 258, 114, 10, wood);
    lip(c, 726, 248, 134, 10, wood);
    c.box(342, 226, 18, 22, 4, hex(0x5C7A3A));  // an old tin
    // the trunk's front and a shawl hanging over its edge
    c.box(468, 446, 164, 50, 6, hex(0x6E4B8B));
    c.rect(468, 460, 164, 8, hex(0xD9A441));
    c.box(540, 456, 20, 18, 3, hex(0xD9A441));
    cairo_move_to(c.cr, 580, 444);
    cairo_curve_to(c.cr, 600, 440, 620, 442, 634, 446);
    cairo_line_to(c.cr, 628, 500);
    cairo_line_to(c.cr, 590, 492);
    cairo_close_path(c.cr);
    c.colour(hex(0xC0504D));
    cairo_fill(c.cr);
    // the dresser's drawer front and a lamp on its top
    c.box(666, 418, 188, 34, 4, hex(0xB08456));
    c.ellipse(760, 436, 5, 5, hex(0xD9A441));
    c.rect(788, 306, 8, 24, hex(0x6B4A2E));
    c.polygon({{770, 306}, {814, 306}, {804, 276}, {780, 276}}, hex(0xE6C76A));
    lip(c, 656, 326, 208, 10, hex(0x8A5E3A));
    // suitcase straps and handles
    for (double y : {380.0, 430.0}) c.box(910, y - 12, 30, 12, 5, hex(0x4A2E1E));
    // a quilt hung over the beam at the left of the hooks
    c.rect(632, 96, 80, 14, hex(0x6B4A2E));
    cairo_move_to(c.cr, 634, 104);
    cairo_line_to(c.cr, 712, 104);
    cairo_line_to(c.cr, 706, 214);
    cairo_line_to(c.cr, 640, 220);
    cairo_close_path(c.cr);
    cairo_save(c.cr);
    cairo_clip(c.cr);
    for (int r = 0; r < 6; ++r)
        for (int k = 0; k < 4; ++k)
            c.rect(634 + k * 20, 104 + r * 20, 20, 20,
                   c.rng.pick(std::vector<Rgb>{hex(0xC0504D), hex(0xE6C76A), hex(0x7C9C8A), hex(0xEADCC0)}));
    cairo_restore(c.cr);
    // on the floor: a rolled rug, a hatbox and a lampshade
    c.box(90, 510, 220, 34, 16, hex(0x7C9C8A));
    c.ellipse(310, 527, 12, 17, hex(0xEADCC0));
    c.ring(310, 527, 7, hex(0x7C9C8A), 2);
    c.box(760, 508, 70, 40, 10, hex(0xE8A0A8));
    c.rect(760, 516, 70, 6, hex(0xFFFFFF));
    c.polygon({{424, 546}, {470, 546}, {460, 516}, {434, 516}}, hex(0xD9B98E));
    inBack(c);

    c.vignette(0.38);
    return 470;
}

// A tool silhouette painted on the pegboard, where the tool goes back.
static void toolOutline(SceneCanvas& c, double x, double y, int kind, Rgb col) {
    switch (kind % 4) {
        case 0:  // hammer
            c.line(x, y + 10, x, y + 70, col, 6);
            c.box(x - 16, y, 32, 14, 3, col, 0.8);
            break;
        case 1:  // saw
            c.polygon({{x - 8, y}, {x + 14, y}, {x + 4, y + 80}, {x - 8, y + 80}}, col);
            c.box(x - 12, y - 18, 26, 20, 6, col, 0.8);
            break;
        case 2:  // wrench
            c.line(x, y + 12, x, y + 66, col, 7);
            c.ring(x, y + 8, 9, col, 5);
            break;
        default:  // screwdriver
            c.box(x - 6, y, 12, 30, 4, col, 0.8);
            c.line(x, y + 30, x, y + 64, col, 3);
            break;
    }
}

// A workshop: pegboard wall with tools, a rack of paint cans, a long workbench with a vice
// and an open toolbox, and a shelf of buckets and crates under the bench.
float paintWorkshop(SceneCanvas& c) {
    c.clutter = {"🔨",    "🪛", "🔧",    "🪚", "🪓",    "⛏️",  "🔩",      "⚙️", "🪝",
                 "🧰", "🪜", "📏",    "📐",    "✂️",  "🖌️", "🪣",   "🧽",   "🧤",
                 "🔦",    "🔋",    "💡",    "🪵", "📦",       "🧲",    "🔗",      "⛓️", "🗜️",
                 "🧯", "🪤", "🥽", "🧵", "🖍️", "✏️",  "🏷️"};
    const Rgb wood = hex(0x6E4B30), bench = hex(0xB07A45);
    const std::vector<Rgb> paints = {hex(0x3E7CB1), hex(0xD9534F), hex(0x5CB85C),
                                     hex(0xF0AD4E), hex(0x8E5BA8), hex(0xEEEEEE)};
    c.rect(0, 0, W, 430, hex(0xA88C6E));
    for (double x = 0; x < W; x += 64) c.line(x, 0, x, 430, hex(0x927658), 3);
    c.rect(0, 430, W, H - 430, hex(0x9DA3A8));
    c.speckle(0, 430, W, 340, 200, hex(0x7D8388), 0.5, 1.5, 4);
    // a small window high on the right
    c.window(720, 40, 150, 80, hex(0x9ED6F5), hex(0xEAF8FF), hex(0xD8D2C4));
    // the pegboard with outlines and a few tools still on it
    c.box(40, 96, 600, 204, 4, hex(0xC89B6D));
    c.dots(44, 100, 592, 196, hex(0x8A623F), 16, 2.2);
    for (int i = 0; i < 11; ++i) {
        const double x = 74 + i * 52, y = 120 + (i % 3) * 18;
        toolOutline(c, x, y, i, hex(0x9C7450));
        if (i % 3 == 1) toolOutline(c, x, y, i, c.rng.pick(paints));
    }
    c.hang(50, 106, 580, 160);
    // a narrow shelf under the pegboard
    c.shelf(50, 330, 570, wood);
    for (int k = 0; k < 5; ++k) c.box(80 + k * 110, 310, 40, 20, 3, hex(0xB8C0C8));  // screw tins
    c.books(470, 330, 120, 36);                                                      // manuals

    // the rack of paint cans on the right
    c.box(660, 130, 320, 420, 4, shade(wood, 0.8));
    c.rect(670, 140, 300, 400, shade(wood, 0.5));
    // six rows set close, each with room only for what fits under the board above
    const double racks[6] = {196, 264, 332, 400, 468, 536};
    for (int r = 0; r < 6; ++r) {
        const double y = racks[r], headroom = y - (r == 0 ? 140 : racks[r - 1] + 8);
        for (double x = 680; x < 940; x += c.rng.range(60, 110)) {
            const Rgb can = c.rng.pick(paints);
            c.box(x, y - 40, 34, 40, 4, can);
            c.rect(x, y - 29, 34, 13, hex(0xFFFFFF), 0.75);
            c.ellipse(x + 17, y - 40, 17, 4, shade(can, 0.8));
        }
        if (y > 500) c.ground(676, 964, y - 4, y, headroom);  // the bottom row stands on the floor
        else c.rest(676, 964, y, headroom);
    }

    // the workbench and the floor
    c.box(40, 410, 410, 22, 4, bench);
    c.rect(60, 432, 370, 108, hex(0x5A4030));
    for (double x : {60.0, 245.0, 400.0}) c.rect(x, 432, 30, 210, hex(0x7A5434));
    c.box(50, 526, 390, 14, 3, shade(bench, 0.85));
    c.rest(60, 430, 410);         // the bench top
    c.ground(52, 438, 520, 530);  // the low shelf under it, just off the floor
    // a big crate on its side at the bench's end: toys wait on its lid and inside it
    const Rgb crateWood = hex(0xA87A50);
    c.box(458, 462, 192, 76, 3, crateWood, 0.6);
    c.rect(466, 472, 176, 58, hex(0x4A3424));
    for (double y = 486; y < 530; y += 16) c.line(466, y, 642, y, hex(0x3E2C1E), 2);
    c.ground(464, 644, 462, 466);                 // the lid
    c.ground(470, 638, 526, 532, 526 - 472 - 2);  // inside, under the lid
    // what is kept under the bench
    c.crate(110, 470, 90, 56, hex(0xA87A50));
    c.box(320, 490, 90, 36, 6, hex(0xC9A06A));
    c.box(250, 488, 70, 38, 6, hex(0xD9534F));  // a red toolbox
    c.ellipse(365, 520, 40, 6, hex(0xE8D6A8));  // shavings
    c.speckle(60, 510, 370, 16, 36, hex(0xE8D6A8), 0.9, 2, 4);
    // the floor near the eye: sawdust, offcuts, a sawhorse
    c.speckle(0, 560, W, 200, 160, hex(0xE8D6A8), 0.8, 2, 5);
    c.line(700, 740, 760, 600, hex(0x8A6240), 12);
    c.line(900, 740, 840, 600, hex(0x8A6240), 12);
    c.box(680, 590, 260, 24, 4, hex(0xC9A06A));
    c.box(120, 660, 180, 22, 4, hex(0xD9B98E));
    c.box(150, 690, 140, 22, 4, hex(0xC9A06A));
    c.box(420, 640, 70, 70, 8, hex(0x3E7CB1));

    // --- in front of the objects ---
    inFront(c);
    // an extension cord looping over the pegboard and a saw hung in front
    cairo_move_to(c.cr, 420, 100);
    cairo_curve_to(c.cr, 380, 180, 470, 210, 440, 150);
    cairo_curve_to(c.cr, 420, 110, 520, 120, 500, 220);
    c.colour(hex(0xF0AD4E));
    cairo_set_line_width(c.cr, 6);
    cairo_stroke(c.cr);
    c.box(494, 216, 16, 22, 3, hex(0x333333));
    toolOutline(c, 214, 196, 1, hex(0xB8C0C8));
    c.box(200, 176, 32, 22, 6, hex(0x8C4A2F));
    lip(c, 46, 326, 578, 12, wood);
    c.box(250, 300, 60, 30, 4, hex(0x3E7CB1));  // a small parts drawer on the shelf's edge
    for (int k = 0; k < 3; ++k) c.rect(254 + k * 19, 310, 15, 12, hex(0xD8E4EE));
    // paint cans along the front of the rack and its lips
    for (double y : racks) {
        lip(c, 664, y - 6, 312, 12, wood);
        double x = 690 + c.rng.range(0, 60);
        const Rgb can = c.rng.pick(paints);
        c.box(x, y - 22, 30, 22, 3, can);
        c.ellipse(x + 15, y - 22, 15, 3, shade(can, 0.8));
        c.box(x + 150, y - 18, 26, 18, 3, hex(0xB8C0C8));
    }
    c.rect(660, 130, 10, 420, shade(wood, 0.8));
    c.rect(970, 130, 10, 420, shade(wood, 0.8));
    // the bench's front edge, the vice, an open toolbox and planks lying on the bench
    lip(c, 36, 404, 418, 14, bench);
    c.box(80, 376, 70, 30, 4, hex(0x4A6A8A));
    c.box(100, 360, 30, 18, 3, hex(0x4A6A8A));
    c.line(150, 392, 186, 392, hex(0x9AA3AD), 4);
    c.box(300, 378, 120, 30, 4, hex(0xD9534F));
    c.rect(300, 386, 120, 5, hex(0xA83A36));
    c.box(342, 368, 36, 12, 4, hex(0x333333));
    c.box(196, 390, 72, 16, 3, hex(0xD9B98E));
    c.box(204, 376, 58, 16, 3, hex(0xC9A06A));
    c.rect(222, 379, 4, 10, hex(0x8A6240));
    // a clamp under the bench, the legs in front
    c.box(170, 500, 80, 28, 4, hex(0x7A5434));
    lip(c, 46, 522, 398, 12, shade(bench, 0.85));
    for (double x : {60.0, 245.0, 400.0}) c.rect(x, 528, 30, 114, hex(0x7A5434));
    // the crate's edges: the lid's front, the sides and the bottom board, the inside left open
    lip(c, 454, 460, 200, 10, crateWood);
    c.rect(458, 466, 8, 72, shade(crateWood, 0.85));
    c.rect(642, 466, 8, 72, shade(crateWood, 0.85));
    lip(c, 454, 530, 200, 10, shade(crateWood, 0.9));
    inBack(c);

    c.vignette(0.3);
    return 420;
}

// A tall bookcase drawn as rows of packed books, each row a place to rest objects; the
// shelf boards go to the front layer separately.
static void packedBookcase(SceneCanvas& c, double x, double y, double w, const std::vector<double>& rows, Rgb wood) {
    const double bottom = rows.back() + 14;
    c.box(x - 10, y - 10, w + 20, bottom - y + 20, 4, shade(wood, 0.85));
    c.rect(x, y, w, bottom - y, shade(wood, 0.4));
    for (double r : rows) {
        double px = x + 4;
        while (px < x + w - 20) {
            const double run = c.rng.range(50, 110);
            px = c.books(px, r, std::min(run, x + w - 4 - px), 66);
            if (c.rng.chance(0.3) && px + 60 < x + w) {
                bookPile(c, px + 8, r, 44, 3);  // a few lying flat
                px += 56;
            }
            px += c.rng.range(14, 40);
        }
        c.rest(x + 6, x + w - 6, r);
    }
}

// A library: two tall bookcases with a rolling ladder, an arched window with a seat, and a
// reading desk with a green lamp.
float paintLibrary(SceneCanvas& c) {
    c.clutter = {"📚",       "📖",       "📕",      "📗",       "📘",       "📙",    "📓",       "📔", "📒",
                 "📜",       "🖋️", "✒️", "🖊️", "📝",       "🔖",    "🗝️", "🔍", "🕯️",
                 "🕰️", "⌛",       "🌍",      "🗺️", "🪶",    "🧭", "🎓",       "👓", "☕",
                 "🍵",       "🪴",    "✉️", "📰",       "🗞️", "🦉", "🖼️"};
    const Rgb wood = hex(0x7A4E30);
    c.rect(0, 0, W, H, hex(0x5A3A28));
    for (double x = 0; x < W; x += 96) c.box(x + 8, 120, 80, 330, 4, hex(0x63412D), 0.7);
    c.rect(0, 0, W, 40, hex(0x4A2E1E));
    const std::vector<double> rows = {208, 296, 384, 472};
    packedBookcase(c, 40, 120, 276, rows, wood);
    packedBookcase(c, 708, 120, 276, rows, wood);
    // arched window with a seat
    c.box(372, 60, 280, 290, 130, hex(0xE9DCC3));
    cairo_save(c.cr);
    c.roundPath(392, 80, 240, 250, 110);
    cairo_clip(c.cr);
    c.vgrad(392, 80, 240, 250, hex(0x2B3A67), hex(0xE8A27A));
    c.ellipse(560, 140, 18, 18, hex(0xFFF3C8));
    c.hills(300, 14, 1.2, 0.3, hex(0x3B4A5A), 330);
    cairo_restore(c.cr);
    c.line(512, 80, 512, 330, hex(0xE9DCC3), 8);
    c.line(392, 220, 632, 220, hex(0xE9DCC3), 8);
    c.box(376, 332, 272, 16, 3, hex(0x6B3F26));
    cushion(c, 400, 300, 60, 34, hex(0x2E7D4F), 3);
    c.rest(392, 632, 334);  // the window seat
    // the carpet and the reading desk
    c.rect(0, 480, W, H - 480, hex(0x8E2F2F));
    c.diamonds(0, 480, W, 300, hex(0xB8863B), 40, 0.45);
    c.box(334, 426, 356, 22, 6, hex(0x6B3F26));
    c.rect(350, 448, 24, 180, hex(0x54311D));
    c.rect(650, 448, 24, 180, hex(0x54311D));
    c.rect(380, 448, 264, 40, hex(0x5E3722));
    c.ellipse(410, 424, 40, 8, hex(0x000000), 0.2);
    c.box(612, 350, 10, 76, 3, hex(0xC9A441));
    cairo_arc(c.cr, 617, 354, 34, kPi, 2 * kPi);
    c.colour(hex(0x2E7D4F));
    cairo_fill(c.cr);
    c.ellipse(617, 356, 30, 5, hex(0xFFF3C8));
    c.rest(340, 600, 426);        // the desk
    c.ground(40, 330, 502, 540);  // the carpet in front of the bookcases
    c.ground(700, 984, 502, 540);
    c.ground(384, 640, 520, 540);  // under the desk, between its legs

    // --- in front of the objects ---
    inFront(c);
    for (double bx : {40.0, 708.0}) {
        for (double r : rows) {
            if (r > 460) continue;  // the bottom board stays behind what stands on the carpet
            lip(c, bx - 6, r - 6, 288, 14, wood);
            alongShelf(c, bx + 10, bx + 266, 3, 0.6, [&](double x) {
                switch (c.rng.below(3)) {
                    case 0:
                        bookPile(c, x, r - 4, 40, 2);
                        break;
                    case 1:
                        candle(c, x, r - 4, 22, hex(0xF6EEDC), false);
                        break;
                    default:
                        leafTuft(c, x, r - 4, 24, 6, hex(0x4E8B4A), 150);
                        break;
                }
            });
        }
        c.rect(bx - 10, 110, 12, 326, shade(wood, 0.85));
        c.rect(bx + 274, 110, 12, 326, shade(wood, 0.85));
        c.box(bx - 16, 104, 308, 18, 3, shade(wood, 1.1));  // the cornice
    }
    // a book pulled halfway out and a little brass bookend on the left
    c.box(150, 362, 16, 48, 2, hex(0xB23A48), 0.7);
    // the rolling ladder leaning on the right bookcase
    const double lx0 = 780, lx1 = 860;
    c.line(lx0 - 30, 548, lx0 + 30, 110, hex(0x4A2E1E), 9);
    c.line(lx1 - 30, 548, lx1 + 30, 110, hex(0x4A2E1E), 9);
    c.line(lx0 - 30, 548, lx0 + 30, 110, hex(0x8C5A3C), 6);
    c.line(lx1 - 30, 548, lx1 + 30, 110, hex(0x8C5A3C), 6);
    for (double t = 0.08; t < 1; t += 0.12) {
        const double y = 548 - t * 438, dx = -30 + t * 60;
        c.line(lx0 + dx, y, lx1 + dx, y, hex(0x8C5A3C), 6);
    }
    c.line(700, 114, 990, 114, hex(0xC9A441), 4);  // the ladder's rail
    // heavy drapes at the window's sides
    for (double x : {352.0, 632.0}) {
        cairo_move_to(c.cr, x, 40);
        cairo_line_to(c.cr, x + 40, 40);
        cairo_curve_to(c.cr, x + 40, 200, x + (x < 500 ? 36 : 10), 300, x + (x < 500 ? 46 : -6), 360);
        cairo_line_to(c.cr, x + (x < 500 ? -6 : 46), 360);
        cairo_close_path(c.cr);
        cairo_save(c.cr);
        cairo_clip(c.cr);
        c.curtain(x - 10, 40, 60, 320, hex(0x7A1E2E));
        cairo_restore(c.cr);
    }
    c.box(340, 32, 344, 14, 4, hex(0xC9A441));
    lip(c, 376, 330, 272, 12, hex(0x6B3F26));
    // on the desk's edge: an open book, a pile, an inkwell
    c.box(360, 410, 90, 18, 3, hex(0xF5EBD7));
    c.line(405, 410, 405, 428, hex(0xC9B79A), 2);
    bookPile(c, 520, 430, 50, 3);
    c.box(574, 412, 18, 16, 4, hex(0x2E3A67));
    c.line(586, 414, 596, 388, hex(0xFFFFFF), 2);
    lip(c, 330, 422, 364, 12, hex(0x7A4A2E));
    // books piled on the carpet and the back of a reading chair
    bookPile(c, 120, 548, 70, 4);
    bookPile(c, 930, 548, 60, 3);
    c.ellipse(250, 548, 34, 8, hex(0x4A2E1E));  // a globe on its stand
    c.line(250, 548, 250, 520, hex(0x4A2E1E), 5);
    c.ellipse(250, 502, 22, 22, hex(0x3E7CB1));
    c.ellipse(244, 496, 10, 8, hex(0x5CB85C));
    c.ring(250, 502, 25, hex(0xC9A441), 3);
    c.box(470, 500, 110, 90, 30, hex(0x2E7D4F));
    c.box(480, 510, 90, 70, 24, hex(0x3A8C5E));
    inBack(c);

    c.vignette(0.35);
    return 440;
}

// A toy room: a cubby shelf with fabric bins, a window and a shelf of blocks, a little play
// table, a dollhouse with open rooms and a train going round on the floor.
float paintToyRoom(SceneCanvas& c) {
    c.clutter = {"🧸", "🪀",    "🪁", "🎈",    "🎁", "🧩", "🎲", "🪆", "🚂", "🚗",    "🚓",    "🚒",
                 "🚜",    "✈️",  "🚀",    "⚽",    "🏀", "🏈",    "🎾", "🏓", "🎳", "🪃", "🥁", "🎺",
                 "🎨",    "🖍️", "🦆", "🦖", "🐢", "🤖", "👑", "🎀",    "🍭", "🛹", "🪅", "🧱"};
    const std::vector<Rgb> bright = {hex(0xE84A5F), hex(0x2A9D8F), hex(0xE9C46A),
                                     hex(0x457B9D), hex(0xF4A261), hex(0x9B5DE5)};
    const Rgb pale = hex(0xF2D2A2);
    c.rect(0, 0, W, 470, hex(0xCDE8F6));
    c.dots(0, 80, W, 390, hex(0xFFFFFF), 40, 5, 0.7);
    for (double x : {180.0, 640.0, 880.0}) c.cloud(x, 120 + std::fmod(x, 60), 30, 0.9);
    for (int k = 0; k < 6; ++k) {
        starPath(c.cr, c.rng.range(40, 980), c.rng.range(80, 150), 9, 4);
        c.colour(k % 2 ? hex(0xE9C46A) : hex(0xFFFFFF));
        cairo_fill(c.cr);
    }
    // bunting
    c.line(0, 24, W, 24, hex(0x8A6240), 2);
    for (int i = 0; i < 18; ++i) {
        const double x = 6 + i * 58, y = 22 + 10 * std::sin(i * 0.9);
        c.polygon({{x, y}, {x + 46, y + 4}, {x + 22, y + 44}}, bright[i % bright.size()]);
    }
    // a kite pinned to the wall and a growth chart
    c.polygon({{650, 250}, {686, 300}, {650, 380}, {614, 300}}, hex(0xE84A5F));
    c.line(650, 250, 650, 380, hex(0xFFFFFF), 2);
    c.line(614, 300, 686, 300, hex(0xFFFFFF), 2);
    cairo_move_to(c.cr, 650, 380);
    cairo_curve_to(c.cr, 630, 410, 670, 430, 640, 460);
    c.colour(hex(0x457B9D));
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    for (int k = 0; k < 3; ++k) c.box(634 + k * 6, 400 + k * 22, 14, 8, 3, bright[k]);
    c.box(352, 330, 22, 140, 3, hex(0xFFFFFF));
    for (int k = 0; k < 7; ++k) c.rect(352, 340 + k * 18, 10 + (k % 2) * 6, 3, bright[k % bright.size()]);
    c.rect(0, 470, W, H - 470, hex(0xF6D7A7));
    c.planks(470, H, hex(0xEBC58F), 30);
    c.box(200, 500, 640, 220, 30, hex(0x8CCF7E));  // the play mat

    // the cubby shelf
    c.box(44, 164, 292, 346, 6, pale);
    const double cubbyRows[3] = {270, 380, 490};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) {
            const double x = 56 + k * 94, y = cubbyRows[r] - 96;
            c.rect(x, y, 86, 96, shade(pale, 0.7));
            if ((r + k) % 3 == 0) c.box(x + 8, y + 40, 30, 56, 4, c.rng.pick(bright));  // a picture book
            if (r < 2) c.rest(x + 4, x + 82, cubbyRows[r]);
        }
    c.ground(52, 328, cubbyRows[2] - 4, cubbyRows[2]);  // the bottom row is on the floor, one run across its walls
    c.rest(50, 330, 164);                               // the cubby's top
    // the window and the block shelf under it
    c.window(410, 90, 200, 120, hex(0x9ED6F5), hex(0xEAF8FF), hex(0xFFFFFF));
    c.rest(404, 616, 226);
    // a narrow board on the window's cross bar for the smaller toys, and a shelf on each side
    shelfBoard(c, 416, 150, 188, hex(0xFFFFFF));
    c.rest(424, 596, 150, 48);
    c.shelf(340, 252, 58, hex(0xF2B880));
    c.shelf(624, 212, 68, hex(0xF2B880));
    c.shelf(380, 320, 280, hex(0xF2B880));
    for (int i = 0; i < 5; ++i) {
        const double x = 400 + i * 54;
        c.box(x, 290, 30, 30, 4, bright[i]);
        c.rect(x + 10, 298, 10, 14, hex(0xFFFFFF), 0.8);
    }
    // the play table
    c.ellipse(520, 510, 130, 12, hex(0x000000), 0.12);
    c.box(400, 436, 240, 16, 6, hex(0xFFFFFF));
    c.rect(420, 452, 12, 56, hex(0xE84A5F));
    c.rect(608, 452, 12, 56, hex(0xE84A5F));
    c.rest(408, 632, 436);
    // the dollhouse
    const Rgb house = hex(0xF7E1D7), roof = hex(0xE76F51);
    c.polygon({{690, 170}, {830, 90}, {970, 170}}, roof);
    c.box(700, 168, 260, 318, 4, house);
    const double floors[3] = {270, 374, 478};
    for (int f = 0; f < 3; ++f) {
        const double y = floors[f];
        c.rect(712, y - 92, 236, 92, f == 1 ? hex(0xB8E0D2) : hex(0xFCE3A5));
        c.stripes(712, y - 92, 236, 92, f == 1 ? hex(0xB8E0D2) : hex(0xFCE3A5), f == 1 ? hex(0xA6D4C4) : hex(0xF4D58D),
                  10, true);
        c.rect(712, y - 10, 236, 10, hex(0xC98F5A));
        c.box(730 + f * 60, y - 70, 40, 30, 3, hex(0x9ED6F5));  // a window in each room
        if (f == 2) c.ground(716, 944, y - 12, y - 8);          // the ground floor
        else c.rest(716, 944, y - 8);
    }

    // --- in front of the objects ---
    inFront(c);
    // cubby walls and fabric bins in some cubbies
    for (int r = 0; r < 3; ++r) {
        lip(c, 44, cubbyRows[r], 292, 12, shade(pale, 0.92));
        for (int k = 0; k < 3; ++k) {
            if ((r * 3 + k) % 2 == 0) continue;
            const double x = 58 + k * 94;
            const Rgb bin = c.rng.pick(bright);
            c.box(x, cubbyRows[r] - 30, 82, 32, 6, bin);
            c.rect(x + 30, cubbyRows[r] - 22, 22, 8, shade(bin, 0.7));  // the handle hole
        }
    }
    for (double x : {44.0, 138.0, 232.0, 326.0}) c.rect(x, 164, 10, 338, shade(pale, 0.92));
    lip(c, 40, 160, 300, 10, shade(pale, 0.92));
    // toys peeping along the sill and the block shelf's edge
    lip(c, 394, 216, 232, 14, hex(0xFFFFFF));
    lip(c, 414, 146, 192, 10, hex(0xF5F5F5));
    lip(c, 338, 248, 62, 10, hex(0xF2B880));
    lip(c, 622, 208, 72, 10, hex(0xF2B880));
    c.box(430, 204, 24, 16, 6, hex(0xE9C46A));  // a rubber duck on the sill
    c.ellipse(450, 202, 7, 6, hex(0xE9C46A));
    lip(c, 376, 314, 288, 12, hex(0xF2B880));
    for (int i = 0; i < 3; ++i) c.box(410 + i * 92, 300, 22, 18, 3, bright[(i + 2) % bright.size()]);
    // the table's edge and a tower of blocks on it
    lip(c, 396, 432, 248, 12, hex(0xF5F5F5));
    for (int i = 0; i < 3; ++i) c.box(560, 414 - i * 18, 24, 18, 3, bright[(i + 3) % bright.size()]);
    // the dollhouse's front frame and a balcony rail on the top floor
    c.rect(700, 168, 12, 318, house);
    c.rect(948, 168, 12, 318, house);
    for (int f = 0; f < 3; ++f) lip(c, 700, floors[f] - 10, 260, 12, hex(0xC98F5A));
    for (double x = 716; x < 944; x += 14) c.line(x, 248, x, 262, hex(0xFFFFFF), 3);
    c.line(712, 248, 948, 248, hex(0xFFFFFF), 4);
    c.box(890, 330, 40, 36, 4, hex(0xB56576));  // a doll's armchair
    // the train and its track across the floor
    c.line(40, 536, 984, 536, hex(0x8A6240), 4);
    c.line(40, 544, 984, 544, hex(0x8A6240), 4);
    for (double x = 50; x < 984; x += 20) c.rect(x, 532, 8, 16, hex(0xB08456));
    const double cars[4] = {120, 190, 260, 330};
    for (int k = 0; k < 4; ++k) {
        const Rgb col = bright[k];
        c.box(cars[k] - 30, 514, 60, 24, 4, col);
        if (k == 1) c.ellipse(cars[k], 512, 14, 8, hex(0xE9C46A));  // a load of "gold"
        c.ellipse(cars[k] - 16, 540, 8, 8, hex(0x333333));
        c.ellipse(cars[k] + 16, 540, 8, 8, hex(0x333333));
    }
    c.box(360, 494, 40, 44, 4, hex(0xE84A5F));
    c.rect(366, 482, 14, 14, hex(0x333333));
    // a teddy-sized ball and a toy drum near the table
    c.ellipse(680, 522, 22, 22, hex(0x457B9D));
    c.line(662, 510, 698, 534, hex(0xFFFFFF), 4);
    c.box(880, 500, 60, 40, 10, hex(0xE84A5F));
    c.ellipse(910, 500, 30, 8, hex(0xF5EBD7));
    inBack(c);
    c.ground(340, 696, 508, 540);  // the play mat between the cubbies and the dollhouse
    // the track in front of the dollhouse, for what is short enough to clear its ground floor
    c.ground(706, 868, 532, 540, 48);

    c.vignette(0.18);
    return 430;
}

// A guitar or violin silhouette hung by its neck at (x, y).
static void stringInstrument(SceneCanvas& c, double x, double y, double s, Rgb body) {
    c.rect(x - s * 0.06, y, s * 0.12, s * 0.9, hex(0x3A2A22));
    c.ellipse(x, y + s * 1.05, s * 0.3, s * 0.26, body);
    c.ellipse(x, y + s * 1.4, s * 0.4, s * 0.32, body);
    c.ellipse(x, y + s * 1.2, s * 0.08, s * 0.08, hex(0x2A1A14));
    c.box(x - s * 0.1, y - s * 0.12, s * 0.2, s * 0.16, 2, hex(0x3A2A22));
    for (int k = -1; k <= 1; ++k) c.line(x + k * s * 0.03, y, x + k * s * 0.03, y + s * 1.5, hex(0xE8E0CF), 0.8);
}

// A music room: an upright piano with its candelabra, a wall of hanging instruments, a
// display case of small instruments and records, a music stand and a drum by the curtains.
float paintMusicRoom(SceneCanvas& c) {
    c.clutter = {"🎵",       "🎶",    "🎼",    "🎹", "🎸",    "🎻", "🎺", "🎷",       "🪗",    "🪕", "🥁",
                 "🪘",    "🪇", "🪈", "🎤", "🎧",    "📻", "🔔", "🎙️", "💿",       "📀",    "📯",
                 "🕯️", "🌹",    "🎀",    "🎩", "🧣", "☕", "📜", "🖋️", "🕰️", "⏳"};
    const Rgb piano = hex(0x3A2A22), shelfWood = hex(0x6B3F26);
    c.rect(0, 0, W, 470, hex(0x7B3F3F));
    for (double x = 0; x < W; x += 128) {
        c.box(x + 10, 190, 108, 240, 6, hex(0x8E4E42), 0.6);
        c.box(x + 22, 50, 84, 110, 6, hex(0x8E4E42), 0.6);
    }
    c.rect(0, 430, W, 40, hex(0x5E2E2E));
    c.planks(470, H, hex(0xC08A57), 22);
    c.rug(512, 610, 400, 110, hex(0x2B4A6F), hex(0xC9A441));

    // the upright piano
    c.box(86, 250, 310, 230, 8, piano);
    c.box(100, 264, 282, 70, 6, shade(piano, 1.15));
    c.box(200, 282, 80, 44, 3, hex(0xF5EBD7));  // sheet music on the desk
    for (int k = 0; k < 4; ++k) c.line(206, 292 + k * 9, 274, 292 + k * 9, hex(0x6B5A4A), 1);
    c.rect(96, 392, 290, 24, hex(0xF8F4EC));
    for (double x = 100; x < 384; x += 12) c.line(x, 392, x, 416, hex(0x999999), 1);
    for (double x = 106; x < 380; x += 24) c.rect(x, 392, 7, 14, hex(0x1A1A1A));
    for (int k = 0; k < 3; ++k) candle(c, 120 + k * 16, 250, 28 + (k == 1 ? 10 : 0), hex(0xF6EEDC), k == 1);
    c.box(330, 214, 30, 36, 4, hex(0x8C5A3C));  // a metronome
    c.rest(150, 388, 250);                      // the piano's top
    c.rest(104, 380, 390);                      // the keys' ledge
    c.box(90, 416, 302, 64, 6, piano);          // the lower panel
    c.rect(100, 430, 282, 40, shade(piano, 1.12));
    c.shelf(96, 168, 290, shelfWood);
    for (int k = 0; k < 6; ++k)
        c.box(300 + k * 12, 124, 10, 44, 1, c.rng.pick(std::vector<Rgb>{hex(0xF5EBD7), hex(0x2B4A6F), hex(0x8E3B2E)}),
              0.7);                              // scores
    c.ellipse(130, 150, 14, 16, hex(0xE8E0CF));  // a composer's bust
    c.box(118, 160, 24, 8, 2, hex(0xE8E0CF));
    // a little round table with a gramophone
    c.rect(606, 442, 8, 90, hex(0x4A2E1E));
    c.ellipse(610, 534, 26, 6, hex(0x4A2E1E));
    c.box(572, 432, 76, 12, 5, hex(0x6B3F26));
    c.box(584, 410, 40, 22, 3, hex(0x8C5A3C));
    cairo_move_to(c.cr, 600, 412);  // the gramophone's horn at the table's back
    cairo_curve_to(c.cr, 610, 380, 630, 360, 660, 350);
    cairo_line_to(c.cr, 668, 392);
    cairo_curve_to(c.cr, 640, 392, 620, 400, 610, 414);
    cairo_close_path(c.cr);
    c.colour(hex(0xC9A441));
    cairo_fill(c.cr);
    c.rest(578, 642, 432);
    c.box(160, 470, 140, 22, 8, piano);  // the bench
    c.rect(172, 492, 10, 40, piano);
    c.rect(278, 492, 10, 40, piano);
    c.rest(166, 294, 470);

    // instruments hanging on the wall
    c.line(420, 110, 620, 110, hex(0xC9A441), 4);
    stringInstrument(c, 450, 116, 80, hex(0xC87533));
    stringInstrument(c, 540, 120, 70, hex(0x8E3B2E));
    stringInstrument(c, 600, 112, 56, hex(0xD9A441));
    c.hang(420, 120, 210, 200);
    // the music stand
    c.line(510, 540, 510, 400, hex(0x333333), 5);
    c.line(480, 546, 510, 520, hex(0x333333), 4);
    c.line(540, 546, 510, 520, hex(0x333333), 4);
    c.box(462, 346, 96, 60, 3, hex(0x444444));
    c.rest(466, 554, 404);

    // the display case on the right
    c.box(650, 120, 320, 356, 4, shelfWood);
    c.rect(662, 132, 296, 336, shade(shelfWood, 0.5));
    const double rows[4] = {204, 290, 376, 462};
    for (int r = 0; r < 4; ++r) {
        const double y = rows[r];
        if (r == 3) {
            for (double x = 670; x < 950; x += 7)
                c.box(x, y - 60, 6, 60, 1,
                      c.rng.pick(std::vector<Rgb>{hex(0x1A1A1A), hex(0x2B4A6F), hex(0x8E3B2E), hex(0xC9A441)}), 0.7);
        } else {
            c.box(680 + r * 70, y - 34, 60, 34, 4, hex(0x1A1A1A));   // instrument cases
            c.ellipse(900 - r * 40, y - 18, 18, 18, hex(0xC9A441));  // a tambourine
            c.ring(900 - r * 40, y - 18, 18, hex(0x8C5A3C), 4);
            c.line(760 - r * 50, y - 6, 800 - r * 30, y - 30, hex(0xC0C0C8), 5);  // a flute
            for (int k = 0; k < 2; ++k) {                                         // maracas
                const double mx = 930 - r * 100 + k * 16;
                c.line(mx, y, mx + 3, y - 20, hex(0x6B4A2E), 3);
                c.ellipse(mx + 4, y - 26, 8, 10, k ? hex(0xE84A5F) : hex(0x2A9D8F));
            }
            for (int k = 0; k < 4; ++k)
                c.box(700 + r * 30 + k * 8, y - 50, 6, 50, 1,
                      c.rng.pick(std::vector<Rgb>{hex(0x1A1A1A), hex(0x2B4A6F), hex(0xC9A441)}), 0.7);
        }
        c.rest(668, 952, y);
    }
    c.ground(40, 650, 498, 540);
    c.ground(650, 984, 532, 540);  // below the display case's bottom board

    // --- in front of the objects ---
    inFront(c);
    // the piano's key bed rises over the ledge, its top board over the top
    c.box(88, 382, 306, 14, 3, piano);
    c.box(80, 244, 322, 12, 4, shade(piano, 1.2));
    // the music stand's ledge and a page curling over it
    lip(c, 458, 398, 104, 10, hex(0x333333));
    c.box(470, 386, 30, 16, 3, hex(0xF5EBD7));
    // the display case's glass doors' frames and lips
    for (int r = 0; r < 4; ++r) {
        lip(c, 654, rows[r] - 6, 312, 12, shelfWood);
        alongShelf(c, 670, 950, 3, 0.6, [&](double x) {
            if (c.rng.chance(0.5)) paperPile(c, x, rows[r] - 4, 40, 3);
            else c.box(x - 16, rows[r] - 20, 32, 16, 3, hex(0x8E3B2E));  // a harmonica's box
        });
    }
    c.box(262, 222, 28, 24, 2, hex(0xC9A441));  // a photograph on the piano
    c.rect(266, 226, 20, 16, hex(0x9FD3F0));
    paperPile(c, 210, 162, 50, 3);
    c.rect(650, 120, 12, 356, shelfWood);
    c.rect(958, 120, 12, 356, shelfWood);
    c.rect(806, 120, 8, 356, shelfWood);
    // stage curtains at both sides
    for (int side = 0; side < 2; ++side) {
        const double edge = side ? W : 0, d = side ? -1 : 1;
        cairo_move_to(c.cr, edge, 0);
        cairo_line_to(c.cr, edge + d * 120, 0);
        cairo_curve_to(c.cr, edge + d * 90, 200, edge + d * 40, 300, edge + d * 60, 560);
        cairo_line_to(c.cr, edge, 560);
        cairo_close_path(c.cr);
        cairo_save(c.cr);
        cairo_clip(c.cr);
        c.curtain(side ? W - 130 : 0, 0, 130, 560, hex(0xA3162E));
        cairo_restore(c.cr);
        c.box(side ? W - 70 : 10, 300, 60, 14, 6, hex(0xC9A441));  // tie-back
    }
    c.rect(0, 0, W, 36, hex(0x8A0F24));
    for (double x = 0; x < W; x += 40) c.ellipse(x + 20, 36, 20, 10, hex(0x8A0F24));
    // a bass drum and a pile of sheet music on the floor
    c.ellipse(890, 528, 40, 36, hex(0xE8E0CF));
    c.ring(890, 528, 37, hex(0x8E3B2E), 7);
    c.ellipse(890, 528, 12, 12, hex(0xC9A441));
    lip(c, 94, 164, 298, 10, shelfWood);
    lip(c, 568, 428, 84, 10, hex(0x6B3F26));
    c.box(600, 520, 90, 18, 3, hex(0xF5EBD7));
    c.box(610, 510, 76, 12, 3, hex(0xEDE3CC));
    c.box(380, 512, 70, 30, 6, hex(0x1A1A1A));  // a violin case
    inBack(c);

    c.vignette(0.32);
    return 440;
}

// A torch on a bracket, its glow on the stones.
static void torch(SceneCanvas& c, double x, double y) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, 90);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.75, 0.35, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.75, 0.35, 0);
    cairo_set_source(c.cr, p);
    cairo_arc(c.cr, x, y, 90, 0, 2 * kPi);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
    c.rect(x - 5, y + 10, 10, 40, hex(0x4A3A2A));
    c.flame(x, y + 12, 22, 36);
}

// A shield hung on the wall.
static void shield(SceneCanvas& c, double x, double y, double s, Rgb field, Rgb charge) {
    cairo_move_to(c.cr, x - s / 2, y);
    cairo_line_to(c.cr, x + s / 2, y);
    cairo_curve_to(c.cr, x + s / 2, y + s * 0.8, x + s * 0.1, y + s, x, y + s * 1.15);
    cairo_curve_to(c.cr, x - s * 0.1, y + s, x - s / 2, y + s * 0.8, x - s / 2, y);
    c.colour(field);
    cairo_fill_preserve(c.cr);
    c.colour(hex(0xC9A441));
    cairo_set_line_width(c.cr, 4);
    cairo_stroke(c.cr);
    c.rect(x - s * 0.08, y + 4, s * 0.16, s * 0.9, charge);
    c.rect(x - s * 0.35, y + s * 0.35, s * 0.7, s * 0.14, charge);
}

// A castle hall: a great oak dresser of pewter, the throne on its dais under an arch, shields
// and crossed swords over a banquet table, banners and torches.
float paintCastleHall(SceneCanvas& c) {
    c.clutter = {"👑",    "🗡️", "⚔️", "🛡️", "🏹",    "🪓", "🏺", "🍷",    "🍺",    "🍗",    "🍖", "🍞",
                 "🧀", "🍎",       "🍇",      "🕯️", "🗝️", "🔑",    "💍",    "💎",    "📜",    "🪶", "🐉", "🦅",
                 "🐀",    "🕰️", "⚱️", "🪙",    "🧪",    "🔔",    "🥖", "🫖", "🪔", "🧿"};
    const Rgb oak = hex(0x6B4A2E);
    c.bricks(0, 0, W, 480, 70, 36, hex(0x8E8E96), hex(0x5E5E66), 0.12);
    c.tiles(0, 480, W, H - 480, 48, hex(0x77736F), hex(0x66625E), hex(0x4A4744));
    c.polygon({{440, 480}, {584, 480}, {700, H}, {324, H}}, hex(0xA3162E));

    // the arch behind the throne and banners on both sides of it
    c.roundPath(420, 110, 184, 380, 92);
    c.colour(hex(0x2D2A3A));
    cairo_fill(c.cr);
    c.roundPath(420, 110, 184, 380, 92);
    c.colour(hex(0x6E6E78));
    cairo_set_line_width(c.cr, 12);
    cairo_stroke(c.cr);
    for (int i = 0; i < 2; ++i) {
        const double x = i ? 620 : 336;
        const Rgb b = i ? hex(0x2B59C3) : hex(0xB23A48);
        c.polygon({{x, 60}, {x + 66, 60}, {x + 66, 290}, {x + 33, 262}, {x, 290}}, b);
        c.ellipse(x + 33, 150, 18, 18, hex(0xE9C46A));
        c.rect(x - 6, 54, 78, 8, oak);
    }
    torch(c, 380, 330);
    torch(c, 644, 330);

    // the oak dresser of pewter on the left
    c.box(40, 170, 300, 320, 6, oak);
    c.rect(52, 182, 276, 300, shade(oak, 0.5));
    const double rows[3] = {266, 358, 450};
    for (double y : rows) {
        for (int k = 0; k < 4; ++k) {
            const double x = 80 + k * 66 + c.rng.range(-6, 6);
            c.ellipse(x, y - 34, 26, 28, hex(0xA9A9B3));  // a pewter plate on its edge
            c.ring(x, y - 34, 20, hex(0x8A8A94), 2);
        }
        c.rest(56, 324, y);
    }
    c.box(30, 160, 320, 18, 3, shade(oak, 1.15));
    c.rest(40, 340, 162);                       // the dresser's top
    c.box(100, 120, 40, 42, 8, hex(0x8C5A3C));  // an urn on it
    c.box(250, 132, 26, 30, 6, hex(0xA9A9B3));  // a jug

    // the throne on its dais
    c.box(400, 470, 224, 20, 3, hex(0x8E8E96));
    c.box(420, 440, 184, 30, 3, hex(0x9E9EA6));
    c.box(462, 300, 100, 140, 10, hex(0x7A2E8E));
    c.box(470, 310, 84, 90, 8, hex(0x8E3EA2));
    c.box(452, 396, 120, 36, 6, hex(0xC9A441));
    for (double x : {462.0, 512.0, 562.0}) c.ellipse(x, 296, 8, 8, hex(0xC9A441));
    c.rest(470, 554, 398);                      // the throne's seat, between its arms
    c.box(444, 360, 24, 64, 6, hex(0xC9A441));  // the arms, behind what is set on the steps
    c.box(556, 360, 24, 64, 6, hex(0xC9A441));
    lip(c, 418, 436, 188, 10, hex(0xA9A9B3));
    c.rest(424, 600, 440);         // the dais, upper step
    c.ground(404, 620, 468, 472);  // and lower step, low enough for what belongs on the floor

    // shields and swords over the banquet table
    shield(c, 730, 140, 60, hex(0xB23A48), hex(0xE9C46A));
    shield(c, 900, 140, 60, hex(0x2B59C3), hex(0xFFFFFF));
    c.line(780, 150, 850, 270, hex(0xC0C0C8), 6);
    c.line(850, 150, 780, 270, hex(0xC0C0C8), 6);
    c.hang(690, 120, 280, 140);
    // a stone ledge under the shields, with a flagon and a candle on it
    c.box(690, 330, 250, 14, 2, hex(0x77737A));
    for (double x : {710.0, 910.0}) c.box(x, 344, 14, 16, 2, hex(0x66626A));
    c.box(860, 300, 22, 30, 6, hex(0x8C5A3C));
    c.rest(696, 934, 330);
    torch(c, 950, 300);
    // the banquet table
    c.box(670, 420, 310, 20, 4, oak);
    c.rect(670, 440, 310, 56, hex(0xE8E0CF));  // the cloth hanging down
    c.rect(690, 496, 16, 40, shade(oak, 0.7));
    c.rect(944, 496, 16, 40, shade(oak, 0.7));
    c.rest(676, 974, 420);
    c.box(160, 506, 110, 40, 6, hex(0x7A5230));  // a chest on the floor
    c.rect(160, 518, 110, 6, hex(0x4A3A2A));
    c.box(680, 490, 290, 14, 3, shade(oak, 1.1));  // a low bench along the table
    c.rect(700, 504, 12, 40, shade(oak, 0.7));
    c.rect(940, 504, 12, 40, shade(oak, 0.7));
    c.ground(686, 964, 488, 492);
    c.ground(40, 346, 522, 540);  // the floor below the dresser's bottom board

    // --- in front of the objects ---
    inFront(c);
    for (double y : rows) {
        lip(c, 34, y - 6, 312, 14, oak);
        for (double x = 60; x < 330; x += 22)
            c.line(x, y - 8, x, y - 22, shade(oak, 0.85), 3);  // the plate rail's spindles
        c.line(52, y - 22, 330, y - 22, shade(oak, 0.85), 3);
    }
    c.rect(40, 170, 12, 286, oak);  // not down to the floor, where objects stand in front of the dresser
    c.rect(328, 170, 12, 286, oak);
    // the throne's arms and the dais steps' edges
    lip(c, 398, 466, 228, 10, hex(0x9A9AA2));
    // goblets, a platter and candlesticks on the table, its cloth's edge
    lip(c, 664, 414, 322, 10, hex(0xF2EDE4));
    for (double x : {700.0, 860.0}) {
        c.box(x - 8, 390, 16, 18, 4, hex(0xC9A441));
        c.rect(x - 2, 406, 4, 8, hex(0xC9A441));
        c.ellipse(x, 414, 7, 3, hex(0xC9A441));
    }
    c.ellipse(780, 410, 40, 8, hex(0xA9A9B3));
    c.ellipse(780, 402, 24, 10, hex(0xC07A3A));  // a roast on the platter
    candle(c, 940, 416, 34, hex(0xF6EEDC), true);
    for (int k = 0; k < 4; ++k)
        c.ellipse(890 + k * 10 - (k == 3 ? 25 : 0), 404 - (k == 3 ? 10 : 0), 9, 8,
                  k % 2 ? hex(0x8E3B8E) : hex(0xC62D2D));  // fruit
    c.box(872, 404, 52, 14, 6, hex(0x8C5A3C));             // in a wooden bowl
    lip(c, 686, 326, 258, 10, hex(0x8A868E));
    candle(c, 740, 330, 24, hex(0xF6EEDC), true);
    c.box(780, 312, 24, 18, 4, hex(0xA9A9B3));  // a pewter cup at the ledge's edge
    // a runner over the dresser's top edge and a cloak thrown on the bench's end
    c.rect(70, 156, 130, 8, hex(0xB23A48));
    c.box(150, 156, 40, 30, 3, hex(0xB23A48));
    for (double x = 152; x < 190; x += 6) c.line(x, 186, x, 194, hex(0xE9C46A), 2);
    cairo_move_to(c.cr, 880, 478);
    cairo_curve_to(c.cr, 910, 470, 950, 472, 972, 484);
    cairo_line_to(c.cr, 968, 530);
    cairo_curve_to(c.cr, 940, 520, 900, 512, 884, 500);
    cairo_close_path(c.cr);
    c.colour(hex(0x2B59C3));
    cairo_fill(c.cr);
    // tankards and a jug on the dresser's rows
    for (int r = 0; r < 3; ++r) {
        const double x = 90 + r * 90;
        c.box(x, rows[r] - 28, 24, 26, 4, hex(0xA9A9B3));
        c.ring(x + 26, rows[r] - 16, 7, hex(0xA9A9B3), 3);
    }
    // candlesticks at the dais' corners
    for (double x : {410.0, 614.0}) {
        c.rect(x - 4, 410, 8, 56, hex(0xC9A441));
        c.ellipse(x, 466, 12, 4, hex(0xC9A441));
        candle(c, x, 412, 26, hex(0xF6EEDC), true);
    }
    // a banner that has slipped across the shields' corner
    cairo_move_to(c.cr, 682, 110);
    cairo_line_to(c.cr, 730, 110);
    cairo_curve_to(c.cr, 720, 180, 700, 230, 710, 300);
    cairo_line_to(c.cr, 686, 300);
    cairo_close_path(c.cr);
    c.colour(hex(0x2E7D4F));
    cairo_fill(c.cr);
    c.rect(676, 104, 60, 8, oak);
    // straw, a chest and a hound's bowl on the floor
    for (int k = 0; k < 160; ++k) {
        const double x = c.rng.range(40, 984), y = c.rng.range(526, 546);
        const double a = c.rng.range(-0.6, 0.6) - kPi / 2;
        c.line(x, y, x + std::cos(a) * 14, y + std::sin(a) * 14, shade(hex(0xD9B45A), c.rng.range(0.8, 1.1)), 3);
    }
    c.box(156, 528, 118, 22, 4, hex(0x7A5230));  // the chest's front rim
    c.box(206, 524, 18, 14, 3, hex(0xC9A441));
    lip(c, 676, 486, 298, 10, shade(oak, 1.1));
    c.box(800, 520, 50, 22, 8, hex(0xA9A9B3));
    inBack(c);

    c.vignette(0.38);
    return 440;
}

// A loaf of bread lying on `bottom`: round, long or plaited.
static void loaf(SceneCanvas& c, double x, double bottom, double w, int kind) {
    const Rgb crust = shade(hex(0xC98A4A), c.rng.range(0.85, 1.1));
    const double h = kind == 0 ? w * 0.6 : w * 0.36;
    c.ellipse(x, bottom - h / 2, w / 2, h / 2, crust);
    c.ellipse(x - w * 0.1, bottom - h * 0.65, w * 0.3, h * 0.2, shade(crust, 1.25), 0.8);
    for (int k = -1; k <= 1; ++k)
        c.line(x + k * w * 0.2 - w * 0.06, bottom - h * 0.8, x + k * w * 0.2 + w * 0.06, bottom - h * 0.25,
               shade(crust, 0.7), 2);
}

// A bakery: bread racks with baskets along both walls, a chalkboard menu and lamps, and a
// counter with a cake stand over a display case of pastries.
float paintBakery(SceneCanvas& c) {
    c.clutter = {"🍞",    "🥖", "🥐", "🥯", "🥨", "🧇", "🥞", "🍩",    "🍪",    "🎂",    "🍰",    "🧁",
                 "🥧", "🍮",    "🍫",    "🍬",    "🍭",    "🍯",    "🥛", "☕",    "🫖", "🧈", "🥚", "🍓",
                 "🍒",    "🍋",    "🍎",    "🫐", "🥮", "🍡",    "🧂", "🥄", "🍴",    "🫙"};
    const Rgb rack = hex(0xA8774A), straw = hex(0xD9A86A);
    c.stripes(0, 0, W, 460, hex(0xFFF1DE), hex(0xFBE3C8), 30, true);
    c.rect(0, 430, W, 30, hex(0xE8A0A8));
    c.tiles(0, 460, W, H - 460, 36, hex(0xF3E6D0), hex(0xD9A77A), hex(0xB08060));
    // chalkboard menu and lamps
    c.box(380, 40, 264, 150, 6, hex(0x8C5A3C));
    c.rect(394, 54, 236, 122, hex(0x2F3B35));
    for (int k = 0; k < 4; ++k)
        c.line(414, 76 + k * 26, 414 + c.rng.range(80, 190), 76 + k * 26, hex(0xFFFFFF), 3, 0.75);
    c.ellipse(600, 90, 16, 12, hex(0xE8A0A8), 0.9);
    for (double x : {360.0, 664.0}) {
        c.line(x, 0, x, 200, hex(0x333333), 2);
        cairo_arc(c.cr, x, 226, 30, kPi, 2 * kPi);
        c.colour(hex(0x2A6F6B));
        cairo_fill(c.cr);
        c.ellipse(x, 228, 12, 6, hex(0xFFF3C8));
    }
    // a rail of hanging utensils under the menu, where things can hang too
    c.line(396, 210, 628, 210, hex(0x9AA3AD), 5);
    for (double x = 410; x < 620; x += c.rng.range(40, 60)) {
        const double len = c.rng.range(30, 50);
        c.line(x, 210, x, 210 + len, hex(0x8A9098), 3);
        if (c.rng.chance(0.5)) c.ellipse(x, 216 + len, 8, 10, hex(0x8A9098));  // a whisk or a ladle
        else c.box(x - 8, 210 + len, 16, 12, 3, hex(0xC08A57));                // a brush or a scraper
    }
    c.hang(396, 216, 232, 76);
    // bread racks on both walls
    const double rows[3] = {200, 300, 400};
    for (double x0 : {40.0, 704.0}) {
        c.rect(x0, 110, 8, 380, shade(rack, 0.8));
        c.rect(x0 + 272, 110, 8, 380, shade(rack, 0.8));
        for (int r = 0; r < 3; ++r) {
            const double y = rows[r];
            c.box(x0, y, 280, 12, 2, rack);
            for (double x = x0 + 24; x < x0 + 262; x += c.rng.range(36, 70))
                loaf(c, x, y, c.rng.range(34, 50), c.rng.below(3));
            c.rest(x0 + 10, x0 + 270, y);
        }
        c.box(x0 + 10, 470, 260, 14, 2, rack);
        c.ground(x0 + 14, x0 + 266, 466, 470);  // the bottom board, just off the floor, for sacks and crates
    }

    // the counter and its display case
    c.box(330, 408, 364, 22, 4, hex(0xF7D9B0));
    c.rect(340, 430, 344, 220, hex(0xE8DCC8));
    c.rect(352, 440, 320, 100, hex(0xFDF8F0));  // inside the case, a pale back
    c.rect(352, 484, 320, 6, hex(0xC9CED2));
    c.rect(340, 560, 344, 90, hex(0xF0C9A0));
    c.dots(344, 566, 336, 80, hex(0xE8A0A8), 20, 4);
    c.rest(340, 684, 408);                       // the counter top
    c.rest(356, 668, 484);                       // the case's shelf
    c.rest(356, 668, 538);                       // and its floor
    c.box(560, 350, 100, 58, 6, hex(0xB8C0C8));  // a till
    c.rect(570, 360, 80, 20, hex(0x2F3B35));
    c.box(352, 540, 320, 8, 2, hex(0xC9CED2));
    // pastries in the case behind what is hidden there
    for (double x = 376; x < 660; x += c.rng.range(44, 70)) {
        c.ellipse(x, 478, 16, 7, hex(0xD98F4E));
        c.ellipse(x + 20, 532, 14, 6, hex(0xE8A0A8));
    }

    // --- in front of the objects ---
    inFront(c);
    for (double x0 : {40.0, 704.0}) {
        for (int r = 0; r < 3; ++r) {
            const double y = rows[r];
            lip(c, x0 - 4, y - 4, 288, 12, rack);
            // a wicker basket of rolls on part of each shelf
            const double bx = x0 + 40 + c.rng.range(0, 160);
            for (int k = 0; k < 3; ++k) c.ellipse(bx + 18 + k * 18, y - 22, 11, 9, hex(0xD9A05A));
            c.box(bx, y - 20, 90, 20, 6, straw);
            for (double sx = bx + 8; sx < bx + 88; sx += 9) c.line(sx, y - 18, sx, y - 2, shade(straw, 0.8), 1.5);
            c.box(bx + 60 - c.rng.range(0, 40), y - 14, 22, 12, 2, hex(0xFFFFFF));  // a price tag
        }
        c.rect(x0, 110, 8, 380, shade(rack, 0.8));
        c.rect(x0 + 272, 110, 8, 380, shade(rack, 0.8));
        c.box(x0 + 6, 106, 268, 12, 3, rack);
        // flour sacks on the floor by the rack
        c.box(x0 + 20, 512, 70, 46, 18, hex(0xEDE3CC));
        c.rect(x0 + 36, 526, 38, 14, hex(0x7FB3D5));
        lip(c, x0 + 6, 466, 268, 10, rack);
    }
    // the counter's edge, a cake stand and a jar of cookies on it
    c.rect(330, 410, 364, 22, hex(0xF7D9B0));  // the counter's face, over anything tall in the case
    lip(c, 326, 402, 372, 12, hex(0xF2C894));
    c.ellipse(420, 398, 40, 6, hex(0xFFFFFF));
    c.rect(414, 398, 12, 8, hex(0xFFFFFF));
    c.box(388, 364, 64, 34, 8, hex(0xF6D0D8));  // a cake
    c.rect(388, 376, 64, 6, hex(0xFFFFFF));
    c.ellipse(420, 362, 8, 6, hex(0xC62D2D));
    jar(c, 500, 404, 30, 36, hex(0xC98A4A), hex(0xE8A0A8));
    // the case's frame and its front rail: glass you cannot see, only its edges
    c.rect(340, 430, 12, 120, hex(0xC9CED2));
    c.rect(672, 430, 12, 120, hex(0xC9CED2));
    c.rect(510, 430, 6, 120, hex(0xC9CED2));
    lip(c, 346, 480, 332, 10, hex(0xC9CED2));
    c.box(340, 530, 344, 30, 4, hex(0xF0C9A0));
    for (double x = 362; x < 670; x += 60) c.box(x, 470, 34, 12, 2, hex(0xFFFFFF));  // little labels
    inBack(c);

    c.vignette(0.2);
    return 420;
}

// A conical or round flask standing on `bottom`, with coloured liquid.
static void flask(SceneCanvas& c, double x, double bottom, double s, Rgb liquid, bool round) {
    const Rgb glass = hex(0xE4F1F4);
    if (round) {
        c.ellipse(x, bottom - s * 0.4, s * 0.4, s * 0.4, glass);
        c.ellipse(x, bottom - s * 0.3, s * 0.34, s * 0.28, liquid);
    } else {
        c.polygon(
            {{x - s * 0.1, bottom - s}, {x + s * 0.1, bottom - s}, {x + s * 0.42, bottom}, {x - s * 0.42, bottom}},
            glass);
        c.polygon({{x - s * 0.26, bottom - s * 0.4},
                   {x + s * 0.26, bottom - s * 0.4},
                   {x + s * 0.4, bottom - 2},
                   {x - s * 0.4, bottom - 2}},
                  liquid);
    }
    c.rect(x - s * 0.1, bottom - s * 1.05, s * 0.2, s * 0.3, glass);
    c.rect(x - s * 0.24, bottom - s * 0.6, 2.5, s * 0.3, hex(0xFFFFFF), 0.9);
}

// A rack of test tubes whose base stands on `bottom`.
static void tubeRack(SceneCanvas& c, double x, double bottom, int n, const std::vector<Rgb>& colours) {
    for (int k = 0; k < n; ++k) {
        const double tx = x + 8 + k * 12, h = c.rng.range(26, 36);
        c.box(tx - 4, bottom - 10 - h, 8, h, 4, hex(0xE4F1F4), 0.8);
        c.box(tx - 3, bottom - 10 - h * 0.5, 6, h * 0.5, 3, c.rng.pick(colours), 0.8);
    }
    c.box(x, bottom - 22, n * 12 + 4, 6, 2, hex(0xC9A441));
    c.box(x, bottom - 8, n * 12 + 4, 8, 2, hex(0xC9A441));
}

// A laboratory: shelves of flasks behind safety rails, a periodic table and a whiteboard, a
// long bench with racks and a microscope, and open shelves of supplies under it.
float paintLaboratory(SceneCanvas& c) {
    c.clutter = {"🧪",    "⚗️", "🔬",       "🔭", "🧫",    "🧬", "🦠", "🧲", "🔋", "💡", "🔦", "⚖️",
                 "🧯",    "🩺",   "🌡️", "💊", "🧴",    "🧤", "🥽", "📓",    "📒", "📐", "📏", "✏️",
                 "🖊️", "📎",      "🧮",    "💻", "🖥️", "⌚",    "🪫", "🧊", "🌱", "🍎"};
    const std::vector<Rgb> liquids = {hex(0xF4A261), hex(0x2A9D8F), hex(0xE9C46A),
                                      hex(0x8AB6F9), hex(0xE76F51), hex(0x9B5DE5)};
    const Rgb steel = hex(0x9AA5B1), bench = hex(0x4A5A6A);
    c.tiles(0, 0, W, 560, 40, hex(0xEAF4F1), hex(0xDDEEEA), hex(0xC4D9D4));
    c.tiles(0, 560, W, H - 560, 48, hex(0xD7DEE3), hex(0xC9D1D7), hex(0xAEB8C0));
    // periodic table and whiteboard
    c.box(60, 24, 300, 70, 4, hex(0xFFFFFF));
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 14; ++k) c.rect(70 + k * 20, 30 + r * 20, 17, 17, liquids[(k + r) % liquids.size()], 0.9);
    c.box(400, 70, 280, 150, 4, hex(0xFAFAFA), 0.6);
    for (int k = 0; k < 5; ++k) {
        double x = 420, y = 96 + k * 24;
        cairo_move_to(c.cr, x, y);
        for (int st = 0; st < 11; ++st) cairo_line_to(c.cr, x += c.rng.range(10, 20), y + c.rng.range(-5, 5));
        c.colour(k % 2 ? hex(0x2B59C3) : hex(0x333333), 0.8);
        cairo_set_line_width(c.cr, 2);
        cairo_stroke(c.cr);
    }
    c.ellipse(620, 150, 30, 30, hex(0xFFFFFF));
    c.ring(620, 150, 30, hex(0xD9534F), 2);
    c.box(394, 220, 292, 10, 3, steel);
    c.rest(400, 680, 222);  // the whiteboard's ledge

    // shelves of glassware on both sides
    for (double x0 : {40.0, 720.0}) {
        const double w = x0 < 100 ? 300 : 264;
        for (double y : {210.0, 310.0}) {
            c.shelf(x0, y, w, steel);
            for (double x = x0 + 20; x < x0 + w - 20; x += c.rng.range(40, 70))
                flask(c, x, y, c.rng.range(30, 44), c.rng.pick(liquids), c.rng.chance(0.4));
        }
    }
    // a poster between the right shelves and the whiteboard
    c.box(700, 120, 60, 70, 3, hex(0xFFF8E0));
    c.ring(730, 155, 18, hex(0x2A9D8F), 3);
    c.ellipse(730, 155, 5, 5, hex(0xE76F51));

    // the long bench and what stands against its back
    c.box(30, 400, 964, 26, 4, bench);
    // a microscope
    c.box(112, 388, 70, 12, 4, hex(0x2F3B45));
    cairo_move_to(c.cr, 168, 388);
    cairo_curve_to(c.cr, 190, 360, 180, 330, 160, 312);
    c.colour(hex(0xE8E8E8));
    cairo_set_line_width(c.cr, 12);
    cairo_stroke(c.cr);
    c.box(118, 352, 56, 8, 2, hex(0x2F3B45));       // the stage
    c.line(140, 300, 152, 346, hex(0x333333), 12);  // the tube
    c.line(136, 286, 140, 302, hex(0x555555), 8);
    c.ellipse(176, 340, 7, 7, hex(0x555555));
    c.box(700, 340, 110, 60, 6, hex(0xB8C0C8));  // a scale or an incubator
    c.rect(712, 352, 60, 24, hex(0x2F3B35));
    c.ellipse(790, 364, 6, 6, hex(0x5CB85C));
    c.rect(30, 426, 964, 134, hex(0xBFC9D1));
    c.rest(40, 984, 400);  // the bench top
    // open shelves under the bench, stocked at the back, with room for the knees between them
    c.rect(420, 436, 184, 124, hex(0xAEB8C0));
    c.vgrad(420, 436, 184, 60, hex(0x8E9AA4), hex(0xAEB8C0));
    c.box(470, 470, 84, 14, 6, hex(0x333333));  // a stool pushed under the bench
    c.rect(506, 484, 12, 60, hex(0x666666));
    c.ground(430, 594, 508, 540);
    const double runs[2][2] = {{40, 380}, {604, 380}};
    for (const auto& run : runs) {
        const double x0 = run[0], w = run[1];
        c.rect(x0 + 10, 436, w - 20, 116, hex(0x6E7C88));
        for (double y : {486.0, 540.0}) {
            c.box(x0 + 6, y, w - 12, 8, 2, steel);
            for (double x = x0 + 20; x < x0 + w - 50; x += c.rng.range(50, 90)) {
                if (c.rng.chance(0.5))
                    c.box(x, y - 30, 40, 30, 3,
                          c.rng.pick(std::vector<Rgb>{hex(0xFFFFFF), hex(0xE8D6A8), hex(0x8AB6F9)}));
                else bottle(c, x + 10, y, 16, 36, c.rng.pick(liquids));
            }
        }
        // the sliding door covers the outer part of each run (see the front layer)
        const double r0 = x0 < 100 ? x0 + 176 : x0 + 8, r1 = x0 < 100 ? x0 + w - 8 : x0 + w - 176;
        c.rest(r0, r1, 486);
        c.ground(r0, r1, 534, 540);  // the bottom shelves sit on the floor
    }

    // --- in front of the objects ---
    inFront(c);
    for (double x0 : {40.0, 720.0}) {
        const double w = x0 < 100 ? 300 : 264;
        for (double y : {210.0, 310.0}) {
            lip(c, x0 - 2, y - 4, w + 4, 12, steel);
            rail(c, x0 + 4, x0 + w - 4, y - 16, hex(0xB8C0C8), 3);  // the safety rail
            alongShelf(c, x0 + 14, x0 + w - 14, 3, 0.6, [&](double x) {
                if (c.rng.chance(0.5)) flask(c, x, y - 2, 24, c.rng.pick(liquids), c.rng.chance(0.5));
                else c.box(x - 14, y - 18, 28, 16, 3, hex(0xFFFFFF));  // a box of slides
            });
        }
    }
    lip(c, 392, 216, 296, 10, steel);
    c.box(430, 204, 40, 10, 3, hex(0x2B59C3));  // markers on the ledge
    c.box(480, 206, 30, 8, 3, hex(0xD9534F));
    // the bench's edge and glassware along its front
    c.rect(30, 404, 964, 24, bench);  // the bench's face, over anything tall on the shelves below
    lip(c, 26, 394, 972, 14, shade(bench, 1.15));
    tubeRack(c, 220, 398, 6, liquids);
    flask(c, 360, 398, 40, liquids[1], false);
    flask(c, 400, 398, 30, liquids[4], true);
    c.rect(520, 372, 8, 26, hex(0x666666));  // a Bunsen burner and its stand
    c.ellipse(524, 396, 16, 4, hex(0x666666));
    c.line(500, 360, 548, 360, hex(0x333333), 3);
    tubeRack(c, 620, 398, 4, liquids);
    jarRow(c, 860, 960, 398, 20, 30, liquids);
    // sliding doors half across the lower shelves, and shelf lips
    for (const auto& run : runs) {
        const double x0 = run[0], w = run[1];
        for (double y : {486.0, 540.0}) lip(c, x0 + 4, y - 4, w - 8, 10, steel);
        const double dx = x0 < 100 ? x0 + 10 : x0 + w - 170;
        c.box(dx, 432, 160, 128, 4, hex(0xA9B6C1));
        c.rect(dx + (x0 < 100 ? 140 : 8), 480, 10, 30, hex(0x6E7C88));
    }
    c.rect(30, 426, 964, 10, shade(bench, 1.1));
    c.rect(412, 426, 16, 134, hex(0xBFC9D1));  // the kneehole's sides
    c.rect(596, 426, 16, 134, hex(0xBFC9D1));
    c.rect(30, 552, 964, 12, hex(0x8E9AA4));
    // a lab stool and a bin near the eye
    c.box(150, 600, 120, 20, 8, hex(0x333333));
    c.rect(200, 620, 16, 120, hex(0x666666));
    c.box(820, 610, 80, 110, 8, hex(0x5CB85C));
    inBack(c);

    c.vignette(0.18);
    return 420;
}

}  // namespace

// The classroom, the art studio and the bathroom live in IndoorRoomScenes.cpp.
void addIndoorRoomScenes(ThemeTable& table);

void addIndoorScenes(ThemeTable& table) {
    table["cosy-room"] = paintCosyRoom;
    table["kitchen"] = paintKitchen;
    table["attic"] = paintAttic;
    table["workshop"] = paintWorkshop;
    table["library"] = paintLibrary;
    table["toy-room"] = paintToyRoom;
    table["music-room"] = paintMusicRoom;
    table["castle-hall"] = paintCastleHall;
    table["bakery"] = paintBakery;
    table["laboratory"] = paintLaboratory;
    addIndoorRoomScenes(table);
}

}  // namespace assetgen::levels
