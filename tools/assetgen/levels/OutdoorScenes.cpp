/*
 * Paints ten outdoor backdrops with cairo and registers each painter under a theme name. A painter
 * works roughly from far to near on the Back layer, so later shapes cover earlier ones, then adds
 * a Front layer meant to overlap whatever is placed in the scene. Along the way it records rest
 * lines, hang areas and ground bands whose coordinates repeat those of the drawing, so a shape and
 * its zone must move together. Variation comes from the canvas's one random generator, so adding,
 * removing or reordering a draw changes what follows it in that scene. Each painter ends by
 * filling the clutter list, applying a vignette and returning a number.
 */
#include "tools/assetgen/levels/SceneThemes.h"

#include <cairo.h>

#include <array>

#include "tools/assetgen/levels/OutdoorKit.h"

namespace assetgen::levels {
namespace {

using namespace outdoor;

// Zones are given in the same pixel space as the shapes: rest takes left, right and y, hang takes
// a corner with width and height, and ground takes left, right, top and bottom. Most Front shapes
// here are set a few pixels below a rest line or ground band, so that they overlap the foot of an
// object standing there.
float paintGarden(SceneCanvas& c) {
    const Rgb grassGreen = hex(0x5DA844), leafGreen = hex(0x4C9A3C);
    c.vgrad(0, 0, W, 300, hex(0x6FB7EB), hex(0xD8F1FF));
    c.sun(880, 70, 40);
    c.cloud(420, 60, 56);
    c.cloud(700, 40, 40);
    c.hills(230, 20, 1.3, 0.4, hex(0xA9D38A));
    // The trees are 80 apart with up to 20 of jitter, from about 330 to 970. They stand at y 250,
    // which the wall painted next covers, so their feet need no finishing.
    for (int i = 0; i < 9; ++i) c.tree(330 + i * 80 + c.rng.range(-20, 20), 250, c.rng.range(90, 130), hex(0x7DB866));
    // the brick wall at the back, its coping a ledge
    c.bricks(300, 250, W - 300, 110, 44, 20, hex(0xB5654A), hex(0xD8C4AE), 0.1);
    // The coping spans y 240 to 254 and so laps 4 over the bricks that begin at 250. Its upper
    // edge is the rest line below, which is inset from the left end at 296 to 310.
    c.box(296, 240, W - 296, 14, 3, hex(0xC9B79C));
    c.rest(310, 980, 240);
    // the wooden fence in front of the wall, on which tools and gloves hang
    for (double x = 330; x < 760; x += 30) c.box(x, 262, 24, 118, 6, shade(hex(0xF2E6CF), c.rng.range(0.94, 1.02)));
    // The rails go on after the pickets, because they have to cross in front of them.
    c.rect(326, 290, 436, 9, hex(0xDCCBAE));
    c.rect(326, 348, 436, 9, hex(0xDCCBAE));
    // This covers x 340 to 750 and y 272 to 362, which stays inside the fence's own outline of y
    // 262 to 380.
    c.hang(340, 272, 410, 90);
    // the big tree on the left, its canopy a hang zone
    c.box(112, 150, 46, 300, 16, hex(0x7A5230));
    // Both branches start at x 135, the middle of the trunk (112 + 46 / 2), so their inner ends
    // are buried in it.
    c.line(135, 230, 60, 160, hex(0x7A5230), 14);
    c.line(135, 210, 230, 150, hex(0x7A5230), 12);
    // The canopy is a pile of overlapping random ellipses. It must follow the trunk and branches
    // to hide their upper ends, and its centres, x 20 to 300 and y 40 to 210, surround most of the
    // hang area below.
    for (int i = 0; i < 26; ++i)
        c.ellipse(c.rng.range(20, 300), c.rng.range(40, 210), c.rng.range(40, 70), c.rng.range(30, 50),
                  shade(hex(0x4E9A3E), c.rng.range(0.8, 1.15)));
    c.hang(50, 110, 240, 120);
    // the shed on the right with a potting bench before it
    c.box(800, 150, 184, 230, 3, hex(0x8FB3C9));
    for (double x = 806; x < 980; x += 18) c.line(x, 154, x, 378, shade(hex(0x8FB3C9), 0.85), 2);
    // The roof comes after the planks: its lower edge at 156 covers the shed's top at 150, and its
    // peak at 892 is the middle of the shed (800 + 184 / 2).
    c.polygon({{790, 156}, {892, 100}, {994, 156}}, hex(0x6B3B2A));
    c.window(830, 190, 70, 60, hex(0x9FD3F0), hex(0xEAF6FF), hex(0xFFFFFF));
    c.rest(812, 880, 262);  // the window sill
    // lawn
    c.rect(0, 360, W, H - 360, grassGreen);
    c.hills(372, 6, 2, 1.7, shade(grassGreen, 1.08));
    // Bands 20 high at a spacing of 40, half transparent, give the lawn alternating light and
    // plain stripes.
    for (double y = 380; y < H; y += 40) c.rect(0, y, W, 20, shade(grassGreen, 1.04), 0.5);
    c.grass(380, H, 900, shade(grassGreen, 0.8));
    pebbles(c, 40, 440, 940, 100, 60, hex(0xB8AD98));
    for (int i = 0; i < 70; ++i) {
        const double x = c.rng.range(20, 1000), y = c.rng.range(450, 760);
        c.flower(x, y, c.rng.range(3, 6),
                 c.rng.pick(std::vector<Rgb>{hex(0xFF8FB1), hex(0xFFFFFF), hex(0xB48CF0), hex(0xFFD34D)}),
                 hex(0xFFB02E));
    }
    for (int i = 0; i < 40; ++i)
        leaf(c, c.rng.range(30, 990), c.rng.range(440, 540), c.rng.range(8, 14), c.rng.range(4, 6),
             c.rng.range(0, 2 * kPi), c.rng.pick(std::vector<Rgb>{hex(0xD98B3A), hex(0xC9A23A), hex(0x9A5A2E)}));
    // stone path winding to the front
    for (int i = 0; i < 16; ++i) {
        // t runs from 0 at the back to 1 at the front, and drives position and size together. The
        // first stone is at (560, 380) with radius 22; at t = 0.5 the sine is close to 1, so the
        // path swings out to about x 650 at y 570; the last is near (555, 760) with radius 56. The
        // growing radius gives the depth.
        const double t = i / 15.0, y = 380 + t * 380, x = 560 + std::sin(t * 3.2) * 90;
        const double rx = 22 + t * 34;
        // The shadow is the same ellipse shifted by (2, 3), painted first so that just a rim of it
        // shows.
        c.ellipse(x + 2, y + 3, rx, rx * 0.42, hex(0x3E6E2E), 0.5);
        c.ellipse(x, y, rx, rx * 0.42, shade(hex(0xC9BCA5), c.rng.range(0.9, 1.08)));
    }
    // the potting bench before the shed
    groundShadow(c, 876, 458, 100, 8);
    board(c, 770, 372, 214, 16, hex(0xA8774A));
    // The legs start at 388, the underside of the top board (372 + 16), and end at 458, the height
    // at which the shadow was laid.
    c.rect(782, 388, 10, 70, hex(0x7A5434));
    c.rect(962, 388, 10, 70, hex(0x7A5434));
    c.rect(786, 430, 182, 8, hex(0x8C6038));
    c.rest(780, 975, 372);
    c.rest(790, 960, 430);  // the low shelf under the bench
    // the low stone wall on the left
    for (int row = 0; row < 3; ++row)
        for (double x = 30 + (row % 2) * 18; x < 300; x += 38)
            c.box(x, 340 + row * 20, 36, 20, 8, shade(hex(0xA59A8A), c.rng.range(0.85, 1.1)));
    // The capstone covers the top 4 pixels of the first course, which starts at 340, and its upper
    // edge is the rest line. The wall also hides the place where the lawn cut off the tree trunk.
    c.box(24, 330, 282, 14, 6, hex(0xBDB3A2));
    c.rest(40, 296, 330);
    // bench
    board(c, 330, 402, 240, 14, hex(0x7A5434));
    // The back rest sits above the seat painted just before it; the seat's top, 402, is the height
    // used for the rest line.
    board(c, 336, 378, 228, 10, hex(0x7A5434));
    c.rect(348, 416, 10, 46, hex(0x4A3A2A));
    c.rect(544, 416, 10, 46, hex(0x4A3A2A));
    groundShadow(c, 450, 462, 130, 10);
    c.rest(340, 560, 402);
    // raised vegetable bed
    c.rect(610, 420, 160, 18, hex(0x5B3E2A));
    // The line lies at 436, inside the soil and below the top of the front board, which the Front
    // layer draws from 426. The board therefore hides the lowest 10 pixels of what is placed here,
    // which makes it look planted in the bed.
    c.rest(622, 760, 436);
    // Each ground band has a Front row of growth just below it: 476 to 490 goes with the fringe at
    // 494, 522 to 534 with the one at 538, and 408 to 420 with the one at 424. Moving a band means
    // moving its fringe too.
    c.ground(40, 984, 476, 490);
    c.ground(40, 984, 522, 534);
    c.ground(40, 300, 408, 420);  // in front of the stone wall
    // the bigger foreground below the visible band
    for (int i = 0; i < 8; ++i) bush(c, i * 140 + c.rng.range(-20, 20), H + 20, 170, 150, leafGreen);

    // Shapes drawn from here until the switch back belong to the Front layer. They are kept sparse
    // and low, since a solid shape here would bury the objects it is meant to overlap.
    c.useLayer(SceneLayer::Front);
    // canopy leaves over the hang zone, in clumps with gaps between
    for (int i = 0; i < 7; ++i)
        leafCluster(c, 60 + i * 38 + c.rng.range(-8, 8), c.rng.chance(0.5) ? 220 : 120 + c.rng.range(0, 40), 30,
                    hex(0x4E9A3E), 10);
    // ivy on the fence
    for (double x = 340; x < 760; x += c.rng.range(60, 110)) {
        // Each strand climbs from the fence's foot at 380 in seven leaves, 10 to 16 apart, so its
        // last leaf ends up between y 284 and 320 and the upper part of the hang area stays open.
        double y = 380;
        for (int k = 0; k < 7; ++k, y -= c.rng.range(10, 16))
            leaf(c, x + c.rng.range(-12, 12), y, 16, 9, c.rng.range(-kPi, 0),
                 shade(hex(0x3F8A3A), c.rng.range(0.85, 1.2)));
    }
    // pots along the potting bench and flowers on the wall top
    for (double x = 790; x < 970; x += c.rng.range(50, 80)) {
        // A pot reaches from 358 to 376 with its rim at 356, across the bench top at 372, so it
        // covers the lowest 16 pixels of something standing behind it.
        c.box(x, 358, 26, 18, 4, hex(0xC8683E));
        c.rect(x - 2, 356, 30, 5, hex(0xD97A4E));
        tuft(c, x + 13, 358, 14, hex(0x4E9A3E));
    }
    for (double x = 60; x < 290; x += c.rng.range(50, 90))
        bush(c, x, 336, c.rng.range(30, 44), c.rng.range(12, 18), hex(0x5AA04A));
    // Groups of three blooms, 7 apart, are rooted at 246, which is 6 below the wall's rest line,
    // so just their tips show above the ledge.
    for (double x = 330; x < 970; x += c.rng.range(70, 150)) {
        for (int k = 0; k < 3; ++k) stemFlower(c, x + k * 7, 246, c.rng.range(8, 14), hex(0xFF8FB1));
    }
    // the bench's arm rests and a lavender clump before the seat
    c.box(328, 380, 12, 40, 3, hex(0x6A4A2E));
    c.box(560, 380, 12, 40, 3, hex(0x6A4A2E));
    // Twelve stems from x 420 to 519 rise from 440 to about 400, crossing the front of the seat.
    // They keep to the middle and leave both ends of the rest line, 340 to 560, in view.
    for (double x = 420; x < 520; x += 9) stemFlower(c, x, 440, c.rng.range(32, 42), hex(0xA87FE0));
    // the vegetable bed's front board and its lettuces
    board(c, 604, 426, 172, 30, hex(0x8C6038));
    for (double x = 640; x < 760; x += c.rng.range(36, 54)) bush(c, x, 430, 30, 14, hex(0x8CCB5E));
    // lawn edges: tufts, ferns, flowers and bushes along the rows, with gaps
    grassFringe(c, 40, 984, 424, 14, 28, grassGreen, 0.3);
    // The rows get darker towards the viewer, with shade factors 1, 0.95 and 0.9, which keeps the
    // bands apart where their grass overlaps.
    grassFringe(c, 40, 984, 494, 12, 26, shade(grassGreen, 0.95), 0.35);
    grassFringe(c, 40, 984, 538, 14, 30, shade(grassGreen, 0.9), 0.3);
    for (int i = 0; i < 6; ++i)
        bush(c, c.rng.range(60, 960), 500 + c.rng.range(-4, 4), c.rng.range(40, 70), c.rng.range(18, 28), leafGreen);
    for (int i = 0; i < 5; ++i) {
        const double x = c.rng.range(60, 960);
        // Angles are in radians and y grows downwards, so -kPi / 2 points straight up. The two
        // fronds lean 0.7 to either side of that from one shared root, which is why x is drawn
        // once before both calls.
        fern(c, x, 545, c.rng.range(36, 50), -kPi / 2 - 0.7, hex(0x4E9A3E));
        fern(c, x, 545, c.rng.range(36, 50), -kPi / 2 + 0.7, hex(0x4E9A3E));
    }
    for (int i = 0; i < 14; ++i)
        stemFlower(c, c.rng.range(50, 970), 496 + c.rng.range(0, 44), c.rng.range(14, 26),
                   c.rng.pick(std::vector<Rgb>{hex(0xFF6F91), hex(0xFFFFFF), hex(0xFFD34D), hex(0xB48CF0)}));
    for (int i = 0; i < 4; ++i)
        rock(c, c.rng.range(60, 960), 540, c.rng.range(26, 40), c.rng.range(12, 18), hex(0xA59A8A));
    // The switch back has to come before the closing steps, so that the vignette is applied with
    // Back active and the painter leaves the canvas on that layer.
    c.useLayer(SceneLayer::Back);

    c.clutter = {"🌼",    "🌸",    "🌷",    "🌹",    "🌻",    "🍂",    "🍃", "🌿",    "🌱",    "🪴", "🐌",
                 "🐞",    "🦋", "🐝",    "🐛",    "🪱", "🍄",    "🍓", "🥕", "🥬", "🥒", "🍅",
                 "🪣", "🧤", "🧺", "🪺", "🐦",    "🪨", "🍎", "🍐",    "🌰",    "🫛"};
    c.vignette(0.18);
    return 400;
}

// The sea and the shore are stacked as overlapping bands from the horizon down, then the tower,
// rocks, umbrella, chair and castle are added, each with its own rest line. The middle of the
// beach is the crowded part, which is why one ground band is split around it.
float paintBeach(SceneCanvas& c) {
    // This is a shorthand for the canvas's current context and is valid just for the layer active
    // now; it is read again after the switch to Front.
    cairo_t* cr = c.cr;
    const Rgb sand = hex(0xF0D9A3);
    // The sky runs to 240, 20 past the top of the sea at 220, so the two overlap instead of
    // meeting edge to edge.
    c.vgrad(0, 0, W, 240, hex(0x58B4EA), hex(0xCDEFFF));
    c.sun(820, 80, 40);
    c.cloud(300, 70, 56);
    c.cloud(620, 110, 40);
    // the sea down to the shore, sand from there: no gap between them
    c.vgrad(0, 220, W, 140, hex(0x2B8FC4), hex(0x74D3E0));
    for (int i = 0; i < 40; ++i) {
        const double x = c.rng.range(0, W), y = c.rng.range(228, 330);
        c.line(x, y, x + c.rng.range(16, 46), y, hex(0xFFFFFF), 2, 0.55);
    }
    // The sail's path is left open on purpose: cairo_fill closes an open subpath with a straight
    // line, which gives the third side. The fill also clears the path for the next shape.
    cairo_move_to(c.cr, 660, 222);
    cairo_line_to(c.cr, 720, 190);
    cairo_line_to(c.cr, 722, 222);
    c.colour(hex(0xFFFFFF));
    cairo_fill(c.cr);                          // a far sail
    // The order of these four bands makes the shoreline. The foam at 344 goes over the wet sand at
    // 350 and is cut back by the band at 356, leaving a thin white edge, and the last band at 372
    // lays the dry sand. The bands at 350 and 356 share their shape arguments, so their edges run
    // parallel.
    c.hills(350, 6, 2.5, 0.4, hex(0xE4D2A8));  // wet sand
    c.hills(344, 4, 3, 1.1, hex(0xFFFFFF));    // the foam edge
    c.hills(356, 6, 2.5, 0.4, shade(hex(0xD9C08A), 1.0));
    c.hills(372, 8, 1.6, 2.0, sand);
    // shells, pebbles, footprints and seaweed
    pebbles(c, 40, 380, 940, 170, 50, hex(0xCBB58A));
    for (int i = 0; i < 50; ++i) {
        const double x = c.rng.range(20, 1000), y = c.rng.range(370, 760);
        c.ellipse(x, y, 5, 3.5,
                  c.rng.pick(std::vector<Rgb>{hex(0xF7E3D0), hex(0xF2B8A0), hex(0xFFFFFF), hex(0xE8A0B0)}));
        c.line(x - 3, y, x + 3, y - 2, hex(0xC9A07A), 1);
    }
    // The prints run in a straight diagonal, from (600, 560) to (938, 742), with no random draws.
    for (int i = 0; i < 14; ++i) {
        const double x = 600 + i * 26, y = 560 + i * 14;
        c.ellipse(x, y, 6, 3, shade(sand, 0.85));
    }
    c.speckle(0, 380, W, 390, 220, hex(0xC7A468), 0.5, 1.2, 3);
    for (int i = 0; i < 16; ++i) {  // starfish
        // starPath leaves a path on the context and paints nothing, so the colour and fill must
        // follow before any other shape is started.
        starPath(c.cr, c.rng.range(40, 980), c.rng.range(380, 760), 9, 4, 5);
        c.colour(c.rng.pick(std::vector<Rgb>{hex(0xF28A5A), hex(0xE8604A), hex(0xF2B84A)}));
        cairo_fill(c.cr);
    }
    for (int i = 0; i < 8; ++i) {  // footprints and a dug hole or two
        const double x = c.rng.range(40, 980), y = c.rng.range(390, 540);
        // A hole is two ellipses, the inner one smaller, darker and one pixel higher, so that the
        // lighter rim is widest at the front.
        c.ellipse(x, y, 14, 5, shade(sand, 0.8));
        c.ellipse(x, y - 1, 11, 3.5, shade(sand, 0.7));
    }
    // a bucket and spade by the castle, a beach ball by the towels
    c.box(470, 414, 26, 26, 4, hex(0x3C8FD6));
    c.rect(466, 410, 34, 6, hex(0x2E6EA8));
    c.line(300, 440, 280, 404, hex(0xE8604A), 4);
    c.ellipse(278, 400, 7, 10, hex(0xE8604A));
    c.ellipse(660, 520, 20, 20, hex(0xFFFFFF));
    for (int k = 0; k < 3; ++k) {
        // Starting at the centre makes the arc add a straight edge out to the rim, and closing the
        // path adds the one back. Each wedge spans 60 degrees and they start 120 apart, for
        // example 120 to 180 for k = 1, so the white ball shows between them as three more panels.
        cairo_move_to(c.cr, 660, 520);
        cairo_arc(c.cr, 660, 520, 20, k * 2 * kPi / 3, k * 2 * kPi / 3 + kPi / 3);
        cairo_close_path(c.cr);
        c.colour(k == 0 ? hex(0xD64545) : k == 1 ? hex(0xF2C94C) : hex(0x3C8FD6));
        cairo_fill(c.cr);
    }
    // the lifeguard tower on the left
    for (double x : {110.0, 210.0}) c.line(x, 470, x + (x < 150 ? 20 : -20), 250, hex(0xE8E0D0), 8);
    c.line(120, 400, 200, 330, hex(0xE8E0D0), 5);
    board(c, 90, 240, 140, 14, hex(0xD64545));
    // The hut's bottom at 242 laps 2 over the platform at 240. The rest line is the platform's
    // top, so objects there stand in front of the hut.
    c.box(100, 170, 120, 72, 4, hex(0xF7F0E1));
    c.rect(110, 184, 100, 30, hex(0x8ECBE8));
    cairo_move_to(cr, 90, 172);
    cairo_line_to(cr, 160, 140);
    cairo_line_to(cr, 230, 172);
    cairo_close_path(cr);
    c.colour(hex(0xD64545));
    cairo_fill(cr);
    c.rest(96, 224, 240);
    // the rocks with tide pools on the right
    rock(c, 880, 400, 220, 90, hex(0x8A8680));
    rock(c, 760, 392, 120, 50, hex(0x96928A));
    c.ellipse(870, 330, 40, 8, hex(0x74C6DA));
    // Rest lines on rocks lie below the summit, because the outline is rounded. This rock is 90
    // high on a base of 400, so it peaks near 310, and the line at 330 is low enough to have rock
    // under its whole width. The smaller one peaks near 342 and uses 350.
    c.rest(810, 950, 330);
    c.rest(720, 800, 350);
    // the umbrella and a deck chair
    c.line(520, 470, 500, 250, hex(0xF7F0E1), 5);
    cairo_move_to(cr, 390, 270);
    // Closing the path draws the rim as a straight line from (610, 240) back to (390, 270), which
    // tilts the umbrella to match its leaning pole.
    cairo_curve_to(cr, 410, 200, 590, 200, 610, 240);
    cairo_close_path(cr);
    c.colour(hex(0xF2C94C));
    cairo_fill(cr);
    // The red panels fan out from one point near the top. Each step goes 70 across and 10 up,
    // which follows the slope of the rim, 30 in 220: the last panel ends between (540, 248) and
    // (575, 242), while the rim at x 540 is near 250.
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 500, 214);
        cairo_line_to(cr, 400 + k * 70, 268 - k * 10);
        cairo_line_to(cr, 435 + k * 70, 262 - k * 10);
        cairo_close_path(cr);
        c.colour(hex(0xD64545));
        cairo_fill(cr);
    }
    groundShadow(c, 500, 440, 110, 16);
    c.stripes(560, 380, 110, 60, hex(0x3C8FD6), hex(0xFFFFFF), 12, true);
    c.line(560, 440, 540, 470, hex(0x8C6038), 4);
    c.line(670, 440, 690, 470, hex(0x8C6038), 4);
    c.box(600, 420, 76, 44, 6, hex(0xE8604A));
    // The lid overlaps the box by 4 and sticks out 4 on each side. Its top, 410, carries the rest
    // line, inset 8 from both ends.
    c.box(596, 410, 84, 14, 4, hex(0xF7F0E1));
    c.rest(604, 672, 410);  // a cool box before the chair
    // towels on the sand
    c.stripes(150, 470, 170, 50, hex(0xFF6B6B), hex(0xFFFFFF), 16, true);
    c.stripes(700, 480, 180, 44, hex(0x4DB6AC), hex(0xFFF3C4), 14, true);
    // the sandcastle
    c.box(330, 400, 120, 40, 4, hex(0xE0C080), 0.8);
    for (int k = 0; k < 3; ++k) {
        // The middle tower starts 16 higher and is 16 taller, so all three feet meet at 410 (354 +
        // 56 and 370 + 40). The rest line repeats the same term; without it, objects on the middle
        // tower would sink in by 16.
        c.box(336 + k * 40, 370 - (k == 1 ? 16 : 0), 30, 40 + (k == 1 ? 16 : 0), 3, hex(0xE6C88A), 0.8);
        c.rest(338 + k * 40, 364 + k * 40, 370 - (k == 1 ? 16 : 0));
    }
    // The flagpole starts at 354, the top of the raised middle tower.
    c.line(390, 354, 390, 330, hex(0x6B4A2E), 2);
    c.rect(390, 330, 16, 10, hex(0xD64545));
    palm(c, 40, 540, 70, 170, 130);
    palm(c, 990, 560, 960, 200, 120);
    c.hang(40, 150, 100, 60);     // under the palm's fronds
    c.ground(40, 984, 370, 380);  // the wet sand by the waves
    c.ground(40, 984, 462, 472);
    c.ground(40, 984, 522, 534);
    c.ground(40, 300, 418, 428);  // either side of the castle and the chair
    // With the band before it, this leaves x 300 to 700 empty at this height, where the castle,
    // umbrella and chair stand.
    c.ground(700, 984, 418, 428);
    // The rocks are based 20 below the picture's lower edge, so the edge crops them and they read
    // as near ground.
    for (int i = 0; i < 6; ++i) rock(c, i * 190 + c.rng.range(0, 60), H + 20, 180, 80, hex(0xB8A27A));

