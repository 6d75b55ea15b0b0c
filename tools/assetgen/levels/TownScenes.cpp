// Out among people: a market, a winter village, a train station and a circus ground.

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

// Round fruit heaped in a crate or basket between x0 and x1 up to `top` (back layer).
void fruitHeap(SceneCanvas& c, double x0, double x1, double base, double top, Rgb fruit) {
    for (double y = base; y > top; y -= 8)
        for (double x = x0 + c.rng.range(0, 8); x < x1 - 4; x += c.rng.range(12, 16)) {
            const double r = c.rng.range(6, 8);
            c.ellipse(x, y, r, r, shade(fruit, c.rng.range(0.85, 1.1)));
            c.ellipse(x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.25, shade(fruit, 1.45));
        }
}

// A woven basket standing on `base`.
void marketBasket(SceneCanvas& c, double x, double base, double w, double h) {
    c.box(x, base - h, w, h, h * 0.3, hex(0xC9954A), 0.6);
    for (double px = x + 5; px < x + w - 2; px += 7) c.line(px, base - h + 3, px, base - 3, hex(0xA8773A), 1.2);
    c.line(x + 2, base - h * 0.5, x + w - 2, base - h * 0.5, hex(0xA8773A), 1.5);
    c.rect(x - 2, base - h - 2, w + 4, 5, hex(0xB0803A));
}

// A heap of snow on `base`: white on its crest, a cool blue shadow in its hollows, and a foot
// that melts into the snow on the ground (`soft` 0 for snow lying on a rail or a seat).
void drift(SceneCanvas& c, double x, double base, double w, double h, double soft = 0.45) {
    mound(c, x, base, w, h, hex(0xFFFFFF), hex(0xB4C6DE), soft);
}

// A suitcase standing on `base`, with a handle and two straps.
void suitcase(SceneCanvas& c, double x, double base, double w, double h, Rgb col) {
    c.box(x, base - h, w, h, 5, col, 0.6);
    c.rect(x + w * 0.25, base - h, 4, h, shade(col, 0.75));
    c.rect(x + w * 0.7, base - h, 4, h, shade(col, 0.75));
    cairo_arc(c.cr, x + w / 2, base - h, w * 0.14, kPi, 2 * kPi);
    c.colour(hex(0x3A2A1A));
    cairo_set_line_width(c.cr, 3);
    cairo_stroke(c.cr);
}

// A pigeon's feather lying at (x, y) along `angle`: a grey vane on a pale quill.
void feather(SceneCanvas& c, double x, double y, double angle) {
    cairo_save(c.cr);
    cairo_translate(c.cr, x, y);
    cairo_rotate(c.cr, angle);
    cairo_move_to(c.cr, 2, 0);
    cairo_curve_to(c.cr, 4, -5, 10, -5, 13, -1);
    cairo_curve_to(c.cr, 10, 3, 4, 4, 2, 0);
    c.colour(hex(0x8A909C));
    cairo_fill(c.cr);
    c.line(0, 0, 13, -0.5, hex(0xE0E0E6), 0.8);
    cairo_restore(c.cr);
}

// A bundle of newspapers standing on `base`, folded in two, tied with string across.
void newspapers(SceneCanvas& c, double x, double base, double w, double h) {
    const int sheets = static_cast<int>(h / 4);
    for (int k = 0; k < sheets; ++k) {  // the stacked papers, their folded edges a little out of line
        const double y = base - (k + 1) * h / sheets, dx = c.rng.range(-2, 2);
        c.box(x + dx, y, w, h / sheets + 1, 1, shade(hex(0xECE6D6), c.rng.range(0.92, 1.02)), 0.75);
    }
    c.rect(x + 2, base - h - 1, w - 4, 3, hex(0xF4F0E4));
    lettering(c, x + 5, base - h + 2, 4, 6, hex(0x2A2A2A));  // the top paper's headline
    writing(c, x + 5, base - h + 10, w - 10, 2, 3.5, hex(0x6A6A6A), 0.8);
    c.line(x + w * 0.62, base - h, x + w * 0.62, base, hex(0xB23A48), 1.8);
    c.line(x, base - h * 0.45, x + w, base - h * 0.45, hex(0xB23A48), 1.8);
    c.ellipse(x + w * 0.62, base - h * 0.45, 3, 2, hex(0x8C2A36));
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
        polygonPath(cr, {{ax, ay}, {bx, by}, {(ax + bx) / 2, (ay + by) / 2 + 26}});
        c.colour(colours[k % colours.size()]);
        cairo_fill(cr);
    }
}

