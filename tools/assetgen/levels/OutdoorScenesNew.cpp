// The outdoor themes added for the longer campaign: a camp in the woods, a circus ground, a
// pirates' cove and a picnic in the park.

#include <cairo.h>

#include "tools/assetgen/levels/OutdoorKit.h"
#include "tools/assetgen/levels/SceneThemes.h"

namespace assetgen::levels {
namespace {

using namespace outdoor;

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

// A striped triangle pennant string from (x0, y0) to (x1, y1), sagging in the middle.
void bunting(SceneCanvas& c, double x0, double y0, double x1, double y1, double sag, const std::vector<Rgb>& colours) {
    cairo_t* cr = c.cr;
    const int n = static_cast<int>((x1 - x0) / 34);
    auto at = [&](double t, double* x, double* y) {
        *x = x0 + (x1 - x0) * t;
        *y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t);
    };
    cairo_move_to(cr, x0, y0);
    for (int k = 1; k <= 40; ++k) {
        double x, y;
        at(k / 40.0, &x, &y);
        cairo_line_to(cr, x, y);
    }
    c.colour(hex(0x5B4636));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int k = 0; k < n; ++k) {
        double ax, ay, bx, by;
        at((k + 0.15) / n, &ax, &ay);
        at((k + 0.85) / n, &bx, &by);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
        cairo_line_to(cr, (ax + bx) / 2, (ay + by) / 2 + 26);
        cairo_close_path(cr);
        c.colour(colours[k % colours.size()]);
        cairo_fill(cr);
    }
}

// A barrel standing on `base`: staves, two iron hoops, a lid ellipse at the top.
void barrel(SceneCanvas& c, double cx, double base, double w, double h, Rgb wood) {
    c.box(cx - w / 2, base - h, w, h, w * 0.2, wood, 0.6);
    for (double k = -0.3; k <= 0.31; k += 0.15)
        c.line(cx + k * w, base - h + 4, cx + k * w, base - 4, shade(wood, 0.78), 1.2);
    c.rect(cx - w / 2 + 1, base - h * 0.78, w - 2, 5, hex(0x4A4A52));
    c.rect(cx - w / 2 + 1, base - h * 0.25, w - 2, 5, hex(0x4A4A52));
    c.ellipse(cx, base - h + 3, w / 2 - 2, 6, shade(wood, 1.15));
}

// A balloon on a string tied at (x, tie).
void balloon(SceneCanvas& c, double x, double tie, double top, Rgb col) {
    const double sway = c.rng.range(-14, 14);
    c.line(x, tie, x + sway, top + 20, hex(0x6B6B6B), 1.2);
    c.ellipse(x + sway, top, 15, 18, col);
    c.ellipse(x + sway - 5, top - 6, 4, 6, shade(col, 1.5));
}