    c.useLayer(SceneLayer::Front);
    // The layer switch may have put a different context in c.cr, so the local copy is refreshed
    // before the ridges below use it.
    cr = c.cr;
    // a striped windbreak, sand ridges with beach grass, the castle's front wall
    for (double x = 780; x < 980; x += 40)
        c.rect(x, 448, 40, 28, (static_cast<int>((x - 780) / 40) % 2) ? hex(0xFFFFFF) : hex(0x3C8FD6));
    // The loop includes its end value because five panels need six poles. The poles come after the
    // cloth to cover the seams, and x - 2 centres a pole of width 4 on each seam.
    for (double x = 780; x <= 980; x += 40) c.rect(x - 2, 442, 4, 36, hex(0x8C6038));
    c.box(320, 426, 140, 20, 4, hex(0xDDB878), 0.75);
    for (int row = 0; row < 3; ++row) {
        // The rows sit 4 below the ground bands that end at 380, 472 and 534, so each ridge rises
        // across the feet of what stands on its band.
        const double base = row == 0 ? 384 : row == 1 ? 476 : 538;
        for (double x = 40 + c.rng.range(0, 60); x < 984; x += c.rng.range(70, 130)) {
            const double w = c.rng.range(60, 120), h = c.rng.range(16, 28) + (row == 2 ? 4 : 0);
            cairo_move_to(cr, x, base);
            // Both control points are at base - h, and a cubic curve of this kind reaches three
            // quarters of that height: a ridge with h = 28 is 21 pixels high. Allow for this when
            // tuning h against the size of objects.
            cairo_curve_to(cr, x + w * 0.3, base - h, x + w * 0.7, base - h, x + w, base);
            cairo_close_path(cr);
            c.colour(shade(sand, 0.95 - row * 0.03));
            cairo_fill(cr);
            // The two tests are chained, so about half the ridges get grass, a quarter get a rock
            // beside them and a quarter stay bare.
            if (c.rng.chance(0.5)) grassFringe(c, x + 10, x + 44, base, 14, 26, hex(0x9ABE6A), 0.1);
            else if (c.rng.chance(0.5))
                rock(c, x + w + 12, base + 2, c.rng.range(24, 40), c.rng.range(12, 20), hex(0xA09A90));
        }
    }
    grassFringe(c, 40, 300, 432, 12, 22, hex(0x9ABE6A), 0.55);
    // These two fringes serve the split band at 418 to 428. This one stops at 770, just short of
    // the windbreak that starts at 780.
    grassFringe(c, 700, 770, 432, 12, 22, hex(0x9ABE6A), 0.4);
    // the rocks' front edge, a bucket's rim and palm fronds over the hang zone
    rock(c, 846, 340, 90, 16, hex(0x8A8680));
    rock(c, 930, 338, 50, 12, hex(0x96928A));
    // Three fronds fan from one point at 0.2, 0.7 and 1.2 radians, to the right and downwards,
    // across the hang area under the palm.
    for (int k = 0; k < 3; ++k) leaf(c, 70, 170, 100, 24, 0.2 + k * 0.5, shade(hex(0x3F9A4A), 1.05));
    c.useLayer(SceneLayer::Back);

    c.clutter = {"🐚",    "🦀", "🐠",    "🐟",    "🦞",    "🐙", "🪸", "⭐",    "🌟", "🥥", "🍉",
                 "🍦",    "🍧",    "🥤", "🧃", "🕶️", "👒", "🩴", "🩱", "🎣", "🪣", "⛱️",
                 "🏐", "🪁", "🏄",    "🦩", "🐢",       "🐬", "🪨", "🌺",    "🍹", "🧴", "🥽"};
    c.vignette(0.16);
    return 380;
}

// A toadstool standing on `base`.
void toadstool(SceneCanvas& c, double x, double base, double h, Rgb cap) {
    // Measures are fractions of h, so one shape serves the sizes used here. The stem is 0.7 h tall
    // while the cap's rim is at 0.62 h, so the cap, painted second, covers the stem's top; for h =
    // 16 these are 11.2 and 9.9.
    c.box(x - h * 0.12, base - h * 0.7, h * 0.24, h * 0.7, h * 0.08, hex(0xF4EAD2), 0.8);
    cairo_move_to(c.cr, x - h * 0.5, base - h * 0.62);
    // With control points at 1.15 h and ends at 0.62 h, the curve peaks at about 1.02 h, so h is
    // in effect the height of the whole toadstool.
    cairo_curve_to(c.cr, x - h * 0.45, base - h * 1.15, x + h * 0.45, base - h * 1.15, x + h * 0.5, base - h * 0.62);
    cairo_close_path(c.cr);
    c.colour(cap);
    cairo_fill(c.cr);
    // The spots are 0.2 h apart, and k % 2 lifts the middle one by 0.1 h so that they follow the
    // dome.
    for (int k = 0; k < 3; ++k)
        c.ellipse(x - h * 0.22 + k * h * 0.2, base - h * (0.82 + (k % 2) * 0.1), h * 0.06, h * 0.05, hex(0xFFFFFF));
}