// A stretch of a ring's curb from angle a0 to a1 (radians, 0 at the right, down positive) of the
// ellipse at (cx, cy): the curb's painted face and its lighter top following the ring round.
void curbSection(SceneCanvas& c, double cx, double cy, double rx, double ry, double a0, double a1, Rgb paint) {
    std::vector<Point> face;
    const int n = 8;
    for (int k = 0; k <= n; ++k) {
        const double a = a0 + (a1 - a0) * k / n;
        face.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry - 6});
    }
    for (int k = n; k >= 0; --k) {
        const double a = a0 + (a1 - a0) * k / n;
        face.push_back({cx + std::cos(a) * (rx + 4), cy + std::sin(a) * (ry + 2) + 10});
    }
    polygonPath(c.cr, face);
    c.colour(paint);
    cairo_fill_preserve(c.cr);
    c.colour(shade(paint, 0.6));
    cairo_set_line_width(c.cr, 1.2);
    cairo_stroke(c.cr);
    std::vector<Point> top;
    for (int k = 0; k <= n; ++k) {
        const double a = a0 + (a1 - a0) * k / n;
        top.push_back({cx + std::cos(a) * (rx - 3), cy + std::sin(a) * (ry - 3) - 8});
    }
    for (int k = n; k >= 0; --k) top.push_back(face[k]);
    polygonPath(c.cr, top);
    c.colour(shade(paint, 1.2));
    cairo_fill(c.cr);
    // a gold band along the face, as the ring's curb is trimmed
    std::vector<Point> band;
    for (int k = 0; k <= n; ++k) {
        const double a = a0 + (a1 - a0) * k / n;
        band.push_back({cx + std::cos(a) * (rx + 2), cy + std::sin(a) * (ry + 1) + 5});
    }
    cairo_move_to(c.cr, band[0].x, band[0].y);
    for (const Point& p : band) cairo_line_to(c.cr, p.x, p.y);
    c.colour(hex(0xE2B43A));
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
}

// A balloon on a string tied at (x, tie).
void balloon(SceneCanvas& c, double x, double tie, double top, Rgb col) {
    const double sway = c.rng.range(-14, 14);
    c.line(x, tie, x + sway, top + 20, hex(0x6B6B6B), 1.2);
    c.ellipse(x + sway, top, 15, 18, col);
    c.ellipse(x + sway - 5, top - 6, 4, 6, shade(col, 1.5));
}

}  // namespace

