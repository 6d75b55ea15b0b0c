// By and under the sea: a beach, a pirates' cove and the sea bed.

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

// A barrel standing on `base`: staves, two iron hoops, a lid ellipse at the top.
void barrel(SceneCanvas& c, double cx, double base, double w, double h, Rgb wood) {
    c.box(cx - w / 2, base - h, w, h, w * 0.2, wood, 0.6);
    for (double k = -0.3; k <= 0.31; k += 0.15)
        c.line(cx + k * w, base - h + 4, cx + k * w, base - 4, shade(wood, 0.78), 1.2);
    c.rect(cx - w / 2 + 1, base - h * 0.78, w - 2, 5, hex(0x4A4A52));
    c.rect(cx - w / 2 + 1, base - h * 0.25, w - 2, 5, hex(0x4A4A52));
    c.ellipse(cx, base - h + 3, w / 2 - 2, 6, shade(wood, 1.15));
}

// A strand of kelp swaying up from (x, base), with leaves along it.
void kelp(SceneCanvas& c, double x, double base, double h, Rgb col) {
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

// A ridge of dry sand blown up on `base`, its crest catching the sun and its foot running out
// into the beach.
void sandDrift(SceneCanvas& c, double x, double base, double w, double h, Rgb sand) {
    mound(c, x, base, w, h, shade(sand, 1.12), shade(sand, 0.74));
}

// A stone sitting in the sand, the sand heaped softly round its foot.
void halfBuriedRock(SceneCanvas& c, double cx, double base, double w, double h, Rgb col, Rgb sand) {
    rock(c, cx, base, w, h, col);
    mound(c, cx - w * 0.7, base + 1, w * 1.4, h * 0.45, shade(sand, 1.05), shade(sand, 0.8), 0.6);
}

}  // namespace

