// The rooms of a home: a sitting room by the fire, a kitchen, an attic, a child's toy room and a
// bathroom.

#include "tools/assetgen/levels/SceneThemes.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/assetgen/levels/SceneProps.h"

namespace assetgen::levels {

using namespace props;

namespace {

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

// A round hatbox standing on `base`: its lid's rim over the drum, a ribbon round it tied in a bow.
void hatbox(SceneCanvas& c, double cx, double base, double w, double h, Rgb col) {
    c.ellipse(cx, base, w * 0.5, 4, hex(0x000000), 0.2);
    c.rect(cx - w / 2, base - h, w, h, col);
    c.rect(cx - w / 2, base - h, w * 0.2, h, shade(col, 1.15), 0.8);
    c.rect(cx + w * 0.3, base - h, w * 0.2, h, shade(col, 0.85), 0.8);
    c.ellipse(cx, base, w / 2, 5, shade(col, 0.8));
    c.box(cx - w / 2 - 2, base - h - 4, w + 4, 11, 3, shade(col, 0.92), 0.7);
    c.ellipse(cx, base - h - 4, w / 2 + 2, 5, shade(col, 1.1));
    const Rgb ribbon = hex(0xFFFFFF);
    c.rect(cx - 3, base - h + 6, 6, h - 6, ribbon, 0.9);
    c.ellipse(cx - 7, base - h - 6, 7, 4, ribbon);
    c.ellipse(cx + 7, base - h - 6, 7, 4, ribbon);
    c.ellipse(cx, base - h - 6, 3, 3, shade(ribbon, 0.85));
}

// A child's wooden letter block at (x, y), `s` on a side: a painted face with its letter in a
// white panel, and the lit top edge.
void letterBlock(SceneCanvas& c, double x, double y, double s, Rgb paint) {
    c.box(x, y, s, s, s * 0.12, paint, 0.7);
    c.rect(x + 1.5, y + 1, s - 3, s * 0.1, shade(paint, 1.3), 0.8);
    c.box(x + s * 0.18, y + s * 0.2, s * 0.64, s * 0.64, s * 0.08, hex(0xFFFFFF), 0.9);
    lettering(c, x + s * 0.31, y + s * 0.3, s * 0.44, 1, shade(paint, 0.75));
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

}  // namespace

// A sitting room by the fire: window seat on the left, mantelpiece in the middle, a tall
// bookcase on the right, a coffee table and a basket on the floor.
float paintCosyRoom(SceneCanvas& c) {
    c.clutter = {"📚",    "🕯️", "☕", "🫖", "📕",       "📗", "📘",    "📙", "🕰️", "⏰",    "🍵",    "🎀",
                 "🪆", "🍎",       "🍊", "🥐", "🖼️", "🍯", "🪴", "⌚", "🍬",       "🥨", "🫐", "🧁"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"window", "cloud", "potted-plant", "book", "sofa", "fire", "picture", "clock", "candle", "vase", "jar",
              "basket", "blossom", "log"});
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
        for (double fx = x + 10; fx < x + 50; fx += 13)  // the folds gathered under the tie
            c.line(fx, 268, fx + (fx - x - 26) * 0.3, 348, hex(0x7E2E2C), 2, 0.6);
        tieBack(c, x, 258, 52, x < 150);
    }
    c.box(58, 286, 234, 14, 3, hex(0xF3F3F3), 0.7);  // the sill's front edge
    lip(c, 38, 180, 276, 10, hex(0x7A4E33));         // the plant shelf's
    lip(c, 312, 328, 90, 10, hex(0x7A4E33));         // the plate rail's
    // ivy trailing from the sill plant
    for (int k = 0; k < 7; ++k)
        broadLeaf(c, 96 + k * 8, 288 + k * 6, 16, 6, (80 + c.rng.range(-40, 40)) * kPi / 180, hex(0x4E8B4A));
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
    c.box(430, 486, 90, 14, 4, hex(0xC9A441), 0.6);  // the tea tray, its handles cut in the rim
    for (double hx : {436.0, 506.0}) c.box(hx, 490, 8, 4, 2, hex(0x6B4A2A));
    c.line(444, 488, 504, 488, hex(0xF2DC8A), 1.2, 0.8);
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
    c.clutter = {"🥄", "🍴", "🥣", "🍽️", "🫖", "☕", "🍵",    "🥛", "🫙", "🥫", "🍳", "🥕", "🍅",
                 "🥔", "🍋", "🍏",    "🍎",       "🍐",    "🍞", "🥖", "🥐", "🍪",    "🧁", "🍶", "🧃", "🍊"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"window", "cloud", "potted-plant", "plate", "jar", "cup", "book", "frying-pan", "bowl", "herb", "spoon"});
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
        utensil(c, x, 118 + len, c.rng.below(4), 1.5);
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
        lettering(c, x + 6, 390 - h * 0.6 + 2, 4, 4, hex(0xFFFFFF), 0.9);  // flour, sugar, tea, coffee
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
        for (int k = 0; k < 7; ++k)
            broadLeaf(c, x, 136, c.rng.range(26, 36), 5, (60 + k * 10) * kPi / 180, hex(0x6B8E4E));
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
    c.clutter = {"📦", "🧸", "👒", "🧣",   "🧤", "🧦", "👢",    "📷",    "🪀", "🪁", "🪕", "🗝️",
                 "🔑", "📚",    "📜", "✉️", "🧵", "🧶", "🪞", "🏺", "🎲",    "🧳", "🪑", "🛼"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"window", "book", "package", "bottle", "suitcase", "lantern", "coat", "cobweb"});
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
    c.polygon({{860, 112}, {900, 120}, {906, 214}, {848, 214}, {830, 120}}, hex(0x5E6B4A));  // a coat on a hanger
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
    for (double k = 0; k < 3; ++k) {  // its folds hanging from the corner, light beside shadow
        c.line(246 + k * 22, 178, 290 + k * 12, 284 - k * 6, hex(0xC4BAA4), 3, 0.8);
        c.line(250 + k * 22, 178, 294 + k * 12, 282 - k * 6, hex(0xF6F0E2), 2, 0.8);
    }
    c.line(238, 172, 316, 176, hex(0xF6F0E2), 1.5, 0.7);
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
    polygonPath(c.cr, {{634, 104}, {712, 104}, {706, 214}, {640, 220}});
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
    hatbox(c, 795, 548, 70, 38, hex(0xE8A0A8));
    c.polygon({{424, 546}, {470, 546}, {460, 516}, {434, 516}}, hex(0xD9B98E));  // a pleated lampshade
    for (double t = 0.1; t < 1; t += 0.15)
        c.line(434 + 26 * t, 517, 424 + 46 * t, 545, shade(hex(0xD9B98E), 0.82), 1.2);
    c.box(432, 513, 30, 5, 2, hex(0xB89A6A));
    c.box(421, 543, 52, 5, 2, hex(0xB89A6A));
    inBack(c);

    c.vignette(0.38);
    return 470;
}