float paintMarket(SceneCanvas& c) {
    c.vgrad(0, 0, W, 200, hex(0x8FD0F5), hex(0xE6F6FF));
    const std::vector<Rgb> facades = {hex(0xF2C57C), hex(0xE89F71), hex(0xA8C5DA), hex(0xD6A2AD), hex(0xB5D6A7)};
    std::vector<double> sills;
    for (int i = 0; i < 7; ++i) {
        const double x = i * 150 - 20, h = c.rng.range(220, 270);
        c.box(x, 310 - h, 150, h + 20, 2, facades[i % facades.size()]);
        c.polygon({{x - 6, 310 - h}, {x + 75, 310 - h - 40}, {x + 156, 310 - h}}, hex(0x9A4A3A));
        for (int k = 0; k < 2; ++k) {
            const double wx = x + 24 + k * 62;
            c.box(wx, 126, 40, 52, 3, hex(0x5B7FA3), 0.7);
            c.line(wx + 20, 128, wx + 20, 176, hex(0xFFFFFF), 2);
            c.rect(wx - 4, 178, 48, 6, shade(facades[i % facades.size()], 0.8));
            if (wx > 50 && wx + 40 < 980) sills.push_back(wx);
        }
    }
    for (double wx : sills) c.rest(wx, wx + 40, 182);
    c.rect(0, 300, W, H - 300, hex(0xB9A892));
    for (double y = 300; y < H; y += 22)
        for (double x = (static_cast<int>(y) / 22 % 2) * 20; x < W; x += 40)
            c.box(x + 2, y + 2, 36, 18, 6, shade(hex(0xB9A892), c.rng.range(0.85, 1.05)), 0.8);
    // garlands of lanterns across the square
    for (int k = 0; k < 2; ++k) {
        const double y0 = 40 + k * 26;
        for (double x = 20; x < W; x += 60) {
            const double y = y0 + 20 * std::sin((x / W) * kPi);
            c.line(x, y, x + 60, y0 + 20 * std::sin(((x + 60) / W) * kPi), hex(0x5B4636), 1.5);
            c.box(x + 22, y + 4, 16, 20, 6, k ? hex(0xF2C94C) : hex(0xD64545), 0.7);
        }
    }
    // three stalls with awnings, crates of produce and a counter
    const std::vector<Rgb> produce = {hex(0xD64545), hex(0xF28A2E), hex(0xF2D24C),
                                      hex(0x6DB34F), hex(0x8E4AB0), hex(0xE8604A)};
    for (int i = 0; i < 3; ++i) {
        const double x = 40 + i * 330;
        const Rgb stripe = i == 1 ? hex(0x3C9D5D) : hex(0xD64545);
        c.rect(x + 10, 250, 10, 200, hex(0x6B4A2E));
        c.rect(x + 270, 250, 10, 200, hex(0x6B4A2E));
        c.stripes(x - 10, 230, 310, 50, stripe, hex(0xFFFFFF), 26, true);
        c.hang(x + 24, 290, 240, 50);  // hooks under the awning
        c.line(x + 20, 292, x + 270, 292, hex(0x5B4636), 2);
        for (double hx = x + 34; hx < x + 262; hx += c.rng.range(40, 70)) {  // bunches hung from the rail
            const double len = c.rng.range(20, 40);
            c.line(hx, 292, hx, 292 + len, hex(0x8C7A5A), 1.5);
            if (c.rng.chance(0.5)) {
                for (int k = 0; k < 4; ++k) c.ellipse(hx + (k % 2 ? 4 : -4), 296 + len + k * 7, 6, 5, hex(0xF4EAD2));
            } else {
                for (int k = 0; k < 5; ++k) leaf(c, hx, 292 + len, 16, 5, kPi / 2 + (k - 2) * 0.25, hex(0x6DA34F));
            }
        }
        c.box(x, 420, 290, 58, 4, hex(0xA8774A));
        c.rect(x + 8, 478, 12, 8, hex(0x6B4A2E));
        c.rect(x + 270, 478, 12, 8, hex(0x6B4A2E));
        for (double k : {10.0, 110.0, 200.0}) {
            c.crate(x + k, 372, 80, 50, hex(0xD3A26A));
            fruitHeap(c, x + k + 8, x + k + 74, 378, 366, c.rng.pick(produce));
            c.rest(x + k + 6, x + k + 74, 388);  // in the crate, behind its front board
        }
        c.rest(x + 8, x + 282, 428);  // the counter before the crates
        c.rect(x, 428, 290, 4, shade(hex(0xA8774A), 0.7));
    }
    c.ground(40, 984, 326, 352);  // the street behind the stalls
    // baskets, sacks and a cart on the cobbles in front
    for (int i = 0; i < 3; ++i) marketBasket(c, 60 + i * 330 + c.rng.range(0, 160), 520, 60, 34);
    for (int i = 0; i < 40; ++i) {
        const double x = c.rng.range(30, 990), y = c.rng.range(350, 760);
        if (y > 360 && y < 490) continue;
        leaf(c, x, y, 10, 5, c.rng.range(0, 2 * kPi), hex(0x6DB34F));
    }
    c.speckle(0, 440, W, 320, 80, hex(0x7FB069), 0.8, 3, 6);
    c.ground(40, 984, 494, 504);
    c.ground(40, 984, 524, 534);
    for (int i = 0; i < 7; ++i) {
        const double x = i * 150 - 10 + c.rng.range(0, 30), y = 600 + c.rng.range(0, 30);
        fruitHeap(c, x + 10, x + 110, y + 4, y - 14, c.rng.pick(produce));
        c.crate(x, y, 120, 100, hex(0xC89560));
    }

    c.useLayer(SceneLayer::Front);
    // flower boxes on the sills
    for (double wx : sills) {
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
            card(c, x + k + 26 + c.rng.range(-6, 6), 377, 28, 14, hex(0xFFF4E0), hex(0x3A2A1A),
                 c.rng.range(-0.12, 0.12));  // a price card tucked in the board
        }
        // the counter's front lip, with a gap in the middle, and bunches of greens
        c.box(x - 2, 422, 120, 10, 2, hex(0x8C6038));
        c.box(x + 170, 422, 122, 10, 2, hex(0x8C6038));
        for (double px = x + 20; px < x + 280; px += c.rng.range(60, 120)) bush(c, px, 430, 30, 12, hex(0x6DB34F));
        // awning scallops in front of the hooks
        for (int k = 0; k < 6; ++k)
            c.ellipse(x + 16 + k * 52, 282, 26, 12, k % 2 ? hex(0xFFFFFF) : (i == 1 ? hex(0x3C9D5D) : hex(0xD64545)));
    }
    // sacks and baskets' rims along the front rows
    for (int i = 0; i < 16; ++i) {
        const double x = c.rng.range(40, 920), base = i % 2 ? 508 : 542;
        if (c.rng.chance(0.5)) {
            marketBasket(c, x, base, c.rng.range(56, 80), c.rng.range(16, 24));
            fruitHeap(c, x + 6, x + 50, base - 16, base - 20, c.rng.pick(produce));
        } else if (c.rng.chance(0.5)) {  // a sack of potatoes or onions, rolled open
            sack(c, x + 30, base, c.rng.range(48, 60), c.rng.range(26, 32), hex(0xC9B088), true,
                 c.rng.pick(std::vector<Rgb>{hex(0xB88A50), hex(0xD9A05A), hex(0x8E4AB0)}));
        } else {  // a sack of flour or grain, tied
            sack(c, x + 24, base, c.rng.range(38, 46), c.rng.range(38, 46), hex(0xD9C49A));
        }
    }
    c.useLayer(SceneLayer::Back);

    c.clutter = {"🥕", "🍋", "🥒", "🍓", "🍎",    "🍏", "🍊",    "🍌",    "🍇", "🍒", "🍍",
                 "🥥", "🍆", "🥔", "🌽", "🧄", "🍄", "🧀", "🥖", "🍯", "🌷"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"lantern", "basket", "blossom", "apple", "tangerine", "lemon", "garlic", "herb"});
    c.vignette(0.2);
    return 360;
}