float paintBeach(SceneCanvas& c) {
    cairo_t* cr = c.cr;
    const Rgb sand = hex(0xF0D9A3);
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
    c.polygon({{660, 222}, {720, 190}, {722, 222}}, hex(0xFFFFFF));  // a far sail
    c.hills(350, 6, 2.5, 0.4, hex(0xE4D2A8));                        // wet sand
    c.hills(344, 4, 3, 1.1, hex(0xFFFFFF));                          // the foam edge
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
    for (int i = 0; i < 14; ++i) {
        const double x = 600 + i * 26, y = 560 + i * 14;
        c.ellipse(x, y, 6, 3, shade(sand, 0.85));
    }
    c.speckle(0, 380, W, 390, 220, hex(0xC7A468), 0.5, 1.2, 3);
    for (int i = 0; i < 16; ++i) {  // starfish
        starPath(c.cr, c.rng.range(40, 980), c.rng.range(380, 760), 9, 4, 5);
        c.colour(c.rng.pick(std::vector<Rgb>{hex(0xF28A5A), hex(0xE8604A), hex(0xF2B84A)}));
        cairo_fill(c.cr);
    }
    for (int i = 0; i < 8; ++i) {  // footprints and a dug hole or two
        const double x = c.rng.range(40, 980), y = c.rng.range(390, 540);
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
    c.box(100, 170, 120, 72, 4, hex(0xF7F0E1));
    c.rect(110, 184, 100, 30, hex(0x8ECBE8));
    polygonPath(cr, {{90, 172}, {160, 140}, {230, 172}});
    c.colour(hex(0xD64545));
    cairo_fill(cr);
    c.rest(96, 224, 240);
    // the rocks with tide pools on the right
    rock(c, 880, 400, 220, 90, hex(0x8A8680));
    rock(c, 760, 392, 120, 50, hex(0x96928A));
    c.ellipse(870, 330, 40, 8, hex(0x74C6DA));
    c.rest(810, 950, 330);
    c.rest(720, 800, 350);
    // the umbrella and a deck chair
    c.line(520, 470, 500, 250, hex(0xF7F0E1), 5);
    cairo_move_to(cr, 390, 270);
    cairo_curve_to(cr, 410, 200, 590, 200, 610, 240);
    cairo_close_path(cr);
    c.colour(hex(0xF2C94C));
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        polygonPath(cr, {{500, 214}, {400.0 + k * 70, 268.0 - k * 10}, {435.0 + k * 70, 262.0 - k * 10}});
        c.colour(hex(0xD64545));
        cairo_fill(cr);
    }
    groundShadow(c, 500, 440, 110, 16);
    c.stripes(560, 380, 110, 60, hex(0x3C8FD6), hex(0xFFFFFF), 12, true);
    c.line(560, 440, 540, 470, hex(0x8C6038), 4);
    c.line(670, 440, 690, 470, hex(0x8C6038), 4);
    c.box(600, 420, 76, 44, 6, hex(0xE8604A));
    c.box(596, 410, 84, 14, 4, hex(0xF7F0E1));
    c.rest(604, 672, 410);  // a cool box before the chair
    // towels on the sand
    c.stripes(150, 470, 170, 50, hex(0xFF6B6B), hex(0xFFFFFF), 16, true);
    c.stripes(700, 480, 180, 44, hex(0x4DB6AC), hex(0xFFF3C4), 14, true);
    // the sandcastle
    c.box(330, 400, 120, 40, 4, hex(0xE0C080), 0.8);
    for (int k = 0; k < 3; ++k) {
        c.box(336 + k * 40, 370 - (k == 1 ? 16 : 0), 30, 40 + (k == 1 ? 16 : 0), 3, hex(0xE6C88A), 0.8);
        c.rest(338 + k * 40, 364 + k * 40, 370 - (k == 1 ? 16 : 0));
    }
    c.line(390, 354, 390, 330, hex(0x6B4A2E), 2);
    c.rect(390, 330, 16, 10, hex(0xD64545));
    palm(c, 40, 540, 70, 170, 130);
    palm(c, 990, 560, 960, 200, 120);
    sandDrift(c, 4, 546, 76, 14, sand);  // sand blown round the palms' feet
    sandDrift(c, 952, 566, 76, 14, sand);
    c.hang(40, 150, 100, 60);     // under the palm's fronds
    c.ground(40, 984, 370, 380);  // the wet sand by the waves
    c.ground(40, 984, 462, 472);
    c.ground(40, 984, 522, 534);
    c.ground(40, 300, 418, 428);  // either side of the castle and the chair
    c.ground(700, 984, 418, 428);
    for (int i = 0; i < 6; ++i) rock(c, i * 190 + c.rng.range(0, 60), H + 20, 180, 80, hex(0xB8A27A));

    c.useLayer(SceneLayer::Front);
    cr = c.cr;
    // a striped windbreak, sand ridges with beach grass, the castle's front wall
    for (double x = 780; x < 980; x += 40)
        c.rect(x, 448, 40, 28, (static_cast<int>((x - 780) / 40) % 2) ? hex(0xFFFFFF) : hex(0x3C8FD6));
    for (double x = 780; x <= 980; x += 40) c.rect(x - 2, 442, 4, 36, hex(0x8C6038));
    // the castle's front wall, moulded from damp sand with a gate and a row of crenels
    c.box(320, 426, 140, 20, 4, hex(0xDDB878), 0.75);
    for (double x = 326; x < 456; x += 18) c.box(x, 420, 10, 8, 2, hex(0xDDB878), 0.75);
    cairo_arc(cr, 390, 446, 9, kPi, 2 * kPi);
    c.colour(hex(0xA8834A));
    cairo_fill(cr);
    c.speckle(322, 428, 136, 16, 20, hex(0xB89A5E), 0.7, 0.8, 1.6);
    for (int row = 0; row < 3; ++row) {
        const double base = row == 0 ? 384 : row == 1 ? 476 : 538;
        for (double x = 40 + c.rng.range(0, 60); x < 984; x += c.rng.range(70, 130)) {
            const double w = c.rng.range(70, 130), h = c.rng.range(20, 32) + (row == 2 ? 4 : 0);
            sandDrift(c, x, base, w, h, sand);
            if (c.rng.chance(0.5)) grassFringe(c, x + 14, x + 48, base - h * 0.3, 14, 26, hex(0x9ABE6A), 0.1);
            else if (c.rng.chance(0.5))
                halfBuriedRock(c, x + w + 12, base + 2, c.rng.range(24, 40), c.rng.range(12, 20), hex(0xA09A90), sand);
        }
    }
    grassFringe(c, 40, 300, 432, 12, 22, hex(0x9ABE6A), 0.55);
    grassFringe(c, 700, 770, 432, 12, 22, hex(0x9ABE6A), 0.4);
    // the rocks' front edge, a bucket's rim and palm fronds over the hang zone
    rock(c, 846, 340, 90, 16, hex(0x8A8680));
    rock(c, 930, 338, 50, 12, hex(0x96928A));
    for (int k = 0; k < 3; ++k) leaf(c, 70, 170, 100, 24, 0.2 + k * 0.5, shade(hex(0x3F9A4A), 1.05));
    c.useLayer(SceneLayer::Back);

    c.clutter = {"🐚", "🦞", "🐙",    "🍉",    "🥤", "🕶️", "👒",    "🎣",    "🪣", "⛱️",
                 "🐬", "🪨", "🦪", "🍾", "🪶", "🍋",       "🥭", "🌭", "🍿", "🧺"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"sun", "cloud", "sailboat", "shell", "bucket", "umbrella", "castle", "palm-tree", "rock"});
    c.vignette(0.16);
    return 380;
}

