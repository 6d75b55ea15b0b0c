// Out in the green: a garden, a forest, a farm, a jungle by the river, a camp in the woods and a
// picnic in the park.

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

// A toadstool standing on `base`.
void toadstool(SceneCanvas& c, double x, double base, double h, Rgb cap) {
    c.box(x - h * 0.12, base - h * 0.7, h * 0.24, h * 0.7, h * 0.08, hex(0xF4EAD2), 0.8);
    cairo_move_to(c.cr, x - h * 0.5, base - h * 0.62);
    cairo_curve_to(c.cr, x - h * 0.45, base - h * 1.15, x + h * 0.45, base - h * 1.15, x + h * 0.5, base - h * 0.62);
    cairo_close_path(c.cr);
    c.colour(cap);
    cairo_fill(c.cr);
    for (int k = 0; k < 3; ++k)
        c.ellipse(x - h * 0.22 + k * h * 0.2, base - h * (0.82 + (k % 2) * 0.1), h * 0.06, h * 0.05, hex(0xFFFFFF));
}

// A sunflower on a tall stem, its head `r` across at (x, top).
void sunflower(SceneCanvas& c, double x, double base, double top, double r) {
    c.line(x, base, x + c.rng.range(-4, 4), top, hex(0x4E8A34), 3);
    leaf(c, x, top + (base - top) * 0.5, r * 1.4, r * 0.6, -0.4, hex(0x5E9A3E));
    leaf(c, x, top + (base - top) * 0.65, r * 1.4, r * 0.6, kPi + 0.4, hex(0x5E9A3E));
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6;
        c.ellipse(x + std::cos(a) * r * 0.7, top + std::sin(a) * r * 0.7, r * 0.42, r * 0.42, hex(0xF2C230));
    }
    c.ellipse(x, top, r * 0.55, r * 0.55, hex(0x6B4226));
}

// A broad tropical leaf on a stalk from (x, base) reaching out along `angle`.
void bigLeaf(SceneCanvas& c, double x, double base, double len, double angle, Rgb col) {
    const double ex = x + std::cos(angle) * len * 0.12, ey = base + std::sin(angle) * len * 0.12;
    c.line(x, base, ex, ey, shade(col, 0.75), 3);
    leaf(c, ex, ey, len * 0.88, len * 0.42, angle + c.rng.range(-0.2, 0.2), col);
}

// A log lying across, seen from the front: bark body with a cut end on the right.
void fallenLog(SceneCanvas& c, double x, double y, double w, double h, Rgb bark) {
    c.box(x, y, w, h, h / 2, bark, 0.6);
    for (int k = 0; k < 5; ++k) {
        const double lx = x + c.rng.range(h * 0.5, w - h);
        c.line(lx, y + h * 0.3, lx + c.rng.range(14, 30), y + h * 0.3 + c.rng.range(-2, 2), shade(bark, 0.7), 1.5);
    }
    c.ellipse(x + w - h * 0.35, y + h / 2, h * 0.35, h / 2, hex(0xD9B27A));
    c.ring(x + w - h * 0.35, y + h / 2, h * 0.18, shade(hex(0xD9B27A), 0.75), 1.2);
}

// A piece of washing pegged on a line at (x, y): a T-shirt, a pair of shorts or a towel,
// hanging in a slight sag with a fold or two.
void washing(SceneCanvas& c, double x, double y, int kind, Rgb col) {
    switch (kind % 3) {
        case 0:  // a T-shirt: sleeves out from the shoulders, a neck cut in the top
            c.polygon({{x - 6, y},
                       {x + 40, y},
                       {x + 44, y + 10},
                       {x + 34, y + 12},
                       {x + 34, y + 34},
                       {x, y + 34},
                       {x, y + 12},
                       {x - 10, y + 10}},
                      col);
            c.ellipse(x + 17, y, 6, 3, shade(col, 0.7));
            break;
        case 1:  // shorts: a waistband and two legs
            c.polygon({{x, y},
                       {x + 34, y},
                       {x + 36, y + 30},
                       {x + 20, y + 30},
                       {x + 17, y + 14},
                       {x + 14, y + 30},
                       {x - 2, y + 30}},
                      col);
            c.rect(x, y, 34, 5, shade(col, 0.8));
            break;
        default:  // a towel with striped ends
            c.box(x, y, 34, 34, 2, col, 0.8);
            c.rect(x, y + 26, 34, 3, hex(0xFFFFFF), 0.8);
            c.rect(x, y + 30, 34, 2, hex(0xFFFFFF), 0.8);
            break;
    }
    c.line(x + 8, y + 4, x + 10, y + 28, shade(col, 0.75), 1.5, 0.7);  // a fold
    c.line(x + 24, y + 4, x + 26, y + 28, shade(col, 1.2), 1.5, 0.6);
}

}  // namespace