// Depth comes from three ranks of pines that grow darker, taller and lower towards the viewer. The
// trunks must precede the leaf clumps and the branches follow them, so hung objects have leaves
// behind them and the branches stay visible.
float paintForest(SceneCanvas& c) {
    const Rgb floor = hex(0x5E8A3E), bark = hex(0x7A5434), fernGreen = hex(0x3F8A3A);
    c.vgrad(0, 0, W, 420, hex(0x9ED1C0), hex(0xDDEFD8));
    for (int layer = 0; layer < 3; ++layer) {
        // The divisor is a floating value so that the ranks get 0, 0.5 and 1; with whole numbers
        // the middle rank would get 0 and look like the farthest one.
        const Rgb leafc = mix(hex(0xB7D8B0), hex(0x3E7A46), layer / 2.0);
        for (int i = 0; i < 10; ++i)
            c.pine(c.rng.range(-40, W + 40), 372 + layer * 20, c.rng.range(240, 320) + layer * 30, leafc, false);
    }
    // The pines stand at 372, 392 and 412, below the start of this fill at 360, so the floor cuts
    // all three ranks off along one clean edge.
    c.rect(0, 360, W, H - 360, floor);
    c.hills(370, 8, 1.5, 0.3, shade(floor, 1.08));
    c.grass(370, H, 600, shade(floor, 0.8));
    // a path of packed earth
    cairo_move_to(c.cr, 420, H);
    // The outline climbs the left side, crosses at y 372 where the path is 40 wide (520 to 560),
    // and comes down the right side to a width of 260 at the bottom edge. That widening is what
    // makes it recede.
    cairo_curve_to(c.cr, 470, 600, 560, 470, 520, 372);
    cairo_line_to(c.cr, 560, 372);
    cairo_curve_to(c.cr, 640, 480, 600, 650, 680, H);
    cairo_close_path(c.cr);
    c.colour(hex(0xB89465));
    cairo_fill(c.cr);
    pebbles(c, 440, 420, 200, 340, 40, hex(0x9A8A70));
    // leaf litter, cones, twigs and small toadstools
    for (int i = 0; i < 70; ++i)
        leaf(c, c.rng.range(20, 1000), c.rng.range(380, 760), c.rng.range(8, 14), c.rng.range(4, 6),
             c.rng.range(0, 2 * kPi),
             c.rng.pick(std::vector<Rgb>{hex(0xD98B3A), hex(0xC9A23A), hex(0xB5522E), hex(0x8A6A3A)}));
    for (int i = 0; i < 24; ++i) {
        const double x = c.rng.range(30, 990), y = c.rng.range(400, 760);
        c.ellipse(x, y, 5, 8, hex(0x8A5A30));
        for (int k = 0; k < 3; ++k) c.line(x - 4, y - 4 + k * 4, x + 4, y - 2 + k * 4, hex(0x5E3A1E), 1.2);
    }
    for (int i = 0; i < 20; ++i) {
        const double x = c.rng.range(30, 990), y = c.rng.range(390, 760);
        c.line(x, y, x + c.rng.range(-24, 24), y + c.rng.range(-6, 6), hex(0x6B4A2E), 2);
    }
    for (int i = 0; i < 12; ++i)
        toadstool(c, c.rng.range(40, 980), c.rng.range(400, 560), c.rng.range(10, 16), hex(0xD64545));
    // the big trunks with their low branches
    for (double x : {70.0, 330.0, 700.0, 950.0}) {
        // The base varies by 10 either way, so the trunks don't end on one line. The box starts at
        // -10 to keep its rounded top corners out of the picture, and its height of base + 10
        // makes it end exactly at base.
        const double base = 480 + c.rng.range(-10, 10);
        c.box(x - 28, -10, 56, base + 10, 12, bark);
        // The last mark ends at 9 * 48 + 30 = 462, above the highest base the jitter allows (470),
        // and the marks stay within 16 of the centre of a trunk 28 wide to each side, so none
        // falls outside the bark.
        for (int k = 0; k < 10; ++k)
            c.line(x - 16 + c.rng.range(0, 32), k * 48, x - 16 + c.rng.range(0, 32), k * 48 + 30, shade(bark, 0.72), 2);
        groundShadow(c, x, base, 50, 8);
    }
    // leafy clumps behind the low branches, so what hangs there sits among leaves
    for (const auto& clump : {std::array<double, 4>{350, 160, 190, 80}, std::array<double, 4>{540, 180, 150, 80}}) {
        // A clump is left, top, width and height for the centres of its ellipses. The first
        // spreads them over x 350 to 540 and y 160 to 240, around the first hang area.
        for (int k = 0; k < 9; ++k)
            c.ellipse(clump[0] + c.rng.range(0, clump[2]), clump[1] + c.rng.range(0, clump[3]), c.rng.range(26, 40),
                      c.rng.range(18, 28), shade(hex(0x3E7A46), c.rng.range(0.85, 1.15)));
    }
    c.line(340, 210, 520, 190, bark, 12);
    c.line(690, 230, 540, 214, bark, 10);
    c.line(80, 170, 220, 150, bark, 10);
    // Rest lines are level although the branches slope, so each suits the middle of its branch.
    // The first branch is centred at y 200 for x 430 and is 12 thick, which puts its upper edge
    // near 194; the line is set at 196.
    c.rest(360, 500, 196);
    c.rest(560, 680, 218);
    c.rest(96, 210, 160);
    for (int i = 0; i < 30; ++i)
        c.ellipse(c.rng.range(0, W), c.rng.range(-20, 90), c.rng.range(50, 90), c.rng.range(30, 50),
                  shade(hex(0x3E7A46), c.rng.range(0.8, 1.1)));
    // a mossy log, a stump and a boulder
    c.box(380, 420, 250, 40, 20, bark, 0.6);
    // The cut face is centred at 440, the middle of the log's height (420 to 460), just inside its
    // right end.
    c.ellipse(612, 440, 14, 20, hex(0xD9B27A));
    c.ring(612, 440, 8, shade(hex(0xD9B27A), 0.75), 1.5);
    c.rest(392, 600, 422);
    c.box(800, 402, 80, 70, 6, bark, 0.6);
    // The top face is centred on the stump's upper edge, and the rest line runs through that
    // centre, so objects stand on the middle of the face and not on its back rim.
    c.ellipse(840, 402, 40, 10, hex(0xD9B27A));
    c.ring(840, 402, 22, shade(hex(0xD9B27A), 0.75), 1.2);
    c.ring(840, 402, 12, shade(hex(0xD9B27A), 0.75), 1.2);
    c.rest(806, 874, 402);
    rock(c, 190, 470, 160, 56, hex(0x8E8A84));
    c.rest(130, 250, 422);
    c.ground(40, 984, 390, 400);
    c.ground(40, 984, 476, 486);
    c.ground(40, 984, 522, 534);
    for (int i = 0; i < 7; ++i) {
        // One root position is shared by three fronds, leaning left, leaning right and upright,
        // based below the picture's edge so that the stalks are cropped.
        const double x = i * 160 + c.rng.range(-20, 20);
        fern(c, x, H + 10, 170, -kPi / 2 - 0.6, fernGreen);
        fern(c, x, H + 10, 170, -kPi / 2 + 0.6, fernGreen);
        fern(c, x, H + 10, 150, -kPi / 2, fernGreen);
    }

    c.useLayer(SceneLayer::Front);
    // leaves along the branches, over the hang zones
    for (int i = 0; i < 7; ++i) leafCluster(c, 362 + i * 26, 180 + c.rng.range(-16, 50), 28, hex(0x4C9A3C), 9);
    // The clusters are spread across the same stretch as the second hang area, x 560 to 680, and
    // those before them across the first. They partly veil what hangs there, so their spacing
    // decides how much stays visible.
    for (int i = 0; i < 5; ++i) leafCluster(c, 556 + i * 28, 200 + c.rng.range(-16, 50), 26, hex(0x4C9A3C), 9);
    for (int i = 0; i < 4; ++i) leafCluster(c, 100 + i * 34, 150 + c.rng.range(-20, 20), 22, hex(0x4C9A3C), 8);
    // moss on the log and stump, roots in front of the trunks
    for (double x = 400; x < 600; x += c.rng.range(30, 60))
        bush(c, x, 428, c.rng.range(24, 40), c.rng.range(8, 14), hex(0x6FAE4A));
    grassFringe(c, 806, 874, 408, 12, 20, hex(0x6FAE4A), 0.2);
    // These are the same four positions as in the loop that paints the trunks. A trunk moved there
    // needs its roots moved here.
    for (double x : {70.0, 330.0, 700.0, 950.0}) {
        c.line(x - 24, 476, x - 50, 492, bark, 10);
        c.line(x + 24, 476, x + 48, 490, bark, 9);
    }
    rock(c, 170, 428, 60, 12, hex(0x8E8A84));
    // ferns, grass and toadstools along the rows, with gaps
    grassFringe(c, 40, 984, 404, 14, 26, floor, 0.22);
    grassFringe(c, 40, 984, 490, 14, 28, shade(floor, 0.95), 0.2);
    grassFringe(c, 40, 984, 540, 14, 28, shade(floor, 0.9), 0.3);
    for (int i = 0; i < 9; ++i) {
        const double x = c.rng.range(60, 960);
        // The three heights are 6 to 10 below the ends of the ground bands (400, 486 and 534), so
        // a plant on any of them overlaps the feet of objects on that band.
        const double base = c.rng.pick(std::vector<double>{406, 494, 544});
        fern(c, x, base, c.rng.range(32, 46), -kPi / 2 - 0.8, fernGreen);
        fern(c, x, base, c.rng.range(32, 46), -kPi / 2 + 0.8, fernGreen);
        fern(c, x, base, c.rng.range(24, 34), -kPi / 2, shade(fernGreen, 1.1));
    }
    for (int i = 0; i < 6; ++i)
        toadstool(c, c.rng.range(60, 960), c.rng.pick(std::vector<double>{406, 494, 544}), c.rng.range(12, 18),
                  c.rng.pick(std::vector<Rgb>{hex(0xD64545), hex(0xC9853A)}));
    c.useLayer(SceneLayer::Back);
    // The hang areas are added after the switch back, because in this file zones are registered
    // while the Back layer is active.
    c.hang(360, 170, 160, 80);
    c.hang(560, 190, 120, 80);

    c.clutter = {"🍄",    "🌰",    "🍂",    "🍁",    "🌿", "☘️", "🍀",    "🪵", "🪨", "🐿️", "🦔",
                 "🦉", "🦊", "🐗",    "🦌", "🐇", "🐌",      "🐛",    "🐞",    "🦋", "🕷️", "🐸",
                 "🪺", "🥚", "🫐", "🍓",    "🌲", "🐝",      "🪶", "🦡", "🐦",    "🥀"};
    c.vignette(0.28);
    return 400;
}

// Round fruit heaped in a crate or basket between x0 and x1 up to `top` (back layer).
void fruitHeap(SceneCanvas& c, double x0, double x1, double base, double top, Rgb fruit) {
    // Rows go upwards in steps of 8, so higher fruit overlaps lower fruit, and the row at top
    // itself is left out. With base 378 and top 366 there are two rows, at 378 and 370. If base is
    // not below top on the screen, nothing is drawn.
    for (double y = base; y > top; y -= 8)
        for (double x = x0 + c.rng.range(0, 8); x < x1 - 4; x += c.rng.range(12, 16)) {
            const double r = c.rng.range(6, 8);
            c.ellipse(x, y, r, r, shade(fruit, c.rng.range(0.85, 1.1)));
            // A small, much lighter spot up and to the left of the centre makes the disc look
            // round.
            c.ellipse(x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.25, shade(fruit, 1.45));
        }
}

// A woven basket standing on `base`.
void basket(SceneCanvas& c, double x, double base, double w, double h) {
    c.box(x, base - h, w, h, h * 0.3, hex(0xC9954A), 0.6);
    // The weave starts 5 inside the left edge and stops 2 short of the right one; a basket 60 wide
    // gets eight uprights.
    for (double px = x + 5; px < x + w - 2; px += 7) c.line(px, base - h + 3, px, base - 3, hex(0xA8773A), 1.2);
    c.line(x + 2, base - h * 0.5, x + w - 2, base - h * 0.5, hex(0xA8773A), 1.5);
    // The rim comes last to cover the upper ends of the weave, and it projects 2 on each side.
    c.rect(x - 2, base - h - 2, w + 4, 5, hex(0xB0803A));
}