float paintPirateCove(SceneCanvas& c) {
    cairo_t* cr = c.cr;
    const Rgb sand = hex(0xEBCF94), wood = hex(0x8C6038);
    c.vgrad(0, 0, W, 280, hex(0x4FA9E0), hex(0xCDEBF7));
    c.sun(600, 70, 34);
    c.cloud(300, 60, 46);
    c.vgrad(0, 200, W, 160, hex(0x2F8FC0), hex(0x6ACFD8));
    for (int i = 0; i < 30; ++i) {
        const double x = c.rng.range(0, W), y = c.rng.range(210, 320);
        c.line(x, y, x + c.rng.range(16, 44), y, hex(0xFFFFFF), 2, 0.55);
    }
    // the ship at anchor
    polygonPath(cr, {{560, 250}, {800, 250}, {770, 290}, {590, 290}});
    c.colour(hex(0x5A3A22));
    cairo_fill(cr);
    c.line(680, 250, 680, 110, hex(0x4A3020), 5);
    c.line(620, 250, 620, 140, hex(0x4A3020), 4);
    c.box(640, 120, 80, 70, 4, hex(0xF4EAD2));
    c.box(590, 150, 60, 60, 4, hex(0xF4EAD2));
    c.rect(664, 98, 30, 18, hex(0x222222));
    c.ellipse(679, 106, 5, 5, hex(0xFFFFFF));
    // the cliffs on the left with a cave and a ledge
    cairo_move_to(cr, 0, 110);
    cairo_curve_to(cr, 120, 90, 260, 130, 330, 200);
    cairo_curve_to(cr, 380, 260, 400, 330, 420, 420);
    cairo_line_to(cr, 0, 420);
    cairo_close_path(cr);
    c.colour(hex(0x9A7A5A));
    cairo_fill(cr);
    for (int i = 0; i < 18; ++i)
        c.line(c.rng.range(10, 330), c.rng.range(130, 400), c.rng.range(10, 360), c.rng.range(130, 400), hex(0x7A5A40),
               2, 0.6);
    c.ellipse(190, 330, 90, 70, hex(0x4A3628));
    c.ellipse(190, 340, 70, 54, hex(0x3A2A20));
    c.rest(120, 260, 380);             // the cave floor
    board(c, 60, 220, 200, 14, wood);  // a ledge built into the rock
    c.rest(70, 250, 220);
    c.line(80, 234, 100, 270, wood, 6);
    c.line(240, 234, 220, 270, wood, 6);
    // palm on the right
    c.line(920, 470, 880, 160, hex(0x8C6A44), 18);
    for (int k = 0; k < 7; ++k)
        leaf(c, 880, 160, 150, 34, -kPi + k * kPi / 6 + 0.1, shade(hex(0x3F9A4A), 0.9 + k * 0.04));
    c.hang(816, 110, 130, 80);  // among the palm's fronds
    // the beach
    c.hills(330, 10, 1.5, 0.8, sand);
    c.hills(420, 8, 2.2, 2.0, shade(sand, 0.96));
    // the dock from the right into the water, with a rope net hanging on its posts
    board(c, 430, 330, 360, 16, wood);
    for (double x = 440; x < 790; x += 60) c.rect(x, 346, 10, 70, shade(wood, 0.8));
    c.rest(440, 780, 330);
    for (double x = 440; x < 780; x += 14) c.line(x, 280, x + 10, 328, hex(0xC9A870), 1.5);
    for (double y = 286; y < 330; y += 12) c.line(440, y, 780, y, hex(0xC9A870), 1.5);
    c.rect(436, 270, 8, 62, shade(wood, 0.8));
    c.rect(776, 270, 8, 62, shade(wood, 0.8));
    c.hang(450, 280, 320, 46);
    for (int i = 0; i < 14; ++i) {  // starfish
        const double x = c.rng.range(40, 980), y = c.rng.range(380, 760);
        cairo_save(cr);
        starPath(cr, x, y, 8, 3.5, 5);
        c.colour(c.rng.pick(std::vector<Rgb>{hex(0xF28A5A), hex(0xE8604A), hex(0xF2B84A)}));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    for (int i = 0; i < 16; ++i) {  // washed-up kelp
        const double x = c.rng.range(40, 980), y = c.rng.range(380, 760);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 10, y - 6, x + 20, y + 6, x + c.rng.range(26, 44), y);
        c.colour(hex(0x5E7A3A));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    pebbles(c, 40, 440, 940, 100, 40, hex(0xC9B08A));
    for (int i = 0; i < 40; ++i) {
        const double x = c.rng.range(20, 1000), y = c.rng.range(350, 760);
        c.ellipse(x, y, 5, 3.5, c.rng.pick(std::vector<Rgb>{hex(0xF7E3D0), hex(0xF2B8A0), hex(0xFFFFFF)}));
        c.line(x - 3, y, x + 3, y - 2, hex(0xC9A07A), 1);
    }
    for (int i = 0; i < 18; ++i) {
        const double x = c.rng.range(40, 980), y = c.rng.range(360, 760);
        c.line(x, y, x + c.rng.range(20, 50), y + c.rng.range(-6, 6), hex(0x9A7A56), 3);  // driftwood
    }
    c.ground(440, 984, 360, 380);
    // barrels, crates and the chest on the sand
    barrel(c, 110, 470, 56, 70, hex(0xA8774A));
    c.rest(88, 132, 400);
    c.crate(160, 420, 80, 54, hex(0xC89560));
    c.rest(166, 234, 420);
    c.box(820, 420, 110, 56, 8, hex(0x7A4A2A));
    c.box(816, 400, 118, 30, 12, hex(0x8C5A32));
    c.rect(870, 420, 12, 16, hex(0xE2B84A));
    c.rest(826, 926, 400);
    // a cannon on its carriage and the crew's flag by the cliff
    c.box(560, 500, 70, 22, 4, hex(0x7A4A2A));
    c.ellipse(574, 524, 11, 11, hex(0x4A3020));
    c.ellipse(616, 524, 11, 11, hex(0x4A3020));
    cairo_save(cr);
    cairo_translate(cr, 596, 494);
    cairo_rotate(cr, -0.25);
    c.box(-40, -12, 92, 24, 11, hex(0x3A3A42));
    c.ellipse(52, 0, 6, 11, hex(0x22222A));
    cairo_restore(cr);
    for (int k = 0; k < 4; ++k)
        c.ellipse(520 + k * 12 - (k == 3 ? 18 : 0), 524 - (k == 3 ? 10 : 0), 7, 7, hex(0x2A2A30));
    c.line(330, 380, 330, 200, hex(0x6B4A2E), 5);
    c.rect(332, 204, 60, 38, hex(0x222222));
    c.ellipse(362, 220, 8, 8, hex(0xFFFFFF));
    c.line(352, 234, 372, 234, hex(0xFFFFFF), 3);
    // a rowing boat pulled up on the sand, an anchor and a stack of crates
    groundShadow(c, 390, 476, 110, 12);
    cairo_move_to(cr, 290, 440);
    cairo_curve_to(cr, 320, 482, 460, 482, 500, 440);
    cairo_close_path(cr);
    c.colour(hex(0x3F6E8C));
    cairo_fill(cr);
    c.ellipse(395, 440, 105, 10, hex(0x5A3A22));
    c.rest(310, 480, 446);
    c.line(610, 400, 610, 450, hex(0x4A4A52), 6);
    c.line(590, 410, 630, 410, hex(0x4A4A52), 5);
    cairo_arc(c.cr, 610, 440, 22, 0.1, kPi - 0.1);
    c.colour(hex(0x4A4A52));
    cairo_set_line_width(c.cr, 6);
    cairo_stroke(c.cr);
    c.crate(680, 420, 64, 50, hex(0xB88850));
    c.crate(700, 376, 56, 44, hex(0xC89560));
    c.rest(704, 752, 376);
    c.ground(40, 984, 472, 484);
    c.ground(40, 984, 522, 534);
    for (int i = 0; i < 6; ++i) rock(c, i * 180 + c.rng.range(0, 60), H + 10, 200, 90, hex(0x8A7A6A));

    c.useLayer(SceneLayer::Front);
    cr = c.cr;
    // sand ridges, rocks and beach grass along the rows
    for (int row = 0; row < 2; ++row) {
        const double base = row ? 544 : 492;
        for (double x = 40; x < 984; x += c.rng.range(90, 170)) {
            const double w = c.rng.range(70, 130), h = c.rng.range(16, 24);
            sandDrift(c, x, base, w, h, shade(sand, row ? 0.96 : 1.0));
            if (c.rng.chance(0.5))
                halfBuriedRock(c, x + w + 14, base + 2, c.rng.range(26, 46), c.rng.range(14, 24), hex(0x8A7A6A), sand);
            if (c.rng.chance(0.6)) grassFringe(c, x + 12, x + 42, base - h * 0.3, 16, 28, hex(0x8AAE5A), 0.1);
        }
    }
    grassFringe(c, 440, 984, 386, 8, 16, hex(0x9ABE6A), 0.55);
    // the barrel's and chest's rims, a rope coil on the dock, the cave's lip
    c.rect(84, 396, 52, 7, hex(0x4A4A52));
    c.box(812, 398, 126, 10, 5, hex(0x6B4226));
    for (double x = 450; x < 780; x += c.rng.range(80, 140)) {
        c.ellipse(x + 20, 328, 22, 8, hex(0xC9A870));
        c.ring(x + 20, 326, 12, hex(0xA8885A), 3);
    }
    // the boat's near side, its planks and oar
    cairo_move_to(cr, 286, 438);
    cairo_curve_to(cr, 300, 452, 490, 452, 504, 438);
    cairo_curve_to(cr, 470, 486, 320, 486, 286, 438);
    cairo_close_path(cr);
    c.colour(hex(0x4C82A4));
    cairo_fill(cr);
    c.line(300, 450, 490, 450, hex(0xF2F2F2), 3);
    c.line(360, 430, 470, 466, hex(0xB98A55), 5);
    board(c, 158, 414, 84, 12, hex(0xB88850));  // the crates' top boards
    board(c, 698, 370, 60, 12, hex(0xB88850));
    rock(c, 130, 390, 60, 16, hex(0x8A6A4A));
    rock(c, 250, 390, 50, 12, hex(0x8A6A4A));
    // palm leaves hanging over the palm's hang zone
    for (int k = 0; k < 4; ++k) leaf(c, 880, 160, 110, 26, -0.2 + k * 0.55, shade(hex(0x3F9A4A), 1.05));
    c.useLayer(SceneLayer::Back);
    cr = c.cr;

    c.clutter = {
        "🏴‍☠️", "⚓",    "🐚",    "🐢", "🗡️", "⚔️", "🛶", "🪨", "🎩",    "🪶",  "🕯️", "💍", "🐟",
        "🦴",          "🧂", "🪢", "🐀", "🦪",    "🍍",      "🍷",    "🍋",    "🏺", "⚱️"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"sun", "cloud", "ship", "sailboat", "palm-tree", "pirate-flag", "anchor", "rope", "rock", "canoe"});
    c.vignette(0.2);
    return 380;
}