float paintWinterVillage(SceneCanvas& c) {
    const Rgb snow = hex(0xF4F8FC), wood = hex(0x8C6038);
    c.vgrad(0, 0, W, 360, hex(0x8FB8E8), hex(0xF6D7E0));
    c.hills(250, 26, 1.2, 0.9, hex(0xE9F1FA));
    for (int i = 0; i < 12; ++i)
        c.pine(c.rng.range(0, W), c.rng.range(250, 270), c.rng.range(80, 120), hex(0x4C7A6A), true);
    // the row of houses, with sills under their windows
    const std::vector<Rgb> walls = {hex(0xD96C5F), hex(0xE6B85C), hex(0x7FA7C9), hex(0xA97CC4)};
    for (int i = 0; i < 5; ++i) {
        const double x = 30 + i * 200, base = 340 - (i % 2) * 14;
        c.house(x, base, 140, 130, walls[i % walls.size()], hex(0x6B3B2A), true);
        c.rect(x + 140 * 0.15 - 4, base - 130 * 0.7 + 31, 39, 6, hex(0xFFFFFF));
        c.rect(x + 140 * 0.63 - 4, base - 130 * 0.7 + 31, 39, 6, hex(0xFFFFFF));
        c.rest(x + 140 * 0.15, x + 140 * 0.15 + 30, base - 130 * 0.7 + 31);
        c.rest(x + 140 * 0.63, x + 140 * 0.63 + 30, base - 130 * 0.7 + 31);
        c.ring(x + 70, base - 70, 12, hex(0x2F6B57), 6);  // a wreath over the door
        if (i % 2 == 1) {  // a swept step before the doors that stand clear of the fence's posts and the lamp
            c.box(x + 44, base - 6, 52, 9, 2, hex(0xB8C8DE));
            c.rect(x + 46, base - 6, 48, 3, hex(0xFFFFFF));
            c.rest(x + 50, x + 90, base - 4);
        }
    }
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
    static const double kSnowballs[3][3] = {{460, 44, 40}, {400, 32, 30}, {354, 22, 22}};
    for (const auto& b : kSnowballs) {
        c.ellipse(920, b[0], b[1] + 2, b[2] + 2, hex(0xB8C8DE));
        c.ellipse(918, b[0] - 2, b[1], b[2], hex(0xFFFFFF));
    }
    c.rect(900, 318, 40, 16, hex(0x3A3A4A));
    c.rect(894, 332, 52, 5, hex(0x3A3A4A));
    c.ellipse(912, 350, 2.5, 2.5, hex(0x222222));
    c.ellipse(928, 350, 2.5, 2.5, hex(0x222222));
    c.line(920, 358, 938, 362, hex(0xF28A2E), 4);
    c.rect(896, 370, 48, 8, hex(0xD64545));
    // a wood pile under a little roof and a decorated tree in the square
    c.rect(40, 420, 6, 70, wood);
    c.rect(150, 420, 6, 70, wood);
    c.box(32, 410, 132, 12, 3, hex(0x6B3B2A));
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4 - (r == 2); ++k) {
            const double lx = 56 + k * 24 + r * 12, ly = 478 - r * 18;
            c.ellipse(lx, ly, 11, 9, hex(0xA8774A));
            c.ring(lx, ly, 5, hex(0x7A5434), 1.2);
        }
    c.rest(50, 150, 430);
    c.pine(580, 474, 180, hex(0x2F7A57), true);
    for (int k = 0; k < 24; ++k) {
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
    c.ground(40, 984, 394, 404);
    c.ground(40, 984, 486, 496);
    c.ground(40, 984, 524, 534);

    c.useLayer(SceneLayer::Front);
    // snow on the fence rail and the bench, the sled's front curl
    for (double x = 40; x < 440; x += c.rng.range(44, 80))
        drift(c, x, 358, c.rng.range(34, 56), c.rng.range(12, 18), 0);
    drift(c, 640, 414, 60, 10, 0);
    drift(c, 770, 414, 70, 12, 0);
    cairo_arc(c.cr, 334, 464, 12, -kPi / 2, kPi / 2);
    c.colour(hex(0x6B6B7A));
    cairo_set_line_width(c.cr, 4);
    cairo_stroke(c.cr);
    c.rect(176, 446, 158, 8, hex(0xA8403D));
    // drifts and snowy saplings along the rows
    for (int row = 0; row < 3; ++row) {
        const double base = row == 0 ? 410 : row == 1 ? 502 : 544;
        for (double x = 40 + c.rng.range(0, 60); x < 984; x += c.rng.range(70, 140)) {
            drift(c, x, base, c.rng.range(56, 120), c.rng.range(18, 28));
            if (c.rng.chance(0.3)) c.pine(x + c.rng.range(0, 60), base + 2, c.rng.range(30, 44), hex(0x2F6B57), true);
        }
    }
    c.box(546, 196, 28, 8, 3, hex(0x3A3A4A));  // the lamp's hood
    for (int k = 0; k < 5; ++k) {              // fir sprigs and a garland before the tree's hang zone
        const double y = 362 + k * 18, x = 580 + (k % 2 ? 26 : -26);
        for (int n = 0; n < 6; ++n) blade(c, x + (n - 3) * 4, y + 8, 12, (n - 3) * 4, 3, shade(hex(0x2F7A57), 1.1));
    }
    cairo_move_to(c.cr, 552, 392);
    cairo_curve_to(c.cr, 570, 404, 596, 404, 612, 390);
    c.colour(hex(0xD64545));
    cairo_set_line_width(c.cr, 3);
    cairo_stroke(c.cr);
    c.useLayer(SceneLayer::Back);
    for (int i = 0; i < 220; ++i) {
        const double r = c.rng.range(1.2, 3.5);
        c.ellipse(c.rng.range(0, W), c.rng.range(0, H), r, r, hex(0xFFFFFF), 0.85);
    }

    c.clutter = {"⛄", "☃️", "🛷", "🧦", "🎄",    "🔔",    "🕯️", "🫖", "🪵", "🐦", "🦉", "🧸",
                 "🍊", "🥨",   "🍬",    "🧶", "🪆", "🫐", "🐾",       "🧊", "👢",    "🍩", "🥐", "🥛"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"evergreen-tree", "house", "sled", "snowman", "log", "christmas-tree", "rock"});
    c.vignette(0.18);
    return 380;
}