float paintGarden(SceneCanvas& c) {
    const Rgb grassGreen = hex(0x5DA844), leafGreen = hex(0x4C9A3C);
    c.vgrad(0, 0, W, 300, hex(0x6FB7EB), hex(0xD8F1FF));
    c.sun(880, 70, 40);
    c.cloud(420, 60, 56);
    c.cloud(700, 40, 40);
    c.hills(230, 20, 1.3, 0.4, hex(0xA9D38A));
    for (int i = 0; i < 9; ++i) c.tree(330 + i * 80 + c.rng.range(-20, 20), 250, c.rng.range(90, 130), hex(0x7DB866));
    // the brick wall at the back, its coping a ledge
    c.bricks(300, 250, W - 300, 110, 44, 20, hex(0xB5654A), hex(0xD8C4AE), 0.1);
    c.box(296, 240, W - 296, 14, 3, hex(0xC9B79C));
    c.rest(310, 980, 240);
    // the wooden fence in front of the wall, on which tools and gloves hang
    for (double x = 330; x < 760; x += 30) c.box(x, 262, 24, 118, 6, shade(hex(0xF2E6CF), c.rng.range(0.94, 1.02)));
    c.rect(326, 290, 436, 9, hex(0xDCCBAE));
    c.rect(326, 348, 436, 9, hex(0xDCCBAE));
    c.hang(340, 272, 410, 90);
    // the big tree on the left, its canopy a hang zone
    c.box(112, 150, 46, 300, 16, hex(0x7A5230));
    c.line(135, 230, 60, 160, hex(0x7A5230), 14);
    c.line(135, 210, 230, 150, hex(0x7A5230), 12);
    for (int i = 0; i < 26; ++i)
        c.ellipse(c.rng.range(20, 300), c.rng.range(40, 210), c.rng.range(40, 70), c.rng.range(30, 50),
                  shade(hex(0x4E9A3E), c.rng.range(0.8, 1.15)));
    c.hang(50, 110, 240, 120);
    // the shed on the right with a potting bench before it
    c.box(800, 150, 184, 230, 3, hex(0x8FB3C9));
    for (double x = 806; x < 980; x += 18) c.line(x, 154, x, 378, shade(hex(0x8FB3C9), 0.85), 2);
    c.polygon({{790, 156}, {892, 100}, {994, 156}}, hex(0x6B3B2A));
    c.window(830, 190, 70, 60, hex(0x9FD3F0), hex(0xEAF6FF), hex(0xFFFFFF));
    c.rest(812, 880, 262);  // the window sill
    // lawn
    c.rect(0, 360, W, H - 360, grassGreen);
    c.hills(372, 6, 2, 1.7, shade(grassGreen, 1.08));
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
        const double t = i / 15.0, y = 380 + t * 380, x = 560 + std::sin(t * 3.2) * 90;
        const double rx = 22 + t * 34;
        c.ellipse(x + 2, y + 3, rx, rx * 0.42, hex(0x3E6E2E), 0.5);
        c.ellipse(x, y, rx, rx * 0.42, shade(hex(0xC9BCA5), c.rng.range(0.9, 1.08)));
    }
    // the potting bench before the shed
    groundShadow(c, 876, 458, 100, 8);
    board(c, 770, 372, 214, 16, hex(0xA8774A));
    c.rect(782, 388, 10, 70, hex(0x7A5434));
    c.rect(962, 388, 10, 70, hex(0x7A5434));
    c.rect(786, 430, 182, 8, hex(0x8C6038));
    c.rest(780, 975, 372);
    c.rest(790, 960, 430);  // the low shelf under the bench
    // the low stone wall on the left
    for (int row = 0; row < 3; ++row)
        for (double x = 30 + (row % 2) * 18; x < 300; x += 38)
            c.box(x, 340 + row * 20, 36, 20, 8, shade(hex(0xA59A8A), c.rng.range(0.85, 1.1)));
    c.box(24, 330, 282, 14, 6, hex(0xBDB3A2));
    c.rest(40, 296, 330);
    // bench
    board(c, 330, 402, 240, 14, hex(0x7A5434));
    board(c, 336, 378, 228, 10, hex(0x7A5434));
    c.rect(348, 416, 10, 46, hex(0x4A3A2A));
    c.rect(544, 416, 10, 46, hex(0x4A3A2A));
    groundShadow(c, 450, 462, 130, 10);
    c.rest(340, 560, 402);
    // raised vegetable bed
    c.rect(610, 420, 160, 18, hex(0x5B3E2A));
    c.rest(622, 760, 436);
    c.ground(40, 984, 476, 490);
    c.ground(40, 984, 522, 534);
    c.ground(40, 300, 408, 420);  // in front of the stone wall
    // the bigger foreground below the visible band
    for (int i = 0; i < 8; ++i) bush(c, i * 140 + c.rng.range(-20, 20), H + 20, 170, 150, leafGreen);

    c.useLayer(SceneLayer::Front);
    // canopy leaves over the hang zone, in clumps with gaps between
    for (int i = 0; i < 7; ++i)
        leafCluster(c, 60 + i * 38 + c.rng.range(-8, 8), c.rng.chance(0.5) ? 220 : 120 + c.rng.range(0, 40), 30,
                    hex(0x4E9A3E), 10);
    // ivy on the fence
    for (double x = 340; x < 760; x += c.rng.range(60, 110)) {
        double y = 380;
        for (int k = 0; k < 7; ++k, y -= c.rng.range(10, 16))
            leaf(c, x + c.rng.range(-12, 12), y, 16, 9, c.rng.range(-kPi, 0),
                 shade(hex(0x3F8A3A), c.rng.range(0.85, 1.2)));
    }
    // pots along the potting bench and flowers on the wall top
    for (double x = 790; x < 970; x += c.rng.range(50, 80)) {
        c.box(x, 358, 26, 18, 4, hex(0xC8683E));
        c.rect(x - 2, 356, 30, 5, hex(0xD97A4E));
        tuft(c, x + 13, 358, 14, hex(0x4E9A3E));
    }
    for (double x = 60; x < 290; x += c.rng.range(50, 90))
        bush(c, x, 336, c.rng.range(30, 44), c.rng.range(12, 18), hex(0x5AA04A));
    for (double x = 330; x < 970; x += c.rng.range(70, 150)) {
        for (int k = 0; k < 3; ++k) stemFlower(c, x + k * 7, 246, c.rng.range(8, 14), hex(0xFF8FB1));
    }
    // the bench's arm rests and a lavender clump before the seat
    c.box(328, 380, 12, 40, 3, hex(0x6A4A2E));
    c.box(560, 380, 12, 40, 3, hex(0x6A4A2E));
    for (double x = 420; x < 520; x += 9) stemFlower(c, x, 440, c.rng.range(32, 42), hex(0xA87FE0));
    // the vegetable bed's front board and its lettuces
    board(c, 604, 426, 172, 30, hex(0x8C6038));
    for (double x = 640; x < 760; x += c.rng.range(36, 54)) bush(c, x, 430, 30, 14, hex(0x8CCB5E));
    // lawn edges: tufts, ferns, flowers and bushes along the rows, with gaps
    grassFringe(c, 40, 984, 424, 14, 28, grassGreen, 0.3);
    grassFringe(c, 40, 984, 494, 12, 26, shade(grassGreen, 0.95), 0.35);
    grassFringe(c, 40, 984, 538, 14, 30, shade(grassGreen, 0.9), 0.3);
    for (int i = 0; i < 6; ++i)
        bush(c, c.rng.range(60, 960), 500 + c.rng.range(-4, 4), c.rng.range(40, 70), c.rng.range(18, 28), leafGreen);
    for (int i = 0; i < 5; ++i) {
        const double x = c.rng.range(60, 960);
        fernFrond(c, x, 545, c.rng.range(36, 50), -kPi / 2 - 0.7, hex(0x4E9A3E));
        fernFrond(c, x, 545, c.rng.range(36, 50), -kPi / 2 + 0.7, hex(0x4E9A3E));
    }
    for (int i = 0; i < 14; ++i)
        stemFlower(c, c.rng.range(50, 970), 496 + c.rng.range(0, 44), c.rng.range(14, 26),
                   c.rng.pick(std::vector<Rgb>{hex(0xFF6F91), hex(0xFFFFFF), hex(0xFFD34D), hex(0xB48CF0)}));
    for (int i = 0; i < 4; ++i)
        rock(c, c.rng.range(60, 960), 540, c.rng.range(26, 40), c.rng.range(12, 18), hex(0xA59A8A));
    c.useLayer(SceneLayer::Back);

    c.clutter = {"🌼", "🌸", "🍂",    "🍃",    "🪴", "🥬", "🥒",    "🍅",    "🧺", "🪨", "🍎",
                 "🍐", "🌰", "🫛", "🦆", "🪲", "💐",    "🏵️", "🪻", "🪵", "🧅", "🥔"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"sun", "cloud", "tree", "window", "hut", "potted-plant", "blossom", "lettuce", "rock", "hyacinth"});
    c.vignette(0.18);
    return 400;
}

