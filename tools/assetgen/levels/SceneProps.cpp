#include "tools/assetgen/levels/SceneProps.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace assetgen::levels::props {

void inFront(SceneCanvas& c) { c.useLayer(SceneLayer::Front); }

void inBack(SceneCanvas& c) { c.useLayer(SceneLayer::Back); }

void broadLeaf(SceneCanvas& c, double x, double y, double len, double width, double angle, Rgb col) {
    cairo_t* cr = c.cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -width, len * 0.75, -width * 0.8, len, 0);
    cairo_curve_to(cr, len * 0.75, width * 0.8, len * 0.3, width, 0, 0);
    c.colour(col);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, len * 0.9, 0);
    c.colour(shade(col, 0.72));
    cairo_set_line_width(cr, std::max(1.0, width * 0.12));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void leafTuft(SceneCanvas& c, double x, double y, double size, int n, Rgb col, double spread, double up) {
    for (int i = 0; i < n; ++i) {
        const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.5;
        const double angle = up - spread / 2 + spread * t + c.rng.range(-10, 10);
        const double len = size * c.rng.range(0.65, 1.0) * (1 - 0.35 * std::fabs(t - 0.5));
        broadLeaf(c, x + c.rng.range(-3, 3), y, len, len * c.rng.range(0.22, 0.32), angle * kPi / 180,
                  shade(col, c.rng.range(0.85, 1.15)));
    }
}

void fern(SceneCanvas& c, double x, double y, double size, int fronds, Rgb col) {
    for (int f = 0; f < fronds; ++f) {
        const double t = fronds > 1 ? static_cast<double>(f) / (fronds - 1) : 0.5;
        const double a0 = (-160 + 140 * t + c.rng.range(-8, 8)) * kPi / 180;
        const double len = size * c.rng.range(0.7, 1.0);
        const Rgb g = shade(col, c.rng.range(0.85, 1.12));
        double px = x, py = y, a = a0;
        const int steps = 9;
        for (int s = 0; s < steps; ++s) {
            const double step = len / steps;
            const double nx = px + std::cos(a) * step, ny = py + std::sin(a) * step;
            c.line(px, py, nx, ny, shade(g, 0.7), 2);
            const double leafLen = size * 0.22 * (1 - static_cast<double>(s) / steps) + 4;
            const double deg = a * 180 / kPi;
            broadLeaf(c, nx, ny, leafLen, leafLen * 0.35, (deg - 60) * kPi / 180, g);
            broadLeaf(c, nx, ny, leafLen, leafLen * 0.35, (deg + 60) * kPi / 180, g);
            px = nx, py = ny;
            a += (std::cos(a0) > 0 ? 1 : -1) * 0.12;  // fronds arch outwards and droop
        }
    }
}

void pottedPlant(SceneCanvas& c, double x, double bottom, double potW, double potH, Rgb pot, Rgb leaves, double size) {
    leafTuft(c, x, bottom - potH + 4, size, 9, leaves, 170);
    c.polygon({{x - potW / 2, bottom - potH},
               {x + potW / 2, bottom - potH},
               {x + potW * 0.38, bottom},
               {x - potW * 0.38, bottom}},
              pot);
    c.box(x - potW / 2 - 3, bottom - potH - 2, potW + 6, potH * 0.25, 2, shade(pot, 0.9));
}

void shelfBoard(SceneCanvas& c, double x, double y, double w, Rgb wood) {
    c.rect(x + 4, y + 14, w - 8, 6, hex(0x000000), 0.18);
    c.box(x, y, w, 14, 2, wood);
    c.rect(x + 14, y + 14, 8, 14, shade(wood, 0.75));
    c.rect(x + w - 22, y + 14, 8, 14, shade(wood, 0.75));
}

void lip(SceneCanvas& c, double x, double y, double w, double h, Rgb wood) {
    c.box(x, y, w, h, 2, wood, 0.6);
    c.rect(x + 2, y + 1.5, w - 4, 1.5, shade(wood, 1.25));
}

void rail(SceneCanvas& c, double x0, double x1, double y, Rgb metal, double thick) {
    c.line(x0, y, x1, y, shade(metal, 0.7), thick + 2);
    c.line(x0, y - 1, x1, y - 1, metal, thick);
    c.line(x0 + 4, y - 2, x1 - 4, y - 2, shade(metal, 1.4), 1.2);
    for (double x : {x0, x1}) c.box(x - 4, y - 8, 8, 16, 2, shade(metal, 0.85));
}

void jar(SceneCanvas& c, double x, double bottom, double w, double h, Rgb contents, Rgb lid) {
    c.box(x - w / 2, bottom - h, w, h, w * 0.25, mix(contents, hex(0xFFFFFF), 0.55), 0.7);
    c.box(x - w / 2 + 3, bottom - h * 0.72, w - 6, h * 0.68, w * 0.18, contents, 0.8);
    c.rect(x - w / 2 + 4, bottom - h + 6, 3, h * 0.6, hex(0xFFFFFF), 0.7);
    c.box(x - w / 2 - 1, bottom - h - 6, w + 2, 8, 2, lid);
}

