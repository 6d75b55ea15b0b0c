// Out in space, where everything floats.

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

// A lumpy asteroid with craters, flattened a little so that things can sit on its top.
void asteroid(SceneCanvas& c, double cx, double cy, double rx, double ry, Rgb col) {
    const int n = 12;
    std::vector<Point> corners;
    for (int k = 0; k < n; ++k) {
        const double a = k * 2 * kPi / n, r = c.rng.range(0.85, 1.08);
        corners.push_back({cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r});
    }
    cairo_new_path(c.cr);
    polygonPath(c.cr, corners);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - rx, cy - ry, cx + rx * 0.5, cy + ry);
    const Rgb hi = shade(col, 1.2), lo = shade(col, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(c.cr, p);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
    for (int k = 0; k < 3; ++k) {
        const double x = cx + c.rng.range(-0.5, 0.5) * rx, y = cy + c.rng.range(-0.3, 0.5) * ry,
                     r = c.rng.range(0.1, 0.2) * rx;
        c.ellipse(x, y, r, r * 0.6, shade(col, 0.7));
        c.ellipse(x + r * 0.15, y + r * 0.1, r * 0.7, r * 0.4, shade(col, 0.85));
    }
}

// A steel girder from (x0, y0) to (x1, y1) with cross bracing.
void girder(SceneCanvas& c, double x0, double y0, double x1, double y1, double w, Rgb col) {
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy), nx = -dy / len * w / 2, ny = dx / len * w / 2;
    c.line(x0 + nx, y0 + ny, x1 + nx, y1 + ny, col, 3);
    c.line(x0 - nx, y0 - ny, x1 - nx, y1 - ny, col, 3);
    const int n = static_cast<int>(len / w);
    for (int k = 0; k < n; ++k) {
        const double t0 = k / double(n), t1 = (k + 1) / double(n);
        c.line(x0 + dx * t0 + nx, y0 + dy * t0 + ny, x0 + dx * t1 - nx, y0 + dy * t1 - ny, shade(col, 0.8), 2);
    }
}

// A moon rock half sunk in the dust, which is heaped softly round its foot.
void moonRock(SceneCanvas& c, double cx, double base, double w, double h, Rgb col, Rgb dust) {
    rock(c, cx, base, w, h, col);
    mound(c, cx - w * 0.7, base + 1, w * 1.4, h * 0.45, shade(dust, 1.1), shade(dust, 0.75), 0.6);
}

}  // namespace

float paintSpace(SceneCanvas& c) {
    const Rgb moon = hex(0x8D8DA8), steel = hex(0xB8C0CC);
    c.vgrad(0, 0, W, H, hex(0x0B1030), hex(0x3A1F5C));
    for (int i = 0; i < 4; ++i) {
        const double x = c.rng.range(0, W), y = c.rng.range(0, 500), r = c.rng.range(120, 260);
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
        const Rgb n = c.rng.pick(std::vector<Rgb>{hex(0xC04CFD), hex(0x3FA7D6), hex(0xFF6F91)});
        cairo_pattern_add_color_stop_rgba(p, 0, n.r, n.g, n.b, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 1, n.r, n.g, n.b, 0);
        cairo_set_source(c.cr, p);
        cairo_paint(c.cr);
        cairo_pattern_destroy(p);
    }
    for (int i = 0; i < 420; ++i) {
        const double r = c.rng.chance(0.1) ? c.rng.range(1.5, 2.6) : c.rng.range(0.6, 1.3);
        c.ellipse(c.rng.range(0, W), c.rng.range(0, H), r, r, hex(0xFFFFFF), c.rng.range(0.5, 1));
    }
    // planets
    c.ellipse(560, 80, 56, 56, hex(0xE07A5F));
    c.ellipse(545, 66, 44, 36, hex(0xF2A07B), 0.6);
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
    c.rest(500, 620, 266);
    asteroid(c, 830, 220, 110, 50, hex(0x7A6E64));
    c.rest(760, 900, 180);
    asteroid(c, 700, 380, 60, 28, hex(0x8A7A6A));
    c.rest(664, 736, 358);
    // the moon's surface with a lander
    c.hills(440, 14, 1.1, 0.2, moon);
    for (int i = 0; i < 20; ++i) {
        const double x = c.rng.range(0, W), y = c.rng.range(450, 760), r = c.rng.range(12, 40);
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
    c.box(56, 320, 188, 12, 3, hex(0x8A94A4));  // the deck's kick plate
    for (double x = 64; x < 240; x += 44) c.rect(x, 304, 4, 18, hex(0x8A94A4));
    c.line(60, 306, 240, 306, hex(0x8A94A4), 3);
    c.box(166, 196, 158, 10, 4, hex(0xAEB6C2));
    for (double x = 180; x < 320; x += 30) c.rect(x, 186, 3, 14, hex(0xAEB6C2));
    // little rocks drifting before the asteroids' tops
    asteroid(c, 530, 268, 22, 12, hex(0x9A8A7A));
    asteroid(c, 600, 264, 16, 10, hex(0x9A8A7A));
    asteroid(c, 790, 182, 24, 13, hex(0x8A7E74));
    asteroid(c, 870, 180, 18, 10, hex(0x8A7E74));
    asteroid(c, 690, 356, 16, 9, hex(0x9A8A7A));
    c.box(356, 406, 128, 10, 4, hex(0xC9A85A));
    for (double x = 60 + c.rng.range(0, 60); x < 984; x += c.rng.range(90, 170))
        moonRock(c, x, 506, c.rng.range(40, 64), c.rng.range(16, 24), hex(0x8A8AA8), moon);
    // moon rocks and crater rims along the rows
    for (int row = 0; row < 2; ++row) {
        const double base = row ? 540 : 476;
        for (double x = 40 + c.rng.range(0, 40); x < 984; x += c.rng.range(40, 95)) {
            if (c.rng.chance(0.55)) {
                const double big = c.rng.chance(0.3) ? 1.5 : 1;
                moonRock(c, x, base, c.rng.range(46, 80) * big, c.rng.range(20, 30),
                         shade(hex(0x8080A0), c.rng.range(0.85, 1.1)), moon);
            } else {  // a crater's rim of heaped dust
                mound(c, x, base, c.rng.range(70, 110), c.rng.range(24, 32), shade(moon, 1.25), shade(moon, 0.7));
            }
        }
    }
    c.useLayer(SceneLayer::Back);

    c.clutter = {"🤖", "🌙", "🪐", "🌕", "🌑", "💎", "🪨", "⏱️", "🔗", "🧊", "💊", "👽", "🌍", "🌌", "📷"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"planet", "moon", "rock", "flag"});
    c.vignette(0.25);
    return 400;
}

}  // namespace assetgen::levels