// The scene has three depths: house fronts with window sills, a row of three stalls, and crates at
// the bottom edge. The stalls and their Front parts are computed from the same formula in two
// separate loops, which must be kept alike.
float paintMarket(SceneCanvas& c) {
    c.vgrad(0, 0, W, 200, hex(0x8FD0F5), hex(0xE6F6FF));
    const std::vector<Rgb> facades = {hex(0xF2C57C), hex(0xE89F71), hex(0xA8C5DA), hex(0xD6A2AD), hex(0xB5D6A7)};
    // This remembers the window positions, so that the rest lines here and the flower boxes on the
    // Front layer use the same list and cannot drift apart.
    std::vector<double> sills;
    for (int i = 0; i < 7; ++i) {
        // Houses are 150 wide at a spacing of 150, so they touch. Only the height varies: the box
        // starts at 310 - h and is h + 20 high, so each ends at 330, and the paving from 300 hides
        // the foot.
        const double x = i * 150 - 20, h = c.rng.range(220, 270);
        c.box(x, 310 - h, 150, h + 20, 2, facades[i % facades.size()]);
        c.polygon({{x - 6, 310 - h}, {x + 75, 310 - h - 40}, {x + 156, 310 - h}}, hex(0x9A4A3A));
        for (int k = 0; k < 2; ++k) {
            // The windows have a fixed height in the picture, starting at 126. Even the lowest
            // house, with h = 220, has its wall top at 90, so they fit below the roof.
            const double wx = x + 24 + k * 62;
            c.box(wx, 126, 40, 52, 3, hex(0x5B7FA3), 0.7);
            c.line(wx + 20, 128, wx + 20, 176, hex(0xFFFFFF), 2);
            c.rect(wx - 4, 178, 48, 6, shade(facades[i % facades.size()], 0.8));
            // Windows too close to the picture's sides give no place to stand things. The first
            // house's left window (x 4) and the last one's right window (x 966) are dropped,
            // leaving twelve of the fourteen.
            if (wx > 50 && wx + 40 < 980) sills.push_back(wx);
        }
    }
    for (double wx : sills) c.rest(wx, wx + 40, 182);
    c.rect(0, 300, W, H - 300, hex(0xB9A892));
    // y grows by 22, so dividing by 22 gives consecutive whole numbers and the parity shifts each
    // second row by half a stone: 300 gives 13 and a shift of 20, 322 gives 14 and none.
    for (double y = 300; y < H; y += 22)
        for (double x = (static_cast<int>(y) / 22 % 2) * 20; x < W; x += 40)
            c.box(x + 2, y + 2, 36, 18, 6, shade(hex(0xB9A892), c.rng.range(0.85, 1.05)), 0.8);
    // garlands of lanterns across the square
    for (int k = 0; k < 2; ++k) {
        const double y0 = 40 + k * 26;
        for (double x = 20; x < W; x += 60) {
            // The sine is 0 at the left and right edges and 1 in the middle, so the string sags by
            // 20 at the centre. The far end of each link uses the same formula at x + 60, which
            // makes the links join.
            const double y = y0 + 20 * std::sin((x / W) * kPi);
            c.line(x, y, x + 60, y0 + 20 * std::sin(((x + 60) / W) * kPi), hex(0x5B4636), 1.5);
            c.box(x + 22, y + 4, 16, 20, 6, k ? hex(0xF2C94C) : hex(0xD64545), 0.7);
        }
    }
    // three stalls with awnings, crates of produce and a counter
    const std::vector<Rgb> produce = {hex(0xD64545), hex(0xF28A2E), hex(0xF2D24C),
                                      hex(0x6DB34F), hex(0x8E4AB0), hex(0xE8604A)};
    for (int i = 0; i < 3; ++i) {
        // The stalls start at 40, 370 and 700; with counters 290 wide that leaves gaps of 40
        // between them.
        const double x = 40 + i * 330;
        const Rgb stripe = i == 1 ? hex(0x3C9D5D) : hex(0xD64545);
        c.rect(x + 10, 250, 10, 200, hex(0x6B4A2E));
        c.rect(x + 270, 250, 10, 200, hex(0x6B4A2E));
        c.stripes(x - 10, 230, 310, 50, stripe, hex(0xFFFFFF), 26, true);
        c.hang(x + 24, 290, 240, 50);  // hooks under the awning
        c.line(x + 20, 292, x + 270, 292, hex(0x5B4636), 2);
        // The rail is filled with bunches at random intervals, each either paired bulbs or a fan
        // of leaves. They sit on the Back layer, so objects on the hooks hang in front of them.
        for (double hx = x + 34; hx < x + 262; hx += c.rng.range(40, 70)) {  // bunches hung from the rail
            const double len = c.rng.range(20, 40);
            c.line(hx, 292, hx, 292 + len, hex(0x8C7A5A), 1.5);
            if (c.rng.chance(0.5)) {
                for (int k = 0; k < 4; ++k) c.ellipse(hx + (k % 2 ? 4 : -4), 296 + len + k * 7, 6, 5, hex(0xF4EAD2));
            } else {
                // kPi / 2 points down, and the five leaves spread from half a radian on one side
                // to half a radian on the other.
                for (int k = 0; k < 5; ++k) leaf(c, hx, 292 + len, 16, 5, kPi / 2 + (k - 2) * 0.25, hex(0x6DA34F));
            }
        }
        c.box(x, 420, 290, 58, 4, hex(0xA8774A));
        c.rect(x + 8, 478, 12, 8, hex(0x6B4A2E));
        c.rect(x + 270, 478, 12, 8, hex(0x6B4A2E));
        for (double k : {10.0, 110.0, 200.0}) {
            c.crate(x + k, 372, 80, 50, hex(0xD3A26A));
            // The heap is painted after its crate, so the fruit shows above the rim at 372. The
            // crate's front board comes back on the Front layer, from 378 to 394, and hides the
            // lowest 10 pixels of an object resting at 388.
            fruitHeap(c, x + k + 8, x + k + 74, 378, 366, c.rng.pick(produce));
            c.rest(x + k + 6, x + k + 74, 388);  // in the crate, behind its front board
        }
        c.rest(x + 8, x + 282, 428);  // the counter before the crates
        c.rect(x, 428, 290, 4, shade(hex(0xA8774A), 0.7));
    }
    c.ground(40, 984, 326, 352);  // the street behind the stalls
    // baskets, sacks and a cart on the cobbles in front
    for (int i = 0; i < 3; ++i) basket(c, 60 + i * 330 + c.rng.range(0, 160), 520, 60, 34);
    for (int i = 0; i < 40; ++i) {
        const double x = c.rng.range(30, 990), y = c.rng.range(350, 760);
        // Leaves are painted after the stalls, so those that would fall over the counters and
        // crates are dropped. The test comes before the other draws, so a skipped leaf uses up two
        // random numbers and no more.
        if (y > 360 && y < 490) continue;
        leaf(c, x, y, 10, 5, c.rng.range(0, 2 * kPi), hex(0x6DB34F));
    }
    c.speckle(0, 440, W, 320, 80, hex(0x7FB069), 0.8, 3, 6);
    c.ground(40, 984, 494, 504);
    c.ground(40, 984, 524, 534);
    for (int i = 0; i < 7; ++i) {
        const double x = i * 150 - 10 + c.rng.range(0, 30), y = 600 + c.rng.range(0, 30);
        // Here the order is the reverse of the stalls': the fruit comes first and the crate covers
        // its lower part, so the rows at y + 4, y - 4 and y - 12 rise from behind the front panel.
        fruitHeap(c, x + 10, x + 110, y + 4, y - 14, c.rng.pick(produce));
        c.crate(x, y, 120, 100, hex(0xC89560));
    }

    c.useLayer(SceneLayer::Front);
    // flower boxes on the sills
    for (double wx : sills) {
        // The box spans 178 to 188 over a rest line at 182, so it hides the lower edge of what
        // stands on the sill.
        c.box(wx - 2, 178, 44, 10, 2, hex(0x8C5A3C));
        for (int k = 0; k < 4; ++k)
            c.flower(wx + 5 + k * 10, 176 - c.rng.range(0, 4), 3.5,
                     c.rng.pick(std::vector<Rgb>{hex(0xFF6F91), hex(0xFFFFFF), hex(0xF2C94C)}), hex(0xFFB02E));
    }
    for (int i = 0; i < 3; ++i) {
        const double x = 40 + i * 330;
        // the crates' front boards hide the bottom of what sits in them
        for (double k : {10.0, 110.0, 200.0}) {
            board(c, x + k, 378, 80, 16, hex(0xC8955E));
            c.rect(x + k + 30, 382, 20, 8, hex(0xFFF4E0));  // a price card
        }
        // the counter's front lip, with a gap in the middle, and bunches of greens
        c.box(x - 2, 422, 120, 10, 2, hex(0x8C6038));
        // The lip is in two pieces and leaves the counter open from x + 118 to x + 170, so an
        // object there is seen down to its foot.
        c.box(x + 170, 422, 122, 10, 2, hex(0x8C6038));
        for (double px = x + 20; px < x + 280; px += c.rng.range(60, 120)) bush(c, px, 430, 30, 12, hex(0x6DB34F));
        // awning scallops in front of the hooks
        for (int k = 0; k < 6; ++k)
            c.ellipse(x + 16 + k * 52, 282, 26, 12, k % 2 ? hex(0xFFFFFF) : (i == 1 ? hex(0x3C9D5D) : hex(0xD64545)));
    }
    // sacks and baskets' rims along the front rows
    for (int i = 0; i < 16; ++i) {
        // Odd and even items alternate between the two front ground bands, each base lying 4 or 8
        // below its band, so both rows get eight items whatever the random draws.
        const double x = c.rng.range(40, 920), base = i % 2 ? 508 : 542;
        if (c.rng.chance(0.5)) {
            basket(c, x, base, c.rng.range(56, 80), c.rng.range(16, 24));
            // The heap spans 44 from x + 6, because the narrowest basket is 56 wide, and starts 16
            // up, because the lowest basket is 16 high. It therefore fits any size drawn above.
            fruitHeap(c, x + 6, x + 50, base - 16, base - 20, c.rng.pick(produce));
        } else {
            c.box(x, base - 22, 60, 22, 10, hex(0xD9C49A), 0.7);
            c.line(x + 6, base - 14, x + 54, base - 14, hex(0xB8A070), 1.5);
        }
    }
    c.useLayer(SceneLayer::Back);

    c.clutter = {"🍅",    "🥕", "🍋",    "🥒", "🧅", "🍓",    "🍎", "🍏",    "🍐", "🍊",       "🍌",    "🍇",
                 "🍒",    "🍑",    "🥭", "🍍",    "🥥", "🥝", "🍆", "🥔", "🌽", "🌶️", "🫑", "🥦",
                 "🧄", "🥬", "🍄",    "🥜", "🧀", "🥖", "🍯", "🌷",    "💐", "🛍️"};
    c.vignette(0.2);
    return 360;
}

// Branching coral growing up from (x, base).
void coral(SceneCanvas& c, double x, double base, double len, double angle, double width, Rgb col, int depth = 3) {
    // The branch is drawn first and then splits at its tip. Each level is 0.72 times as long and
    // 0.75 times as thick, so the default depth of 3 gives 15 lines and reaches at most about 2.6
    // times len.
    const double x1 = x + std::cos(angle) * len, y1 = base + std::sin(angle) * len;
    c.line(x, base, x1, y1, col, width);
    // The test is for exactly zero, so callers must pass a depth of zero or more. Only these last
    // branches get a light knob: 8 at depth 3, 4 at depth 2.
    if (depth == 0) {
        c.ellipse(x1, y1, width * 0.6, width * 0.6, shade(col, 1.25));
        return;
    }
    // Each side draws its own angle, so a coral is never quite symmetrical. The number of lines,
    // and with it the number of random draws, doubles with each added level.
    coral(c, x1, y1, len * 0.72, angle - c.rng.range(0.3, 0.6), width * 0.75, col, depth - 1);
    coral(c, x1, y1, len * 0.72, angle + c.rng.range(0.3, 0.6), width * 0.75, col, depth - 1);
}

// A strand of kelp swaying up from (x, base), with leaves along it.
void kelp(SceneCanvas& c, double x, double base, double h, Rgb col) {
    // One value bends the strand both ways: the control points lie at -sway and +sway and the tip
    // at 0.3 of it, which gives an S shape.
    const double sway = c.rng.range(-30, 30);
    cairo_move_to(c.cr, x, base);
    cairo_curve_to(c.cr, x - sway, base - h * 0.35, x + sway, base - h * 0.7, x + sway * 0.3, base - h);
    c.colour(shade(col, 0.8));
    cairo_set_line_width(c.cr, 5);
    cairo_stroke(c.cr);
    for (double t = 0.1; t < 1; t += 0.12) {
        const double u = 1 - t;
        const double px =
            u * u * u * x + 3 * u * u * t * (x - sway) + 3 * u * t * t * (x + sway) + t * t * t * (x + sway * 0.3);
        const double py = base - h * t;
        leaf(c, px, py, c.rng.range(18, 28), 9, (static_cast<int>(t * 100) % 2 ? -0.6 : -2.5),
             shade(col, c.rng.range(0.9, 1.15)));
    }
}

// The wreck, the rocks and the chest give the rest lines, the sand gives three ground bands and
// the open water a wide hang area. The coral and kelp helpers appear on both layers, large behind
// the objects and small in front of their feet.
float paintUnderSea(SceneCanvas& c) {
    const Rgb sand = hex(0xE2C98F);
    c.vgrad(0, 0, W, H, hex(0x49C6E5), hex(0x0E4C7A));
    // Each shaft widens from 70 at the surface to 100 at four fifths of the depth and leans right.
    // At 0.07 opacity one alone barely shows, and crossings look brighter.
    for (int i = 0; i < 7; ++i) {
        const double x = c.rng.range(0, W);
        c.polygon({{x, 0}, {x + 70, 0}, {x + 220, H * 0.8}, {x + 120, H * 0.8}}, hex(0xFFFFFF), 0.07);
    }
    // far reef silhouettes
    c.hills(380, 30, 1.7, 0.4, hex(0x2C7FA6));
    for (int i = 0; i < 10; ++i) coral(c, c.rng.range(0, W), 390, c.rng.range(30, 50), -kPi / 2, 6, hex(0x3A8DB3), 2);
    c.hills(430, 16, 1.4, 0.6, sand);
    for (double y = 440; y < H; y += 24)
        for (double x = c.rng.range(0, 60); x < W; x += c.rng.range(60, 120))
            c.line(x, y, x + 30, y - 4, hex(0xC7AA6C), 2, 0.8);
    // the sunken ship on the right
    c.polygon({{700, 300}, {990, 270}, {960, 440}, {740, 450}}, hex(0x5A4632));
    // The planks rise 20 from left to right, roughly parallel to the hull's sloping top edge.
    for (double y = 320; y < 440; y += 22) c.line(712, y, 975, y - 20, hex(0x463626), 2);
    c.ellipse(800, 370, 14, 14, hex(0x1F3A4A));
    c.ellipse(880, 360, 14, 14, hex(0x1F3A4A));
    c.line(850, 290, 830, 130, hex(0x5A4632), 8);
    board(c, 700, 294, 290, 12, hex(0x6B5236));
    c.rest(712, 976, 290);
    // rocks with coral on the left and middle
    rock(c, 170, 440, 240, 110, hex(0x6C7A89));
    // The rock is 110 high on a base of 440, so it peaks near 330, and the line is set 6 lower.
    c.rest(90, 250, 336);
    rock(c, 500, 420, 150, 60, hex(0x7A8898));
    c.rest(450, 550, 364);
    // a chest and an amphora on the sand
    c.box(600, 430, 80, 44, 6, hex(0x7A4A2A));
    // The lid is wider than the chest by 4 on each side and covers its top edge; its own top at
    // 414 is the rest line.
    c.box(596, 414, 88, 22, 10, hex(0x8C5A32));
    c.rest(604, 676, 414);
    c.ellipse(340, 470, 24, 30, hex(0xC9703A));
    c.rect(330, 430, 20, 14, hex(0xC9703A));
    for (int i = 0; i < 40; ++i) {
        const double x = c.rng.range(20, 1000), y = c.rng.range(440, 760);
        c.ellipse(x, y, 5, 3.5, c.rng.pick(std::vector<Rgb>{hex(0xF7E3D0), hex(0xF2B8A0), hex(0xFFFFFF)}));
    }
    pebbles(c, 40, 450, 940, 100, 40, hex(0xB8A27A));
    for (int i = 0; i < 14; ++i) {  // starfish
        const double x = c.rng.range(40, 980), y = c.rng.range(450, 760);
        starPath(c.cr, x, y, 9, 4, 5);
        c.colour(c.rng.pick(std::vector<Rgb>{hex(0xF28A5A), hex(0xE8604A), hex(0xF2B84A)}));
        cairo_fill(c.cr);
    }
    for (int i = 0; i < 60; ++i)
        c.ring(c.rng.range(0, W), c.rng.range(0, 560), c.rng.range(3, 9), hex(0xFFFFFF), 1.5, 0.5);
    for (int i = 0; i < 12; ++i) kelp(c, c.rng.range(0, W), 450, c.rng.range(160, 300), hex(0x2E8B57));
    // Of the scenes painted here, this one and the space scene set this flag, and both do so
    // before adding their ground bands.
    c.floating = true;
    c.ground(40, 984, 454, 466);
    c.ground(40, 984, 486, 498);
    c.ground(40, 984, 522, 534);
    c.hang(60, 110, 600, 150);      // open water
    for (int i = 0; i < 26; ++i) {  // small coral and urchins on the sand, behind the objects
        const double x = c.rng.range(30, 990), y = c.rng.range(440, 540);
        if (c.rng.chance(0.5)) {
            coral(c, x, y, c.rng.range(8, 12), -kPi / 2, 4,
                  c.rng.pick(std::vector<Rgb>{hex(0xF27A8A), hex(0xF2A03A), hex(0xB48CF0), hex(0x6FD0C0)}), 2);
        } else {
            c.ellipse(x, y, 7, 5, hex(0x3A2A5A));
            // Eight spines, 45 degrees apart and turned by 0.2 so that none is quite level, reach
            // 10 across and 8 up or down to match the flattened body.
            for (int k = 0; k < 8; ++k)
                c.line(x, y, x + 10 * std::cos(k * kPi / 4 + 0.2), y + 8 * std::sin(k * kPi / 4 + 0.2) - 2,
                       hex(0x3A2A5A), 1.2);
        }
    }
    for (int i = 0; i < 6; ++i) rock(c, i * 180 + c.rng.range(0, 50), H + 20, 200, 100, hex(0x5C6A79));
    for (int i = 0; i < 8; ++i)
        coral(c, c.rng.range(0, W), H, c.rng.range(50, 80), -kPi / 2, 12,
              c.rng.pick(std::vector<Rgb>{hex(0xF27A8A), hex(0xF2A03A), hex(0xB48CF0)}));

    c.useLayer(SceneLayer::Front);
    // coral, anemones and kelp in front of the rock tops, the deck and the sand rows
    for (double x = 100; x < 250; x += c.rng.range(40, 60))
        coral(c, x, 342, c.rng.range(10, 16), -kPi / 2, 5, hex(0xF27A8A), 2);
    for (double x = 460; x < 550; x += 30) coral(c, x, 372, c.rng.range(14, 18), -kPi / 2, 5, hex(0xF2A03A), 2);
    // The rail spans 286 to 298, across the deck's rest line at 290, and so hides the lowest 4
    // pixels of what stands there.
    c.box(696, 286, 298, 12, 3, hex(0x6B5236));
    for (double x = 730; x < 970; x += c.rng.range(60, 110)) kelp(c, x, 300, c.rng.range(30, 44), hex(0x3FA06A));
    c.box(592, 412, 96, 8, 4, hex(0x6B4226));
    for (int row = 0; row < 3; ++row) {
        // The rows lie 6 below the ends of the sand bands at 466, 498 and 534.
        const double base = row == 0 ? 472 : row == 1 ? 504 : 540;
        for (double x = 40 + c.rng.range(0, 50); x < 984; x += c.rng.range(55, 110)) {
            // One draw picks among four kinds of growth. The last kind is the default branch, so
            // every result paints something and no spot is left empty.
            switch (c.rng.below(4)) {
                case 0:
                    coral(c, x, base, c.rng.range(12, 20), -kPi / 2, 6,
                          c.rng.pick(std::vector<Rgb>{hex(0xF27A8A), hex(0xF2A03A), hex(0xB48CF0)}), 2);
                    break;
                case 1:
                    rock(c, x, base, c.rng.range(30, 50), c.rng.range(14, 24), hex(0x6C7A89));
                    break;
                case 2:
                    kelp(c, x, base, c.rng.range(30, 50), hex(0x2E8B57));
                    break;
                default: {
                    // Nine arms stand 3 apart around x and lean further the further out they are,
                    // from -10 to +10.
                    for (int k = 0; k < 9; ++k)  // an anemone
                        blade(c, x + (k - 4) * 3, base, c.rng.range(14, 22), (k - 4) * 2.5, 4, hex(0xE86AA0));
                    break;
                }
            }
        }
    }
    c.useLayer(SceneLayer::Back);

    c.clutter = {"🐟",    "🐠",    "🐡",    "🦈", "🐙",    "🦑", "🦀", "🦞", "🦐", "🐚",    "🪸",
                 "🐢",    "🐬",    "🐳",    "🦭", "⭐",    "🫧", "⚓",    "🔱",    "💎",    "🪙", "🗝️",
                 "🧜", "🪼", "🤿", "🪨", "🏺", "🍾", "👑",    "💍",    "🧭"};
    c.vignette(0.3);
    return 420;
}