float paintForest(SceneCanvas& c) {
    const Rgb floor = hex(0x5E8A3E), bark = hex(0x7A5434), fernGreen = hex(0x3F8A3A);
    c.vgrad(0, 0, W, 420, hex(0x9ED1C0), hex(0xDDEFD8));
    for (int layer = 0; layer < 3; ++layer) {
        const Rgb leafc = mix(hex(0xB7D8B0), hex(0x3E7A46), layer / 2.0);
        for (int i = 0; i < 10; ++i)
            c.pine(c.rng.range(-40, W + 40), 372 + layer * 20, c.rng.range(240, 320) + layer * 30, leafc, false);
    }
    c.rect(0, 360, W, H - 360, floor);
    c.hills(370, 8, 1.5, 0.3, shade(floor, 1.08));
    c.grass(370, H, 600, shade(floor, 0.8));
    // a path of packed earth
    cairo_move_to(c.cr, 420, H);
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
        const double base = 480 + c.rng.range(-10, 10);
        c.box(x - 28, -10, 56, base + 10, 12, bark);
        for (int k = 0; k < 10; ++k)
            c.line(x - 16 + c.rng.range(0, 32), k * 48, x - 16 + c.rng.range(0, 32), k * 48 + 30, shade(bark, 0.72), 2);
        groundShadow(c, x, base, 50, 8);
    }
    // leafy clumps behind the low branches, so what hangs there sits among leaves
    for (const auto& clump : {std::array<double, 4>{350, 160, 190, 80}, std::array<double, 4>{540, 180, 150, 80}}) {
        for (int k = 0; k < 9; ++k)
            c.ellipse(clump[0] + c.rng.range(0, clump[2]), clump[1] + c.rng.range(0, clump[3]), c.rng.range(26, 40),
                      c.rng.range(18, 28), shade(hex(0x3E7A46), c.rng.range(0.85, 1.15)));
    }
    c.line(340, 210, 520, 190, bark, 12);
    c.line(690, 230, 540, 214, bark, 10);
    c.line(80, 170, 220, 150, bark, 10);
    c.rest(360, 500, 196);
    c.rest(560, 680, 218);
    c.rest(96, 210, 160);
    for (int i = 0; i < 30; ++i)
        c.ellipse(c.rng.range(0, W), c.rng.range(-20, 90), c.rng.range(50, 90), c.rng.range(30, 50),
                  shade(hex(0x3E7A46), c.rng.range(0.8, 1.1)));
    // a mossy log, a stump and a boulder
    c.box(380, 420, 250, 40, 20, bark, 0.6);
    c.ellipse(612, 440, 14, 20, hex(0xD9B27A));
    c.ring(612, 440, 8, shade(hex(0xD9B27A), 0.75), 1.5);
    c.rest(392, 600, 422);
    c.box(800, 402, 80, 70, 6, bark, 0.6);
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
        const double x = i * 160 + c.rng.range(-20, 20);
        fernFrond(c, x, H + 10, 170, -kPi / 2 - 0.6, fernGreen);
        fernFrond(c, x, H + 10, 170, -kPi / 2 + 0.6, fernGreen);
        fernFrond(c, x, H + 10, 150, -kPi / 2, fernGreen);
    }

    c.useLayer(SceneLayer::Front);
    // leaves along the branches, over the hang zones
    for (int i = 0; i < 7; ++i) leafCluster(c, 362 + i * 26, 180 + c.rng.range(-16, 50), 28, hex(0x4C9A3C), 9);
    for (int i = 0; i < 5; ++i) leafCluster(c, 556 + i * 28, 200 + c.rng.range(-16, 50), 26, hex(0x4C9A3C), 9);
    for (int i = 0; i < 4; ++i) leafCluster(c, 100 + i * 34, 150 + c.rng.range(-20, 20), 22, hex(0x4C9A3C), 8);
    // moss on the log and stump, roots in front of the trunks
    for (double x = 400; x < 600; x += c.rng.range(30, 60))
        bush(c, x, 428, c.rng.range(24, 40), c.rng.range(8, 14), hex(0x6FAE4A));
    grassFringe(c, 806, 874, 408, 12, 20, hex(0x6FAE4A), 0.2);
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
        const double base = c.rng.pick(std::vector<double>{406, 494, 544});
        fernFrond(c, x, base, c.rng.range(32, 46), -kPi / 2 - 0.8, fernGreen);
        fernFrond(c, x, base, c.rng.range(32, 46), -kPi / 2 + 0.8, fernGreen);
        fernFrond(c, x, base, c.rng.range(24, 34), -kPi / 2, shade(fernGreen, 1.1));
    }
    for (int i = 0; i < 6; ++i)
        toadstool(c, c.rng.range(60, 960), c.rng.pick(std::vector<double>{406, 494, 544}), c.rng.range(12, 18),
                  c.rng.pick(std::vector<Rgb>{hex(0xD64545), hex(0xC9853A)}));
    c.useLayer(SceneLayer::Back);
    c.hang(360, 170, 160, 80);
    c.hang(560, 190, 120, 80);

    c.clutter = {"🍄",    "🍂", "🍁", "🌿", "☘️", "🍀", "🪵", "🪨", "🐞",
                 "🥚", "🌲", "🐝", "🐦", "🦨",   "🐾", "🪱", "🐜",    "🦗"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"evergreen-tree", "autumn-leaf", "mushroom", "tree", "log", "rock"});
    c.vignette(0.28);
    return 400;
}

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
    for (double x = 250; x < 620; x += 46) c.rect(x, 290, 10, 80, wood);
    c.rect(246, 304, 380, 8, shade(wood, 0.92));
    c.rect(246, 340, 380, 8, shade(wood, 0.92));
    c.hang(260, 300, 350, 60);
    // a vegetable patch with furrows and cabbages, milk churns by the barn and a little tractor
    c.box(40, 404, 190, 64, 10, hex(0x8C6A44), 0.8);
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
    c.polygon({{246, 420}, {354, 420}, {346, 436}, {254, 436}}, hex(0x2F7A4A));  // the barrow's near side
    for (int i = 0; i < 14; ++i) {  // a few stalks pulled loose from the bales
        const double x = c.rng.range(826, 930), y = c.rng.chance(0.5) ? 372 : 422;
        c.line(x, y + 2, x + c.rng.range(-6, 6), y - c.rng.range(3, 8), shade(hex(0xE2C25A), c.rng.range(0.85, 1.1)),
               1.6);
    }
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
        const double x = c.rng.range(60, 920);
        const double base = c.rng.chance(0.5) ? 492 : 542;
        for (int k = 0; k < 6; ++k) {
            const double sx = x + k * 6;
            c.line(sx, base, sx + c.rng.range(-4, 4), base - c.rng.range(22, 30), hex(0xD9B84A), 2);
            c.ellipse(sx, base - c.rng.range(24, 30), 2.5, 6, hex(0xE8C860));
        }
    }
    for (int i = 0; i < 12; ++i)
        stemFlower(c, c.rng.range(50, 970), c.rng.pick(std::vector<double>{398, 492, 542}), c.rng.range(12, 22),
                   c.rng.pick(std::vector<Rgb>{hex(0xFFFFFF), hex(0xFFD34D), hex(0xB48CF0)}));
    c.useLayer(SceneLayer::Back);

    c.clutter = {"🥚", "🐈", "🐕",    "🐁",    "🥕", "🍐",    "🥬", "🌻",    "🌾",   "🧀",
                 "🪵", "🚜", "🪺", "🪶", "🦗", "🪤", "🍅",    "🧅", "🥒"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"sun", "cloud", "feather", "egg", "lettuce", "tractor", "sunflower", "wheat", "blossom"});
    c.vignette(0.2);
    return 390;
}