void bottle(SceneCanvas& c, double x, double bottom, double w, double h, Rgb glass) {
    const double neck = w * 0.36;
    c.box(x - w / 2, bottom - h * 0.68, w, h * 0.68, w * 0.3, glass, 0.65);
    c.rect(x - neck / 2, bottom - h, neck, h * 0.36, shade(glass, 0.9));
    c.rect(x - neck / 2 - 1, bottom - h - 3, neck + 2, 5, hex(0x8A5A34));
    c.rect(x - w / 2 + 3, bottom - h * 0.6, 3, h * 0.4, hex(0xFFFFFF), 0.55);
    c.rect(x - w / 2 + 2, bottom - h * 0.45, w - 4, h * 0.18, hex(0xF3E6C8));
}

void cushion(SceneCanvas& c, double x, double y, double w, double h, Rgb col, int pattern) {
    c.box(x, y, w, h, std::min(w, h) * 0.35, col, 0.7);
    cairo_save(c.cr);
    c.roundPath(x + 4, y + 4, w - 8, h - 8, std::min(w, h) * 0.3);
    cairo_clip(c.cr);
    if (pattern == 1) c.stripes(x, y, w, h, col, shade(col, 1.25), 7, true);
    if (pattern == 2) c.dots(x, y, w, h, shade(col, 1.4), 12, 2.5);
    if (pattern == 3) c.diamonds(x, y, w, h, shade(col, 0.8), 18);
    cairo_restore(c.cr);
    c.ellipse(x + w / 2, y + h / 2, 3, 3, shade(col, 0.6));
    c.ellipse(x + w * 0.3, y + h * 0.3, w * 0.18, h * 0.12, hex(0xFFFFFF), 0.18);
}

void basket(SceneCanvas& c, double x, double bottom, double w, double h, Rgb straw) {
    inBack(c);
    c.ellipse(x, bottom - h, w / 2, h * 0.18, shade(straw, 0.45));
    inFront(c);
    c.polygon({{x - w / 2, bottom - h}, {x + w / 2, bottom - h}, {x + w * 0.42, bottom}, {x - w * 0.42, bottom}},
              straw);
    for (double y = bottom - h + 8; y < bottom - 2; y += 8)
        c.line(x - w * 0.45, y, x + w * 0.45, y, shade(straw, 0.75), 2);
    for (double k = -0.4; k <= 0.41; k += 0.1)
        c.line(x + w * k, bottom - h + 4, x + w * k * 0.9, bottom - 2, shade(straw, 0.82), 1.5);
    cairo_save(c.cr);
    cairo_translate(c.cr, x, bottom - h);
    cairo_scale(c.cr, w / 2, h * 0.18);
    cairo_arc(c.cr, 0, 0, 1, 0, kPi);
    cairo_restore(c.cr);
    c.colour(shade(straw, 0.85));
    cairo_set_line_width(c.cr, 6);
    cairo_stroke(c.cr);
    inBack(c);
}

double bookPile(SceneCanvas& c, double x, double bottom, double w, int n) {
    static const std::vector<uint32_t> palette = {0xB23A48, 0x2E5E8C, 0x3C8D5A, 0xD9A441, 0x6B4E9B, 0x8C4A2F, 0x2F7F86};
    double y = bottom;
    for (int i = 0; i < n; ++i) {
        const double bh = c.rng.range(7, 12), bw = w * c.rng.range(0.8, 1.0);
        const double bx = x + c.rng.range(-w * 0.08, w * 0.08) + (w - bw) / 2;
        const Rgb col = hex(c.rng.pick(palette));
        c.box(bx, y - bh, bw, bh, 1.5, col, 0.7);
        c.rect(bx + bw - 6, y - bh + 2, 4, bh - 4, hex(0xF5EBD7));
        y -= bh;
    }
    return y;
}

void candle(SceneCanvas& c, double x, double bottom, double h, Rgb wax, bool lit) {
    c.ellipse(x, bottom - 3, 12, 4, hex(0xC9A441));
    c.box(x - 5, bottom - h, 10, h - 3, 2, wax, 0.8);
    c.line(x, bottom - h, x, bottom - h - 5, hex(0x333333), 1.2);
    if (lit) {
        // a solid flame without the soft glow, so that it cuts cleanly when drawn in front
        c.ellipse(x, bottom - h - 10, 4.5, 8, hex(0xFF9B3D));
        c.ellipse(x, bottom - h - 8, 2.5, 4.5, hex(0xFFE08A));
    }
}

void mug(SceneCanvas& c, double x, double bottom, double s, Rgb col) {
    c.ring(x + s * 0.5, bottom - s * 0.5, s * 0.22, shade(col, 0.85), s * 0.1);
    c.box(x - s / 2, bottom - s, s, s, s * 0.18, col, 0.7);
}