// A lumpy asteroid with craters, flattened a little so that things can sit on its top.
void asteroid(SceneCanvas& c, double cx, double cy, double rx, double ry, Rgb col) {
    // Twelve corners, 30 degrees apart, each get their own radius between 0.85 and 1.08 of the
    // full one. That range matters to the callers, whose rest lines allow for the lowest top it
    // can give.
    const int n = 12;
    // Dropping any leftover path lets the loop use cairo_line_to alone, since without a current
    // point the first call acts as a move.
    cairo_new_path(c.cr);
    for (int k = 0; k < n; ++k) {
        const double a = k * 2 * kPi / n, r = c.rng.range(0.85, 1.08);
        cairo_line_to(c.cr, cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r);
    }
    cairo_close_path(c.cr);
    // The gradient runs from the upper left to the lower right, so the rock appears lit from above
    // on the left.
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - rx, cy - ry, cx + rx * 0.5, cy + ry);
    const Rgb hi = shade(col, 1.2), lo = shade(col, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(c.cr, p);
    cairo_fill(c.cr);
    // The context keeps its own reference to its source pattern, so this one is released here;
    // leaving it out would leak a pattern with each call.
    cairo_pattern_destroy(p);
    for (int k = 0; k < 3; ++k) {
        // Centres stay within half the width, and from 0.3 above to 0.5 of the height below the
        // middle, which keeps the craters on the body and leaves the top plain.
        const double x = cx + c.rng.range(-0.5, 0.5) * rx, y = cy + c.rng.range(-0.3, 0.5) * ry,
                     r = c.rng.range(0.1, 0.2) * rx;
        c.ellipse(x, y, r, r * 0.6, shade(col, 0.7));
        c.ellipse(x + r * 0.15, y + r * 0.1, r * 0.7, r * 0.4, shade(col, 0.85));
    }
}

// A steel girder from (x0, y0) to (x1, y1) with cross bracing.
void girder(SceneCanvas& c, double x0, double y0, double x1, double y1, double w, Rgb col) {
    // (nx, ny) is at right angles to the girder and half its width long, so adding and subtracting
    // it gives the two long bars. For (0, 250) to (420, 250) with width 18 they lie at y 259 and
    // 241. The two ends must differ, because the length is a divisor.
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy), nx = -dy / len * w / 2, ny = dx / len * w / 2;
    c.line(x0 + nx, y0 + ny, x1 + nx, y1 + ny, col, 3);
    c.line(x0 - nx, y0 - ny, x1 - nx, y1 - ny, col, 3);
    // The bays are about as long as the girder is wide: 420 / 18 gives 23 bays of some 18.3 each.
    // A girder shorter than its width gets none, and the loop that divides by n then never runs.
    const int n = static_cast<int>(len / w);
    for (int k = 0; k < n; ++k) {
        const double t0 = k / double(n), t1 = (k + 1) / double(n);
        c.line(x0 + dx * t0 + nx, y0 + dy * t0 + ny, x0 + dx * t1 - nx, y0 + dy * t1 - ny, shade(col, 0.8), 2);
    }
}

// The station on the left, the asteroids on the right and the lander and rover below hold the rest
// lines, with a hang area in the open space between. The stars cover the whole picture, so they
// come before anything solid.
float paintSpace(SceneCanvas& c) {
    const Rgb moon = hex(0x8D8DA8), steel = hex(0xB8C0CC);
    c.vgrad(0, 0, W, H, hex(0x0B1030), hex(0x3A1F5C));
    for (int i = 0; i < 4; ++i) {
        const double x = c.rng.range(0, W), y = c.rng.range(0, 500), r = c.rng.range(120, 260);
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
        const Rgb n = c.rng.pick(std::vector<Rgb>{hex(0xC04CFD), hex(0x3FA7D6), hex(0xFF6F91)});
        // The glow fades to zero opacity at radius r, and a cairo gradient continues its last stop
        // outwards, so painting the whole surface leaves the sky beyond r unchanged.
        cairo_pattern_add_color_stop_rgba(p, 0, n.r, n.g, n.b, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 1, n.r, n.g, n.b, 0);
        cairo_set_source(c.cr, p);
        cairo_paint(c.cr);
        cairo_pattern_destroy(p);
    }
    for (int i = 0; i < 420; ++i) {
        // About one star in ten is large.
        const double r = c.rng.chance(0.1) ? c.rng.range(1.5, 2.6) : c.rng.range(0.6, 1.3);
        c.ellipse(c.rng.range(0, W), c.rng.range(0, H), r, r, hex(0xFFFFFF), c.rng.range(0.5, 1));
    }
    // planets
    c.ellipse(560, 80, 56, 56, hex(0xE07A5F));
    c.ellipse(545, 66, 44, 36, hex(0xF2A07B), 0.6);
    // The vertical scale of 0.25 turns the circle of radius 90 into a flat ellipse about 22 high.
    // Moving the origin to the planet first keeps the ring centred on it, and the restore is
    // needed or all later shapes would be squashed too.
    cairo_save(c.cr);
    cairo_translate(c.cr, 560, 80);
    cairo_scale(c.cr, 1, 0.25);
    c.ring(0, 0, 90, hex(0xE8C9A0), 5);
    cairo_restore(c.cr);
    c.ellipse(940, 60, 30, 30, hex(0x81B29A));
    // the space station on the left: modules on a truss, with decks to set things on
    girder(c, 0, 250, 420, 250, 18, steel);
    girder(c, 140, 100, 140, 420, 18, steel);
    c.box(40, 180, 90, 60, 12, hex(0xDDE3EA));
    c.box(170, 200, 150, 44, 12, hex(0xDDE3EA));
    for (int k = 0; k < 4; ++k) c.ellipse(190 + k * 34, 222, 8, 8, hex(0x3FA7D6));
    c.rest(176, 314, 200);
    c.rest(48, 122, 180);
    board(c, 60, 330, 180, 12, steel);  // a docking deck
    c.rest(66, 234, 330);
    for (double x = 20; x < 420; x += 80) {  // solar panels above
        c.rect(x, 120, 60, 40, hex(0x2A4A8A));
        for (double gx = x + 10; gx < x + 60; gx += 10) c.line(gx, 120, gx, 160, hex(0x5A7ABA), 1);
    }
    // asteroids drifting on the right
    asteroid(c, 560, 300, 90, 44, hex(0x8A7A6A));
    // The rest line allows for the random outline. The top corner lies between 0.85 and 1.08 of 44
    // above the centre at 300, so at its lowest it is at 262.6, and 266 is still inside the rock.
    // The lines at 180 and 358 are chosen the same way, below 177.5 and 356.2.
    c.rest(500, 620, 266);
    asteroid(c, 830, 220, 110, 50, hex(0x7A6E64));
    c.rest(760, 900, 180);
    asteroid(c, 700, 380, 60, 28, hex(0x8A7A6A));
    c.rest(664, 736, 358);
    // the moon's surface with a lander
    c.hills(440, 14, 1.1, 0.2, moon);
    for (int i = 0; i < 20; ++i) {
        const double x = c.rng.range(0, W), y = c.rng.range(450, 760), r = c.rng.range(12, 40);
        // The lander is painted later, and its legs reach from x 350 to 510, so craters in that
        // box are left out.
        if (x > 320 && x < 520 && y < 500) continue;  // not under the lander
        c.ellipse(x, y, r, r * 0.35, hex(0x5E5E78));
        c.ellipse(x, y - 2, r * 0.8, r * 0.25, hex(0x73738F));
    }
    pebbles(c, 40, 450, 940, 90, 40, hex(0x9A9AB4));
    // a rover on the right and a flag planted by the lander
    c.box(790, 470, 150, 34, 8, hex(0xDDE3EA));
    c.box(820, 446, 70, 26, 6, hex(0xB8C0CC));
    c.line(900, 470, 920, 430, steel, 3);
    c.ellipse(920, 428, 10, 5, hex(0xB8C0CC));
    for (double wx : {810.0, 865.0, 920.0}) {
        c.ellipse(wx, 508, 16, 16, hex(0x3A3A4A));
        c.ellipse(wx, 508, 7, 7, hex(0x8A94A4));
    }
    c.rest(796, 934, 470);
    c.line(520, 470, 520, 400, steel, 3);
    c.rect(522, 402, 40, 26, hex(0x3C8FD6));
    c.ellipse(542, 415, 7, 7, hex(0xFFFFFF));
    c.line(380, 480, 350, 520, steel, 5);
    c.line(480, 480, 510, 520, steel, 5);
    c.box(360, 410, 120, 70, 10, hex(0xE0C07A), 0.6);
    // The cabin reaches down to 414, over the top of the lower stage at 410. The stage's top is
    // the rest line.
    c.box(380, 370, 80, 44, 16, hex(0xDDE3EA));
    c.ellipse(420, 390, 14, 12, hex(0x3FA7D6));
    c.rest(366, 474, 410);
    c.floating = true;
    c.ground(40, 984, 460, 470);
    c.ground(40, 984, 490, 500);
    c.ground(40, 984, 520, 534);
    c.ground(520, 984, 420, 430);
    c.hang(460, 110, 260, 120);  // open space between the station and the rocks
    for (int i = 0; i < 6; ++i) rock(c, i * 190 + c.rng.range(0, 50), H + 20, 200, 90, hex(0x6E6E88));

    c.useLayer(SceneLayer::Front);
    // struts and railings in front of the station's decks
    girder(c, 40, 344, 260, 344, 10, shade(steel, 0.9));
    // The plate spans 320 to 332, across the deck's rest line at 330, so it hides the lowest 10
    // pixels of an object there.
    c.box(56, 320, 188, 12, 3, hex(0x8A94A4));  // the deck's kick plate
    for (double x = 64; x < 240; x += 44) c.rect(x, 304, 4, 18, hex(0x8A94A4));
    c.line(60, 306, 240, 306, hex(0x8A94A4), 3);
    c.box(166, 196, 158, 10, 4, hex(0xAEB6C2));
    for (double x = 180; x < 320; x += 30) c.rect(x, 186, 3, 14, hex(0xAEB6C2));
    // little rocks drifting before the asteroids' tops
    asteroid(c, 530, 268, 22, 12, hex(0x9A8A7A));
    // These small rocks are centred within 2 pixels of the rest lines at 266, 180 and 358, which
    // puts them across the feet of what sits on the big ones.
    asteroid(c, 600, 264, 16, 10, hex(0x9A8A7A));
    asteroid(c, 790, 182, 24, 13, hex(0x8A7E74));
    asteroid(c, 870, 180, 18, 10, hex(0x8A7E74));
    asteroid(c, 690, 356, 16, 9, hex(0x9A8A7A));
    c.box(356, 406, 128, 10, 4, hex(0xC9A85A));
    for (double x = 60 + c.rng.range(0, 60); x < 984; x += c.rng.range(90, 170))
        rock(c, x, 506, c.rng.range(40, 64), c.rng.range(16, 24), hex(0x8A8AA8));
    // moon rocks and crater rims along the rows
    for (int row = 0; row < 2; ++row) {
        // These rows serve the first and last ground bands, which end at 470 and 534; the loop
        // above, at 506, serves the middle one.
        const double base = row ? 540 : 476;
        for (double x = 40 + c.rng.range(0, 40); x < 984; x += c.rng.range(40, 95)) {
            if (c.rng.chance(0.55)) {
                // Nearly a third of the rocks are made half as wide again, without extra height,
                // so they hide more of a row but not more of an object's height.
                const double big = c.rng.chance(0.3) ? 1.5 : 1;
                rock(c, x, base, c.rng.range(46, 80) * big, c.rng.range(20, 30),
                     shade(hex(0x8080A0), c.rng.range(0.85, 1.1)));
            } else {
                const double w = c.rng.range(60, 100), h = c.rng.range(20, 28);
                cairo_move_to(c.cr, x, base);
                cairo_curve_to(c.cr, x + w * 0.2, base - h, x + w * 0.8, base - h, x + w, base);
                cairo_close_path(c.cr);
                c.colour(shade(moon, 1.1));
                cairo_fill(c.cr);
            }
        }
    }
    c.useLayer(SceneLayer::Back);

    c.clutter = {"🚀",      "🛸", "🛰️",     "👽",           "👾",    "🤖", "🌍", "🌙",    "⭐",    "🌟", "☄️",
                 "🪐",   "🔭",    "👨‍🚀", "🧑‍🚀", "🌕",    "🌑",    "💫", "✨",    "🔋",    "🔧", "🔩",
                 "⚙️", "📡",    "💎",           "🪨",        "🧲", "🔦",    "🌌", "🥫", "🧃", "🎈"};
    c.vignette(0.25);
    return 400;
}

// An opaque heap of snow on `base`, white on top with a cool shadow along its foot.
void drift(SceneCanvas& c, double x, double base, double w, double h) {
    cairo_move_to(c.cr, x, base);
    // The first curve raises the main hump and comes down to 0.7 h at 0.7 of the width; the second
    // runs out as a lower shoulder. The lopsided outline keeps a row of drifts from looking like
    // equal bumps.
    cairo_curve_to(c.cr, x + w * 0.15, base - h, x + w * 0.55, base - h * 1.1, x + w * 0.7, base - h * 0.7);
    cairo_curve_to(c.cr, x + w * 0.8, base - h * 0.5, x + w * 0.95, base - h * 0.4, x + w, base);
    cairo_close_path(c.cr);
    // The gradient is purely vertical, so the x values can be 0 wherever the drift lies. It is
    // tied to base and h, which gives low and high drifts alike the full range from white to blue.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, base - h, 0, base);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.82, 0.88, 0.96);
    cairo_set_source(c.cr, p);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
}