float paintTrainStation(SceneCanvas& c) {
    const Rgb iron = hex(0x3C4A57), wood = hex(0x7A5434);
    c.vgrad(0, 0, W, 300, hex(0xB9D9EE), hex(0xE8F2F8));
    // iron roof
    for (double x = -60; x < W + 60; x += 170) {
        cairo_arc(c.cr, x + 85, 230, 110, kPi, 2 * kPi);
        c.colour(iron);
        cairo_set_line_width(c.cr, 8);
        cairo_stroke(c.cr);
    }
    for (double x = 0; x < W; x += 42) c.line(x, 0, x, 230, iron, 2, 0.6);
    c.bricks(0, 230, W, 240, 60, 26, hex(0xB5654A), hex(0xD8C4AE), 0.08);
    // clock and signs
    c.ellipse(512, 100, 50, 50, hex(0x2D3A46));
    c.ellipse(512, 100, 43, 43, hex(0xFAF6EC));
    for (int k = 0; k < 12; ++k)
        c.line(512 + 34 * std::cos(k * kPi / 6), 100 + 34 * std::sin(k * kPi / 6), 512 + 40 * std::cos(k * kPi / 6),
               100 + 40 * std::sin(k * kPi / 6), hex(0x2D3A46), 3);
    c.line(512, 100, 512, 72, hex(0x2D3A46), 4);
    c.line(512, 100, 532, 108, hex(0x2D3A46), 4);
    c.box(120, 170, 200, 40, 6, hex(0x1F4E8C));
    c.box(700, 170, 200, 40, 6, hex(0x1F4E8C));
    for (double x : {120.0, 700.0}) {  // the platforms' names, and an arrow to the exit
        lettering(c, x + 20, 182, 16, 8, hex(0xFFFFFF), 0.9);
        c.polygon({{x + 160, 184}, {x + 176, 190}, {x + 160, 196}}, hex(0xFFFFFF), 0.9);
        c.line(x + 150, 190, x + 162, 190, hex(0xFFFFFF), 3, 0.9);
    }
    // the ticket office with its window counter
    c.box(580, 250, 250, 200, 4, hex(0x6B8C5A));
    c.box(606, 270, 90, 90, 4, hex(0xF4EAD2), 0.8);
    c.box(720, 270, 90, 90, 4, hex(0xF4EAD2), 0.8);
    c.rest(600, 810, 362);
    c.rect(596, 362, 220, 8, hex(0x4A6A3A));
    // the notice board and a shelf of parcels
    c.box(360, 260, 140, 100, 4, hex(0xC9A06A));
    for (int i = 0; i < 5; ++i) {  // notices pinned on it
        const double nx = 370 + c.rng.range(0, 90), ny = 268 + c.rng.range(0, 60);
        card(c, nx, ny, 34, 26, c.rng.pick(std::vector<Rgb>{hex(0xFFFFFF), hex(0xF2E6A0), hex(0xA8D0F0)}),
             hex(0x3A3A4A), c.rng.range(-0.08, 0.08));
        c.ellipse(nx + 17, ny + 2, 2, 2, hex(0xD64545));
    }
    c.hang(366, 266, 128, 88);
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
        c.rest(x + 8, x + 192, 400);
    }
    // the luggage trolley with suitcases
    c.rect(690, 470, 200, 10, hex(0x4A4A52));
    c.ellipse(710, 486, 10, 10, hex(0x2A2A30));
    c.ellipse(870, 486, 10, 10, hex(0x2A2A30));
    suitcase(c, 700, 470, 70, 46, hex(0x8C4A2F));
    suitcase(c, 780, 470, 90, 36, hex(0x2E5E8C));
    c.rest(704, 766, 424);
    c.rest(784, 866, 434);
    c.line(890, 470, 930, 400, hex(0x4A4A52), 5);
    // dropped tickets and pigeons' feathers on the platform
    for (int i = 0; i < 12; ++i)
        card(c, c.rng.range(20, 990), c.rng.range(456, 566), c.rng.range(12, 16), c.rng.range(7, 9),
             c.rng.pick(std::vector<Rgb>{hex(0xF2E6A0), hex(0xFFFFFF), hex(0xE8B0A0)}), hex(0x5A4A3A),
             c.rng.range(-0.8, 0.8));
    for (int i = 0; i < 6; ++i) feather(c, c.rng.range(20, 1000), c.rng.range(456, 570), c.rng.range(-1.2, 1.2));
    c.ground(40, 984, 480, 490);
    c.ground(40, 984, 524, 534);
    c.ground(40, 560, 452, 462);  // under the benches
    c.ground(580, 690, 452, 462);
    c.rest(596, 814, 250);  // the ticket office's roof
    // the train waiting at the platform, below the band
    c.box(-20, 600, W + 40, 190, 18, hex(0x2F6B4A), 0.6);
    c.rect(-20, 640, W + 40, 10, hex(0xE8C547));
    for (double x = 30; x < W; x += 150) {
        c.box(x, 660, 100, 70, 8, hex(0xBFDCEB), 0.6);
        c.line(x + 10, 700, x + 40, 668, hex(0xFFFFFF), 3, 0.7);
    }

    c.useLayer(SceneLayer::Front);
    // bench arm rests, the trolley's rail, the parcel shelf's lip and the counter's edge
    for (double x : {60.0, 330.0}) {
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
    for (double x = 612; x < 800; x += 60) {  // timetables in a wire stand
        c.line(x - 2, 358, x + 24, 358, hex(0x6A6A72), 2);
        card(c, x + 2, 342, 18, 14, hex(0xE8F0F8), hex(0x2E5E8C), -0.06);
        card(c, x - 1, 345, 18, 13, hex(0xF7F2E4), hex(0x3A3A4A), 0.05);
    }
    // planters with flowers and a newspaper bundle along the platform rows
    for (int i = 0; i < 12; ++i) {
        const double x = c.rng.range(40, 910), base = i % 2 ? 496 : 542;
        if (c.rng.chance(0.6)) {
            c.box(x, base - 16, 70, 16, 3, hex(0x8C6038));
            bush(c, x + 35, base - 14, 60, 10, hex(0x4E9A3E));
            for (int k = 0; k < 4; ++k)
                c.flower(x + 10 + k * 16, base - 22 - c.rng.range(0, 4), 4, hex(0xFF6F91), hex(0xFFD34D));
        } else {
            newspapers(c, x, base, 56, 18);
        }
    }
    c.useLayer(SceneLayer::Back);

    c.clutter = {"🧳", "🎒",    "🎫", "🗞️", "📰", "☂️",  "🌂", "🎩", "🧢", "👒",    "🕶️", "⌚", "📱",
                 "☕",    "🥐", "🍎", "🐦",       "📦", "🗺️", "🔑", "📷", "🧸", "🧣", "🧤",    "📚"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints(
        {"clock", "package", "railway-track", "wastebasket", "suitcase", "ticket", "train", "blossom", "newspaper"});
    c.vignette(0.22);
    return 420;
}

float paintCircus(SceneCanvas& c) {
    cairo_t* cr = c.cr;
    c.vgrad(0, 0, W, 340, hex(0x5FA8E8), hex(0xFCE7C8));
    c.cloud(140, 70, 50);
    c.cloud(880, 90, 40);
    // the big top
    polygonPath(cr, {{200, 330}, {512, 60}, {824, 330}});
    cairo_save(cr);
    cairo_clip(cr);
    for (int k = -8; k < 8; ++k) {
        polygonPath(cr, {{512, 60}, {512.0 + k * 40, 330}, {512.0 + (k + 1) * 40, 330}});
        c.colour(k % 2 ? hex(0xD93A3A) : hex(0xFFF4E0));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    c.line(512, 60, 512, 30, hex(0x6B4A2E), 4);
    polygonPath(cr, {{514, 30}, {544, 38}, {514, 46}});
    c.colour(hex(0xF2C94C));
    cairo_fill(cr);
    c.box(410, 210, 204, 120, 6, hex(0x4A1E3A));  // the tent's entrance
    c.vgrad(420, 220, 184, 110, hex(0x7A2E4A), hex(0x3A1428));
    // smaller tents on both sides
    for (double x : {40.0, 830.0}) {
        polygonPath(cr, {{x, 330}, {x + 80, 180}, {x + 160, 330}});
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
    // the ring's near curb, a low painted wall following the ring round in red and white
    // sections, broken by gaps where the performers come in
    for (int k = 0; k < 16; ++k) {
        const double a0 = 0.1 + k * 0.19, a1 = a0 + 0.17;
        if (a1 > kPi - 0.05 || c.rng.chance(0.25)) continue;
        curbSection(c, 512, 450, 330, 60, a0, a1, k % 2 ? hex(0xD64545) : hex(0xFFF4E0));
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
    // a few wisps of straw kicked into the ring and scattered along the rows
    for (double x = 280 + c.rng.range(0, 60); x < 760; x += c.rng.range(110, 180)) {
        for (int k = 0; k < 5; ++k)
            c.line(x + k * 3, 462, x + k * 3 + c.rng.range(-6, 6), 462 - c.rng.range(5, 10),
                   shade(hex(0xE2C25A), c.rng.range(0.8, 1.1)), 1.8);
    }
    strawBits(c, 40, 484, 944, 10, 22, hex(0xE2C25A));
    strawBits(c, 40, 532, 944, 12, 22, hex(0xE2C25A));
    c.useLayer(SceneLayer::Back);
    cr = c.cr;

    c.clutter = {"🎈", "🎪",    "🍿", "🎩", "🐒", "🐴", "🎭",    "🥁", "🎺",    "🪀", "🎳", "🍭",
                 "🍬", "🥨", "🌭", "🎀", "⭐", "🎁", "🪁", "🧸", "🪅", "🥜", "🍦", "💐"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"cloud", "circus-tent", "drum", "balloon", "popcorn"});
    c.vignette(0.18);
    return 380;
}

}  // namespace assetgen::levels