// ------------------------------------------------------------------------------------------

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
    cairo_move_to(cr, 80, 430);
    cairo_line_to(cr, 240, 230);
    cairo_line_to(cr, 400, 430);
    cairo_close_path(cr);
    c.colour(hex(0xE8793A));
    cairo_fill(cr);
    cairo_move_to(cr, 240, 230);
    cairo_line_to(cr, 400, 430);
    cairo_line_to(cr, 300, 430);
    cairo_close_path(cr);
    c.colour(hex(0xC9602A));
    cairo_fill(cr);
    cairo_move_to(cr, 240, 270);
    cairo_line_to(cr, 300, 430);
    cairo_line_to(cr, 180, 430);
    cairo_close_path(cr);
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
    c.box(380, 256, 90, 22, 3, hex(0xB98A55));
    c.box(420, 284, 80, 20, 3, hex(0xB98A55));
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
    for (double x : {360.0, 470.0, 610.0}) {
        c.box(x, 172, 34, 30, 3, c.rng.pick(std::vector<Rgb>{hex(0xD64545), hex(0x3C8FD6), hex(0xF2C94C)}));
        c.rect(x + 14, 166, 6, 12, hex(0xB98A55));
    }
    // the canoe's near side
    cairo_move_to(cr, 730, 318);
    cairo_curve_to(cr, 780, 352, 900, 352, 950, 318);
    cairo_curve_to(cr, 900, 334, 780, 334, 730, 318);
    c.colour(hex(0xD0605A));
    cairo_fill(cr);
    // the tent flap folded back over the doorway's edge
    cairo_move_to(cr, 240, 270);
    cairo_line_to(cr, 196, 432);
    cairo_line_to(cr, 170, 432);
    cairo_close_path(cr);
    c.colour(hex(0xF29A5C));
    cairo_fill(cr);
    // tablecloth edge hanging over the table's front
    for (double x = 740; x < 950; x += 21) {
        c.rect(x, 368, 21, 16, (static_cast<int>((x - 740) / 21) % 2) ? hex(0xFFFFFF) : hex(0xD64545));
    }
    // stones ringing the fire, and fern and grass along the rows
    for (double a = 0.15; a < kPi - 0.1; a += 0.3)
        rock(c, 556 + std::cos(a) * 70, 488 + std::sin(a) * 8, 26, 14, hex(0x9A958D));
    grassFringe(c, 40, 984, 364, 14, 26, grassGreen, 0.3);
    grassFringe(c, 40, 984, 484, 14, 28, shade(grassGreen, 0.95), 0.3);
    grassFringe(c, 40, 984, 540, 14, 28, shade(grassGreen, 0.9), 0.3);
    for (int i = 0; i < 6; ++i) {
        const double x = c.rng.range(60, 960);
        const double base = c.rng.chance(0.5) ? 488 : 542;
        fern(c, x, base, c.rng.range(34, 48), -kPi / 2 - 0.8, hex(0x3F8A3A));
        fern(c, x, base, c.rng.range(34, 48), -kPi / 2 + 0.8, hex(0x3F8A3A));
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

    c.clutter = {"🔦",    "🧭", "🪵",    "🍄",    "🌰",       "🥾", "🎒",    "🧢", "🪓", "🥫", "☕",
                 "🍫",    "🧻", "🗺️", "🦉", "🐿️", "🦔", "🍂",    "🍁",    "🧦", "🪨", "🐸",
                 "🦋", "🐛",    "🌭",    "🍳",    "🎣",       "🐞",    "🫐", "🧤", "🔋",    "🪢", "🏮"};
    c.vignette(0.2);
    return 390;
}

// ------------------------------------------------------------------------------------------