// Houses, fence, bench, sled and wood pile carry the rest lines and the decorated tree carries the
// hang area. The snowman stands at the right, and the random stones and bushes are limited to x
// 850 to stay off him.
float paintWinterVillage(SceneCanvas& c) {
    const Rgb snow = hex(0xF4F8FC), wood = hex(0x8C6038);
    c.vgrad(0, 0, W, 360, hex(0x8FB8E8), hex(0xF6D7E0));
    c.hills(250, 26, 1.2, 0.9, hex(0xE9F1FA));
    for (int i = 0; i < 12; ++i)
        c.pine(c.rng.range(0, W), c.rng.range(250, 270), c.rng.range(80, 120), hex(0x4C7A6A), true);
    // the row of houses, with sills under their windows
    const std::vector<Rgb> walls = {hex(0xD96C5F), hex(0xE6B85C), hex(0x7FA7C9), hex(0xA97CC4)};
    for (int i = 0; i < 5; ++i) {
        // Odd houses stand 14 higher than even ones, which breaks up the row.
        const double x = 30 + i * 200, base = 340 - (i % 2) * 14;
        c.house(x, base, 140, 130, walls[i % walls.size()], hex(0x6B3B2A), true);
        // The fractions 0.15, 0.63 and 0.7 mark where the house's two windows are, and the rest
        // lines reuse them. For the first house, at x 30 and base 340, the left sill runs from 47
        // to 86 at y 280, with its rest line from 51 to 81. New house proportions would need new
        // numbers here.
        c.rect(x + 140 * 0.15 - 4, base - 130 * 0.7 + 31, 39, 6, hex(0xFFFFFF));
        c.rect(x + 140 * 0.63 - 4, base - 130 * 0.7 + 31, 39, 6, hex(0xFFFFFF));
        c.rest(x + 140 * 0.15, x + 140 * 0.15 + 30, base - 130 * 0.7 + 31);
        c.rest(x + 140 * 0.63, x + 140 * 0.63 + 30, base - 130 * 0.7 + 31);
        c.ring(x + 70, base - 70, 12, hex(0x2F6B57), 6);  // a wreath over the door
        if (i % 2 == 1) {  // a swept step before the doors that stand clear of the fence's posts and the lamp
            // The step spans 320 to 329, ending above the snow field that starts at 336, so it is
            // not painted over.
            c.box(x + 44, base - 6, 52, 9, 2, hex(0xB8C8DE));
            c.rect(x + 46, base - 6, 48, 3, hex(0xFFFFFF));
            c.rest(x + 50, x + 90, base - 4);
        }
    }
    // The snow starts at 336, which covers the feet of the even houses at 340 and stays clear of
    // the raised ones at 326.
    c.vgrad(0, 336, W, H - 336, snow, hex(0xDCE6F2));
    c.hills(350, 8, 1.6, 0.1, hex(0xFFFFFF));
    // sled tracks curving across the square and snowy stones
    for (double off : {0.0, 12.0}) {
        cairo_move_to(c.cr, 0, 520 + off);
        cairo_curve_to(c.cr, 300, 470 + off, 600, 540 + off, W, 516 + off);
        c.colour(hex(0xC4D0E4));
        cairo_set_line_width(c.cr, 2.5);
        cairo_stroke(c.cr);
    }
    for (int i = 0; i < 10; ++i) {
        const double x = c.rng.range(40, 850), y = c.rng.range(400, 540);
        rock(c, x, y, c.rng.range(24, 40), c.rng.range(10, 16), hex(0x8A94A4));
        c.ellipse(x, y - 12, 12, 4, hex(0xFFFFFF));
    }
    // footprints, twigs, pine cones and berries in the snow
    for (int i = 0; i < 60; ++i) {
        const double x = c.rng.range(30, 990), y = c.rng.range(380, 760);
        c.ellipse(x, y, 5, 2.5, hex(0xC4D0E4));
        c.ellipse(x + 9, y + 4, 5, 2.5, hex(0xD4DEEE));
    }
    for (int i = 0; i < 24; ++i) {
        const double x = c.rng.range(30, 990), y = c.rng.range(380, 760);
        c.line(x, y, x + c.rng.range(-20, 20), y + c.rng.range(-5, 5), hex(0x6B4A2E), 2);
        c.ellipse(x, y, 3, 3, hex(0xD64545));
    }
    // a lamp post and a wooden fence with snow on its top rail
    c.rect(500, 190, 8, 220, hex(0x3A3A4A));
    c.line(504, 196, 560, 196, hex(0x3A3A4A), 4);
    c.box(548, 200, 24, 30, 4, hex(0xFFD97A), 0.6);
    for (double x = 40; x < 440; x += 34) c.rect(x, 352, 10, 56, wood);
    c.rect(36, 366, 404, 8, shade(wood, 0.9));
    c.rect(36, 352, 404, 8, shade(wood, 0.9));
    // The top rail and the posts both start at 352, so one level line serves the whole fence.
    c.rest(50, 430, 352);
    // a bench and a sled
    board(c, 640, 410, 200, 14, wood);
    board(c, 644, 384, 192, 10, wood);
    c.rect(654, 424, 8, 34, hex(0x3A3A4A));
    c.rect(818, 424, 8, 34, hex(0x3A3A4A));
    c.rest(650, 830, 410);
    c.box(180, 450, 150, 14, 4, hex(0xC0504D));
    c.line(176, 476, 340, 476, hex(0x6B6B7A), 4);
    c.line(190, 464, 194, 476, hex(0x6B6B7A), 3);
    c.line(316, 464, 312, 476, hex(0x6B6B7A), 3);
    c.rest(186, 324, 450);
    // the snowman
    groundShadow(c, 926, 500, 56, 10, 0.3);
    // Each row is the centre's y, the half width and the half height, listed from the ground up so
    // that each ball overlaps the one below. The lowest ends at 500, where the shadow lies.
    static const double kSnowballs[3][3] = {{460, 44, 40}, {400, 32, 30}, {354, 22, 22}};
    for (const auto& b : kSnowballs) {
        // A blue ellipse 2 larger, set slightly right and down, goes first and remains visible as
        // a shaded edge.
        c.ellipse(920, b[0], b[1] + 2, b[2] + 2, hex(0xB8C8DE));
        c.ellipse(918, b[0] - 2, b[1], b[2], hex(0xFFFFFF));
    }
    c.rect(900, 318, 40, 16, hex(0x3A3A4A));
    c.rect(894, 332, 52, 5, hex(0x3A3A4A));
    c.ellipse(912, 350, 2.5, 2.5, hex(0x222222));
    c.ellipse(928, 350, 2.5, 2.5, hex(0x222222));
    c.line(920, 358, 938, 362, hex(0xF28A2E), 4);
    // The scarf covers the join between the head and the middle ball, which overlap around y 370
    // to 376.
    c.rect(896, 370, 48, 8, hex(0xD64545));
    // a wood pile under a little roof and a decorated tree in the square
    c.rect(40, 420, 6, 70, wood);
    c.rect(150, 420, 6, 70, wood);
    c.box(32, 410, 132, 12, 3, hex(0x6B3B2A));
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4 - (r == 2); ++k) {
            // Each row moves 12 right and 18 up, half the spacing of 24, so its logs lie in the
            // hollows of the row below. The loop gives rows of 4, 4 and 3 logs, and the top row,
            // at 442 with half height 9, ends just under the rest line at 430.
            const double lx = 56 + k * 24 + r * 12, ly = 478 - r * 18;
            c.ellipse(lx, ly, 11, 9, hex(0xA8774A));
            c.ring(lx, ly, 5, hex(0x7A5434), 1.2);
        }
    c.rest(50, 150, 430);
    c.pine(580, 474, 180, hex(0x2F7A57), true);
    for (int k = 0; k < 24; ++k) {
        // t is the distance from the tip as a share of the height, and the half width grows with
        // it, so the baubles keep within the tree's triangle. At t = 0.2 they lie at y 330 within
        // 10 of the trunk, at 0.85 at y 447 within 42.
        const double t = c.rng.range(0.2, 0.85), y = 474 - 180 * (1 - t), half = 180 * 0.34 * t * 0.8;
        c.ellipse(580 + c.rng.range(-half, half), y, 4.5, 4.5,
                  c.rng.pick(std::vector<Rgb>{hex(0xD64545), hex(0xF2C94C), hex(0x3C8FD6)}));
    }
    c.hang(548, 352, 64, 90);      // among the decorated tree's branches
    for (int i = 0; i < 8; ++i) {  // bushes under snow, clear of the snowman
        const double x = c.rng.range(40, 850), y = c.rng.range(420, 540);
        bush(c, x, y, c.rng.range(36, 56), c.rng.range(18, 26), hex(0x3F7A5A));
        c.ellipse(x, y - 18, 20, 6, hex(0xFFFFFF));
    }
    for (int i = 0; i < 7; ++i) c.pine(c.rng.range(0, W), H + 20, c.rng.range(200, 260), hex(0x2F6B57), true);
    // The drift rows on the Front layer stand 6 to 10 below the ends of these bands, at 410, 502
    // and 544.
    c.ground(40, 984, 394, 404);
    c.ground(40, 984, 486, 496);
    c.ground(40, 984, 524, 534);

    c.useLayer(SceneLayer::Front);
    // snow on the fence rail and the bench, the sled's front curl
    for (double x = 40; x < 440; x += c.rng.range(44, 80)) drift(c, x, 358, c.rng.range(34, 56), c.rng.range(12, 18));
    // The two drifts cover the ends of the bench and leave the seat from 700 to 770 open.
    drift(c, 640, 414, 60, 10);
    drift(c, 770, 414, 70, 12);
    // The arc starts a new figure because the fill inside drift has just cleared the path; with a
    // point left over, cairo would join it to the arc by a line. From -90 to 90 degrees it bulges
    // right, and its lower end meets the runner at 476.
    cairo_arc(c.cr, 334, 464, 12, -kPi / 2, kPi / 2);
    c.colour(hex(0x6B6B7A));
    cairo_set_line_width(c.cr, 4);
    cairo_stroke(c.cr);
    c.rect(176, 446, 158, 8, hex(0xA8403D));
    // drifts and snowy saplings along the rows
    for (int row = 0; row < 3; ++row) {
        const double base = row == 0 ? 410 : row == 1 ? 502 : 544;
        for (double x = 40 + c.rng.range(0, 60); x < 984; x += c.rng.range(70, 140)) {
            drift(c, x, base, c.rng.range(50, 110), c.rng.range(14, 24));
            // About three drifts in ten get a sapling, rooted 2 lower and painted over the drift.
            if (c.rng.chance(0.3)) c.pine(x + c.rng.range(0, 60), base + 2, c.rng.range(30, 44), hex(0x2F6B57), true);
        }
    }
    c.box(546, 196, 28, 8, 3, hex(0x3A3A4A));  // the lamp's hood
    for (int k = 0; k < 5; ++k) {              // fir sprigs and a garland before the tree's hang zone
        // The sprigs alternate 26 left and right of the trunk at x 580 and step down 18, from 362
        // to 434, so the middle of the hang area stays open.
        const double y = 362 + k * 18, x = 580 + (k % 2 ? 26 : -26);
        for (int n = 0; n < 6; ++n) blade(c, x + (n - 3) * 4, y + 8, 12, (n - 3) * 4, 3, shade(hex(0x2F7A57), 1.1));
    }
    cairo_move_to(c.cr, 552, 392);
    cairo_curve_to(c.cr, 570, 404, 596, 404, 612, 390);
    c.colour(hex(0xD64545));
    cairo_set_line_width(c.cr, 3);
    cairo_stroke(c.cr);
    c.useLayer(SceneLayer::Back);
    // The flakes are painted after the return to Back, so they fall over the whole village but not
    // over the drifts and other Front pieces.
    for (int i = 0; i < 220; ++i) {
        const double r = c.rng.range(1.2, 3.5);
        c.ellipse(c.rng.range(0, W), c.rng.range(0, H), r, r, hex(0xFFFFFF), 0.85);
    }

    c.clutter = {"⛄", "☃️",  "❄️", "🧣", "🧤", "🎿",    "🛷", "⛸️", "🧦", "🎁",   "🎄",
                 "🔔", "🕯️", "🍪",      "☕",    "🫖", "🥕", "🪵", "🐦",      "🦌", "🐧",   "🦉",
                 "🎅", "🧸",    "🍊",      "🥨", "🍬",    "🌰",    "🧶", "🪆",   "🏮",    "🫐"};
    c.vignette(0.18);
    return 380;
}

// A sunflower on a tall stem, its head `r` across at (x, top).
void sunflower(SceneCanvas& c, double x, double base, double top, double r) {
    // The stem's upper end may stray 4 sideways while the head stays at x; the head is wide enough
    // to hide the offset.
    c.line(x, base, x + c.rng.range(-4, 4), top, hex(0x4E8A34), 3);
    leaf(c, x, top + (base - top) * 0.5, r * 1.4, r * 0.6, -0.4, hex(0x5E9A3E));
    // The angle kPi + 0.4 mirrors the first leaf's -0.4, so the pair rises on both sides of the
    // stem, this one slightly lower.
    leaf(c, x, top + (base - top) * 0.65, r * 1.4, r * 0.6, kPi + 0.4, hex(0x5E9A3E));
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6;
        // Petals are centred at 0.7 r with radius 0.42 r, so they reach 1.12 r from the middle and
        // overlap each other. The dark disc afterwards covers their inner ends.
        c.ellipse(x + std::cos(a) * r * 0.7, top + std::sin(a) * r * 0.7, r * 0.42, r * 0.42, hex(0xF2C230));
    }
    c.ellipse(x, top, r * 0.55, r * 0.55, hex(0x6B4226));
}