float paintJungle(SceneCanvas& c) {
    const Rgb floor = hex(0x7DB85A), leafGreen = hex(0x3E8A3A), bark = hex(0x6B4A2E);
    c.vgrad(0, 0, W, H, hex(0xBFE3A5), hex(0x2F6B3A));
    for (int layer = 0; layer < 3; ++layer) {
        const Rgb leafc = mix(hex(0xA6D08A), hex(0x1E5B2C), layer / 2.0);
        for (int i = 0; i < 26; ++i) {
            cairo_save(c.cr);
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
    c.rest(140, 270, 186);
    c.rest(510, 630, 226);
    c.rest(750, 870, 178);
    // vines
    for (int i = 0; i < 9; ++i) {
        const double x = c.rng.range(0, W);
        cairo_move_to(c.cr, x, 0);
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
        const double len = c.rng.range(60, 150);
        c.line(x, 90, x + c.rng.range(-8, 8), 90 + len, hex(0x3D7A2E), 4);
        for (double y = 100; y < 90 + len; y += c.rng.range(18, 28))
            leaf(c, x, y, 16, 8, c.rng.chance(0.5) ? 0.6 : kPi - 0.6, shade(leafGreen, c.rng.range(0.9, 1.2)));
    }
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
                bigLeaf(c, x, base + 4, c.rng.range(38, 54), -kPi / 2 - c.rng.range(0.5, 1.0),
                        shade(leafGreen, c.rng.range(0.9, 1.15)));
                bigLeaf(c, x, base + 4, c.rng.range(38, 54), -kPi / 2 + c.rng.range(0.5, 1.0),
                        shade(leafGreen, c.rng.range(0.9, 1.15)));
            } else {
                fernFrond(c, x, base + 2, c.rng.range(30, 44), -kPi / 2 - 0.8, hex(0x3F8A3A));
                fernFrond(c, x, base + 2, c.rng.range(30, 44), -kPi / 2 + 0.8, hex(0x3F8A3A));
            }
        }
        grassFringe(c, 40, x1, base + 2, 8, 18, floor, 0.5);
    }
    c.useLayer(SceneLayer::Back);

    c.clutter = {"🐸",    "🦋", "🐛", "🐜",    "🕷️", "🐢", "🥥", "🍊",    "🌺",    "🌸", "🍃",
                 "🪨", "🪵", "🗿", "🧭", "🔭",       "🐞", "🦚", "🪹", "🪱", "🐌"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"tree", "log", "rock", "blossom", "hibiscus"});
    c.vignette(0.3);
    return 400;
}

