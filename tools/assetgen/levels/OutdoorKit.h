#pragma once

// Drawing helpers the outdoor themes share: plants, rocks and boards drawn opaque with soft
// edges, so that on the front layer they hide the lower part of what stands behind them.

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "tools/assetgen/levels/SceneCanvas.h"
#include "tools/assetgen/levels/SceneThemes.h"

namespace assetgen::levels {

// The themes of OutdoorScenesNew.cpp, registered by addOutdoorScenes.
void addNewOutdoorScenes(ThemeTable& table);

}  // namespace assetgen::levels

namespace assetgen::levels::outdoor {

constexpr double W = kSceneWidth;
constexpr double H = kSceneHeight;
constexpr double kPi = 3.14159265358979323846;

// One grass blade: a tapered curve from a base `w` wide to a point.
inline void blade(SceneCanvas& c, double x, double base, double h, double lean, double w, Rgb col) {
    cairo_t* cr = c.cr;
    cairo_move_to(cr, x - w / 2, base);
    cairo_curve_to(cr, x - w / 2, base - h * 0.5, x + lean * 0.5, base - h * 0.8, x + lean, base - h);
    cairo_curve_to(cr, x + lean * 0.5 + w * 0.2, base - h * 0.7, x + w / 2, base - h * 0.4, x + w / 2, base);
    cairo_close_path(cr);
    c.colour(col);
    cairo_fill(cr);
}

// A clump of blades fanning out from one foot.
inline void tuft(SceneCanvas& c, double x, double base, double h, Rgb col) {
    const int n = 5 + c.rng.below(5);
    for (int k = 0; k < n; ++k) {
        const double t = (k + 0.5) / n - 0.5;
        const double bh = h * c.rng.range(0.55, 1.0) * (1 - std::fabs(t) * 0.6);
        blade(c, x + t * h * 0.5, base + 1, bh, t * h * 0.9 + c.rng.range(-3, 3), c.rng.range(3, 5.5),
              shade(col, c.rng.range(0.78, 1.22)));
    }
}

// Tufts along a line, with gaps and varying heights, so things behind show in places.
inline void grassFringe(SceneCanvas& c, double x0, double x1, double base, double hmin, double hmax, Rgb col,
                        double gap = 0.25) {
    for (double x = x0; x < x1;) {
        if (c.rng.chance(gap)) {
            x += c.rng.range(25, 70);
            continue;
        }
        tuft(c, x, base + c.rng.range(-3, 3), c.rng.range(hmin, hmax), col);
        x += c.rng.range(9, 20);
    }
}

// A pointed leaf from (x, y) along `angle` (radians), with a midrib.
inline void leaf(SceneCanvas& c, double x, double y, double len, double wid, double angle, Rgb col) {
    cairo_t* cr = c.cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.25, -wid * 0.6, len * 0.7, -wid * 0.55, len, 0);
    cairo_curve_to(cr, len * 0.7, wid * 0.55, len * 0.25, wid * 0.6, 0, 0);
    cairo_close_path(cr);
    c.colour(col);
    cairo_fill(cr);
    cairo_move_to(cr, len * 0.05, 0);
    cairo_curve_to(cr, len * 0.4, -wid * 0.05, len * 0.7, -wid * 0.02, len * 0.92, 0);
    c.colour(shade(col, 0.72));
    cairo_set_line_width(cr, std::max(1.0, wid * 0.08));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A fern frond: a curved stem with leaflets shrinking towards the tip.
inline void fern(SceneCanvas& c, double x, double base, double len, double angle, Rgb col) {
    const double bend = c.rng.range(-0.5, 0.5);
    double px = x, py = base, a = angle;
    const int n = 11;
    const double step = len / n;
    for (int k = 0; k < n; ++k) {
        const double s = 1 - k / double(n);
        const double nx = px + std::cos(a) * step, ny = py + std::sin(a) * step;
        c.line(px, py, nx, ny, shade(col, 0.75), 2.2 * s + 0.8);
        const Rgb lc = shade(col, c.rng.range(0.88, 1.12));
        leaf(c, nx, ny, len * 0.28 * s + 3, len * 0.08 * s + 2, a - 1.1, lc);
        leaf(c, nx, ny, len * 0.28 * s + 3, len * 0.08 * s + 2, a + 1.1, lc);
        px = nx;
        py = ny;
        a += bend / n;
    }
    leaf(c, px, py, step * 1.4, step * 0.5, a, col);
}

// A rounded shrub of overlapping leafy puffs standing on `base`.
inline void bush(SceneCanvas& c, double cx, double base, double w, double h, Rgb col) {
    const int n = 9 + static_cast<int>(w / 14);
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < n; ++k) {
            const double t = c.rng.range(-0.5, 0.5);
            const double dome = std::sqrt(std::max(0.0, 1 - 4 * t * t));
            const double r = c.rng.range(0.16, 0.26) * w * (pass ? 0.6 : 1);
            const double y = base - r * 0.7 - c.rng.range(0, dome * (h - r * 1.6));
            const Rgb pc = pass ? shade(col, c.rng.range(1.05, 1.2)) : shade(col, c.rng.range(0.78, 0.98));
            c.ellipse(cx + t * (w - r), std::min(y, base - r * 0.6), r, r * 0.9, pc);
        }
    }
    for (int k = 0; k < n; ++k) {
        const double t = c.rng.range(-0.45, 0.45);
        leaf(c, cx + t * w * 0.9, base - c.rng.range(0.2, 0.8) * h, c.rng.range(8, 14), c.rng.range(4, 7),
             c.rng.range(0, 2 * kPi), shade(col, c.rng.range(1.1, 1.3)));
    }
}