// A toy room: a cubby shelf with fabric bins, a window and a shelf of blocks, a little play
// table, a dollhouse with open rooms and a train going round on the floor.
float paintToyRoom(SceneCanvas& c) {
    c.clutter = {"🪁", "🎁",    "🧩", "🎲",       "🚂", "✈️", "🏓", "🎳", "🥁", "🦆", "🐢",
                 "👑",    "🛼", "🎎",    "🕹️", "🀄", "🃏",      "🎠",    "🐴", "🧃", "🍪"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"window", "cloud", "kite", "locomotive", "drum", "house"});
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
        letterBlock(c, x, 290, 30, bright[i]);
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
    for (int i = 0; i < 3; ++i) letterBlock(c, 410 + i * 92, 298, 20, bright[(i + 2) % bright.size()]);
    // the table's edge and a tower of blocks on it
    lip(c, 396, 432, 248, 12, hex(0xF5F5F5));
    for (int i = 0; i < 3; ++i) letterBlock(c, 562 - (i % 2) * 3, 415 - i * 19, 19, bright[(i + 3) % bright.size()]);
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

// A bathroom: a clawfoot tub full of foam under a little window, a shelf of bottles, the
// sink below a mirror cabinet, a towel rail, a ladder shelf and a laundry basket.
float paintBathroom(SceneCanvas& c) {
    c.clutter = {"🧼", "🧴", "🛁", "🫧", "🪞", "👘",    "🌷",    "🐚",    "🍋",
                 "🧺", "🧸", "🐠", "🚿",    "🧷", "🪣", "🧹", "🧤", "🎀"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints(
        {"window", "cloud", "bottle", "lotion", "bathtub", "shower", "toilet", "mirror", "bubbles", "basket", "soap"});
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
    c.box(450, 528, 90, 16, 6, hex(0xA8D5BA));  // the end of a bath mat with its fringe
    for (double x = 454; x < 538; x += 5) c.line(x, 542, x, 548, hex(0x8CBFA0), 1.5);
    c.dots(454, 530, 82, 12, hex(0xFFFFFF), 10, 1.5);
    c.box(470, 520, 36, 14, 7, hex(0xF2D26A));  // a sponge dropped on it, full of holes
    for (int k = 0; k < 7; ++k)
        c.ellipse(474 + c.rng.range(0, 28), 523 + c.rng.range(0, 8), c.rng.range(1, 2), c.rng.range(0.8, 1.5),
                  hex(0xC9A440));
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

}  // namespace assetgen::levels