float paintCamping(SceneCanvas& c) {
    const Rgb grassGreen = hex(0x5E9C45), pineGreen = hex(0x2F6B4A);
    c.vgrad(0, 0, W, 300, hex(0x7FB3E0), hex(0xFFE3B0));
    c.sun(760, 170, 36);
    c.cloud(260, 70, 44, 0.85);
    // mountains and the lake
    c.hills(210, 50, 0.8, 1.2, hex(0x8A9BBF));
    c.hills(240, 26, 1.4, 2.6, hex(0x6F86A8));
    c.vgrad(0, 255, W, 60, hex(0x7FC3D9), hex(0x4E9CB8));
    for (int i = 0; i < 24; ++i) {
        const double x = c.rng.range(0, W), y = c.rng.range(262, 306);
        c.line(x, y, x + c.rng.range(14, 40), y, hex(0xFFFFFF), 1.5, 0.6);
    }
    for (int i = 0; i < 22; ++i)
        c.pine(c.rng.range(-20, W + 20), c.rng.range(262, 272), c.rng.range(60, 110), hex(0x4C7A5E), false);
    c.rect(0, 300, W, H - 300, grassGreen);
    c.hills(312, 6, 2.2, 0.5, shade(grassGreen, 1.06));
    c.grass(320, H, 700, shade(grassGreen, 0.8));
    // the ground: pine needles, cones, pebbles and fallen leaves
    pebbles(c, 40, 440, 940, 110, 50, hex(0xA39C90));
    for (int i = 0; i < 60; ++i) {
        const double x = c.rng.range(20, 1000), y = c.rng.range(330, 760);
        c.line(x, y, x + c.rng.range(-8, 8), y + c.rng.range(-4, 4), hex(0x8A6A3A), 1.2);
    }
    for (int i = 0; i < 30; ++i) {
        const double x = c.rng.range(30, 990), y = c.rng.range(440, 760);
        c.ellipse(x, y, 6, 9, hex(0x8A5A30));
        for (int k = 0; k < 3; ++k) c.line(x - 5, y - 5 + k * 5, x + 5, y - 3 + k * 5, hex(0x5E3A1E), 1.2);
    }
    for (int i = 0; i < 36; ++i)
        leaf(c, c.rng.range(30, 990), c.rng.range(330, 540), c.rng.range(8, 14), c.rng.range(4, 6),
             c.rng.range(0, 2 * kPi), c.rng.pick(std::vector<Rgb>{hex(0xD98B3A), hex(0xC9A23A), hex(0xB5522E)}));
    // tall pines at the edges, the right one with a branch to hang a lantern on
    for (double x : {40.0, 990.0}) c.pine(x, 470, 460, pineGreen, false);
    // the washing line between two poles
    c.rect(318, 160, 7, 250, hex(0x7A5434));
    c.rect(700, 160, 7, 250, hex(0x7A5434));
    c.line(321, 168, 703, 176, hex(0xEDE3CF), 2);
    c.hang(330, 176, 360, 70);
    // the tent
    cairo_t* cr = c.cr;
    groundShadow(c, 240, 430, 170, 16);
    polygonPath(cr, {{80, 430}, {240, 230}, {400, 430}});
    c.colour(hex(0xE8793A));
    cairo_fill(cr);
    polygonPath(cr, {{240, 230}, {400, 430}, {300, 430}});
    c.colour(hex(0xC9602A));
    cairo_fill(cr);
    polygonPath(cr, {{240, 270}, {300, 430}, {180, 430}});
    c.colour(hex(0x6B3A22));
    cairo_fill(cr);
    c.line(240, 226, 240, 212, hex(0x7A5434), 4);
    c.line(80, 430, 50, 440, hex(0xEDE3CF), 1.5);
    c.line(400, 430, 430, 440, hex(0xEDE3CF), 1.5);
    c.ground(196, 284, 418, 428);  // the tent's doorway
    // the camp table on the right with a cool box below
    board(c, 740, 372, 210, 14, hex(0xB98A55));
    c.line(756, 386, 790, 452, hex(0x5A5A5A), 4);
    c.line(790, 386, 756, 452, hex(0x5A5A5A), 4);
    c.line(900, 386, 934, 452, hex(0x5A5A5A), 4);
    c.line(934, 386, 900, 452, hex(0x5A5A5A), 4);
    c.rest(750, 940, 372);
    c.box(810, 408, 80, 46, 6, hex(0x3C8FD6));
    c.box(806, 402, 88, 12, 4, hex(0xF2F2F2));
    c.rest(814, 886, 402);
    // the log seats around the fire and the fire itself
    fallenLog(c, 430, 392, 250, 30, hex(0x7A5434));
    c.rest(440, 660, 394);
    groundShadow(c, 560, 478, 90, 14);
    for (int k = 0; k < 5; ++k) c.line(520 + k * 20, 476, 540 + k * 8, 448, hex(0x6B4A2E), 7);
    c.flame(556, 470, 48, 70);
    // a canoe pulled up on the shore and a pile of firewood by the fire
    cairo_move_to(cr, 730, 318);
    cairo_curve_to(cr, 780, 346, 900, 346, 950, 318);
    cairo_curve_to(cr, 900, 326, 780, 326, 730, 318);
    c.colour(hex(0xC0504D));
    cairo_fill(cr);
    c.line(760, 322, 920, 322, hex(0x8C3A36), 2);
    c.line(840, 300, 860, 344, hex(0xB98A55), 4);
    c.rest(770, 910, 330);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3 - r; ++k) {
            const double lx = 700 + k * 22 + r * 11, ly = 466 - r * 16;
            c.ellipse(lx, ly, 10, 8, hex(0xA8774A));
            c.ring(lx, ly, 4, hex(0x7A5434), 1.2);
        }
    c.rest(696, 750, 434);
    // a signpost by the path to the lake
    c.rect(420, 250, 8, 120, hex(0x7A5434));
    c.polygon({{370, 267}, {380, 256}, {470, 256}, {470, 278}, {380, 278}}, hex(0xB98A55));  // its boards point
    c.polygon({{420, 284}, {500, 284}, {510, 294}, {500, 304}, {420, 304}}, hex(0xB98A55));  // the two ways
    lettering(c, 388, 262, 9, 6, hex(0x5A3E24), 0.9);
    lettering(c, 428, 289, 9, 6, hex(0x5A3E24), 0.9);
    // the big boulder on the left
    rock(c, 120, 480, 170, 60, hex(0x8E8A84));
    c.rest(60, 180, 428);
    c.ground(40, 984, 350, 360);  // the meadow by the lake
    c.ground(40, 490, 470, 480);  // the row either side of the fire
    c.ground(630, 984, 470, 480);
    c.ground(40, 984, 522, 534);
    for (int i = 0; i < 7; ++i) bush(c, i * 160 + c.rng.range(-20, 20), H + 20, 180, 160, shade(pineGreen, 1.1));

    c.useLayer(SceneLayer::Front);
    cr = c.cr;
    // clothes pegged on the line and the tent's guy ropes' pegs
    int garment = 0;
    for (double x : {360.0, 470.0, 610.0}) {
        washing(c, x, 172, garment++, c.rng.pick(std::vector<Rgb>{hex(0xD64545), hex(0x3C8FD6), hex(0xF2C94C)}));
        c.rect(x + 14, 166, 6, 12, hex(0xB98A55));
    }
    // the canoe's near side
    cairo_move_to(cr, 730, 318);
    cairo_curve_to(cr, 780, 352, 900, 352, 950, 318);
    cairo_curve_to(cr, 900, 334, 780, 334, 730, 318);
    c.colour(hex(0xD0605A));
    cairo_fill(cr);
    // the tent flap folded back over the doorway's edge
    polygonPath(cr, {{240, 270}, {196, 432}, {170, 432}});
    c.colour(hex(0xF29A5C));
    cairo_fill(cr);
    // tablecloth edge hanging over the table's front
    tableCloth(c, 738, 366, 212, 20, hex(0xD64545), hex(0xFFFFFF));
    // stones ringing the fire, and fern and grass along the rows
    for (double a = 0.15; a < kPi - 0.1; a += 0.3)
        rock(c, 556 + std::cos(a) * 70, 488 + std::sin(a) * 8, 26, 14, hex(0x9A958D));
    grassFringe(c, 40, 984, 364, 14, 26, grassGreen, 0.3);
    grassFringe(c, 40, 984, 484, 14, 28, shade(grassGreen, 0.95), 0.3);
    grassFringe(c, 40, 984, 540, 14, 28, shade(grassGreen, 0.9), 0.3);
    for (int i = 0; i < 6; ++i) {
        const double x = c.rng.range(60, 960);
        const double base = c.rng.chance(0.5) ? 488 : 542;
        fernFrond(c, x, base, c.rng.range(34, 48), -kPi / 2 - 0.8, hex(0x3F8A3A));
        fernFrond(c, x, base, c.rng.range(34, 48), -kPi / 2 + 0.8, hex(0x3F8A3A));
    }
    for (int i = 0; i < 5; ++i)
        bush(c, c.rng.range(60, 960), 486, c.rng.range(40, 64), c.rng.range(18, 26), hex(0x4C8A3A));
    grassFringe(c, 60, 180, 432, 10, 16, shade(grassGreen, 1.05), 0.2);
    grassFringe(c, 430, 690, 424, 8, 16, grassGreen, 0.4);
    // low pine boughs over the right hang corner
    for (int i = 0; i < 6; ++i) leafCluster(c, c.rng.range(880, 984), c.rng.range(120, 300), 26, pineGreen, 10);
    c.useLayer(SceneLayer::Back);
    cr = c.cr;
    c.hang(880, 130, 100, 160);

    c.clutter = {"🪵", "🍄", "🌰", "🥾", "🧢", "☕", "🦉", "🐿️", "🦔", "🍂", "🍁",    "🧦",   "🪨", "🐸",
                 "🦋", "🐛", "🐞", "🫐", "🧤", "🏮", "🐇",    "🪶",    "🦎", "🐌", "🪲", "🕷️"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"sun", "cloud", "mountain", "evergreen-tree", "autumn-leaf", "tent", "log", "fire", "canoe", "sign",
              "rock", "shirt"});
    c.vignette(0.2);
    return 390;
}