// A leafy cluster, e.g. the edge of a canopy in front of a hang zone.
inline void leafCluster(SceneCanvas& c, double cx, double cy, double r, Rgb col, int n = 14) {
    for (int k = 0; k < n; ++k) {
        const double a = c.rng.range(0, 2 * kPi), d = c.rng.range(0, r * 0.5);
        leaf(c, cx + std::cos(a) * d, cy + std::sin(a) * d, c.rng.range(r * 0.45, r * 0.8),
             c.rng.range(r * 0.18, r * 0.3), a + c.rng.range(-0.5, 0.5), shade(col, c.rng.range(0.8, 1.2)));
    }
}

// An irregular stone with a flat foot on `base`, lit from the upper left.
inline void rock(SceneCanvas& c, double cx, double base, double w, double h, Rgb col) {
    cairo_t* cr = c.cr;
    const int n = 9;
    double rs[n];
    for (double& r : rs) r = c.rng.range(0.82, 1.08);
    cairo_move_to(cr, cx - w / 2, base);
    for (int k = 0; k <= n; ++k) {
        const double a = kPi + kPi * k / n;
        const double r = rs[std::min(k, n - 1)];
        cairo_line_to(cr, cx + std::cos(a) * w / 2 * r, base + std::sin(a) * h * r);
    }
    cairo_line_to(cr, cx + w / 2, base);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - w / 2, base - h, cx + w / 3, base);
    const Rgb hi = shade(col, 1.18), lo = shade(col, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    c.colour(shade(col, 0.55));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    c.line(cx - w * 0.25, base - h * 0.7, cx - w * 0.05, base - h * 0.82, shade(col, 1.35), 2.5);
}

// Small stones scattered over a stretch (back layer clutter).
inline void pebbles(SceneCanvas& c, double x, double y, double w, double h, int n, Rgb col) {
    for (int i = 0; i < n; ++i) {
        const double r = c.rng.range(2.5, 7), px = c.rng.range(x, x + w), py = c.rng.range(y, y + h);
        c.ellipse(px + 1, py + 1.5, r, r * 0.6, shade(col, 0.55), 0.5);
        c.ellipse(px, py, r, r * 0.62, shade(col, c.rng.range(0.8, 1.2)));
        c.ellipse(px - r * 0.3, py - r * 0.25, r * 0.35, r * 0.2, shade(col, 1.4), 0.8);
    }
}

