#pragma once

// Small drawing pieces the indoor themes share: the props that fill shelves and the front
// scenery objects hide behind (shelf lips, leaves, cushions, basket rims, jar rows). Each piece
// draws on whatever layer the canvas is on; front pieces are opaque so the cut-outs read as
// solid scenery.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/levels/SceneCanvas.h"

namespace assetgen::levels::indoor {

constexpr double kPi = 3.14159265358979323846;
constexpr double W = kSceneWidth;
constexpr double H = kSceneHeight;

inline void inFront(SceneCanvas& c) { c.useLayer(SceneLayer::Front); }
inline void inBack(SceneCanvas& c) { c.useLayer(SceneLayer::Back); }

// A pointed leaf from its stalk (x, y) along `angle` (degrees, 0 = right, -90 = up).
inline void leaf(SceneCanvas& c, double x, double y, double len, double width, double angle, Rgb col) {
    cairo_t* cr = c.cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle * kPi / 180);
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

// A tuft of leaves fanning up from (x, y): a plant's foliage, a fern, a trailing sprig.
inline void leafTuft(SceneCanvas& c, double x, double y, double size, int n, Rgb col, double spread = 140,
                     double up = -90) {
    for (int i = 0; i < n; ++i) {
        const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.5;
        const double angle = up - spread / 2 + spread * t + c.rng.range(-10, 10);
        const double len = size * c.rng.range(0.65, 1.0) * (1 - 0.35 * std::fabs(t - 0.5));
        leaf(c, x + c.rng.range(-3, 3), y, len, len * c.rng.range(0.22, 0.32), angle,
             shade(col, c.rng.range(0.85, 1.15)));
    }
}

// Fern fronds: arching stems with small leaflets, spreading from (x, y).
inline void fern(SceneCanvas& c, double x, double y, double size, int fronds, Rgb col) {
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
            leaf(c, nx, ny, leafLen, leafLen * 0.35, deg - 60, g);
            leaf(c, nx, ny, leafLen, leafLen * 0.35, deg + 60, g);
            px = nx, py = ny;
            a += (std::cos(a0) > 0 ? 1 : -1) * 0.12;  // fronds arch outwards and droop
        }
    }
}

// A potted plant whose pot stands on `bottom`.
inline void pottedPlant(SceneCanvas& c, double x, double bottom, double potW, double potH, Rgb pot, Rgb leaves,
                        double size) {
    leafTuft(c, x, bottom - potH + 4, size, 9, leaves, 170);
    cairo_move_to(c.cr, x - potW / 2, bottom - potH);
    cairo_line_to(c.cr, x + potW / 2, bottom - potH);
    cairo_line_to(c.cr, x + potW * 0.38, bottom);
    cairo_line_to(c.cr, x - potW * 0.38, bottom);
    cairo_close_path(c.cr);
    c.colour(pot);
    cairo_fill(c.cr);
    c.box(x - potW / 2 - 3, bottom - potH - 2, potW + 6, potH * 0.25, 2, shade(pot, 0.9));
}

// A wall shelf like SceneCanvas::shelf, without offering its whole length as a place to rest
// (for a shelf partly behind something, whose free part the theme records itself).
inline void shelfBoard(SceneCanvas& c, double x, double y, double w, Rgb wood) {
    c.rect(x + 4, y + 14, w - 8, 6, hex(0x000000), 0.18);
    c.box(x, y, w, 14, 2, wood);
    c.rect(x + 14, y + 14, 8, 14, shade(wood, 0.75));
    c.rect(x + w - 22, y + 14, 8, 14, shade(wood, 0.75));
}

// A board's front edge: the lip of a shelf or a table top seen from the front.
inline void lip(SceneCanvas& c, double x, double y, double w, double h, Rgb wood) {
    c.box(x, y, w, h, 2, wood, 0.6);
    c.rect(x + 2, y + 1.5, w - 4, 1.5, shade(wood, 1.25));
}

// A rail in front of a shelf (rod between two posts) that crosses objects' lower parts.
inline void rail(SceneCanvas& c, double x0, double x1, double y, Rgb metal, double thick = 5) {
    c.line(x0, y, x1, y, shade(metal, 0.7), thick + 2);
    c.line(x0, y - 1, x1, y - 1, metal, thick);
    c.line(x0 + 4, y - 2, x1 - 4, y - 2, shade(metal, 1.4), 1.2);
    for (double x : {x0, x1}) c.box(x - 4, y - 8, 8, 16, 2, shade(metal, 0.85));
}