void jarRow(SceneCanvas& c, double x0, double x1, double bottom, double hMin, double hMax,
            const std::vector<Rgb>& colours) {
    double x = x0;
    while (x < x1) {
        const double w = c.rng.range(16, 26), h = c.rng.range(hMin, hMax);
        if (x + w > x1) break;
        if (c.rng.chance(0.5)) jar(c, x + w / 2, bottom, w, h, c.rng.pick(colours), hex(0xB08A4A));
        else bottle(c, x + w / 2, bottom, w, h * 1.2, c.rng.pick(colours));
        x += w + c.rng.range(2, 6);
    }
}

void paperPile(SceneCanvas& c, double x, double bottom, double w, int sheets) {
    for (int i = 0; i < sheets; ++i) {
        const double dx = c.rng.range(-4, 4);
        c.box(x - w / 2 + dx, bottom - 4 * (i + 1), w, 5, 1.5, shade(hex(0xF5EBD7), c.rng.range(0.94, 1.02)), 0.8);
    }
}

void contact(SceneCanvas& c, double x0, double x1, double y) { c.rect(x0, y, x1 - x0, 5, hex(0x000000), 0.15); }

void blade(SceneCanvas& c, double x, double base, double h, double lean, double w, Rgb col) {
    cairo_t* cr = c.cr;
    cairo_move_to(cr, x - w / 2, base);
    cairo_curve_to(cr, x - w / 2, base - h * 0.5, x + lean * 0.5, base - h * 0.8, x + lean, base - h);
    cairo_curve_to(cr, x + lean * 0.5 + w * 0.2, base - h * 0.7, x + w / 2, base - h * 0.4, x + w / 2, base);
    cairo_close_path(cr);
    c.colour(col);
    cairo_fill(cr);
}

void tuft(SceneCanvas& c, double x, double base, double h, Rgb col) {
    const int n = 5 + c.rng.below(5);
    for (int k = 0; k < n; ++k) {
        const double t = (k + 0.5) / n - 0.5;
        const double bh = h * c.rng.range(0.55, 1.0) * (1 - std::fabs(t) * 0.6);
        blade(c, x + t * h * 0.5, base + 1, bh, t * h * 0.9 + c.rng.range(-3, 3), c.rng.range(3, 5.5),
              shade(col, c.rng.range(0.78, 1.22)));
    }
}

void grassFringe(SceneCanvas& c, double x0, double x1, double base, double hmin, double hmax, Rgb col, double gap) {
    for (double x = x0; x < x1;) {
        if (c.rng.chance(gap)) {
            x += c.rng.range(25, 70);
            continue;
        }
        tuft(c, x, base + c.rng.range(-3, 3), c.rng.range(hmin, hmax), col);
        x += c.rng.range(9, 20);
    }
}