float paintUnderSea(SceneCanvas& c) {
    const Rgb sand = hex(0xE2C98F);
    c.vgrad(0, 0, W, H, hex(0x49C6E5), hex(0x0E4C7A));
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
    for (double y = 320; y < 440; y += 22) c.line(712, y, 975, y - 20, hex(0x463626), 2);
    c.ellipse(800, 370, 14, 14, hex(0x1F3A4A));
    c.ellipse(880, 360, 14, 14, hex(0x1F3A4A));
    c.line(850, 290, 830, 130, hex(0x5A4632), 8);
    board(c, 700, 294, 290, 12, hex(0x6B5236));
    c.rest(712, 976, 290);
    // rocks with coral on the left and middle
    rock(c, 170, 440, 240, 110, hex(0x6C7A89));
    c.rest(90, 250, 336);
    rock(c, 500, 420, 150, 60, hex(0x7A8898));
    c.rest(450, 550, 364);
    // a chest and an amphora on the sand
    c.box(600, 430, 80, 44, 6, hex(0x7A4A2A));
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
    c.box(696, 286, 298, 12, 3, hex(0x6B5236));
    for (double x = 730; x < 970; x += c.rng.range(60, 110)) kelp(c, x, 300, c.rng.range(30, 44), hex(0x3FA06A));
    c.box(592, 412, 96, 8, 4, hex(0x6B4226));
    for (int row = 0; row < 3; ++row) {
        const double base = row == 0 ? 472 : row == 1 ? 504 : 540;
        for (double x = 40 + c.rng.range(0, 50); x < 984; x += c.rng.range(55, 110)) {
            switch (c.rng.below(4)) {
                case 0:
                    coral(c, x, base, c.rng.range(12, 20), -kPi / 2, 6,
                          c.rng.pick(std::vector<Rgb>{hex(0xF27A8A), hex(0xF2A03A), hex(0xB48CF0)}), 2);
                    break;
                case 1:
                    halfBuriedRock(c, x, base, c.rng.range(30, 50), c.rng.range(14, 24), hex(0x6C7A89), sand);
                    break;
                case 2:
                    kelp(c, x, base, c.rng.range(30, 50), hex(0x2E8B57));
                    break;
                default: {
                    for (int k = 0; k < 9; ++k)  // an anemone
                        blade(c, x + (k - 4) * 3, base, c.rng.range(14, 22), (k - 4) * 2.5, 4, hex(0xE86AA0));
                    break;
                }
            }
        }
    }
    c.useLayer(SceneLayer::Back);

    c.clutter = {"🦀", "🪸", "💎",    "🗝️", "🤿", "🪨", "🏺",   "👑",
                 "🔔",    "🪖", "🦷", "☠️",  "🌿",    "🥾", "⚙️", "🔭"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"ship", "coral", "vase", "rock"});
    c.vignette(0.3);
    return 420;
}

}  // namespace assetgen::levels