// A jar standing on `bottom`, opaque "glass" with contents and a lid.
inline void jar(SceneCanvas& c, double x, double bottom, double w, double h, Rgb contents, Rgb lid) {
    c.box(x - w / 2, bottom - h, w, h, w * 0.25, mix(contents, hex(0xFFFFFF), 0.55), 0.7);
    c.box(x - w / 2 + 3, bottom - h * 0.72, w - 6, h * 0.68, w * 0.18, contents, 0.8);
    c.rect(x - w / 2 + 4, bottom - h + 6, 3, h * 0.6, hex(0xFFFFFF), 0.7);
    c.box(x - w / 2 - 1, bottom - h - 6, w + 2, 8, 2, lid);
}

// A bottle standing on `bottom`.
inline void bottle(SceneCanvas& c, double x, double bottom, double w, double h, Rgb glass) {
    const double neck = w * 0.36;
    c.box(x - w / 2, bottom - h * 0.68, w, h * 0.68, w * 0.3, glass, 0.65);
    c.rect(x - neck / 2, bottom - h, neck, h * 0.36, shade(glass, 0.9));
    c.rect(x - neck / 2 - 1, bottom - h - 3, neck + 2, 5, hex(0x8A5A34));
    c.rect(x - w / 2 + 3, bottom - h * 0.6, 3, h * 0.4, hex(0xFFFFFF), 0.55);
    c.rect(x - w / 2 + 2, bottom - h * 0.45, w - 4, h * 0.18, hex(0xF3E6C8));
}

// A cushion: a puffy rounded square with a seam and a button.
inline void cushion(SceneCanvas& c, double x, double y, double w, double h, Rgb col, int pattern) {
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

// A woven basket: the inside goes to the back layer, the front wall and rim to the front, so
// what stands in the basket shows above the rim. `bottom` is the floor it stands on; objects
// rest at bottom - h * 0.35 inside.
inline void basket(SceneCanvas& c, double x, double bottom, double w, double h, Rgb straw) {
    inBack(c);
    c.ellipse(x, bottom - h, w / 2, h * 0.18, shade(straw, 0.45));
    inFront(c);
    cairo_move_to(c.cr, x - w / 2, bottom - h);
    cairo_line_to(c.cr, x + w / 2, bottom - h);
    cairo_line_to(c.cr, x + w * 0.42, bottom);
    cairo_line_to(c.cr, x - w * 0.42, bottom);
    cairo_close_path(c.cr);
    c.colour(straw);
    cairo_fill(c.cr);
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

// Books lying flat, a small pile whose bottom is `bottom`; returns its top.
inline double bookPile(SceneCanvas& c, double x, double bottom, double w, int n) {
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

// A candle in a holder on `bottom`, optionally lit.
inline void candle(SceneCanvas& c, double x, double bottom, double h, Rgb wax, bool lit) {
    c.ellipse(x, bottom - 3, 12, 4, hex(0xC9A441));
    c.box(x - 5, bottom - h, 10, h - 3, 2, wax, 0.8);
    c.line(x, bottom - h, x, bottom - h - 5, hex(0x333333), 1.2);
    if (lit) {
        // a solid flame without the soft glow, so that it cuts cleanly when drawn in front
        c.ellipse(x, bottom - h - 10, 4.5, 8, hex(0xFF9B3D));
        c.ellipse(x, bottom - h - 8, 2.5, 4.5, hex(0xFFE08A));
    }
}

// A mug or a cup on `bottom`.
inline void mug(SceneCanvas& c, double x, double bottom, double s, Rgb col) {
    c.ring(x + s * 0.5, bottom - s * 0.5, s * 0.22, shade(col, 0.85), s * 0.1);
    c.box(x - s / 2, bottom - s, s, s, s * 0.18, col, 0.7);
}

// Things a front ledge can hold to break up its straight line: a row of jars, bottles, pots.
inline void jarRow(SceneCanvas& c, double x0, double x1, double bottom, double hMin, double hMax,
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

// Breaks a shelf's front into `n` stretches and lets `draw(x)` put a small thing in front at a
// random place in some of them, so that the cover varies along the shelf instead of being a strip.
template <class Draw>
void alongShelf(SceneCanvas& c, double x0, double x1, int n, double chance, Draw draw) {
    const double step = (x1 - x0) / n;
    for (int k = 0; k < n; ++k) {
        if (!c.rng.chance(chance)) continue;
        draw(x0 + step * k + c.rng.range(step * 0.2, step * 0.8));
    }
}

// A short pile of paper or sheet music lying on `bottom`.
inline void paperPile(SceneCanvas& c, double x, double bottom, double w, int sheets) {
    for (int i = 0; i < sheets; ++i) {
        const double dx = c.rng.range(-4, 4);
        c.box(x - w / 2 + dx, bottom - 4 * (i + 1), w, 5, 1.5, shade(hex(0xF5EBD7), c.rng.range(0.94, 1.02)), 0.8);
    }
}

// Soft shadow under something standing on a top.
inline void contact(SceneCanvas& c, double x0, double x1, double y) { c.rect(x0, y, x1 - x0, 5, hex(0x000000), 0.15); }

}  // namespace assetgen::levels::indoor