void leaf(SceneCanvas& c, double x, double y, double len, double wid, double angle, Rgb col) {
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

void fernFrond(SceneCanvas& c, double x, double base, double len, double angle, Rgb col) {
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

void bush(SceneCanvas& c, double cx, double base, double w, double h, Rgb col) {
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

void leafCluster(SceneCanvas& c, double cx, double cy, double r, Rgb col, int n) {
    for (int k = 0; k < n; ++k) {
        const double a = c.rng.range(0, 2 * kPi), d = c.rng.range(0, r * 0.5);
        leaf(c, cx + std::cos(a) * d, cy + std::sin(a) * d, c.rng.range(r * 0.45, r * 0.8),
             c.rng.range(r * 0.18, r * 0.3), a + c.rng.range(-0.5, 0.5), shade(col, c.rng.range(0.8, 1.2)));
    }
}

void rock(SceneCanvas& c, double cx, double base, double w, double h, Rgb col) {
    cairo_t* cr = c.cr;
    const int n = 9;
    double rs[n];
    for (double& r : rs) r = c.rng.range(0.82, 1.08);
    std::vector<Point> corners = {{cx - w / 2, base}};
    for (int k = 0; k <= n; ++k) {
        const double a = kPi + kPi * k / n;
        const double r = rs[std::min(k, n - 1)];
        corners.push_back({cx + std::cos(a) * w / 2 * r, base + std::sin(a) * h * r});
    }
    corners.push_back({cx + w / 2, base});
    polygonPath(cr, corners);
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

void pebbles(SceneCanvas& c, double x, double y, double w, double h, int n, Rgb col) {
    for (int i = 0; i < n; ++i) {
        const double r = c.rng.range(2.5, 7), px = c.rng.range(x, x + w), py = c.rng.range(y, y + h);
        c.ellipse(px + 1, py + 1.5, r, r * 0.6, shade(col, 0.55), 0.5);
        c.ellipse(px, py, r, r * 0.62, shade(col, c.rng.range(0.8, 1.2)));
        c.ellipse(px - r * 0.3, py - r * 0.25, r * 0.35, r * 0.2, shade(col, 1.4), 0.8);
    }
}

void stemFlower(SceneCanvas& c, double x, double base, double h, Rgb petal) {
    const double lean = c.rng.range(-6, 6);
    c.line(x, base, x + lean, base - h, hex(0x3F7F34), 2.2);
    leaf(c, x + lean * 0.3, base - h * 0.35, 9, 4, -kPi / 2 + (lean > 0 ? -0.9 : 0.9), hex(0x4E9A3E));
    c.flower(x + lean, base - h, c.rng.range(4, 6.5), petal, hex(0xFFD34D));
}

void board(SceneCanvas& c, double x, double y, double w, double h, Rgb wood) {
    c.box(x, y, w, h, 2, wood, 0.62);
    for (int k = 0; k < 3; ++k) {
        const double gy = y + h * (0.25 + 0.25 * k) + c.rng.range(-1.5, 1.5);
        c.line(x + 4 + c.rng.range(0, w * 0.2), gy, x + w - 4 - c.rng.range(0, w * 0.2), gy, shade(wood, 0.8), 1);
    }
}

void palm(SceneCanvas& c, double x0, double base, double x1, double top, double leafLen) {
    cairo_t* cr = c.cr;
    // the foot: a soft shadow on the ground and the trunk flaring into its roots
    groundShadow(c, x0 + (x1 - x0) * 0.1, base + 2, 34, 6, 0.3);
    cairo_move_to(cr, x0 - 11, base - 26);
    cairo_curve_to(cr, x0 - 12, base - 10, x0 - 18, base - 2, x0 - 26, base + 2);
    cairo_line_to(cr, x0 + 26, base + 2);
    cairo_curve_to(cr, x0 + 18, base - 2, x0 + 12, base - 10, x0 + 11, base - 26);
    cairo_close_path(cr);
    c.colour(hex(0x8A6644));
    cairo_fill(cr);
    for (double rx : {-18.0, -7.0, 6.0, 17.0})  // root knuckles where they go into the ground
        c.ellipse(x0 + rx, base, 6, 3, hex(0x7A5638));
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

void bale(SceneCanvas& c, double x, double base, double w, double h) {
    c.box(x, base - h, w, h, 5, hex(0xE2C25A), 0.75);
    // the packed straw: short stalks lying along the bale in rows, light and dark, with a few
    // ends sticking out of its top
    cairo_save(c.cr);
    c.roundPath(x + 1, base - h + 1, w - 2, h - 2, 4);
    cairo_clip(c.cr);
    const double row = std::max(4.0, h / 6);
    for (double y = base - h + row * 0.6; y < base; y += row)
        for (double sx = x + c.rng.range(0, 8); sx < x + w; sx += c.rng.range(6, 12)) {
            const double len = c.rng.range(5, 10), tilt = c.rng.range(-1.5, 1.5);
            c.line(sx, y + tilt, sx + len, y - tilt, c.rng.chance(0.5) ? hex(0xB8962E) : hex(0xF2DC8A), 1.1, 0.8);
        }
    cairo_restore(c.cr);
    for (int k = 0; k < static_cast<int>(w / 14); ++k) {
        const double sx = x + c.rng.range(4, w - 4);
        c.line(sx, base - h + 1, sx + c.rng.range(-4, 4), base - h - c.rng.range(2, 5), hex(0xD9B84A), 1.1);
    }
    c.line(x + w * 0.3, base - h, x + w * 0.3, base, hex(0x8C6A2A), 2);
    c.line(x + w * 0.7, base - h, x + w * 0.7, base, hex(0x8C6A2A), 2);
}

void groundShadow(SceneCanvas& c, double cx, double cy, double rx, double ry, double a) {
    c.softEllipse(cx, cy, rx, ry, hex(0x1E1A10), a);
}

void coral(SceneCanvas& c, double x, double base, double len, double angle, double width, Rgb col, int depth) {
    const double x1 = x + std::cos(angle) * len, y1 = base + std::sin(angle) * len;
    c.line(x, base, x1, y1, col, width);
    if (depth == 0) {
        c.ellipse(x1, y1, width * 0.6, width * 0.6, shade(col, 1.25));
        return;
    }
    coral(c, x1, y1, len * 0.72, angle - c.rng.range(0.3, 0.6), width * 0.75, col, depth - 1);
    coral(c, x1, y1, len * 0.72, angle + c.rng.range(0.3, 0.6), width * 0.75, col, depth - 1);
}

namespace {

// A smooth curve through the points (Catmull-Rom turned into Bezier pieces), from the current point.
void smoothThrough(cairo_t* cr, const std::vector<Point>& pts) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Point& p0 = pts[i > 0 ? i - 1 : i];
        const Point& p1 = pts[i];
        const Point& p2 = pts[i + 1];
        const Point& p3 = pts[i + 2 < pts.size() ? i + 2 : i + 1];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
}

void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb a, double aa, Rgb b, double ba) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, aa);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, ba);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

}  // namespace

void mound(SceneCanvas& c, double x, double base, double w, double h, Rgb lit, Rgb shadow, double soft) {
    cairo_t* cr = c.cr;
    // The crest: lumps of uneven height with shallow saddles between, falling away at both ends.
    const int lumps = w > 100 ? 3 : 2;
    std::vector<Point> top = {{x, base}, {x + w * 0.025, base - h * 0.3}, {x + w * 0.08, base - h * 0.6}};
    for (int k = 0; k < lumps; ++k) {
        const double t = 0.12 + 0.76 * (k + 0.5) / lumps;
        top.push_back({x + w * (t + c.rng.range(-0.06, 0.06) / lumps), base - h * c.rng.range(0.84, 1.0)});
        if (k + 1 < lumps)
            top.push_back({x + w * (0.12 + 0.76 * (k + 1.0) / lumps), base - h * c.rng.range(0.72, 0.84)});
    }
    top.push_back({x + w * 0.92, base - h * 0.58});
    top.push_back({x + w * 0.975, base - h * 0.28});
    top.push_back({x + w, base});
    auto outline = [&] {
        cairo_move_to(cr, top.front().x, top.front().y);
        smoothThrough(cr, top);
        cairo_line_to(cr, x + w, base + 2);
        cairo_line_to(cr, x, base + 2);
        cairo_close_path(cr);
    };
    cairo_push_group(cr);
    outline();
    setLinear(cr, 0, base - h, 0, base, lit, 1, mix(lit, shadow, 0.4), 1);
    cairo_fill(cr);
    // the side away from the light, and a bright rim along the crest
    outline();
    setLinear(cr, x + w * 0.45, base - h, x + w, base, shadow, 0, shadow, 0.45);
    cairo_fill(cr);
    cairo_move_to(cr, top[1].x, top[1].y + 1.5);
    std::vector<Point> rim(top.begin() + 1, top.end() - 3);
    for (Point& p : rim) p.y += 1.5;
    smoothThrough(cr, rim);
    c.colour(shade(lit, 1.25), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, base - h * soft, 0, base + 2);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
}

void sack(SceneCanvas& c, double cx, double base, double w, double h, Rgb cloth, bool open, Rgb contents) {
    cairo_t* cr = c.cr;
    const double neckY = base - h * (open ? 0.84 : 0.74), neck = w * (open ? 0.34 : 0.13);
    const double lean = c.rng.range(-0.04, 0.04) * w;
    auto body = [&] {
        cairo_move_to(cr, cx - w * 0.36, base);
        cairo_curve_to(cr, cx - w * 0.6, base - h * 0.06, cx - w * 0.58, base - h * (open ? 0.62 : 0.5),
                       cx - neck + lean, neckY);
        if (open) {
            cairo_line_to(cr, cx + neck + lean, neckY);
        } else {
            // the gathered cloth above the tie flares out in a ruffle
            cairo_line_to(cr, cx - w * 0.22 + lean, base - h * 0.95);
            cairo_line_to(cr, cx - w * 0.1 + lean, base - h * 0.89);
            cairo_line_to(cr, cx - w * 0.02 + lean, base - h);
            cairo_line_to(cr, cx + w * 0.08 + lean, base - h * 0.9);
            cairo_line_to(cr, cx + w * 0.21 + lean, base - h * 0.96);
            cairo_line_to(cr, cx + neck + lean, neckY);
        }
        cairo_curve_to(cr, cx + w * 0.58, base - h * (open ? 0.62 : 0.5), cx + w * 0.6, base - h * 0.06, cx + w * 0.36,
                       base);
        cairo_curve_to(cr, cx + w * 0.2, base + 2, cx - w * 0.2, base + 2, cx - w * 0.36, base);
        cairo_close_path(cr);
    };
    if (open) {  // what the sack holds, heaped over its rolled rim
        const double r = std::max(3.0, w * 0.07);
        for (int row = 0; row < 3; ++row)
            for (double px = cx - neck + r + row * r * 0.7; px < cx + neck - r * (0.5 + row * 0.7); px += r * 1.3) {
                const double py = neckY - r * 0.2 - row * r * 0.8 - (1 - std::fabs(px - cx) / neck) * r * 0.6;
                c.ellipse(px + row * r * 0.6, py, r, r * 0.85, shade(contents, c.rng.range(0.8, 1.1)));
                c.ellipse(px + row * r * 0.6 - r * 0.3, py - r * 0.3, r * 0.3, r * 0.25, shade(contents, 1.4), 0.8);
            }
    }
    body();
    setLinear(cr, cx - w * 0.5, base - h, cx + w * 0.4, base, shade(cloth, 1.12), 1, shade(cloth, 0.74), 1);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // the coarse weave, then folds falling from the neck to the bulge
    for (double y = base - h; y < base + 2; y += 3) c.line(cx - w, y, cx + w, y, shade(cloth, 0.8), 0.8, 0.35);
    for (double xx = cx - w * 0.6; xx < cx + w * 0.6; xx += 3)
        c.line(xx, base - h, xx, base + 2, shade(cloth, 1.15), 0.7, 0.25);
    for (int k = -2; k <= 2; ++k) {
        if (k == 0) continue;
        const double x0 = cx + lean + k * neck * 0.45, x1 = cx + k * w * 0.16 + c.rng.range(-3, 3);
        cairo_move_to(cr, x0, neckY + 2);
        cairo_curve_to(cr, x0 + k * w * 0.05, neckY + h * 0.2, x1, base - h * 0.35, x1 + k * 2, base - h * 0.08);
        c.colour(shade(cloth, 0.6), 0.45);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_move_to(cr, x0 + 2, neckY + 3);
        cairo_curve_to(cr, x0 + 2 + k * w * 0.05, neckY + h * 0.2, x1 + 2.5, base - h * 0.35, x1 + 2 + k * 2,
                       base - h * 0.12);
        c.colour(shade(cloth, 1.3), 0.35);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    c.colour(shade(cloth, 0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (open) {  // the rolled-down rim
        const double roll = std::max(3.0, h * 0.08);
        c.box(cx + lean - neck - 4, neckY - roll, neck * 2 + 8, roll * 2, roll, shade(cloth, 0.95), 0.65);
        c.line(cx + lean - neck, neckY - roll * 0.4, cx + lean + neck, neckY - roll * 0.4, shade(cloth, 1.25), 1.2,
               0.7);
    } else {  // the string round the neck and its bow
        const Rgb string = hex(0x8A6A3A);
        c.line(cx - neck - 2 + lean, neckY, cx + neck + 2 + lean, neckY + 1, string, 2.5);
        c.ellipse(cx + neck * 0.6 + lean - 4, neckY - 1, 4, 2.5, shade(string, 1.1));
        c.ellipse(cx + neck * 0.6 + lean + 4, neckY - 1, 4, 2.5, shade(string, 1.1));
        c.line(cx + neck * 0.6 + lean, neckY, cx + neck * 0.6 + lean + 3, neckY + h * 0.14, string, 1.5);
    }
}

void writing(SceneCanvas& c, double x, double y, double w, int lines, double gap, Rgb ink, double weight, double a) {
    cairo_t* cr = c.cr;
    for (int l = 0; l < lines; ++l) {
        // the last line is often short, as a line of writing ends where its words do
        const double end = x + w * (l + 1 == lines && lines > 1 ? c.rng.range(0.35, 0.7) : c.rng.range(0.8, 1.0));
        const double ly = y + l * gap;
        for (double wx = x; wx < end;) {
            const double word = std::min(end - wx, c.rng.range(w * 0.12, w * 0.32) + 2);
            // a word: a wavy stroke with ups and downs, as letters written joined
            cairo_move_to(cr, wx, ly);
            for (double t = 1.5; t <= word; t += 1.5)
                cairo_line_to(cr, wx + t, ly - (std::fmod(t, 3.0) < 1.5 ? weight * 0.9 : 0) * c.rng.range(0.6, 1.2));
            c.colour(ink, a);
            cairo_set_line_width(cr, weight);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            wx += word + std::max(2.0, weight * 2.5);
        }
    }
}

void lettering(SceneCanvas& c, double x, double y, double h, int n, Rgb ink, double a) {
    const double w = h * 0.62, stroke = std::max(1.0, h * 0.17);
    // Capitals as strokes on a 2x2 grid: sides, top, middle, bottom and a diagonal.
    static const int kGlyphs[][6] = {
        {1, 1, 1, 1, 0, 0},  // A
        {1, 0, 1, 0, 1, 0},  // C
        {1, 0, 1, 1, 1, 0},  // E
        {1, 1, 0, 1, 0, 0},  // H
        {1, 0, 0, 0, 1, 0},  // L
        {1, 1, 1, 0, 1, 0},  // O
        {1, 1, 1, 1, 0, 1},  // R
        {0, 0, 1, 0, 0, 2},  // T
        {1, 1, 0, 0, 1, 0},  // U
        {1, 1, 0, 0, 0, 1},  // N
        {1, 0, 1, 1, 0, 0},  // F
        {0, 1, 1, 1, 1, 3},  // S
    };
    double px = x;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && c.rng.chance(0.18)) px += w * 0.9;  // a space between words
        const int* g = kGlyphs[c.rng.below(static_cast<int>(std::size(kGlyphs)))];
        auto bar = [&](double x0, double y0, double x1, double y1) { c.line(x0, y0, x1, y1, ink, stroke, a); };
        const double l = px + stroke / 2, r = px + w - stroke / 2, t = y + stroke / 2, b = y + h - stroke / 2,
                     m = y + h / 2;
        if (g[5] == 3) {  // S: top, middle, bottom joined on alternate sides
            bar(l, t, r, t), bar(l, t, l, m), bar(l, m, r, m), bar(r, m, r, b), bar(l, b, r, b);
        } else {
            if (g[0]) bar(l, t, l, b);
            if (g[1]) bar(r, t, r, b);
            if (g[2]) bar(l, t, r, t);
            if (g[3]) bar(l, m, r * 0.85 + l * 0.15, m);
            if (g[4]) bar(l, b, r, b);
            if (g[5] == 1) bar(l, t, r, b);
            if (g[5] == 2) bar((l + r) / 2, t, (l + r) / 2, b);
        }
        px += w + h * 0.22;
    }
}

void card(SceneCanvas& c, double x, double y, double w, double h, Rgb paper, Rgb ink, double angle) {
    cairo_t* cr = c.cr;
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, angle);
    cairo_translate(cr, -w / 2, -h / 2);
    c.rect(1.2, 1.5, w, h, hex(0x000000), 0.2);
    c.box(0, 0, w, h, std::min(w, h) * 0.12, paper, 0.8);
    const double pad = std::max(1.5, std::min(w, h) * 0.16);
    const int lines = h < 10 ? 1 : h < 16 ? 2 : 3;
    const double gap = (h - pad * 2) / lines;
    writing(c, pad, pad + gap * 0.6, w - pad * 2, lines, gap, ink, std::max(0.8, std::min(1.6, h * 0.1)));
    cairo_restore(cr);
}

void tableCloth(SceneCanvas& c, double x, double y, double w, double drop, Rgb cloth, Rgb hem) {
    cairo_t* cr = c.cr;
    const int folds = std::max(3, static_cast<int>(w / 38));
    const double step = w / folds;
    // the hem dips under each fold and rises between them; the corners flare out a little
    std::vector<Point> foot = {{x - 4, y + drop - 2}};
    for (int k = 0; k < folds; ++k) {
        foot.push_back({x + step * (k + 0.5), y + drop + c.rng.range(2, 5)});
        foot.push_back({x + step * (k + 1), y + drop - c.rng.range(1, 3)});
    }
    foot.back().x += 4;
    auto outline = [&] {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + w, y);
        cairo_line_to(cr, foot.back().x, foot.back().y);
        std::vector<Point> back(foot.rbegin(), foot.rend());
        smoothThrough(cr, back);
        cairo_close_path(cr);
    };
    outline();
    setLinear(cr, 0, y, 0, y + drop, shade(cloth, 1.05), 1, shade(cloth, 0.9), 1);
    cairo_fill(cr);
    cairo_save(cr);
    outline();
    cairo_clip(cr);
    // the folds: light on each crest and shadow in each trough, fading out towards the table's
    // edge where the cloth lies flat
    cairo_push_group(cr);
    cairo_pattern_t* folding = cairo_pattern_create_linear(x, 0, x + w, 0);
    const Rgb light = shade(cloth, 1.3), dark = shade(cloth, 0.62);
    for (int k = 0; k < folds; ++k) {
        const double crest = (k + 0.5 + c.rng.range(-0.15, 0.15)) / folds, trough = (k + 1.0) / folds;
        cairo_pattern_add_color_stop_rgba(folding, crest, light.r, light.g, light.b, 0.45);
        cairo_pattern_add_color_stop_rgba(folding, std::min(1.0, trough), dark.r, dark.g, dark.b, 0.45);
    }
    cairo_set_source(cr, folding);
    cairo_paint(cr);
    cairo_pattern_destroy(folding);
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* deepening = cairo_pattern_create_linear(0, y, 0, y + drop);
    cairo_pattern_add_color_stop_rgba(deepening, 0, 0, 0, 0, 0.1);
    cairo_pattern_add_color_stop_rgba(deepening, 1, 0, 0, 0, 1);
    cairo_mask(cr, deepening);
    cairo_pattern_destroy(deepening);
    c.rect(x, y, w, 4, hex(0x000000), 0.12);  // the edge of the table top under the cloth
    cairo_restore(cr);
    cairo_move_to(cr, foot.front().x, foot.front().y - 4);
    std::vector<Point> hemLine = foot;
    for (Point& p : hemLine) p.y -= 4;
    smoothThrough(cr, hemLine);
    c.colour(hem);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_move_to(cr, foot.front().x, foot.front().y - 8);
    for (Point& p : hemLine) p.y -= 4.5;
    smoothThrough(cr, hemLine);
    c.colour(shade(hem, 0.7), 0.6);
    cairo_set_line_width(cr, 1);
    const double dash[] = {3, 3};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void tieBack(SceneCanvas& c, double x, double y, double w, bool knotRight) {
    const Rgb gold = hex(0xE6C76A), dark = hex(0xA8862E);
    const double sag = w * 0.13;
    cairo_move_to(c.cr, x + 2, y + 2);
    cairo_curve_to(c.cr, x + w * 0.3, y + 2 + sag, x + w * 0.7, y + 2 + sag, x + w - 2, y + 2);
    c.colour(dark);
    cairo_set_line_width(c.cr, 7);
    cairo_stroke(c.cr);
    cairo_move_to(c.cr, x + 2, y + 1);
    cairo_curve_to(c.cr, x + w * 0.3, y + 1 + sag, x + w * 0.7, y + 1 + sag, x + w - 2, y + 1);
    c.colour(gold);
    cairo_set_line_width(c.cr, 5);
    cairo_stroke(c.cr);
    for (double t = 0.08; t < 0.95; t += 0.1) {  // the rope's twist
        const double px = x + 2 + (w - 4) * t, py = y + 1 + sag * 4 * t * (1 - t) * 0.75;
        c.line(px - 1.5, py - 2, px + 1.5, py + 2, dark, 1, 0.8);
    }
    const double kx = knotRight ? x + w - 6 : x + 6;
    c.ellipse(kx, y + 3, 5, 4.5, gold);
    c.ellipse(kx - 1, y + 2, 2, 1.5, shade(gold, 1.3));
    c.line(kx, y + 7, kx, y + 14, dark, 2);
    c.polygon({{kx - 2, y + 13}, {kx + 2, y + 13}, {kx + 5, y + 30}, {kx - 5, y + 30}}, gold);
    for (double t = -4; t <= 4; t += 2) c.line(kx + t * 0.6, y + 16, kx + t, y + 30, dark, 0.8, 0.7);
    c.box(kx - 3, y + 12, 6, 4, 1.5, dark);
}

void utensil(SceneCanvas& c, double x, double tip, int kind, double scale) {
    const Rgb steel = hex(0x8A9098), wood = hex(0xC08A57);
    cairo_save(c.cr);
    cairo_translate(c.cr, x, tip);
    cairo_scale(c.cr, scale, scale);
    cairo_translate(c.cr, -x, -tip);
    switch (kind % 4) {
        case 0:  // a whisk: wire loops gathered into the handle
            for (double w : {3.0, 6.0, 9.0}) {
                cairo_save(c.cr);
                cairo_translate(c.cr, x, tip + 4);
                cairo_scale(c.cr, w, 12);
                cairo_arc(c.cr, 0, 0, 1, 0, 2 * kPi);
                cairo_restore(c.cr);
                c.colour(shade(steel, 1.15));
                cairo_set_line_width(c.cr, 1.2);
                cairo_stroke(c.cr);
            }
            break;
        case 1:  // a ladle: a deep bowl on a long handle
            c.ellipse(x, tip + 4, 9, 7, steel);
            c.ellipse(x, tip + 1, 8, 3, shade(steel, 0.7));
            c.line(x - 4, tip + 6, x - 1, tip + 9, shade(steel, 1.5), 1.5, 0.8);
            break;
        case 2:  // a pastry brush: bristles fanned out from a wooden ferrule
            c.box(x - 4, tip - 4, 8, 6, 1.5, hex(0xB0B6BE), 0.7);
            for (int k = -3; k <= 3; ++k) c.line(x + k * 0.8, tip + 1, x + k * 1.6, tip + 13, hex(0xF0DDB0), 1.4);
            break;
        default:  // a wooden spatula
            c.box(x - 6, tip - 2, 12, 16, 5, wood, 0.7);
            c.line(x - 2, tip + 2, x - 2, tip + 10, shade(wood, 1.3), 1.2, 0.7);
            break;
    }
    cairo_restore(c.cr);
}

void bowl(SceneCanvas& c, double cx, double base, double w, double h, Rgb col) {
    cairo_t* cr = c.cr;
    const double rimY = base - h, ry = std::max(2.0, h * 0.22);
    c.ellipse(cx, base - 1, w * 0.36, 2.5, hex(0x000000), 0.25);
    cairo_move_to(cr, cx - w / 2, rimY);
    cairo_curve_to(cr, cx - w * 0.48, base - h * 0.3, cx - w * 0.3, base, cx - w * 0.18, base);
    cairo_line_to(cr, cx + w * 0.18, base);
    cairo_curve_to(cr, cx + w * 0.3, base, cx + w * 0.48, base - h * 0.3, cx + w / 2, rimY);
    cairo_close_path(cr);
    setLinear(cr, cx - w / 2, rimY, cx + w / 2, base, shade(col, 1.2), 1, shade(col, 0.7), 1);
    cairo_fill(cr);
    c.ellipse(cx, rimY, w / 2, ry, shade(col, 0.5));
    c.ellipse(cx, rimY + ry * 0.25, w * 0.44, ry * 0.7, shade(col, 0.35));
    cairo_save(cr);
    cairo_translate(cr, cx, rimY);
    cairo_scale(cr, w / 2, ry);
    cairo_arc(cr, 0, 0, 1, 0, kPi);
    cairo_restore(cr);
    c.colour(shade(col, 1.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void strawBits(SceneCanvas& c, double x, double y, double w, double h, int n, Rgb straw, double len) {
    for (int k = 0; k < n; ++k) {
        const double px = c.rng.range(x, x + w), py = c.rng.range(y, y + h);
        // bits lie mostly flat, as straw on a floor does, a few crossing
        const double a = c.rng.range(-0.5, 0.5) + (c.rng.chance(0.5) ? 0 : kPi), l = len * c.rng.range(0.6, 1.2);
        const double ex = px + std::cos(a) * l, ey = py + std::sin(a) * l * 0.5;
        c.line(px + 0.8, py + 1.2, ex + 0.8, ey + 1.2, hex(0x000000), 1.6, 0.18);
        c.line(px, py, ex, ey, shade(straw, c.rng.range(0.8, 1.15)), 1.6);
    }
}

}  // namespace assetgen::levels::props