float paintCircus(SceneCanvas& c) {
    cairo_t* cr = c.cr;
    c.vgrad(0, 0, W, 340, hex(0x5FA8E8), hex(0xFCE7C8));
    c.cloud(140, 70, 50);
    c.cloud(880, 90, 40);
    // the big top
    cairo_move_to(cr, 200, 330);
    cairo_line_to(cr, 512, 60);
    cairo_line_to(cr, 824, 330);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip(cr);
    for (int k = -8; k < 8; ++k) {
        cairo_move_to(cr, 512, 60);
        cairo_line_to(cr, 512 + k * 40, 330);
        cairo_line_to(cr, 512 + (k + 1) * 40, 330);
        cairo_close_path(cr);
        c.colour(k % 2 ? hex(0xD93A3A) : hex(0xFFF4E0));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    c.line(512, 60, 512, 30, hex(0x6B4A2E), 4);
    cairo_move_to(cr, 514, 30);
    cairo_line_to(cr, 544, 38);
    cairo_line_to(cr, 514, 46);
    c.colour(hex(0xF2C94C));
    cairo_fill(cr);
    c.box(410, 210, 204, 120, 6, hex(0x4A1E3A));  // the tent's entrance
    c.vgrad(420, 220, 184, 110, hex(0x7A2E4A), hex(0x3A1428));
    // smaller tents on both sides
    for (double x : {40.0, 830.0}) {
        cairo_move_to(cr, x, 330);
        cairo_line_to(cr, x + 80, 180);
        cairo_line_to(cr, x + 160, 330);
        cairo_close_path(cr);
        c.colour(hex(0x3C6FD6));
        cairo_fill(cr);
        c.line(x + 80, 180, x + 80, 330, hex(0xF2C94C), 10);
    }
    // bunting strings: a hang zone under each
    bunting(c, 40, 120, 470, 150, 40, {hex(0xF2C94C), hex(0x3C8FD6), hex(0xD64545), hex(0x5BBF6A)});
    bunting(c, 554, 150, 984, 120, 40, {hex(0xD64545), hex(0xF2C94C), hex(0x5BBF6A), hex(0x3C8FD6)});
    // prize boards on posts either side of the entrance, with pegs to hang the prizes on
    for (double x : {262.0, 652.0}) {
        c.rect(x + 10, 290, 8, 60, hex(0x6B4A2E));
        c.rect(x + 102, 290, 8, 60, hex(0x6B4A2E));
        c.box(x, 196, 120, 100, 6, hex(0xF2C94C));
        c.box(x + 8, 204, 104, 84, 4, hex(0x7A2E4A), 0.8);
        c.dots(x + 8, 204, 104, 84, hex(0xC9A23A), 20, 2);
        c.stripes(x - 4, 186, 128, 14, hex(0xD64545), hex(0xFFFFFF), 10, true);
        c.hang(x + 10, 206, 100, 80);
    }
    // sawdust ground
    c.rect(0, 330, W, H - 330, hex(0xE3C48E));
    c.speckle(0, 340, W, H - 340, 500, hex(0xC9A266), 0.7, 1, 3);
    // the ticket booth on the left
    c.box(60, 250, 180, 150, 4, hex(0xF2C94C));
    c.stripes(52, 230, 196, 26, hex(0xD64545), hex(0xFFFFFF), 14, true);
    c.box(80, 270, 140, 70, 4, hex(0x7A2E4A));
    c.rest(70, 230, 340);  // the booth's counter
    c.rest(84, 216, 300);  // a shelf inside the window
    c.rect(84, 300, 132, 5, hex(0xB98A55));
    // the popcorn cart on the right
    c.box(790, 300, 170, 90, 6, hex(0xD64545));
    c.box(800, 230, 150, 70, 4, hex(0xFFF4E0), 0.8);
    c.stripes(780, 216, 190, 18, hex(0xFFFFFF), hex(0xD64545), 12, true);
    for (int i = 0; i < 30; ++i) c.ellipse(c.rng.range(810, 940), c.rng.range(270, 296), 6, 5, hex(0xFFF1B8));
    c.ellipse(820, 396, 16, 16, hex(0x4A4A52));
    c.ellipse(930, 396, 16, 16, hex(0x4A4A52));
    c.rest(800, 950, 300);
    // the ring with its pedestals
    c.ellipse(512, 450, 330, 60, hex(0xC9A266));
    c.ellipse(512, 448, 310, 52, hex(0xEBD3A4));
    for (int i = 0; i < 3; ++i) {
        const double x = 360 + i * 150, top = 380 - (i == 1 ? 30 : 0);
        c.box(x - 40, top, 80, 440 - top, 6, i == 1 ? hex(0x3C8FD6) : hex(0xD64545));
        c.ellipse(x, top, 40, 10, hex(0xF2C94C));
        c.line(x - 30, top + 20, x + 30, top + 20, hex(0xFFFFFF), 4);
        c.rest(x - 34, x + 34, top + 2);
    }
    // crates and drums beside the ring
    c.crate(250, 390, 80, 60, hex(0xC89560));
    c.rest(256, 324, 390);
    c.crate(690, 396, 74, 54, hex(0xC89560));
    c.rest(696, 758, 396);
    for (int i = 0; i < 40; ++i) {
        const double x = c.rng.range(30, 990), y = c.rng.range(340, 760);
        c.ellipse(x, y, 3, 2, c.rng.pick(std::vector<Rgb>{hex(0xD64545), hex(0xF2C94C), hex(0x3C8FD6), hex(0xFFFFFF)}));
    }
    pebbles(c, 40, 470, 940, 80, 20, hex(0xB8A27A));
    // a drum stack by the booth and a heap of juggling balls by the cart
    for (int k = 0; k < 2; ++k) {
        const double dx = 80 + k * 70;
        c.box(dx, 420, 60, 46, 6, k ? hex(0x3C8FD6) : hex(0xD64545));
        c.ellipse(dx + 30, 420, 30, 8, hex(0xF4EAD2));
        for (int z = 0; z < 4; ++z) c.line(dx + 4 + z * 16, 428, dx + 12 + z * 16, 460, hex(0xF2C94C), 2);
        c.rest(dx + 6, dx + 54, 420);
    }
    for (int k = 0; k < 12; ++k) {
        const double bx = 800 + c.rng.range(0, 120), by = 470 - c.rng.range(0, 20);
        const Rgb bc = c.rng.pick(std::vector<Rgb>{hex(0xD64545), hex(0xF2C94C), hex(0x3C8FD6), hex(0x5BBF6A)});
        c.ellipse(bx, by, 9, 9, bc);
        c.ellipse(bx - 3, by - 3, 3, 3, shade(bc, 1.5));
    }
    c.ground(40, 312, 348, 372);  // the ground behind the ring, clear of the pedestals
    c.ground(708, 984, 348, 372);
    c.ground(260, 770, 446, 456);  // the ring's floor before the pedestals
    c.ground(40, 984, 474, 486);
    c.ground(40, 984, 522, 534);
    for (int k = 0; k < 2; ++k) {  // the first rows of the stands, below the band
        const double y = 572 + k * 40;
        board(c, -10, y, W + 20, 14, shade(hex(0x3C6FD6), 1 - k * 0.1));
        for (double x = 30; x < W; x += 120) c.rect(x, y + 14, 10, 26, hex(0x2A4A8A));
    }
    for (int i = 0; i < 7; ++i)
        bale(c, i * 160 - 30 + c.rng.range(0, 40), H + 4, 150, c.rng.range(90, 120));  // straw in the front
    for (double x : {130.0, 160.0, 190.0})
        balloon(c, 150, 252, 160 + c.rng.range(-10, 10) - (x - 160) * 0.2,
                c.rng.pick(std::vector<Rgb>{hex(0xD64545), hex(0x3C8FD6), hex(0x5BBF6A), hex(0xF2C94C)}));
    for (double x : {870.0, 900.0})
        balloon(c, x, 216, 170 + c.rng.range(-10, 10),
                c.rng.pick(std::vector<Rgb>{hex(0xD64545), hex(0xB48CF0), hex(0xF2C94C)}));

    c.useLayer(SceneLayer::Front);
    cr = c.cr;
    // the ring's curb in red and white sections, broken by gaps
    for (double a = 0.1; a < kPi - 0.05; a += 0.19) {
        if (c.rng.chance(0.25)) continue;
        const double x = 512 + std::cos(a) * 330, y = 450 + std::sin(a) * 60;
        c.box(x - 24, y - 8, 48, 18, 6, static_cast<int>(a * 10) % 2 ? hex(0xD64545) : hex(0xFFF4E0));
    }
    // bales of straw along the front rows
    for (double x = 60; x < 960; x += c.rng.range(150, 260)) {
        bale(c, x, c.rng.chance(0.5) ? 492 : 540, c.rng.range(60, 90), c.rng.range(18, 26));
    }
    // the prize boards' lower rails with their bulbs
    for (double x : {262.0, 652.0}) {
        c.box(x - 2, 280, 124, 16, 4, hex(0xF2C94C));
        for (double bx = x + 8; bx < x + 120; bx += 16) c.ellipse(bx, 288, 4, 4, hex(0xFFF4C0));
    }
    // the near rims of the pedestals' and drums' tops
    for (int i = 0; i < 3; ++i) {
        const double x = 360 + i * 150, top = 380 - (i == 1 ? 30 : 0);
        cairo_save(cr);
        cairo_translate(cr, x, top);
        cairo_scale(cr, 40, 10);
        cairo_arc(cr, 0, 0, 1, 0, kPi);
        cairo_restore(cr);
        cairo_close_path(cr);
        c.colour(hex(0xE2B43A));
        cairo_fill(cr);
        c.rect(x - 40, top, 80, 8, hex(0xE2B43A));
    }
    for (int k = 0; k < 2; ++k) c.rect(80 + k * 70, 420, 60, 8, hex(0xE8DCC0));
    // the ticket booth's counter board and the cart's front rim
    board(c, 60, 334, 180, 18, hex(0xB98A55));
    c.box(786, 296, 178, 14, 4, hex(0xF2C94C));
    // rope barrier on brass posts along the middle row
    for (double x = 60; x < 980; x += 120) {
        if (x > 300 && x < 720) continue;
        c.rect(x - 3, 350, 6, 30, hex(0xC9A23A));
        c.ellipse(x, 350, 6, 6, hex(0xE2C25A));
    }
    for (double x = 60; x < 940; x += 120) {
        if (x > 240 && x < 720) continue;
        cairo_move_to(cr, x, 356);
        cairo_curve_to(cr, x + 40, 372, x + 80, 372, x + 120, 356);
        c.colour(hex(0xB0283A));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // straw heaped in the ring and trampled along the rows
    for (double x = 270; x < 770; x += c.rng.range(40, 90)) {
        for (int k = 0; k < 12; ++k)
            c.line(x + k * 3, 462, x + k * 3 + c.rng.range(-8, 8), 462 - c.rng.range(8, 20),
                   shade(hex(0xE2C25A), c.rng.range(0.8, 1.1)), 2.2);
    }
    for (int i = 0; i < 200; ++i) {
        const double x = c.rng.range(40, 984), y = c.rng.chance(0.5) ? c.rng.range(486, 494) : c.rng.range(534, 544);
        c.line(x, y, x + c.rng.range(-14, 14), y - c.rng.range(4, 14), shade(hex(0xE2C25A), c.rng.range(0.8, 1.1)), 2);
    }
    c.useLayer(SceneLayer::Back);
    cr = c.cr;

    c.clutter = {"🎈",    "🎪", "🎟️", "🍿", "🤡", "🎩",    "🐘", "🦁", "🐒",    "🦓", "🐴",    "🎭",
                 "🥁", "🎺", "🎷",       "🪀", "🎯",    "🎳",    "🍭", "🍬",    "🧁", "🍩",    "🥨", "🌭",
                 "🎀",    "⭐", "🎁",       "🪁", "🃏",    "🪄", "🎠", "🤹", "🧸", "🪅"};
    c.vignette(0.18);
    return 380;
}

// ------------------------------------------------------------------------------------------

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
    cairo_move_to(cr, 560, 250);
    cairo_line_to(cr, 800, 250);
    cairo_line_to(cr, 770, 290);
    cairo_line_to(cr, 590, 290);
    cairo_close_path(cr);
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
            const double w = c.rng.range(60, 120), h = c.rng.range(10, 18);
            cairo_move_to(cr, x, base);
            cairo_curve_to(cr, x + w * 0.3, base - h, x + w * 0.7, base - h, x + w, base);
            cairo_close_path(cr);
            c.colour(shade(sand, row ? 0.9 : 0.95));
            cairo_fill(cr);
            if (c.rng.chance(0.5))
                rock(c, x + w + 14, base + 2, c.rng.range(26, 46), c.rng.range(14, 24), hex(0x8A7A6A));
            if (c.rng.chance(0.6)) grassFringe(c, x + 10, x + 40, base, 16, 28, hex(0x8AAE5A), 0.1);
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

    c.clutter = {"🦜",   "🏴‍☠️", "⚓",    "🗝️", "🪙", "💰",    "💎",    "🗺️", "🔭",
                 "🧭",   "🦀",          "🐚",    "🐙",       "🦑", "🐢",    "🦈", "🪝",    "🗡️",
                 "⚔️", "🛶",          "🍾", "🥥",    "🍌",    "🪨", "🪵", "🎩",       "🔑",
                 "🪶",   "🕯️",       "💍",    "🐟",       "🦴", "🧂", "🪢"};
    c.vignette(0.2);
    return 380;
}

// ------------------------------------------------------------------------------------------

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
    cairo_move_to(cr, 820, 120);
    cairo_line_to(cr, 850, 150);
    cairo_line_to(cr, 820, 196);
    cairo_line_to(cr, 790, 150);
    cairo_close_path(cr);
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
    cairo_move_to(cr, 300, 400);
    cairo_line_to(cr, 580, 396);
    cairo_line_to(cr, 620, 470);
    cairo_line_to(cr, 270, 476);
    cairo_close_path(cr);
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
    for (double x = 640; x < 910; x += c.rng.range(60, 100)) c.ellipse(x, 362, 22, 5, hex(0xFFFFFF));
    // the blanket's front hem with a folded corner
    cairo_move_to(cr, 268, 470);
    cairo_line_to(cr, 622, 464);
    cairo_line_to(cr, 626, 478);
    cairo_line_to(cr, 266, 484);
    cairo_close_path(cr);
    c.colour(hex(0xB83434));
    cairo_fill(cr);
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

    c.clutter = {"🍎",    "🍇", "🍓",    "🍉",    "🍌", "🍐",    "🍊",    "🥪", "🧀", "🥖", "🥐", "🧁",
                 "🍪",    "🍰", "🥤", "🧃", "☕", "🫖", "🍯",    "🥕", "🌭", "🍔",    "🐝",    "🐞",
                 "🦋", "🐜", "🐦",    "🌼",    "🌸", "🍄",    "🪁", "⚽",    "🧺", "🥄", "🍴"};
    c.vignette(0.18);
    return 390;
}

}  // namespace

void addNewOutdoorScenes(ThemeTable& table) {
    table["camping"] = paintCamping;
    table["circus"] = paintCircus;
    table["pirate-cove"] = paintPirateCove;
    table["picnic"] = paintPicnic;
}

}  // namespace assetgen::levels