// The barn and coop come before the yard, whose grass covers their feet; the fence, patch, tractor
// and bales come after it. Containers such as the trough and barrow get their near side on the
// Front layer, so objects appear to be inside them.
float paintFarm(SceneCanvas& c) {
    const Rgb grassGreen = hex(0x5EA83E), wood = hex(0xF0E3C8);
    c.vgrad(0, 0, W, 300, hex(0x79C2F2), hex(0xE1F5FF));
    c.sun(130, 70, 40);
    c.cloud(460, 60, 56);
    c.cloud(800, 44, 40);
    c.hills(250, 30, 1, 0.3, hex(0xA7D07A));
    c.hills(280, 20, 1.6, 2.4, hex(0xD8C36A));
    for (double y = 268; y < 300; y += 7) c.line(0, y, W, y + 4, hex(0xC9B45A), 1.5, 0.7);
    // the barn with its hayloft and open door
    c.box(620, 130, 300, 220, 4, hex(0xB83B3B));
    for (double x = 630; x < 920; x += 20) c.line(x, 134, x, 348, shade(hex(0xB83B3B), 0.85), 1.5);
    c.polygon({{600, 140}, {770, 50}, {940, 140}}, hex(0x7A2525));
    c.box(730, 150, 80, 60, 2, hex(0x4A2A1A));
    board(c, 722, 208, 96, 10, hex(0xF5EBDD));
    c.rest(732, 808, 208);  // the hayloft sill
    // The dark opening goes on before its brace and the two white posts, which touch its edges at
    // 720 and 820.
    c.box(720, 240, 100, 110, 2, hex(0x3A2418));
    c.line(722, 242, 818, 348, hex(0xF5EBDD), 5);
    c.rect(700, 238, 20, 112, hex(0xF5EBDD));
    c.rect(820, 238, 20, 112, hex(0xF5EBDD));
    // the chicken coop on the left
    c.box(60, 230, 170, 110, 4, hex(0xE6B85C));
    c.polygon({{48, 234}, {145, 180}, {242, 234}}, hex(0x6B3B2A));
    c.box(120, 280, 40, 40, 14, hex(0x3A2418));
    c.line(140, 320, 190, 372, hex(0xA8774A), 8);
    board(c, 70, 262, 40, 8, hex(0xA8774A));
    c.rest(72, 108, 262);
    c.rest(170, 224, 262);
    board(c, 168, 262, 58, 8, hex(0xA8774A));
    // the grass and the fence behind the yard
    c.rect(0, 330, W, H - 330, grassGreen);
    c.hills(340, 6, 2, 1.1, shade(grassGreen, 1.06));
    c.grass(340, H, 700, shade(grassGreen, 0.8));
    // straw, feathers, eggs and pebbles in the yard
    for (int i = 0; i < 120; ++i) {
        const double x = c.rng.range(30, 990), y = c.rng.range(350, 760);
        c.line(x, y, x + c.rng.range(-12, 12), y - c.rng.range(2, 8), hex(0xE2C25A), 1.5);
    }
    for (int i = 0; i < 14; ++i) c.ellipse(c.rng.range(40, 980), c.rng.range(380, 760), 4, 5.5, hex(0xFFF4E0));
    pebbles(c, 40, 440, 940, 100, 30, hex(0xB8AD98));
    // Nine posts, 46 apart, are followed by the rails so that the rails cross in front. The hang
    // area covers most of the fence between its first and last posts.
    for (double x = 250; x < 620; x += 46) c.rect(x, 290, 10, 80, wood);
    c.rect(246, 304, 380, 8, shade(wood, 0.92));
    c.rect(246, 340, 380, 8, shade(wood, 0.92));
    c.hang(260, 300, 350, 60);
    // a vegetable patch with furrows and cabbages, milk churns by the barn and a little tractor
    c.box(40, 404, 190, 64, 10, hex(0x8C6A44), 0.8);
    // The furrows and the cabbages use the same start, end and step for y, which puts each of the
    // five rows of plants on a furrow. Change both loops together.
    for (double y = 414; y < 466; y += 12) c.line(48, y, 222, y, hex(0x6E5234), 3);
    for (double y = 414; y < 466; y += 12)
        for (double x = 56 + c.rng.range(0, 10); x < 220; x += c.rng.range(24, 34)) {
            c.ellipse(x, y - 3, 9, 6, hex(0x7DBE55));
            c.ellipse(x, y - 4, 5, 3.5, hex(0xA8D880));
        }
    for (double x : {640.0, 664.0}) {
        c.box(x, 340, 20, 32, 5, hex(0xC8CCD4), 0.6);
        c.rect(x + 4, 334, 12, 8, hex(0xAEB4BE));
    }
    c.box(680, 430, 110, 40, 8, hex(0xD64545));
    c.box(740, 396, 50, 36, 4, hex(0xD64545));
    c.rect(746, 402, 38, 20, hex(0xBFDCEB));
    c.line(700, 430, 700, 408, hex(0x4A4A52), 4);
    c.ellipse(700, 474, 18, 18, hex(0x2A2A30));
    c.ellipse(700, 474, 8, 8, hex(0xF2C94C));
    // The wheels differ in size but share a ground line: 474 + 18 and 466 + 26 are both 492.
    c.ellipse(770, 466, 26, 26, hex(0x2A2A30));
    c.ellipse(770, 466, 11, 11, hex(0xF2C94C));
    c.rest(684, 736, 430);  // the tractor's bonnet
    // hay bales, a trough and a wheelbarrow
    bale(c, 820, 420, 110, 50);
    bale(c, 850, 370, 80, 40);
    c.rest(830, 924, 370);
    c.rest(826, 840, 420);
    c.box(420, 404, 170, 36, 6, hex(0x8C8C96));
    c.rect(428, 404, 154, 8, hex(0x6FB7D6));
    // The line is 10 below the trough's top edge, and the rim on the Front layer spans 410 to 420
    // across it, so an object there seems to stand in the water.
    c.rest(430, 580, 414);
    c.polygon({{240, 420}, {360, 420}, {340, 456}, {260, 456}}, hex(0x3C8F5A));
    c.ellipse(300, 466, 14, 14, hex(0x3A3A3A));
    c.line(360, 424, 400, 446, hex(0x8C6038), 5);
    c.rest(252, 352, 424);
    for (int i = 0; i < 5; ++i) bale(c, i * 220 + c.rng.range(-20, 20), H + 6, 170, 110);
    c.ground(40, 984, 382, 392);
    c.ground(40, 984, 474, 484);
    c.ground(40, 984, 522, 534);
    c.ground(50, 220, 430, 440);   // among the cabbages
    c.ground(380, 620, 448, 458);  // before the trough

    c.useLayer(SceneLayer::Front);
    // sunflowers before the fence, the trough's rim, the barrow's side and loose straw on the bales
    for (double x = 270; x < 610; x += c.rng.range(60, 110))
        sunflower(c, x, 380, c.rng.range(318, 340), c.rng.range(8, 11));
    c.box(414, 410, 182, 10, 4, hex(0x7A7A84));
    // The near side narrows downwards like the barrow behind it and spans 420 to 436, covering the
    // feet of objects that rest at 424.
    cairo_move_to(c.cr, 246, 420);
    cairo_line_to(c.cr, 354, 420);
    cairo_line_to(c.cr, 346, 436);
    cairo_line_to(c.cr, 254, 436);
    cairo_close_path(c.cr);
    c.colour(hex(0x2F7A4A));
    cairo_fill(c.cr);  // the barrow's near side
    for (int i = 0; i < 40; ++i) {
        // The straw sits 2 below the bales' two rest lines, 370 and 420, and sticks up across
        // them.
        const double x = c.rng.range(826, 930), y = c.rng.chance(0.5) ? 372 : 422;
        c.line(x, y + 2, x + c.rng.range(-8, 8), y - c.rng.range(4, 12), hex(0xE2C25A), 2);
    }
    // This lip and the next span 258 to 266, over the coop's two rest lines at 262.
    c.box(66, 258, 48, 8, 3, hex(0x8C6038));
    c.box(164, 258, 66, 8, 3, hex(0x8C6038));
    // grass, wheat tufts, cabbages and wildflowers along the rows
    grassFringe(c, 40, 984, 396, 14, 26, grassGreen, 0.3);
    grassFringe(c, 40, 984, 488, 14, 28, shade(grassGreen, 0.95), 0.3);
    grassFringe(c, 40, 984, 540, 14, 28, shade(grassGreen, 0.9), 0.3);
    for (int i = 0; i < 7; ++i)
        bush(c, c.rng.range(60, 960), c.rng.chance(0.5) ? 490 : 542, c.rng.range(30, 44), c.rng.range(14, 22),
             hex(0x8CCB5E));
    for (int i = 0; i < 5; ++i) {
        // The range ends at 920 because a tuft extends 30 further right, which keeps it inside the
        // row's end at 984.
        const double x = c.rng.range(60, 920);
        const double base = c.rng.chance(0.5) ? 492 : 542;
        for (int k = 0; k < 6; ++k) {
            // A tuft is six stalks 6 apart. The lean and height of each stalk are drawn separately
            // from the height of its ear, so the tops come out uneven.
            const double sx = x + k * 6;
            c.line(sx, base, sx + c.rng.range(-4, 4), base - c.rng.range(22, 30), hex(0xD9B84A), 2);
            c.ellipse(sx, base - c.rng.range(24, 30), 2.5, 6, hex(0xE8C860));
        }
    }
    for (int i = 0; i < 12; ++i)
        stemFlower(c, c.rng.range(50, 970), c.rng.pick(std::vector<double>{398, 492, 542}), c.rng.range(12, 22),
                   c.rng.pick(std::vector<Rgb>{hex(0xFFFFFF), hex(0xFFD34D), hex(0xB48CF0)}));
    c.useLayer(SceneLayer::Back);

    c.clutter = {"🐔",    "🐓",    "🐣",    "🐤",    "🥚", "🐄",    "🐖",           "🐑",    "🐐", "🐴",    "🦆", "🐇",
                 "🐈",    "🐕",    "🐁",    "🌽",    "🥕", "🍎",    "🍐",           "🥔", "🎃", "🥬", "🌻",    "🌾",
                 "🪣", "🧺", "🥛", "🧀", "🍯",    "🪵", "🧑‍🌾", "🚜",    "🐝", "🪺"};
    c.vignette(0.2);
    return 390;
}

// A suitcase standing on `base`, with a handle and two straps.
void suitcase(SceneCanvas& c, double x, double base, double w, double h, Rgb col) {
    c.box(x, base - h, w, h, 5, col, 0.6);
    c.rect(x + w * 0.25, base - h, 4, h, shade(col, 0.75));
    c.rect(x + w * 0.7, base - h, 4, h, shade(col, 0.75));
    // From kPi to 2 * kPi with y growing downwards is the upper half of the circle, so the handle
    // stands on the top edge. Its radius is 0.14 of the width, 9.8 for a case 70 wide.
    cairo_arc(c.cr, x + w / 2, base - h, w * 0.14, kPi, 2 * kPi);
    c.colour(hex(0x3A2A1A));
    cairo_set_line_width(c.cr, 3);
    cairo_stroke(c.cr);
}

// The wall, platform and track are level strips that overlap at their edges, and the furniture is
// painted over them. The train fills the bottom, below the lowest ground band at 534, so it never
// competes with placed objects.
float paintTrainStation(SceneCanvas& c) {
    const Rgb iron = hex(0x3C4A57), wood = hex(0x7A5434);
    c.vgrad(0, 0, W, 300, hex(0xB9D9EE), hex(0xE8F2F8));
    // iron roof
    for (double x = -60; x < W + 60; x += 170) {
        // The arches are 220 wide but 170 apart, so neighbours cross by 50. They start and end
        // outside the picture so that the row looks cut off and not finished.
        cairo_arc(c.cr, x + 85, 230, 110, kPi, 2 * kPi);
        c.colour(iron);
        cairo_set_line_width(c.cr, 8);
        cairo_stroke(c.cr);
    }
    for (double x = 0; x < W; x += 42) c.line(x, 0, x, 230, iron, 2, 0.6);
    // The bricks begin at 230, where the arches and glazing bars end, and run 20 past the top of
    // the platform at 450, which covers the surplus.
    c.bricks(0, 230, W, 240, 60, 26, hex(0xB5654A), hex(0xD8C4AE), 0.08);
    // clock and signs
    c.ellipse(512, 100, 50, 50, hex(0x2D3A46));
    c.ellipse(512, 100, 43, 43, hex(0xFAF6EC));
    // The twelve marks run from radius 34 to 40, inside the pale face of radius 43.
    for (int k = 0; k < 12; ++k)
        c.line(512 + 34 * std::cos(k * kPi / 6), 100 + 34 * std::sin(k * kPi / 6), 512 + 40 * std::cos(k * kPi / 6),
               100 + 40 * std::sin(k * kPi / 6), hex(0x2D3A46), 3);
    c.line(512, 100, 512, 72, hex(0x2D3A46), 4);
    c.line(512, 100, 532, 108, hex(0x2D3A46), 4);
    c.box(120, 170, 200, 40, 6, hex(0x1F4E8C));
    c.box(700, 170, 200, 40, 6, hex(0x1F4E8C));
    c.rect(140, 186, 160, 6, hex(0xFFFFFF), 0.8);
    c.rect(720, 186, 160, 6, hex(0xFFFFFF), 0.8);
    // the ticket office with its window counter
    c.box(580, 250, 250, 200, 4, hex(0x6B8C5A));
    c.box(606, 270, 90, 90, 4, hex(0xF4EAD2), 0.8);
    c.box(720, 270, 90, 90, 4, hex(0xF4EAD2), 0.8);
    // The counter's edge on the Front layer spans 356 to 364, so it hides the lowest 6 pixels of
    // what rests at 362.
    c.rest(600, 810, 362);
    c.rect(596, 362, 220, 8, hex(0x4A6A3A));
    // the notice board and a shelf of parcels
    c.box(360, 260, 140, 100, 4, hex(0xC9A06A));
    for (int i = 0; i < 5; ++i)
        c.rect(370 + c.rng.range(0, 90), 268 + c.rng.range(0, 60), 34, 26,
               c.rng.pick(std::vector<Rgb>{hex(0xFFFFFF), hex(0xF2E6A0), hex(0xA8D0F0)}));
    // The area is the notice board less a margin of 6 on each side, so hung objects stay within
    // the frame.
    c.hang(366, 266, 128, 88);
    // The shelf heights 300 and 380 return in the Front loop that draws the shelves' front edges,
    // 6 higher; a shelf moved here must be moved there.
    c.shelf(850, 300, 130, wood);
    c.shelf(850, 380, 130, wood);
    // platform and tracks
    c.rect(0, 450, W, 130, hex(0xBDB5A6));
    for (double x = 0; x < W; x += 64) c.line(x, 450, x - 20, 580, hex(0xA89F90), 1.5);
    c.rect(0, 576, W, 10, hex(0xE8C547));
    c.speckle(0, 460, W, 110, 120, hex(0x9E9688), 0.6, 1.5, 3);
    c.rect(0, 586, W, H - 586, hex(0x6B5E52));
    for (double x = 0; x < W; x += 40) c.rect(x, 610, 24, 150, hex(0x5A3E2B));
    c.rect(0, 630, W, 10, hex(0xA8B0B8));
    c.rect(0, 730, W, 10, hex(0xA8B0B8));
    // posters on the wall, a lamp post and a bin between the benches
    for (int k = 0; k < 3; ++k) {
        const double px = 70 + k * 90 + (k == 2 ? 40 : 0);
        if (k == 2) continue;
        c.box(px, 252, 64, 84, 2, k ? hex(0xF2C94C) : hex(0x8ECBE8), 0.7);
        c.ellipse(px + 32, 284, 18, 16, k ? hex(0xD64545) : hex(0xFFFFFF));
        c.rect(px + 8, 312, 48, 6, hex(0x3A3A4A), 0.8);
    }
    c.rect(296, 236, 8, 236, iron);
    c.line(300, 242, 318, 242, iron, 4);
    c.box(312, 246, 20, 24, 5, hex(0xFFE9A0), 0.6);
    c.box(548, 430, 30, 40, 4, hex(0x4A6A3A));
    c.rect(544, 426, 38, 6, hex(0x3A5A2A));
    c.rest(550, 576, 426);
    // benches
    for (double x : {60.0, 330.0}) {
        board(c, x, 400, 200, 14, wood);
        board(c, x, 350, 200, 12, wood);
        board(c, x, 370, 200, 12, wood);
        c.rect(x + 20, 414, 10, 44, hex(0x333333));
        c.rect(x + 170, 414, 10, 44, hex(0x333333));
        // The seat's front slat is repeated on the Front layer at 396, 4 above this line, so a
        // seated object appears to be set back on the bench.
        c.rest(x + 8, x + 192, 400);
    }
    // the luggage trolley with suitcases
    c.rect(690, 470, 200, 10, hex(0x4A4A52));
    c.ellipse(710, 486, 10, 10, hex(0x2A2A30));
    c.ellipse(870, 486, 10, 10, hex(0x2A2A30));
    suitcase(c, 700, 470, 70, 46, hex(0x8C4A2F));
    suitcase(c, 780, 470, 90, 36, hex(0x2E5E8C));
    // The rest lines are the tops of the two cases: 470 - 46 = 424 and 470 - 36 = 434.
    c.rest(704, 766, 424);
    c.rest(784, 866, 434);
    c.line(890, 470, 930, 400, hex(0x4A4A52), 5);
    // pigeons' feathers, tickets and litter on the platform
    for (int i = 0; i < 40; ++i) {
        const double x = c.rng.range(20, 1000), y = c.rng.range(456, 570);
        c.rect(x, y, c.rng.range(6, 12), c.rng.range(4, 7),
               c.rng.pick(std::vector<Rgb>{hex(0xF2E6A0), hex(0xFFFFFF), hex(0xE8A0A0)}));
    }
    c.ground(40, 984, 480, 490);
    c.ground(40, 984, 524, 534);
    c.ground(40, 560, 452, 462);  // under the benches
    // This stretch ends at 690, where the luggage trolley begins.
    c.ground(580, 690, 452, 462);
    c.rest(596, 814, 250);  // the ticket office's roof
    // the train waiting at the platform, below the band
    c.box(-20, 600, W + 40, 190, 18, hex(0x2F6B4A), 0.6);
    // The train body starts at 600 and covers most of the sleepers and both rails painted earlier.
    c.rect(-20, 640, W + 40, 10, hex(0xE8C547));
    for (double x = 30; x < W; x += 150) {
        c.box(x, 660, 100, 70, 8, hex(0xBFDCEB), 0.6);
        c.line(x + 10, 700, x + 40, 668, hex(0xFFFFFF), 3, 0.7);
    }

    c.useLayer(SceneLayer::Front);
    // bench arm rests, the trolley's rail, the parcel shelf's lip and the counter's edge
    for (double x : {60.0, 330.0}) {
        // The two bench positions repeat those of the Back layer. The arm rests stand at the ends,
        // outside the rest line, so they frame objects without covering the middle.
        board(c, x, 396, 200, 12, shade(wood, 0.9));  // the seat's front slat
        c.box(x - 6, 380, 14, 30, 4, hex(0x333333));
        c.box(x + 192, 380, 14, 30, 4, hex(0x333333));
    }
    c.line(694, 448, 886, 448, hex(0x6A6A72), 4);
    c.line(694, 448, 694, 470, hex(0x6A6A72), 4);
    c.line(886, 448, 886, 470, hex(0x6A6A72), 4);
    c.rect(596, 356, 220, 8, hex(0x5A7A4A));
    for (double y : {300.0, 380.0}) {  // parcels' string and the shelves' fronts
        c.box(848, y - 6, 134, 8, 2, shade(wood, 0.85));
    }
    for (double x = 612; x < 800; x += 60) c.rect(x, 346, 20, 12, hex(0xF2F2F2));  // leaflets in a stand
    // planters with flowers and a newspaper bundle along the platform rows
    for (int i = 0; i < 12; ++i) {
        // Items alternate between bases 6 and 8 below the two platform bands. The upper limit of
        // 910 leaves room for a planter 70 wide.
        const double x = c.rng.range(40, 910), base = i % 2 ? 496 : 542;
        if (c.rng.chance(0.6)) {
            c.box(x, base - 16, 70, 16, 3, hex(0x8C6038));
            bush(c, x + 35, base - 14, 60, 10, hex(0x4E9A3E));
            for (int k = 0; k < 4; ++k)
                c.flower(x + 10 + k * 16, base - 22 - c.rng.range(0, 4), 4, hex(0xFF6F91), hex(0xFFD34D));
        } else {
            c.box(x, base - 18, 56, 18, 2, hex(0xE8E2D2));
            c.line(x + 4, base - 9, x + 52, base - 9, hex(0x8A8A8A), 1.5);
            c.line(x + 28, base - 18, x + 28, base, hex(0xB23A48), 2);
        }
    }
    c.useLayer(SceneLayer::Back);

    c.clutter = {"🧳",    "🎒", "💼",       "👜",       "👝", "🎫", "🗞️", "📰",    "☂️", "🌂",    "🎩",
                 "🧢",    "👒", "🕶️", "⌚",       "📱", "☕", "🥐",    "🥪", "🍎",      "🥤", "🐦",
                 "🕊️", "📦", "✉️",  "🗺️", "🔑", "📷", "🧸",    "🧣", "🧤",   "📚",    "🚂"};
    c.vignette(0.22);
    return 420;
}

