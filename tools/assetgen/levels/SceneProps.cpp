#include "tools/assetgen/levels/SceneProps.h"

#include <algorithm>
#include <cmath>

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
    for (int k = 0; k < static_cast<int>(w / 10); ++k)
        c.line(x + c.rng.range(4, w - 4), base - h + 3, x + c.rng.range(4, w - 4), base - 3, hex(0xB8962E), 1.2);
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

}  // namespace assetgen::levels::props