// A flower on a stem rising from `base`; the head sits `h` above it.
inline void stemFlower(SceneCanvas& c, double x, double base, double h, Rgb petal) {
    const double lean = c.rng.range(-6, 6);
    c.line(x, base, x + lean, base - h, hex(0x3F7F34), 2.2);
    leaf(c, x + lean * 0.3, base - h * 0.35, 9, 4, -kPi / 2 + (lean > 0 ? -0.9 : 0.9), hex(0x4E9A3E));
    c.flower(x + lean, base - h, c.rng.range(4, 6.5), petal, hex(0xFFD34D));
}

// A wooden board with grain and a darker rim.
inline void board(SceneCanvas& c, double x, double y, double w, double h, Rgb wood) {
    c.box(x, y, w, h, 2, wood, 0.62);
    for (int k = 0; k < 3; ++k) {
        const double gy = y + h * (0.25 + 0.25 * k) + c.rng.range(-1.5, 1.5);
        c.line(x + 4 + c.rng.range(0, w * 0.2), gy, x + w - 4 - c.rng.range(0, w * 0.2), gy, shade(wood, 0.8), 1);
    }
}

// A palm with a leaning ringed trunk from (x0, base) to the crown at (x1, top).
inline void palm(SceneCanvas& c, double x0, double base, double x1, double top, double leafLen) {
    cairo_t* cr = c.cr;
    cairo_move_to(cr, x0 - 12, base);
    cairo_curve_to(cr, x0 - 8, base - (base - top) * 0.5, x1 - 6, top + 40, x1 - 5, top);
    cairo_line_to(cr, x1 + 5, top);
    cairo_curve_to(cr, x1 + 6, top + 40, x0 + 8, base - (base - top) * 0.5, x0 + 12, base);
    cairo_close_path(cr);
    c.colour(hex(0x9A7450));
    cairo_fill(cr);
    for (double t = 0.06; t < 1; t += 0.07) {
        const double y = base + (top - base) * t, x = x0 + (x1 - x0) * t * t;
        c.line(x - 10 + t * 5, y, x + 10 - t * 5, y - 3, hex(0x7A5638), 2);
    }
    for (int k = 0; k < 8; ++k) {
        const double a = -kPi + k * kPi / 7 + c.rng.range(-0.1, 0.1) + (k > 3 ? 0.25 : -0.25);
        leaf(c, x1, top, leafLen * c.rng.range(0.85, 1.1), leafLen * 0.22, a,
             shade(hex(0x3F9A4A), c.rng.range(0.85, 1.1)));
    }
    for (int k = 0; k < 3; ++k) c.ellipse(x1 - 10 + k * 10, top + 10 + (k % 2) * 4, 8, 8, hex(0x6B4A2A));
}

// A bale of straw standing on `base`, tied with two strings.
inline void bale(SceneCanvas& c, double x, double base, double w, double h) {
    c.box(x, base - h, w, h, 5, hex(0xE2C25A), 0.75);
    for (int k = 0; k < static_cast<int>(w / 10); ++k)
        c.line(x + c.rng.range(4, w - 4), base - h + 3, x + c.rng.range(4, w - 4), base - 3, hex(0xB8962E), 1.2);
    c.line(x + w * 0.3, base - h, x + w * 0.3, base, hex(0x8C6A2A), 2);
    c.line(x + w * 0.7, base - h, x + w * 0.7, base, hex(0x8C6A2A), 2);
}

// A soft shadow on the ground (back layer only).
inline void groundShadow(SceneCanvas& c, double cx, double cy, double rx, double ry, double a = 0.25) {
    c.softEllipse(cx, cy, rx, ry, hex(0x1E1A10), a);
}

}  // namespace assetgen::levels::outdoor