// A broad tropical leaf on a stalk from (x, base) reaching out along `angle`.
void bigLeaf(SceneCanvas& c, double x, double base, double len, double angle, Rgb col) {
    // The stalk takes 12 percent of the length and the blade the remaining 88, so len is the full
    // reach: 50 gives a stalk of 6 and a blade 44 long and 21 wide.
    const double ex = x + std::cos(angle) * len * 0.12, ey = base + std::sin(angle) * len * 0.12;
    c.line(x, base, ex, ey, shade(col, 0.75), 3);
    // The blade turns up to 0.2 away from its stalk, so leaves given the same angle still differ.
    leaf(c, ex, ey, len * 0.88, len * 0.42, angle + c.rng.range(-0.2, 0.2), col);
}

// Light at the back and dark in front give the depth. Three trunks each carry one branch with a
// rest line, and above each branch lies a hang area; below come the ruin, the fallen trunk, the
// mud bank and the river, where placement stops.
float paintJungle(SceneCanvas& c) {
    const Rgb floor = hex(0x7DB85A), leafGreen = hex(0x3E8A3A), bark = hex(0x6B4A2E);
    c.vgrad(0, 0, W, H, hex(0xBFE3A5), hex(0x2F6B3A));
    for (int layer = 0; layer < 3; ++layer) {
        const Rgb leafc = mix(hex(0xA6D08A), hex(0x1E5B2C), layer / 2.0);
        for (int i = 0; i < 26; ++i) {
            cairo_save(c.cr);
            // The origin moves to a random spot before the rotation, so each leaf turns about its
            // own middle. Save and restore around each one keep the turns from adding up.
            cairo_translate(c.cr, c.rng.range(0, W), c.rng.range(0, 380));
            cairo_rotate(c.cr, c.rng.range(0, 2 * kPi));
            c.ellipse(0, 0, c.rng.range(40, 90), c.rng.range(14, 28), shade(leafc, c.rng.range(0.85, 1.15)));
            cairo_restore(c.cr);
        }
    }
    // trunks with branches reaching into the band
    for (double x : {90.0, 470.0, 900.0}) c.box(x - 26, -10, 52, 480, 14, bark);
    c.line(110, 200, 280, 180, bark, 12);
    c.line(490, 240, 640, 220, bark, 11);
    c.line(880, 190, 740, 170, bark, 11);
    // As the branches slope, the line is set for the middle: the first is centred near y 189 at x
    // 205 with a half thickness of 6, so its upper edge is at about 183.
    c.rest(140, 270, 186);
    c.rest(510, 630, 226);
    c.rest(750, 870, 178);
    // vines
    for (int i = 0; i < 9; ++i) {
        const double x = c.rng.range(0, W);
        cairo_move_to(c.cr, x, 0);
        // The control points pull 40 right and then 40 left, which gives each vine a gentle S
        // whatever its start and length.
        cairo_curve_to(c.cr, x + 40, 120, x - 40, 240, x + c.rng.range(-30, 30), c.rng.range(260, 380));
        c.colour(hex(0x3D7A2E));
        cairo_set_line_width(c.cr, 5);
        cairo_stroke(c.cr);
    }
    // the forest floor and the stone ruin
    c.hills(380, 10, 1.4, 0.6, floor);
    c.box(560, 300, 200, 120, 4, hex(0x8A9A7A));
    for (int r = 0; r < 4; ++r) c.line(560, 300 + r * 30, 760, 300 + r * 30, hex(0x6A7A5A), 2);
    for (int r = 0; r < 4; ++r)
        for (double x = 560 + (r % 2) * 25; x < 760; x += 50)
            c.line(x, 300 + r * 30, x, 330 + r * 30, hex(0x6A7A5A), 2);
    // The upper block laps 2 over the lower one at 300. Both tops are rest lines, and objects on
    // the lower one stand in front of the upper block.
    c.box(600, 262, 120, 40, 4, hex(0x9AAA8A));
    c.ellipse(660, 282, 12, 10, hex(0x5A6A4A));
    c.rest(606, 714, 262);
    c.rest(566, 754, 300);
    // a fallen trunk and a boulder
    c.box(120, 410, 260, 36, 18, bark, 0.6);
    c.ellipse(366, 428, 12, 18, hex(0xC99A6A));
    c.rest(132, 350, 412);
    rock(c, 860, 470, 170, 70, hex(0x7A8070));
    c.rest(800, 920, 410);
    // the muddy bank along the river
    cairo_move_to(c.cr, 0, 512);
    cairo_curve_to(c.cr, 300, 500, 700, 526, W, 508);
    // The bank is filled well past the waterline, down to 600, because the river is painted over
    // it and leaves a strip of mud a little over 40 high.
    cairo_line_to(c.cr, W, 600);
    cairo_line_to(c.cr, 0, 600);
    cairo_close_path(c.cr);
    c.colour(hex(0x9A7A4E));
    cairo_fill(c.cr);
    pebbles(c, 40, 516, 940, 34, 30, hex(0x8A7A62));
    // river
    cairo_move_to(c.cr, 0, 556);
    cairo_curve_to(c.cr, 300, 544, 700, 570, W, 550);
    cairo_line_to(c.cr, W, H);
    cairo_line_to(c.cr, 0, H);
    cairo_close_path(c.cr);
    c.colour(hex(0x4FA3B8));
    cairo_fill(c.cr);
    for (int i = 0; i < 30; ++i) {
        // The glints start at 575. The points that shape the river's edge lie no lower than 570,
        // so no glint can land on the mud.
        const double x = c.rng.range(0, W), y = c.rng.range(575, 760);
        c.line(x, y, x + c.rng.range(16, 40), y, hex(0xFFFFFF), 1.5, 0.5);
    }
    for (int i = 0; i < 6; ++i)
        c.ellipse(c.rng.range(40, 980), c.rng.range(600, 740), 22, 8, hex(0x3E8A3A));  // lily pads
    // leaf litter, seeds and flowers on the floor
    for (int i = 0; i < 60; ++i)
        leaf(c, c.rng.range(20, 1000), c.rng.range(390, 545), c.rng.range(8, 14), c.rng.range(4, 6),
             c.rng.range(0, 2 * kPi), c.rng.pick(std::vector<Rgb>{hex(0x8AAE4A), hex(0xC9A23A), hex(0x6A8A3A)}));
    for (int i = 0; i < 18; ++i) c.flower(c.rng.range(30, 990), c.rng.range(390, 545), 5, hex(0xF25A6A), hex(0xFFD34D));
    c.grass(380, 550, 360, shade(floor, 0.85));
    // The four bands pair with the four Front rows at 406, 450, 492 and 540, each 4 to 6 below the
    // end of its band.
    c.ground(40, 984, 392, 402);
    c.ground(40, 984, 436, 446);
    c.ground(40, 984, 478, 488);
    c.ground(40, 984, 522, 534);
    for (double x : {20.0, 1000.0})  // reeds and broad leaves on the near banks
        for (int k = 0; k < 7; ++k)
            bigLeaf(c, x, H + 10, c.rng.range(170, 210), -kPi / 2 + (x < 500 ? 1 : -1) * c.rng.range(0.1, 1.0),
                    shade(leafGreen, c.rng.range(0.8, 1.1)));
    c.hang(130, 110, 170, 60);
    c.hang(500, 110, 170, 90);
    c.hang(760, 110, 170, 50);

    c.useLayer(SceneLayer::Front);
    // hanging vines and leaves over the canopy zones and branches
    for (double x : {160.0, 260.0, 540.0, 620.0, 800.0, 880.0}) {
        // Each hang area gets two of these vines. They start at 90, 20 above the areas, and their
        // random length decides how far down they cover.
        const double len = c.rng.range(60, 150);
        c.line(x, 90, x + c.rng.range(-8, 8), 90 + len, hex(0x3D7A2E), 4);
        for (double y = 100; y < 90 + len; y += c.rng.range(18, 28))
            leaf(c, x, y, 16, 8, c.rng.chance(0.5) ? 0.6 : kPi - 0.6, shade(leafGreen, c.rng.range(0.9, 1.2)));
    }
    // Clusters fall at random along each branch's rest line and a few pixels below it, so some of
    // what sits there is partly hidden.
    for (int i = 0; i < 4; ++i) leafCluster(c, c.rng.range(140, 280), 190, 24, leafGreen, 8);
    for (int i = 0; i < 3; ++i) leafCluster(c, c.rng.range(510, 630), 230, 24, leafGreen, 8);
    for (int i = 0; i < 3; ++i) leafCluster(c, c.rng.range(750, 870), 182, 24, leafGreen, 8);
    // moss on the ruin and the trunk, big leaves and ferns along the rows
    for (double x = 570; x < 750; x += c.rng.range(40, 70))
        bush(c, x, 304, c.rng.range(26, 40), c.rng.range(8, 12), hex(0x5E9A3E));
    for (double x = 140; x < 350; x += c.rng.range(40, 70))
        bush(c, x, 416, c.rng.range(24, 36), c.rng.range(8, 12), hex(0x5E9A3E));
    for (int row = 0; row < 4; ++row) {
        const double base = row == 0 ? 406 : row == 1 ? 450 : row == 2 ? 492 : 540;
        const double x1 = 984;
        for (double x = 40 + c.rng.range(0, 50); x < x1; x += c.rng.range(70, 140)) {
            if (c.rng.chance(0.5)) {
                // The left and right leaves are always drawn as a pair from one root, each with
                // its own length and angle. The ferns in the other branch do the same with fixed
                // angles.
                bigLeaf(c, x, base + 4, c.rng.range(38, 54), -kPi / 2 - c.rng.range(0.5, 1.0),
                        shade(leafGreen, c.rng.range(0.9, 1.15)));
                bigLeaf(c, x, base + 4, c.rng.range(38, 54), -kPi / 2 + c.rng.range(0.5, 1.0),
                        shade(leafGreen, c.rng.range(0.9, 1.15)));
            } else {
                fern(c, x, base + 2, c.rng.range(30, 44), -kPi / 2 - 0.8, hex(0x3F8A3A));
                fern(c, x, base + 2, c.rng.range(30, 44), -kPi / 2 + 0.8, hex(0x3F8A3A));
            }
        }
        // A short fringe runs along the foot of each row, so the roots of leaves and ferns do not
        // end on bare ground.
        grassFringe(c, 40, x1, base + 2, 8, 18, floor, 0.5);
    }
    c.useLayer(SceneLayer::Back);

    c.clutter = {"🐒", "🦜", "🐍",       "🦎", "🐸",    "🐆",    "🐅",    "🦥", "🦧", "🐊", "🦋",
                 "🐛", "🐜",    "🕷️", "🦂", "🐢",    "🍌",    "🥭", "🍍",    "🥥", "🍊", "🌺",
                 "🌸", "🌿",    "🍃",       "🍄",    "🪨", "🪵", "🗿",    "🧭", "🔭",    "🐞", "🦚"};
    c.vignette(0.3);
    return 400;
}

}  // namespace

// The painters are local to this file, so this table is the way to reach them, and the strings are
// the names under which a scene is looked up. The further outdoor scenes are added last; assigning
// to a name replaces what it held, so a name used in both places would end up with the later
// painter.
void addOutdoorScenes(ThemeTable& table) {
    table["garden"] = paintGarden;
    table["beach"] = paintBeach;
    table["forest"] = paintForest;
    table["market"] = paintMarket;
    table["under-sea"] = paintUnderSea;
    table["space"] = paintSpace;
    table["winter-village"] = paintWinterVillage;
    table["farm"] = paintFarm;
    table["train-station"] = paintTrainStation;
    table["jungle"] = paintJungle;
    addNewOutdoorScenes(table);
}

}  // namespace assetgen::levels