float paintPicnic(SceneCanvas& c) {
    cairo_t* cr = c.cr;
    const Rgb grassGreen = hex(0x6BB24E);
    c.vgrad(0, 0, W, 300, hex(0x7CC6F2), hex(0xE6F7FF));
    c.sun(150, 80, 40);
    c.cloud(520, 80, 58);
    c.cloud(840, 50, 40);
    c.hills(240, 26, 1.1, 0.8, hex(0xA9D88A));
    for (int i = 0; i < 8; ++i) c.tree(c.rng.range(300, 1000), 250, c.rng.range(70, 110), hex(0x86C06A));
    // the pond
    c.ellipse(700, 290, 250, 36, hex(0x5FB3D6));
    c.ellipse(690, 284, 200, 24, hex(0x8ED0E8));
    for (int i = 0; i < 6; ++i) c.ellipse(c.rng.range(500, 880), c.rng.range(280, 310), 10, 4, hex(0x4C9A3C));
    c.rect(0, 300, W, H - 300, grassGreen);
    cairo_move_to(cr, 0, 300);
    cairo_curve_to(cr, 200, 290, 400, 330, 460, 300);
    cairo_line_to(cr, 460, 310);
    cairo_curve_to(cr, 400, 340, 200, 300, 0, 310);
    c.colour(shade(grassGreen, 1.08));
    cairo_fill(cr);
    c.grass(310, H, 900, shade(grassGreen, 0.8));
    c.ellipse(700, 290, 250, 36, hex(0x5FB3D6));
    c.ellipse(690, 284, 200, 24, hex(0x8ED0E8));
    // a kite above the meadow and a low fence along the far side
    polygonPath(cr, {{820, 120}, {850, 150}, {820, 196}, {790, 150}});
    c.colour(hex(0xF2C94C));
    cairo_fill(cr);
    c.line(790, 150, 850, 150, hex(0xD64545), 2);
    c.line(820, 120, 820, 196, hex(0xD64545), 2);
    cairo_move_to(cr, 820, 196);
    cairo_curve_to(cr, 800, 240, 760, 270, 746, 356);
    c.colour(hex(0xFFFFFF));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (double x = 320; x < 440; x += 28) c.rect(x, 270, 8, 50, hex(0xE8DCC0));
    c.rect(316, 278, 126, 6, hex(0xD8CCB0));
    c.rect(316, 298, 126, 6, hex(0xD8CCB0));
    c.rest(326, 436, 278);
    // the big tree on the left, canopy a hang zone
    c.box(130, 130, 50, 330, 16, hex(0x7A5230));
    for (int i = 0; i < 26; ++i)
        c.ellipse(c.rng.range(20, 320), c.rng.range(30, 200), c.rng.range(40, 70), c.rng.range(30, 50),
                  shade(hex(0x5AA548), c.rng.range(0.8, 1.15)));
    c.hang(50, 110, 250, 100);
    // a swing from the branch
    c.line(230, 180, 230, 330, hex(0xC9B88A), 2);
    c.line(280, 176, 280, 330, hex(0xC9B88A), 2);
    board(c, 222, 330, 66, 10, hex(0xA8774A));
    c.rest(228, 282, 330);
    // the picnic table and its benches on the right
    board(c, 620, 360, 300, 16, hex(0xB98A55));
    c.rect(650, 376, 12, 90, hex(0x8C6038));
    c.rect(878, 376, 12, 90, hex(0x8C6038));
    board(c, 600, 430, 340, 12, hex(0xA8774A));
    c.rect(610, 442, 10, 30, hex(0x8C6038));
    c.rect(920, 442, 10, 30, hex(0x8C6038));
    c.rest(630, 910, 360);
    c.rest(608, 932, 430);
    // the blanket in the middle, seen in depth
    polygonPath(cr, {{300, 400}, {580, 396}, {620, 470}, {270, 476}});
    cairo_save(cr);
    cairo_clip(cr);
    c.rect(260, 390, 370, 90, hex(0xD64545));
    for (double x = 260; x < 630; x += 30) c.line(x, 394, x + 10, 478, hex(0xFFFFFF), 8, 0.55);
    for (double y = 404; y < 476; y += 20) c.line(260, y, 630, y, hex(0xFFFFFF), 8, 0.55);
    cairo_restore(cr);
    c.ground(310, 590, 408, 466);
    // a hamper on the blanket's corner
    c.box(320, 370, 90, 50, 8, hex(0xC9954A), 0.6);
    for (double x = 326; x < 410; x += 10) c.line(x, 372, x, 418, hex(0xA8773A), 1.5);
    cairo_arc(cr, 365, 372, 36, kPi, 2 * kPi);
    c.colour(hex(0x8C6038));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    c.rest(328, 402, 370);
    // plates, cups and napkins on the blanket and the table
    for (int i = 0; i < 5; ++i) {
        const double x = c.rng.range(430, 590), y = c.rng.range(408, 462);
        c.ellipse(x, y, 20, 7, hex(0xFFFFFF));
        c.ring(x, y, 13, hex(0x8ECBE8), 2);
    }
    c.box(440, 380, 18, 34, 5, hex(0x3C8FD6));
    c.rect(440, 376, 18, 8, hex(0xD9D9D9));
    for (int i = 0; i < 4; ++i)
        c.box(660 + i * 66, 340, 14, 20, 3, c.rng.pick(std::vector<Rgb>{hex(0xF2C94C), hex(0xFFFFFF), hex(0x5BBF6A)}));
    // reeds and a duck by the pond
    for (int i = 0; i < 30; ++i) {
        const double x = c.rng.range(460, 950);
        c.line(x, 312, x + c.rng.range(-4, 4), 312 - c.rng.range(12, 26), hex(0x4E8A3A), 2);
    }
    c.ellipse(780, 292, 12, 7, hex(0xFFFFFF));
    c.ellipse(790, 284, 5, 5, hex(0xFFFFFF));
    c.ellipse(796, 285, 3, 1.6, hex(0xF2A03A));
    // meadow clutter behind the objects
    pebbles(c, 40, 480, 940, 60, 20, hex(0xB8AD98));
    for (int i = 0; i < 90; ++i) {
        const double fx = c.rng.range(20, 1000), fy = c.rng.range(320, 760);
        if (fx > 250 && fx < 640 && fy > 360 && fy < 490) continue;  // not on the blanket
        c.flower(fx, fy, c.rng.range(3, 5.5),
                 c.rng.pick(std::vector<Rgb>{hex(0xFFFFFF), hex(0xFFD34D), hex(0xFF8FB1), hex(0xB48CF0)}),
                 hex(0xFFB02E));
    }
    c.ground(40, 984, 336, 344);  // the meadow by the pond
    c.ground(40, 984, 494, 506);
    c.ground(40, 984, 524, 534);
    c.ground(40, 300, 430, 440);
    for (int i = 0; i < 8; ++i) bush(c, i * 140 + c.rng.range(-20, 20), H + 20, 170, 150, hex(0x5AA548));

    c.useLayer(SceneLayer::Front);
    cr = c.cr;
    // canopy leaves
    for (int i = 0; i < 8; ++i)
        leafCluster(c, 60 + i * 32 + c.rng.range(-8, 8), c.rng.chance(0.5) ? 200 : 110 + c.rng.range(0, 40), 28,
                    hex(0x5AA548), 10);
    // the hamper's lid edge, plates and cups' rims on the table front
    c.box(316, 366, 98, 10, 4, hex(0xB0803A));
    for (double x = 640; x < 910; x += c.rng.range(60, 100)) {  // plates' rims
        c.ellipse(x, 363, 22, 5, hex(0xC8D4DC));
        c.ellipse(x, 362, 22, 5, hex(0xFFFFFF));
        c.ellipse(x, 362, 14, 3, hex(0xEAF0F4));
    }
    // the blanket's front hem with a folded corner
    polygonPath(cr, {{268, 470}, {622, 464}, {626, 478}, {266, 484}});
    c.colour(hex(0xB83434));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    for (double x = 268; x < 626; x += 30) c.line(x + 4, 462, x + 6, 486, hex(0xFFFFFF), 8, 0.5);  // its checks
    c.line(266, 477, 626, 471, hex(0xFFFFFF), 4, 0.5);
    cairo_restore(cr);
    for (double x = 272; x < 622; x += 7)
        c.line(x, 483 - (x - 268) / 60, x + 1, 489 - (x - 268) / 60, hex(0xB83434), 1.5);
    // meadow flowers, dandelions and grass along the rows
    grassFringe(c, 40, 984, 350, 14, 24, grassGreen, 0.3);
    grassFringe(c, 40, 984, 510, 12, 24, shade(grassGreen, 0.95), 0.35);
    grassFringe(c, 40, 984, 540, 14, 28, shade(grassGreen, 0.9), 0.3);
    grassFringe(c, 40, 300, 446, 14, 26, grassGreen, 0.3);
    for (int i = 0; i < 22; ++i)
        stemFlower(c, c.rng.range(50, 970), c.rng.pick(std::vector<double>{350, 446, 512, 542}), c.rng.range(14, 26),
                   c.rng.pick(std::vector<Rgb>{hex(0xFFFFFF), hex(0xFFD34D), hex(0xFF6F91), hex(0xB48CF0)}));
    for (int i = 0; i < 5; ++i)
        bush(c, c.rng.range(60, 960), 512, c.rng.range(40, 64), c.rng.range(18, 26), hex(0x4E9A3E));
    // bench legs' front rail
    board(c, 600, 426, 340, 10, hex(0x9C6D40));
    c.useLayer(SceneLayer::Back);
    cr = c.cr;

    c.clutter = {"🍎",    "🍇",    "🍓", "🍌", "🍐",    "🍊", "🥪", "🥖", "🥐", "🧁", "🍪", "🥤", "🧃", "☕", "🍯",
                 "🥕", "🌭", "🍔", "🐝", "🦋", "🐦", "🌼",    "🌸",    "🍄",    "🪁", "⚽", "🧺", "🥄", "🍴"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"sun", "cloud", "tree", "kite", "basket", "plate", "cup", "duck", "blossom"});
    c.vignette(0.18);
    return 390;
}

}  // namespace assetgen::levels
