#include "tools/assetgen/levels/ScenePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>

#include <cairo.h>

namespace assetgen::levels {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double W = kSceneWidth;
constexpr double H = kSceneHeight;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb hex(uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
Rgb shade(Rgb c, double f) { return {std::min(1.0, c.r * f), std::min(1.0, c.g * f), std::min(1.0, c.b * f)}; }
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// The painters' own random source; std distributions differ between libraries, so the
// numbers are drawn from the engine's 32-bit output directly.
class Rng {
public:
    explicit Rng(uint32_t seed) : engine_(seed) {}
    double u() { return engine_() / 4294967296.0; }
    double range(double a, double b) { return a + (b - a) * u(); }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(engine_() % static_cast<uint32_t>(n)); }
    bool chance(double p) { return u() < p; }
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[below(static_cast<int>(v.size()))]; }

private:
    std::mt19937 engine_;
};

class Canvas {
public:
    Canvas(EmojiCache& emoji, uint32_t seed) : rng(seed), emoji_(emoji) {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSceneWidth, kSceneHeight);
        cr = cairo_create(surface_);
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface_);
    }

    cairo_t* cr;
    Rng rng;
    std::string error;
    std::vector<std::string> used;
    std::vector<RestSurface> surfaces;
    std::vector<HangZone> hangs;
    bool floating = false;

    // A top to set objects on: a shelf, a table, a bench, the lid of a box.
    void rest(double x0, double x1, double y) {
        surfaces.push_back({static_cast<float>(x0), static_cast<float>(x1), static_cast<float>(y), static_cast<float>(y), false});
    }
    // A floor or a stretch of ground: objects stand anywhere on it, from `top` (far) to `bottom` (near).
    void ground(double x0, double x1, double top, double bottom) {
        surfaces.push_back({static_cast<float>(x0), static_cast<float>(x1), static_cast<float>(top), static_cast<float>(bottom), true});
    }
    void hang(double x, double y, double w, double h) {
        hangs.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)});
    }

    void colour(Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

    void rect(double x, double y, double w, double h, Rgb c, double a = 1) {
        colour(c, a);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
    }

    void vgrad(double x, double y, double w, double h, Rgb top, Rgb bottom) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
        cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }

    void roundPath(double x, double y, double w, double h, double r) {
        r = std::min(r, std::min(w, h) / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
        cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
        cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
        cairo_close_path(cr);
    }

    // A filled rounded box with a darker rim and a soft light on its upper half.
    void box(double x, double y, double w, double h, double r, Rgb c, double rim = 0.72) {
        roundPath(x, y, w, h, r);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
        Rgb top = shade(c, 1.08), bottom = shade(c, 0.9);
        cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        colour(shade(c, rim));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }

    void ellipse(double cx, double cy, double rx, double ry, Rgb c, double a = 1) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        colour(c, a);
        cairo_fill(cr);
    }

    // An ellipse whose colour fades out from the middle to the rim, for soft light and snow.
    void softEllipse(double cx, double cy, double rx, double ry, Rgb c, double a) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
        cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, a * 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }

    void ring(double cx, double cy, double r, Rgb c, double width, double a = 1) {
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        colour(c, a);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }

    void line(double x0, double y0, double x1, double y1, Rgb c, double width, double a = 1) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        colour(c, a);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }

    void stripes(double x, double y, double w, double h, Rgb a, Rgb b, double band, bool vertical) {
        rect(x, y, w, h, a);
        colour(b);
        if (vertical) {
            for (double s = x; s < x + w; s += 2 * band) cairo_rectangle(cr, s, y, std::min(band, x + w - s), h);
        } else {
            for (double s = y; s < y + h; s += 2 * band) cairo_rectangle(cr, x, s, w, std::min(band, y + h - s));
        }
        cairo_fill(cr);
    }

    void dots(double x, double y, double w, double h, Rgb c, double spacing, double r, double a = 1) {
        colour(c, a);
        int row = 0;
        for (double py = y + spacing / 2; py < y + h; py += spacing, ++row) {
            for (double px = x + (row % 2 ? spacing : spacing / 2); px < x + w; px += spacing) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, px, py, r, 0, 2 * kPi);
            }
        }
        cairo_fill(cr);
    }

    void diamonds(double x, double y, double w, double h, Rgb c, double size, double a = 1) {
        colour(c, a);
        for (double py = y; py < y + h + size; py += size) {
            for (double px = x; px < x + w + size; px += size) {
                cairo_move_to(cr, px, py - size * 0.22);
                cairo_line_to(cr, px + size * 0.16, py);
                cairo_line_to(cr, px, py + size * 0.22);
                cairo_line_to(cr, px - size * 0.16, py);
                cairo_close_path(cr);
            }
        }
        cairo_fill(cr);
    }

    void planks(double y0, double y1, Rgb wood, double plank = 26) {
        rect(0, y0, W, y1 - y0, wood);
        int row = 0;
        for (double y = y0; y < y1; y += plank, ++row) {
            const double offset = rng.range(0, 180);
            for (double x = -offset; x < W; x += rng.range(160, 260)) {
                rect(x, y, 260, plank, shade(wood, rng.range(0.92, 1.08)));
                line(x, y + 2, x, y + plank - 2, shade(wood, 0.7), 1.5);
            }
            line(0, y, W, y, shade(wood, 0.68), 2);
        }
        // the shadow where the floor meets the wall
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y0 + 40);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.3);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 0, y0, W, 40);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }

    void tiles(double x, double y, double w, double h, double size, Rgb a, Rgb b, Rgb grout) {
        rect(x, y, w, h, grout);
        int row = 0;
        for (double py = y; py < y + h; py += size, ++row) {
            int col = 0;
            for (double px = x; px < x + w; px += size, ++col) {
                const Rgb c = ((row + col) % 2) ? a : b;
                rect(px + 1.5, py + 1.5, size - 3, size - 3, shade(c, rng.range(0.96, 1.04)));
            }
        }
    }

    void bricks(double x, double y, double w, double h, double bw, double bh, Rgb brick, Rgb mortar, double var = 0.1) {
        rect(x, y, w, h, mortar);
        int row = 0;
        for (double py = y; py < y + h; py += bh, ++row) {
            for (double px = x - (row % 2 ? bw / 2 : 0); px < x + w; px += bw) {
                box(px + 2, py + 2, bw - 4, bh - 4, 3, shade(brick, rng.range(1 - var, 1 + var)), 0.85);
            }
        }
    }

    void cloud(double cx, double cy, double s, double a = 0.95) {
        const Rgb white = hex(0xFFFFFF);
        ellipse(cx, cy, s, s * 0.45, white, a);
        ellipse(cx - s * 0.45, cy + s * 0.08, s * 0.5, s * 0.35, white, a);
        ellipse(cx + s * 0.5, cy + s * 0.1, s * 0.55, s * 0.33, white, a);
        ellipse(cx + s * 0.1, cy - s * 0.25, s * 0.5, s * 0.4, white, a);
    }

    // A flame standing on (cx, base): orange outside, yellow heart, a soft glow around.
    void flame(double cx, double base, double w, double h) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, base - h * 0.4, 0, cx, base - h * 0.4, h);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.7, 0.3, 0.35);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.7, 0.3, 0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, cx, base - h * 0.4, h, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        const Rgb layers[2] = {hex(0xFF7A2F), hex(0xFFD25A)};
        for (int k = 0; k < 2; ++k) {
            const double hw = w / 2 * (k ? 0.5 : 1), hh = h * (k ? 0.55 : 1);
            cairo_move_to(cr, cx, base - hh);
            cairo_curve_to(cr, cx + hw * 0.4, base - hh * 0.6, cx + hw * 1.1, base - hh * 0.35, cx + hw * 0.8, base - hh * 0.08);
            cairo_curve_to(cr, cx + hw * 0.6, base, cx - hw * 0.6, base, cx - hw * 0.8, base - hh * 0.08);
            cairo_curve_to(cr, cx - hw * 1.1, base - hh * 0.35, cx - hw * 0.2, base - hh * 0.5, cx, base - hh);
            colour(layers[k]);
            cairo_fill(cr);
        }
    }

    void sun(double cx, double cy, double r) {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.5, cx, cy, r * 2.6);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.8);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.6, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, cx, cy, r * 2.6, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        ellipse(cx, cy, r, r, hex(0xFFE27A));
    }

    // A rolling band of land from the left edge to the right, filled down to `bottom`.
    void hills(double base, double amp, double waves, double phase, Rgb c, double bottom = H) {
        cairo_move_to(cr, 0, bottom);
        for (double x = 0; x <= W; x += 8) {
            const double y = base - amp * std::sin(x / W * waves * 2 * kPi + phase) -
                             amp * 0.35 * std::sin(x / W * waves * 5.3 * kPi + phase * 2.1);
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, W, bottom);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, base - amp, 0, bottom);
        Rgb top = shade(c, 1.06), low = shade(c, 0.85);
        cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(p, 1, low.r, low.g, low.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }

    void speckle(double x, double y, double w, double h, int n, Rgb c, double a, double rmin, double rmax) {
        for (int i = 0; i < n; ++i) {
            const double r = rng.range(rmin, rmax);
            ellipse(rng.range(x, x + w), rng.range(y, y + h), r, r * rng.range(0.6, 1.0), shade(c, rng.range(0.85, 1.15)), a);
        }
    }

    void grass(double y0, double y1, int n, Rgb c) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < n; ++i) {
            const double x = rng.range(0, W), y = rng.range(y0, y1);
            const double len = rng.range(6, 14) * (0.6 + 0.8 * (y - y0) / std::max(1.0, y1 - y0));
            colour(shade(c, rng.range(0.75, 1.2)), 0.9);
            cairo_set_line_width(cr, 2);
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, x + k * 2, y);
                cairo_line_to(cr, x + k * 4 + rng.range(-2, 2), y - len);
            }
            cairo_stroke(cr);
        }
    }

    void flower(double cx, double cy, double r, Rgb petal, Rgb heart) {
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5;
            ellipse(cx + std::cos(a) * r, cy + std::sin(a) * r, r * 0.75, r * 0.75, petal);
        }
        ellipse(cx, cy, r * 0.6, r * 0.6, heart);
    }

    void window(double x, double y, double w, double h, Rgb skyTop, Rgb skyBottom, Rgb frame) {
        box(x - 10, y - 10, w + 20, h + 20, 6, frame);
        vgrad(x, y, w, h, skyTop, skyBottom);
        cairo_save(cr);
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        cloud(x + w * 0.3, y + h * 0.3, w * 0.16, 0.9);
        cloud(x + w * 0.75, y + h * 0.55, w * 0.12, 0.8);
        hills(y + h * 0.85, h * 0.06, 1.5, 0.7, hex(0x8CC084), y + h);
        cairo_restore(cr);
        rect(x + w / 2 - 4, y, 8, h, frame);
        rect(x, y + h / 2 - 4, w, 8, frame);
        rect(x - 16, y + h + 6, w + 32, 12, shade(frame, 0.9));
    }

    void shelf(double x, double y, double w, Rgb wood) {
        rest(x + 6, x + w - 6, y);
        rect(x + 4, y + 14, w - 8, 6, hex(0x000000), 0.18);
        box(x, y, w, 14, 2, wood);
        rect(x + 14, y + 14, 8, 14, shade(wood, 0.75));
        rect(x + w - 22, y + 14, 8, 14, shade(wood, 0.75));
    }

    // Books standing on a shelf whose top is at `bottom`; returns the x after the last book.
    double books(double x, double bottom, double w, double maxHeight) {
        static const std::vector<uint32_t> palette = {0xB23A48, 0x2E5E8C, 0x3C8D5A, 0xD9A441, 0x6B4E9B,
                                                      0x8C4A2F, 0x2F7F86, 0xC96F53, 0x4A4A6A, 0x9A8C3A};
        double px = x;
        while (px < x + w - 10) {
            const double bw = rng.range(9, 18), bh = rng.range(maxHeight * 0.65, maxHeight);
            if (px + bw > x + w) break;
            if (rng.chance(0.12)) {
                px += rng.range(8, 26);  // a gap
                continue;
            }
            const Rgb c = hex(rng.pick(palette));
            box(px, bottom - bh, bw, bh, 1.5, c, 0.7);
            rect(px + 1, bottom - bh + bh * 0.18, bw - 2, 2.5, shade(c, 1.4), 0.8);
            rect(px + 1, bottom - bh * 0.25, bw - 2, 2.5, shade(c, 1.4), 0.8);
            px += bw + 1;
        }
        return px;
    }

    void bookcase(double x, double y, double w, double h, Rgb wood, int rows) {
        box(x - 12, y - 12, w + 24, h + 24, 4, shade(wood, 0.85));
        rect(x, y, w, h, shade(wood, 0.45));
        const double rowH = h / rows;
        for (int r = 0; r < rows; ++r) {
            const double bottom = y + (r + 1) * rowH - 10;
            books(x + 4, bottom, w - 8, rowH - 18);
            box(x - 2, bottom, w + 4, 10, 1, wood);
            rest(x + 4, x + w - 4, bottom);
        }
        if (y - 12 > 120) rest(x - 6, x + w + 6, y - 12);  // the top of the case
    }

    void frameOnWall(double x, double y, double w, double h, Rgb frame, int motif) {
        rect(x + 4, y + 5, w, h, hex(0x000000), 0.15);
        box(x, y, w, h, 3, frame);
        const double m = std::min(w, h) * 0.12;
        const double ix = x + m, iy = y + m, iw = w - 2 * m, ih = h - 2 * m;
        cairo_save(cr);
        cairo_rectangle(cr, ix, iy, iw, ih);
        cairo_clip(cr);
        switch (motif % 3) {
            case 0:
                vgrad(ix, iy, iw, ih, hex(0x9FD3F0), hex(0xEAF6FF));
                hills(iy + ih * 0.7, ih * 0.12, 1.2, motif, hex(0x7DB36B), iy + ih);
                break;
            case 1:
                rect(ix, iy, iw, ih, hex(0xF3E6C8));
                ellipse(ix + iw / 2, iy + ih / 2, iw * 0.28, ih * 0.3, hex(0xD46A5C));
                break;
            default:
                vgrad(ix, iy, iw, ih, hex(0x2D3E6B), hex(0xE39C6B));
                ellipse(ix + iw * 0.6, iy + ih * 0.6, iw * 0.15, iw * 0.15, hex(0xFFE08A));
                break;
        }
        cairo_restore(cr);
    }

    void rug(double cx, double cy, double rx, double ry, Rgb a, Rgb b) {
        ellipse(cx, cy + 4, rx, ry, hex(0x000000), 0.12);
        ellipse(cx, cy, rx, ry, a);
        ellipse(cx, cy, rx * 0.82, ry * 0.78, b);
        ellipse(cx, cy, rx * 0.62, ry * 0.56, a);
        ellipse(cx, cy, rx * 0.4, ry * 0.34, b);
    }

    void curtain(double x, double y, double w, double h, Rgb c) {
        rect(x, y, w, h, c);
        for (double px = x; px < x + w; px += 18) {
            cairo_pattern_t* p = cairo_pattern_create_linear(px, 0, px + 18, 0);
            cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.25);
            cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.12);
            cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.25);
            cairo_set_source(cr, p);
            cairo_rectangle(cr, px, y, 18, h);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }

    void tree(double x, double base, double h, Rgb leaves) {
        rect(x - h * 0.05, base - h * 0.5, h * 0.1, h * 0.5, hex(0x7A5230));
        ellipse(x, base - h * 0.62, h * 0.32, h * 0.3, shade(leaves, 0.9));
        ellipse(x - h * 0.16, base - h * 0.72, h * 0.22, h * 0.2, leaves);
        ellipse(x + h * 0.14, base - h * 0.8, h * 0.2, h * 0.18, shade(leaves, 1.1));
    }

    void pine(double x, double base, double h, Rgb c, bool snow) {
        rect(x - h * 0.04, base - h * 0.15, h * 0.08, h * 0.15, hex(0x6B4A2E));
        for (int k = 0; k < 3; ++k) {
            const double top = base - h + k * h * 0.22, bot = base - h * 0.12 - (2 - k) * h * 0.18;
            const double half = h * (0.18 + k * 0.08);
            cairo_move_to(cr, x, top);
            cairo_line_to(cr, x + half, bot);
            cairo_line_to(cr, x - half, bot);
            cairo_close_path(cr);
            colour(shade(c, 0.9 + k * 0.08));
            cairo_fill(cr);
            if (snow) {
                cairo_move_to(cr, x, top);
                cairo_line_to(cr, x + half * 0.45, top + (bot - top) * 0.45);
                cairo_line_to(cr, x - half * 0.45, top + (bot - top) * 0.45);
                cairo_close_path(cr);
                colour(hex(0xFFFFFF), 0.9);
                cairo_fill(cr);
            }
        }
    }

    void house(double x, double base, double w, double h, Rgb wall, Rgb roof, bool snow) {
        box(x, base - h, w, h, 2, wall);
        cairo_move_to(cr, x - 12, base - h);
        cairo_line_to(cr, x + w / 2, base - h - w * 0.45);
        cairo_line_to(cr, x + w + 12, base - h);
        cairo_close_path(cr);
        colour(roof);
        cairo_fill(cr);
        if (snow) {
            cairo_move_to(cr, x - 14, base - h + 2);
            cairo_line_to(cr, x + w / 2, base - h - w * 0.45 - 4);
            cairo_line_to(cr, x + w + 14, base - h + 2);
            cairo_line_to(cr, x + w + 6, base - h + 10);
            cairo_line_to(cr, x + w / 2, base - h - w * 0.45 + 10);
            cairo_line_to(cr, x - 6, base - h + 10);
            cairo_close_path(cr);
            colour(hex(0xFFFFFF));
            cairo_fill(cr);
        }
        const double ww = w * 0.22;
        box(x + w * 0.15, base - h * 0.7, ww, ww, 2, hex(0xFFD97A), 0.6);
        box(x + w * 0.63, base - h * 0.7, ww, ww, 2, hex(0xFFD97A), 0.6);
        box(x + w * 0.4, base - h * 0.45, w * 0.2, h * 0.45, 2, shade(wall, 0.55));
    }

    void crate(double x, double y, double w, double h, Rgb wood) {
        box(x, y, w, h, 2, wood, 0.6);
        for (double py = y + h / 3; py < y + h - 2; py += h / 3) line(x + 2, py, x + w - 2, py, shade(wood, 0.7), 2);
        line(x + 4, y + 4, x + w - 4, y + h - 4, shade(wood, 0.8), 3);
    }

    void cardboard(double x, double y, double w, double h) {
        const Rgb c = shade(hex(0xC9A06A), rng.range(0.9, 1.08));
        box(x, y, w, h, 2, c, 0.7);
        rect(x + w / 2 - 6, y, 12, h * 0.4, hex(0xE8D6A8), 0.9);
        line(x, y + 2, x + w, y + 2, shade(c, 0.7), 2);
    }

    void vignette(double strength) {
        cairo_pattern_t* p = cairo_pattern_create_radial(W / 2, H / 2, H * 0.45, W / 2, H / 2, W * 0.72);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.02, 0.08, strength);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }

    // A scenery emoji drawn large or small; remembered so that no hidden object repeats it.
    void stamp(const std::string& utf8, double cx, double cy, double size, double alpha = 1, double angle = 0) {
        const EmojiArt* art = emoji_.get(utf8);
        if (!art) {
            if (error.empty()) error = "the scenery emoji \"" + utf8 + "\" has no glyph in the emoji font";
            return;
        }
        if (std::find(used.begin(), used.end(), utf8) == used.end()) used.push_back(utf8);
        const double scale = size / EmojiCache::kBaseSize;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle * kPi / 180);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, art->surface, -EmojiCache::kBaseSize / 2.0, -EmojiCache::kBaseSize / 2.0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }

    // Small copies of the given emoji strewn over a band, faded so they read as scenery.
    void strew(const std::vector<std::string>& set, int n, double x, double y, double w, double h, double smin,
               double smax, double alpha) {
        for (int i = 0; i < n; ++i) {
            stamp(rng.pick(set), rng.range(x, x + w), rng.range(y, y + h), rng.range(smin, smax), alpha,
                  rng.range(-15, 15));
        }
    }

    struct Span {
        double x0, x1, y;
    };
    // Small copies of the given emoji standing on shelves or tables (each span a top at y).
    void strewOn(const std::vector<std::string>& set, int n, const std::vector<Span>& spans, double smin, double smax) {
        double total = 0;
        for (const Span& s : spans) total += s.x1 - s.x0;
        for (int i = 0; i < n; ++i) {
            double r = rng.range(0, total);
            size_t k = 0;
            while (k + 1 < spans.size() && r >= spans[k].x1 - spans[k].x0) {
                r -= spans[k].x1 - spans[k].x0;
                ++k;
            }
            const double size = rng.range(smin, smax);
            stamp(rng.pick(set), spans[k].x0 + r, spans[k].y - size * 0.4, size, 1, rng.range(-8, 8));
        }
    }

    RgbaImage take() {
        cairo_surface_flush(surface_);
        return imageFromCairo(surface_);
    }

private:
    EmojiCache& emoji_;
    cairo_surface_t* surface_;
};

// ---- the themes -------------------------------------------------------------------------

float paintCosyRoom(Canvas& c) {
    c.stripes(0, 0, W, 430, hex(0xF3E2C7), hex(0xEBD3B0), 22, true);
    c.diamonds(0, 0, W, 430, hex(0xD9B98E), 44, 0.6);
    c.rect(0, 380, W, 50, hex(0x9C6B4A));
    c.rect(0, 376, W, 8, hex(0x7A4E33));
    c.planks(430, H, hex(0xB9875A));
    c.window(80, 80, 200, 200, hex(0x7EC3EA), hex(0xD9F0FF), hex(0xFFFFFF));
    c.curtain(40, 50, 44, 300, hex(0xC0504D));
    c.curtain(276, 50, 44, 300, hex(0xC0504D));
    c.rect(30, 44, 300, 10, hex(0x6B4A2E));
    // fireplace
    c.bricks(420, 200, 250, 230, 50, 24, hex(0xA9553F), hex(0xD9C3A5));
    c.rect(470, 280, 150, 150, hex(0x2A1A14));
    c.rect(480, 405, 130, 16, hex(0x6B3B22));
    c.flame(515, 410, 34, 70);
    c.flame(548, 412, 44, 95);
    c.flame(582, 410, 32, 64);
    c.box(400, 186, 290, 20, 3, hex(0x7A4E33));
    c.frameOnWall(460, 60, 160, 110, hex(0xC89B3C), 0);
    c.frameOnWall(740, 90, 90, 120, hex(0x8C5A3C), 2);
    c.frameOnWall(850, 70, 110, 80, hex(0xC89B3C), 1);
    c.bookcase(760, 240, 200, 190, hex(0x8C5A3C), 2);
    c.rug(512, 560, 330, 90, hex(0x6D8CB5), hex(0xE6C76A));
    // sofa
    c.box(40, 420, 300, 110, 24, hex(0x4F7F6A));
    c.box(20, 390, 60, 150, 20, hex(0x426E5B));
    c.box(300, 390, 60, 150, 20, hex(0x426E5B));
    c.box(70, 470, 240, 60, 14, hex(0x5C917A));
    c.stamp("🪴", 375, 330, 120);
    c.stamp("🪴", 980, 420, 90);
    c.rest(405, 685, 186);  // the mantelpiece
    c.rest(70, 290, 286);   // the window sill
    c.rest(78, 302, 470);   // the sofa's seat
    c.ground(360, W, 440, 630);
    c.ground(0, 360, 548, 630);  // in front of the sofa
    c.speckle(0, 440, W, 300, 60, hex(0x8A5E3C), 0.35, 2, 5);
    c.strew({"📚", "🍎", "🧁", "🎀"}, 5, 420, 150, 260, 30, 30, 40, 1);
    c.strew({"🪀", "🍎", "📚", "🥨", "🪆"}, 10, 60, 470, 900, 160, 30, 44, 1);
    c.vignette(0.28);
    return 420;
}

float paintKitchen(Canvas& c) {
    c.tiles(0, 0, W, 420, 32, hex(0xE8F3F6), hex(0xCFE7EE), hex(0xB5CFD6));
    for (double x = 20; x < W; x += 170) {
        if (x > 380 && x < 640) continue;
        c.box(x, 20, 150, 150, 6, hex(0xE2B07A));
        c.box(x + 12, 32, 126, 126, 4, hex(0xD49E66));
        c.ellipse(x + 126, 140, 5, 5, hex(0x6B4A2E));
    }
    c.window(412, 40, 200, 150, hex(0x9ED6F5), hex(0xEAF8FF), hex(0xF5F5F5));
    c.shelf(30, 270, 360, hex(0x9C6B4A));
    c.shelf(640, 270, 360, hex(0x9C6B4A));
    for (int i = 0; i < 6; ++i) {
        const double x = 100 + i * 46;
        c.box(x, 232, 34, 38, 6, mix(hex(0xFFFFFF), hex(0xD98F4E), c.rng.range(0.1, 0.6)), 0.6);
        c.rect(x + 4, 226, 26, 8, hex(0xB24A3A));
    }
    for (int i = 0; i < 5; ++i) c.ellipse(680 + i * 56, 262, 24, 8, hex(0xFFFFFF)), c.ring(680 + i * 56, 262, 24, hex(0x5B8DB8), 3);
    // counter and cupboards
    c.box(0, 400, W, 26, 3, hex(0xF2EDE4), 0.7);
    c.rect(0, 426, W, H - 426, hex(0xC98F5A));
    for (double x = 10; x < W; x += 170) {
        c.box(x, 440, 156, 190, 6, hex(0xD9A06A));
        if (x > 300 && x < 620) {
            c.rect(x + 60, 460, 36, 6, hex(0x6B4A2E));
            continue;
        }
        // an open niche with a shelf above the cupboard door
        c.rect(x + 10, 452, 136, 84, hex(0x8A5A34));
        c.rect(x + 10, 452, 136, 10, hex(0x000000), 0.18);
        c.box(x + 4, 534, 148, 10, 2, hex(0xB07A48));
        c.rect(x + 60, 560, 36, 6, hex(0x6B4A2E));
        c.rest(x + 12, x + 144, 536);
    }
    // stove
    c.box(440, 300, 150, 100, 6, hex(0x9AA3AD));
    c.ellipse(480, 330, 22, 8, hex(0x3A3F45));
    c.ellipse(550, 330, 22, 8, hex(0x3A3F45));
    c.box(420, 426, 190, 210, 6, hex(0xB8C0C8));
    c.box(440, 470, 150, 120, 6, hex(0x2E3338));
    c.stamp("🧺", 860, 370, 70);
    c.stamp("🪴", 340, 360, 80);
    c.rest(0, 440, 402);    // the worktop
    c.rest(590, W, 402);
    c.rest(448, 582, 300);  // on the stove
    c.rest(396, 628, 196);  // the window sill
    c.stamp("🍽️", 300, 240, 54);
    c.strewOn({"🍽️", "🥫", "🍶", "🧃", "🍏", "🍠"}, 14, {{40, 420, 404}, {610, 990, 404}}, 30, 44);
    c.strewOn({"🥫", "🍏", "🥬"}, 6, {{40, 380, 270}, {650, 990, 270}}, 28, 40);
    c.vignette(0.25);
    return 400;
}

float paintGarden(Canvas& c) {
    c.vgrad(0, 0, W, 380, hex(0x6FB7EB), hex(0xD8F1FF));
    c.sun(880, 90, 48);
    c.cloud(200, 90, 70);
    c.cloud(560, 60, 50);
    c.hills(300, 30, 1.3, 0.4, hex(0x9CCB7A));
    c.stamp("🌳", 120, 240, 170);
    c.stamp("🌳", 700, 250, 140);
    // fence
    for (double x = 0; x < W; x += 36) {
        c.box(x + 4, 300, 26, 110, 8, hex(0xF7F0E1));
    }
    c.rect(0, 330, W, 10, hex(0xE6DCC6));
    c.rect(0, 380, W, 10, hex(0xE6DCC6));
    c.hills(420, 8, 2, 1.7, hex(0x6DB34F));
    // path
    cairo_move_to(c.cr, 430, H);
    cairo_curve_to(c.cr, 480, 600, 640, 520, 580, 420);
    cairo_line_to(c.cr, 660, 420);
    cairo_curve_to(c.cr, 760, 520, 600, 640, 640, H);
    cairo_close_path(c.cr);
    c.colour(hex(0xE3C99A));
    cairo_fill(c.cr);
    c.speckle(450, 430, 250, 330, 80, hex(0xB69A6B), 0.7, 3, 7);
    // shed
    c.house(820, 440, 150, 120, hex(0xA8643F), hex(0x6B3B2A), false);
    c.grass(430, H, 900, hex(0x4F9A3A));
    // flower beds
    for (int i = 0; i < 36; ++i) {
        const double x = c.rng.range(20, 1000), y = c.rng.range(440, 740);
        if (x > 430 && x < 720) continue;
        c.flower(x, y, c.rng.range(4, 8), c.rng.pick(std::vector<Rgb>{hex(0xFF8FB1), hex(0xFFFFFF), hex(0xB48CF0)}),
                 hex(0xFFD34D));
    }
    c.strew({"🌼", "🌿", "🪴", "🌱", "🍂"}, 22, 20, 430, 990, 220, 30, 46, 0.95);
    c.ground(0, W, 426, 630);
    c.vignette(0.2);
    return 420;
}

float paintBeach(Canvas& c) {
    c.vgrad(0, 0, W, 260, hex(0x58B4EA), hex(0xCDEFFF));
    c.sun(160, 80, 44);
    c.cloud(520, 70, 60);
    c.cloud(850, 120, 46);
    c.vgrad(0, 240, W, 180, hex(0x2B9AC9), hex(0x68CFE0));
    for (int i = 0; i < 40; ++i) {
        const double x = c.rng.range(0, W), y = c.rng.range(250, 410);
        c.line(x, y, x + c.rng.range(20, 50), y, hex(0xFFFFFF), 2, 0.55);
    }
    c.hills(440, 14, 1.8, 0.9, hex(0xF0D9A3));
    c.hills(520, 10, 1.2, 2.2, hex(0xE9CC8E));
    c.speckle(0, 430, W, 340, 260, hex(0xC7A468), 0.5, 1.5, 3.5);
    // towels
    c.stripes(150, 560, 180, 80, hex(0xFF6B6B), hex(0xFFFFFF), 16, true);
    c.stripes(690, 600, 180, 70, hex(0x4DB6AC), hex(0xFFF3C4), 14, true);
    c.stamp("🌴", 60, 300, 230);
    c.stamp("🌴", 960, 320, 200);
    c.strew({"🪨", "🌿", "🥤", "🪸"}, 14, 40, 450, 950, 190, 26, 42, 0.95);
    c.ground(0, W, 446, 630);
    c.vignette(0.18);
    return 430;
}

float paintForest(Canvas& c) {
    c.vgrad(0, 0, W, 460, hex(0x9ED1C0), hex(0xDDEFD8));
    for (int layer = 0; layer < 3; ++layer) {
        const Rgb leaf = mix(hex(0xB7D8B0), hex(0x3E7A46), layer / 2.0);
        for (int i = 0; i < 9; ++i) {
            const double x = c.rng.range(-40, W + 40);
            c.pine(x, 330 + layer * 50, c.rng.range(200, 300) + layer * 40, leaf, false);
        }
    }
    c.hills(440, 14, 1.5, 0.3, hex(0x6F9E4F));
    c.speckle(0, 450, W, 320, 240, hex(0x3F6E35), 0.5, 2, 6);
    // trunks in front
    for (double x : {70.0, 330.0, 690.0, 950.0}) {
        c.box(x - 26, -10, 52, 470, 10, hex(0x7A5434));
        for (int k = 0; k < 10; ++k) c.line(x - 14 + c.rng.range(0, 28), k * 45, x - 14 + c.rng.range(0, 28), k * 45 + 30, hex(0x5B3C22), 2);
    }
    cairo_move_to(c.cr, 420, H);
    cairo_curve_to(c.cr, 470, 600, 560, 520, 520, 450);
    cairo_line_to(c.cr, 580, 450);
    cairo_curve_to(c.cr, 640, 540, 600, 650, 660, H);
    cairo_close_path(c.cr);
    c.colour(hex(0xB89465));
    cairo_fill(c.cr);
    c.grass(450, H, 700, hex(0x2F6B2A));
    c.strew({"🌿", "🪨", "🌱", "🪺"}, 24, 10, 450, 1000, 200, 30, 50, 0.95);
    c.ground(0, W, 452, 630);
    c.vignette(0.3);
    return 440;
}

float paintAttic(Canvas& c) {
    c.stripes(0, 0, W, 480, hex(0xB7875A), hex(0xA97B50), 40, true);
    for (double x = 0; x < W; x += 80) c.line(x, 0, x, 480, hex(0x8A6240), 2);
    // roof slopes
    cairo_move_to(c.cr, 0, 0);
    cairo_line_to(c.cr, 300, 0);
    cairo_line_to(c.cr, 0, 260);
    cairo_close_path(c.cr);
    c.colour(hex(0x5C3D26));
    cairo_fill(c.cr);
    cairo_move_to(c.cr, W, 0);
    cairo_line_to(c.cr, W - 300, 0);
    cairo_line_to(c.cr, W, 260);
    cairo_close_path(c.cr);
    cairo_fill(c.cr);
    c.box(0, 40, W, 24, 2, hex(0x6B4A2E));
    // round window and its light
    c.ring(512, 150, 80, hex(0x6B4A2E), 16);
    c.ellipse(512, 150, 72, 72, hex(0xCDE9F7));
    c.line(440, 150, 584, 150, hex(0x6B4A2E), 6);
    c.line(512, 78, 512, 222, hex(0x6B4A2E), 6);
    cairo_move_to(c.cr, 450, 200);
    cairo_line_to(c.cr, 574, 200);
    cairo_line_to(c.cr, 760, 700);
    cairo_line_to(c.cr, 300, 700);
    cairo_close_path(c.cr);
    c.colour(hex(0xFFF3C8), 0.18);
    cairo_fill(c.cr);
    c.planks(470, H, hex(0x9A6B43));
    c.rug(500, 590, 250, 46, hex(0xEADCC0), hex(0x7C9C8A));
    // boxes and a trunk
    c.cardboard(60, 360, 130, 110);
    c.cardboard(110, 280, 90, 80);
    c.cardboard(820, 380, 150, 100);
    c.cardboard(860, 300, 90, 80);
    c.box(620, 400, 170, 90, 10, hex(0x6E4B8B));
    c.rect(620, 430, 170, 10, hex(0xD9A441));
    c.shelf(240, 300, 200, hex(0x7A5434));
    c.books(250, 300, 180, 50);
    c.shelf(620, 250, 190, hex(0x7A5434));
    c.stamp("📦", 300, 560, 110);
    c.stamp("🪑", 760, 560, 120);
    c.ground(0, W, 478, 630);
    c.rest(626, 784, 400);  // the trunk's lid
    c.rest(112, 198, 280);  // the top box of each stack
    c.rest(862, 948, 300);
    c.stamp("🧺", 110, 620, 80);
    c.strew({"📦", "🧦", "🖼️", "🪁", "🧸", "📚"}, 12, 60, 480, 900, 150, 30, 50, 1);
    c.speckle(0, 0, W, H, 120, hex(0xFFF6D8), 0.3, 1, 2.5);  // dust in the light
    c.vignette(0.38);
    return 460;
}

float paintWorkshop(Canvas& c) {
    c.rect(0, 0, W, 420, hex(0xC89B6D));
    c.dots(0, 0, W, 420, hex(0x8A623F), 22, 3);
    // outlines where tools hang
    for (int i = 0; i < 10; ++i) {
        const double x = 40 + i * 98, y = c.rng.range(40, 200);
        c.line(x, y, x, y + c.rng.range(60, 120), hex(0x7A5434), 5, 0.5);
        c.ring(x, y, 10, hex(0x7A5434), 4, 0.5);
    }
    c.shelf(60, 250, 320, hex(0x6E4B30));
    for (int i = 0; i < 6; ++i) {
        const double x = 80 + i * 50;
        const Rgb can = c.rng.pick(std::vector<Rgb>{hex(0x3E7CB1), hex(0xD9534F), hex(0x5CB85C), hex(0xF0AD4E)});
        c.box(x, 200, 36, 50, 4, can);
        c.rect(x, 214, 36, 12, hex(0xFFFFFF), 0.7);
    }
    c.shelf(640, 230, 330, hex(0x6E4B30));
    c.books(660, 230, 300, 40);
    // bench
    c.rect(0, 420, W, H - 420, hex(0x9DA3A8));
    c.speckle(0, 420, W, 350, 200, hex(0x7D8388), 0.5, 1.5, 4);
    c.box(60, 400, 900, 40, 4, hex(0xB07A45));
    c.rect(90, 440, 30, 200, hex(0x7A5434));
    c.rect(900, 440, 30, 200, hex(0x7A5434));
    c.rect(120, 560, 780, 16, hex(0x8A5E3A));
    c.rest(64, 956, 400);  // the bench
    c.ground(0, W, 450, 630);
    c.hang(40, 14, 950, 180);  // the pegboard, above and below the shelves
    c.hang(40, 290, 950, 98);
    c.stamp("🛢️", 990, 560, 110);
    c.stamp("🚲", 800, 520, 130);
    c.stamp("🪵", 200, 610, 80);
    c.strew({"🪣", "🧽", "🪵", "🔦", "📦"}, 10, 60, 440, 900, 170, 30, 48, 1);
    c.strew({"🖌️", "🧤", "🔦"}, 6, 60, 30, 900, 170, 28, 40, 1);
    c.vignette(0.3);
    return 410;
}

float paintLibrary(Canvas& c) {
    c.rect(0, 0, W, H, hex(0x5A3A28));
    c.bookcase(30, 40, 300, 420, hex(0x7A4E30), 4);
    c.bookcase(694, 40, 300, 420, hex(0x7A4E30), 4);
    // arched window in the middle
    c.box(372, 40, 280, 330, 130, hex(0xE9DCC3));
    cairo_save(c.cr);
    c.roundPath(392, 60, 240, 300, 110);
    cairo_clip(c.cr);
    c.vgrad(392, 60, 240, 300, hex(0x2B3A67), hex(0xE8A27A));
    c.ellipse(560, 120, 18, 18, hex(0xFFF3C8));
    cairo_restore(c.cr);
    c.line(512, 60, 512, 360, hex(0xE9DCC3), 8);
    c.line(392, 220, 632, 220, hex(0xE9DCC3), 8);
    c.rect(0, 470, W, H - 470, hex(0x8E2F2F));
    c.diamonds(0, 470, W, 300, hex(0xB8863B), 40, 0.45);
    c.box(330, 420, 360, 40, 6, hex(0x6B3F26));
    c.rect(350, 460, 24, 170, hex(0x54311D));
    c.rect(646, 460, 24, 170, hex(0x54311D));
    c.box(620, 340, 18, 80, 3, hex(0xC9A441));
    c.ellipse(610, 340, 40, 20, hex(0x2E7D4F));
    c.rest(334, 686, 420);  // the desk
    c.ground(0, W, 478, 630);
    c.stamp("📚", 420, 390, 70);
    c.stamp("📚", 950, 610, 90);
    c.stamp("🪴", 80, 560, 110);
    c.stamp("🪑", 760, 560, 110);
    c.strew({"📚", "🪴", "🧸", "🍵"}, 8, 80, 500, 860, 130, 30, 48, 1);
    c.vignette(0.35);
    return 470;
}

float paintToyRoom(Canvas& c) {
    c.rect(0, 0, W, 440, hex(0xCDE8F6));
    c.dots(0, 0, W, 440, hex(0xFFFFFF), 40, 6, 0.8);
    // bunting
    for (int i = 0; i < 16; ++i) {
        const double x = 20 + i * 64, y = 30 + 20 * std::sin(i * 0.8);
        cairo_move_to(c.cr, x, y);
        cairo_line_to(c.cr, x + 50, y + 6);
        cairo_line_to(c.cr, x + 25, y + 50);
        cairo_close_path(c.cr);
        c.colour(c.rng.pick(std::vector<Rgb>{hex(0xFF7A7A), hex(0xFFD166), hex(0x7BD389), hex(0x8FB8FF)}));
        cairo_fill(c.cr);
    }
    c.shelf(80, 260, 300, hex(0xF2B880));
    c.shelf(640, 240, 300, hex(0xF2B880));
    for (int i = 0; i < 7; ++i) {
        const Rgb block = c.rng.pick(std::vector<Rgb>{hex(0xE84A5F), hex(0x2A9D8F), hex(0xE9C46A), hex(0x457B9D)});
        c.box(96 + i * 40, 226, 34, 34, 4, block);
        c.box(660 + i * 40, 206, 34, 34, 4, shade(block, 1.1));
    }
    c.rect(0, 440, W, H - 440, hex(0xF6D7A7));
    c.planks(440, H, hex(0xEBC58F), 30);
    // play mat with a road
    c.box(220, 500, 600, 220, 30, hex(0x8CCF7E));
    c.roundPath(280, 545, 480, 130, 60);
    c.colour(hex(0x555B66));
    cairo_set_line_width(c.cr, 26);
    cairo_stroke(c.cr);
    // toy chest
    c.box(40, 360, 180, 120, 12, hex(0xE07A5F));
    c.box(40, 340, 180, 34, 10, hex(0xC8624A));
    c.speckle(0, 0, W, 440, 30, hex(0xFFE66D), 0.9, 4, 7);
    c.stamp("🛏️", 900, 400, 150);
    c.rest(44, 216, 340);  // the toy chest's lid
    c.ground(220, W, 448, 630);
    c.ground(0, 220, 490, 630);
    c.strew({"🧱", "🎁", "🚂", "🏓", "🎳"}, 14, 60, 460, 900, 180, 30, 46, 1);
    c.vignette(0.18);
    return 440;
}

float paintMarket(Canvas& c) {
    c.vgrad(0, 0, W, 200, hex(0x8FD0F5), hex(0xE6F6FF));
    const std::vector<Rgb> facades = {hex(0xF2C57C), hex(0xE89F71), hex(0xA8C5DA), hex(0xD6A2AD), hex(0xB5D6A7)};
    for (int i = 0; i < 7; ++i) {
        const double x = i * 150 - 20, h = c.rng.range(180, 260);
        c.box(x, 300 - h, 150, h + 20, 2, facades[i % facades.size()]);
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 3; ++k) c.box(x + 16 + k * 44, 300 - h + 26 + r * 70, 28, 40, 3, hex(0x5B7FA3), 0.7);
    }
    c.rect(0, 300, W, H - 300, hex(0xB9A892));
    for (double y = 300; y < H; y += 22)
        for (double x = (static_cast<int>(y) / 22 % 2) * 20; x < W; x += 40)
            c.box(x + 2, y + 2, 36, 18, 6, shade(hex(0xB9A892), c.rng.range(0.85, 1.05)), 0.8);
    // stalls
    for (int i = 0; i < 3; ++i) {
        const double x = 40 + i * 330;
        const Rgb stripe = i == 1 ? hex(0x3C9D5D) : hex(0xD64545);
        c.rect(x + 10, 260, 10, 200, hex(0x6B4A2E));
        c.rect(x + 270, 260, 10, 200, hex(0x6B4A2E));
        c.stripes(x - 10, 230, 310, 60, stripe, hex(0xFFFFFF), 26, true);
        for (int k = 0; k < 6; ++k) c.ellipse(x + 16 + k * 52, 290, 26, 12, k % 2 ? hex(0xFFFFFF) : stripe);
        c.box(x, 420, 290, 110, 4, hex(0xA8774A));
        c.crate(x + 10, 380, 80, 50, hex(0xD3A26A));
        c.crate(x + 110, 380, 80, 50, hex(0xD3A26A));
        c.crate(x + 200, 380, 80, 50, hex(0xD3A26A));
        for (double k : {10.0, 110.0, 200.0}) c.rest(x + k, x + k + 80, 380);
        c.ground(x, x + 290, 424, 444);  // the stall's counter, in front of the crates
    }
    c.ground(0, W, 540, 630);
    c.ground(0, W, 334, 372);  // the street behind the stalls
    c.speckle(0, 360, W, 40, 60, hex(0x7FB069), 0.8, 4, 7);
    c.crate(60, 600, 110, 70, hex(0xC89560));
    c.crate(850, 590, 120, 80, hex(0xC89560));
    c.rest(60, 170, 600);
    c.rest(850, 970, 590);
    c.stamp("🏮", 360, 240, 60);
    c.stamp("🏮", 690, 240, 60);
    c.stamp("🪴", 980, 520, 90);
    c.strew({"🍅", "🥕", "🍋", "🥒", "🧅", "🍓"}, 26, 40, 340, 940, 70, 24, 34, 1);
    c.strew({"🛍️", "🌷", "🍏"}, 8, 60, 450, 900, 170, 30, 46, 1);
    c.vignette(0.2);
    return 360;
}

float paintUnderSea(Canvas& c) {
    c.vgrad(0, 0, W, H, hex(0x49C6E5), hex(0x0E4C7A));
    for (int i = 0; i < 7; ++i) {
        const double x = c.rng.range(0, W);
        cairo_move_to(c.cr, x, 0);
        cairo_line_to(c.cr, x + 70, 0);
        cairo_line_to(c.cr, x + 220, H * 0.8);
        cairo_line_to(c.cr, x + 120, H * 0.8);
        cairo_close_path(c.cr);
        c.colour(hex(0xFFFFFF), 0.07);
        cairo_fill(c.cr);
    }
    c.hills(560, 20, 1.4, 0.6, hex(0xE2C98F));
    for (double y = 560; y < H; y += 24)
        for (double x = c.rng.range(0, 60); x < W; x += c.rng.range(60, 120))
            c.line(x, y, x + 30, y - 4, hex(0xC7AA6C), 2, 0.8);
    // rocks and weed
    for (int i = 0; i < 7; ++i) c.ellipse(c.rng.range(0, W), c.rng.range(560, 650), c.rng.range(40, 90), c.rng.range(24, 40), shade(hex(0x6C7A89), c.rng.range(0.8, 1.1)));
    for (int i = 0; i < 22; ++i) {
        const double x = c.rng.range(0, W), base = c.rng.range(560, 680), h = c.rng.range(120, 300);
        cairo_move_to(c.cr, x, base);
        cairo_curve_to(c.cr, x - 30, base - h * 0.3, x + 30, base - h * 0.6, x + c.rng.range(-20, 20), base - h);
        c.colour(shade(hex(0x2E8B57), c.rng.range(0.8, 1.2)), 0.9);
        cairo_set_line_width(c.cr, c.rng.range(6, 12));
        cairo_stroke(c.cr);
    }
    for (int i = 0; i < 60; ++i) c.ring(c.rng.range(0, W), c.rng.range(0, 560), c.rng.range(3, 9), hex(0xFFFFFF), 1.5, 0.5);
    c.strew({"🪨"}, 5, 20, 600, 980, 120, 50, 70, 1);
    c.floating = true;
    c.ground(0, W, 566, 630);
    c.stamp("🫧", 900, 120, 60, 0.8);
    c.stamp("🫧", 140, 260, 50, 0.8);
    c.strew({"🐟", "🫧", "🪨", "🌿"}, 14, 40, 40, 940, 560, 28, 44, 0.95);
    c.vignette(0.3);
    return 420;
}

float paintSpace(Canvas& c) {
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
    c.ellipse(870, 140, 70, 70, hex(0xE07A5F));
    c.ellipse(850, 120, 60, 50, hex(0xF2A07B), 0.6);
    c.ellipse(170, 190, 50, 50, hex(0x81B29A));
    c.ellipse(170, 176, 48, 8, hex(0x6A9A84), 0.8);
    c.ellipse(170, 204, 44, 7, hex(0x6A9A84), 0.8);
    c.ellipse(560, 90, 22, 22, hex(0x9AA5CE));
    // moon ground
    c.hills(560, 22, 1.1, 0.2, hex(0x8D8DA8));
    c.floating = true;
    c.ground(0, W, 574, 630);
    for (int i = 0; i < 16; ++i) {
        const double x = c.rng.range(0, W), y = c.rng.range(580, 740), r = c.rng.range(12, 40);
        c.ellipse(x, y, r, r * 0.35, hex(0x5E5E78));
        c.ellipse(x, y - 2, r * 0.8, r * 0.25, hex(0x73738F));
    }
    c.vignette(0.25);
    return 400;
}

float paintWinterVillage(Canvas& c) {
    c.vgrad(0, 0, W, 420, hex(0x8FB8E8), hex(0xF6D7E0));
    c.hills(300, 26, 1.2, 0.9, hex(0xE9F1FA));
    for (int i = 0; i < 10; ++i) c.pine(c.rng.range(0, W), c.rng.range(300, 330), c.rng.range(90, 140), hex(0x4C7A6A), true);
    const std::vector<Rgb> walls = {hex(0xD96C5F), hex(0xE6B85C), hex(0x7FA7C9), hex(0xA97CC4)};
    for (int i = 0; i < 5; ++i) {
        const double x = 30 + i * 200;
        c.house(x, 420 - (i % 2) * 20, 130, 110, walls[i % walls.size()], hex(0x6B3B2A), true);
    }
    c.hills(430, 10, 1.6, 0.1, hex(0xF4F8FC));
    // soft drifts on the snow: a faint blue hollow under a white heap
    for (int i = 0; i < 46; ++i) {
        const double x = c.rng.range(0, W), y = c.rng.range(450, 760), rx = c.rng.range(26, 70);
        const double ry = rx * c.rng.range(0.22, 0.32);
        c.softEllipse(x + rx * 0.1, y + ry * 0.45, rx * 1.05, ry * 0.9, hex(0xDCE7F4), 0.55);
        c.softEllipse(x, y, rx, ry, hex(0xFFFFFF), 0.95);
    }
    for (int i = 0; i < 7; ++i) c.pine(c.rng.range(0, W), c.rng.range(470, 700), c.rng.range(110, 170), hex(0x2F6B57), true);
    for (int i = 0; i < 220; ++i) {
        const double r = c.rng.range(1.2, 3.5);
        c.ellipse(c.rng.range(0, W), c.rng.range(0, H), r, r, hex(0xFFFFFF), 0.85);
    }
    c.ground(0, W, 440, 630);
    c.strew({"🪵", "🐦", "🧺", "🫖"}, 12, 40, 440, 940, 190, 30, 46, 1);
    c.vignette(0.2);
    return 410;
}

float paintFarm(Canvas& c) {
    c.vgrad(0, 0, W, 360, hex(0x79C2F2), hex(0xE1F5FF));
    c.sun(130, 90, 46);
    c.cloud(460, 80, 60);
    c.cloud(800, 60, 44);
    c.hills(280, 30, 1, 0.3, hex(0xA7D07A));
    c.hills(330, 20, 1.6, 2.4, hex(0xD8C36A));
    // barn
    c.box(620, 150, 260, 200, 4, hex(0xB83B3B));
    cairo_move_to(c.cr, 600, 160);
    cairo_line_to(c.cr, 750, 70);
    cairo_line_to(c.cr, 900, 160);
    cairo_close_path(c.cr);
    c.colour(hex(0x7A2525));
    cairo_fill(c.cr);
    c.box(710, 230, 80, 120, 2, hex(0xF5EBDD));
    c.line(712, 232, 788, 348, hex(0xB83B3B), 6);
    c.line(788, 232, 712, 348, hex(0xB83B3B), 6);
    c.hills(380, 10, 2, 1.1, hex(0x7DBE55));
    // fence
    for (double x = 0; x < W; x += 60) c.rect(x + 20, 330, 10, 70, hex(0xF0E3C8));
    c.rect(0, 345, W, 8, hex(0xE0D1B0));
    c.rect(0, 375, W, 8, hex(0xE0D1B0));
    c.grass(400, H, 800, hex(0x4E9A34));
    for (int i = 0; i < 5; ++i) {
        const double x = c.rng.range(40, 980), y = c.rng.range(440, 700);
        c.ellipse(x, y, 44, 30, hex(0xE8C55A));
        c.ring(x, y, 18, hex(0xC9A33A), 3);
    }
    c.stamp("🌳", 90, 250, 160);
    c.stamp("🌻", 300, 380, 60);
    c.stamp("🌻", 960, 390, 60);
    c.strew({"🌼", "🌱", "🍏", "🪵", "🌷"}, 16, 30, 410, 960, 220, 28, 44, 1);
    c.ground(0, W, 408, 630);
    c.vignette(0.2);
    return 390;
}

float paintMusicRoom(Canvas& c) {
    c.rect(0, 0, W, 460, hex(0x7B3F3F));
    for (double x = 0; x < W; x += 128) {
        c.box(x + 10, 170, 108, 240, 6, hex(0x8E4E42), 0.6);
        c.box(x + 22, 40, 84, 110, 6, hex(0x8E4E42), 0.6);
    }
    c.curtain(0, 0, 120, 460, hex(0xA3162E));
    c.curtain(W - 120, 0, 120, 460, hex(0xA3162E));
    c.rect(0, 0, W, 36, hex(0x8A0F24));
    for (int i = 0; i < 4; ++i) {
        const double x = 180 + i * 180;
        c.box(x, 70 + (i % 2) * 30, 110, 140, 4, hex(0xF3E2C0));
        c.rect(x + 12, 86 + (i % 2) * 30, 86, 50, c.rng.pick(std::vector<Rgb>{hex(0x264653), hex(0xE76F51), hex(0x2A9D8F)}));
        for (int k = 0; k < 4; ++k) c.rect(x + 12, 146 + (i % 2) * 30 + k * 12, 86 - k * 12, 5, hex(0x6B5A4A), 0.7);
    }
    c.planks(460, H, hex(0xC08A57), 22);
    c.rug(512, 600, 380, 110, hex(0x2B4A6F), hex(0xC9A441));
    // stand and stool
    c.line(820, 460, 820, 330, hex(0x333333), 5);
    c.box(770, 300, 100, 60, 3, hex(0x444444));
    c.box(150, 400, 120, 30, 10, hex(0x3A2A22));
    c.rect(200, 430, 20, 120, hex(0x3A2A22));
    c.stamp("🪑", 660, 470, 110);
    c.stamp("🪴", 960, 520, 100);
    c.rest(152, 268, 400);  // the stool
    c.rest(772, 868, 300);  // the music stand
    c.ground(0, W, 470, 630);
    c.strew({"🌹", "🧣", "📚", "🪑"}, 12, 60, 470, 900, 160, 30, 46, 1);
    c.vignette(0.32);
    return 450;
}

float paintCastleHall(Canvas& c) {
    c.bricks(0, 0, W, 470, 70, 36, hex(0x8E8E96), hex(0x5E5E66), 0.12);
    // arches
    for (int i = 0; i < 3; ++i) {
        const double x = 140 + i * 300;
        c.roundPath(x, 120, 160, 320, 80);
        c.colour(hex(0x2D2A3A));
        cairo_fill(c.cr);
        c.roundPath(x, 120, 160, 320, 80);
        c.colour(hex(0x6E6E78));
        cairo_set_line_width(c.cr, 10);
        cairo_stroke(c.cr);
    }
    // banners
    for (int i = 0; i < 4; ++i) {
        const double x = 50 + i * 300;
        const Rgb b = i % 2 ? hex(0x2B59C3) : hex(0xB23A48);
        cairo_move_to(c.cr, x, 40);
        cairo_line_to(c.cr, x + 70, 40);
        cairo_line_to(c.cr, x + 70, 240);
        cairo_line_to(c.cr, x + 35, 210);
        cairo_line_to(c.cr, x, 240);
        cairo_close_path(c.cr);
        c.colour(b);
        cairo_fill(c.cr);
        c.ellipse(x + 35, 120, 18, 18, hex(0xE9C46A));
        c.rect(x - 6, 34, 82, 8, hex(0x6B4A2E));
    }
    // torches
    for (double x : {290.0, 590.0, 890.0}) {
        c.rect(x - 5, 250, 10, 40, hex(0x4A3A2A));
        c.ellipse(x, 238, 12, 20, hex(0xFF9B3D));
        c.ellipse(x, 244, 6, 10, hex(0xFFE08A));
        cairo_pattern_t* p = cairo_pattern_create_radial(x, 240, 0, x, 240, 90);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.75, 0.35, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.75, 0.35, 0);
        cairo_set_source(c.cr, p);
        cairo_arc(c.cr, x, 240, 90, 0, 2 * kPi);
        cairo_fill(c.cr);
        cairo_pattern_destroy(p);
    }
    c.tiles(0, 470, W, H - 470, 48, hex(0x77736F), hex(0x66625E), hex(0x4A4744));
    cairo_move_to(c.cr, 430, 470);
    cairo_line_to(c.cr, 594, 470);
    cairo_line_to(c.cr, 700, H);
    cairo_line_to(c.cr, 324, H);
    cairo_close_path(c.cr);
    c.colour(hex(0xA3162E));
    cairo_fill(c.cr);
    // throne
    c.box(462, 320, 100, 160, 10, hex(0x7A2E8E));
    c.box(452, 420, 120, 40, 6, hex(0xC9A441));
    c.rest(456, 568, 420);  // the throne's seat
    c.ground(0, W, 478, 630);
    c.strew({"🪨", "🍞", "🍎", "🧺", "🐀"}, 14, 40, 480, 940, 160, 30, 48, 1);
    c.vignette(0.38);
    return 450;
}

float paintTrainStation(Canvas& c) {
    c.vgrad(0, 0, W, 300, hex(0xB9D9EE), hex(0xE8F2F8));
    // iron roof
    for (double x = -60; x < W + 60; x += 170) {
        cairo_arc(c.cr, x + 85, 260, 110, kPi, 2 * kPi);
        c.colour(hex(0x3C4A57));
        cairo_set_line_width(c.cr, 8);
        cairo_stroke(c.cr);
    }
    for (double x = 0; x < W; x += 42) c.line(x, 0, x, 260, hex(0x3C4A57), 2, 0.6);
    c.bricks(0, 260, W, 200, 60, 26, hex(0xB5654A), hex(0xD8C4AE), 0.08);
    // clock and signs
    c.ellipse(512, 200, 62, 62, hex(0x2D3A46));
    c.ellipse(512, 200, 54, 54, hex(0xFAF6EC));
    for (int k = 0; k < 12; ++k) c.line(512 + 44 * std::cos(k * kPi / 6), 200 + 44 * std::sin(k * kPi / 6), 512 + 50 * std::cos(k * kPi / 6), 200 + 50 * std::sin(k * kPi / 6), hex(0x2D3A46), 3);
    c.line(512, 200, 512, 164, hex(0x2D3A46), 4);
    c.line(512, 200, 538, 210, hex(0x2D3A46), 4);
    c.box(120, 300, 200, 44, 6, hex(0x1F4E8C));
    c.box(700, 300, 200, 44, 6, hex(0x1F4E8C));
    c.rect(140, 318, 160, 6, hex(0xFFFFFF), 0.8);
    c.rect(720, 318, 160, 6, hex(0xFFFFFF), 0.8);
    // platform and tracks
    c.rect(0, 460, W, 120, hex(0xBDB5A6));
    c.rect(0, 456, W, 10, hex(0xE8C547));
    c.speckle(0, 470, W, 110, 100, hex(0x9E9688), 0.6, 1.5, 3);
    c.rect(0, 580, W, H - 580, hex(0x6B5E52));
    for (double x = 0; x < W; x += 40) c.rect(x, 600, 24, 150, hex(0x5A3E2B));
    c.rect(0, 620, W, 10, hex(0xA8B0B8));
    c.rect(0, 720, W, 10, hex(0xA8B0B8));
    // benches
    for (double x : {80.0, 640.0}) {
        c.box(x, 470, 200, 20, 4, hex(0x7A5434));
        c.box(x, 430, 200, 18, 4, hex(0x7A5434));
        c.rect(x + 20, 490, 10, 40, hex(0x333333));
        c.rect(x + 170, 490, 10, 40, hex(0x333333));
    }
    c.stamp("🪴", 980, 420, 90);
    c.stamp("🪴", 400, 430, 70);
    c.strew({"📦", "🥤", "🍎", "🧸"}, 12, 60, 470, 900, 160, 30, 46, 1);
    c.ground(0, W, 476, 632);  // the platform and the tracks
    c.vignette(0.22);
    return 440;
}

float paintJungle(Canvas& c) {
    c.vgrad(0, 0, W, H, hex(0xBFE3A5), hex(0x2F6B3A));
    for (int layer = 0; layer < 3; ++layer) {
        const Rgb leaf = mix(hex(0xA6D08A), hex(0x1E5B2C), layer / 2.0);
        for (int i = 0; i < 26; ++i) {
            cairo_save(c.cr);
            cairo_translate(c.cr, c.rng.range(0, W), c.rng.range(0, 460));
            cairo_rotate(c.cr, c.rng.range(0, 2 * kPi));
            c.ellipse(0, 0, c.rng.range(40, 90), c.rng.range(14, 28), shade(leaf, c.rng.range(0.85, 1.15)), 0.9);
            cairo_restore(c.cr);
        }
    }
    for (double x : {90.0, 470.0, 900.0}) c.box(x - 24, -10, 48, 520, 14, hex(0x6B4A2E));
    // vines
    for (int i = 0; i < 9; ++i) {
        const double x = c.rng.range(0, W);
        cairo_move_to(c.cr, x, 0);
        cairo_curve_to(c.cr, x + 40, 120, x - 40, 240, x + c.rng.range(-30, 30), c.rng.range(260, 380));
        c.colour(hex(0x3D7A2E));
        cairo_set_line_width(c.cr, 5);
        cairo_stroke(c.cr);
    }
    // river
    cairo_move_to(c.cr, 0, 520);
    cairo_curve_to(c.cr, 300, 470, 700, 580, W, 500);
    cairo_line_to(c.cr, W, 600);
    cairo_curve_to(c.cr, 700, 660, 300, 560, 0, 620);
    cairo_close_path(c.cr);
    c.colour(hex(0x4FA3B8));
    cairo_fill(c.cr);
    c.grass(600, H, 400, hex(0x2C6A2A));
    c.strew({"🌿", "🍃", "🌱", "🍊"}, 30, 0, 300, W, 340, 30, 56, 0.95);
    c.stamp("🌴", 260, 300, 180);
    c.stamp("🌴", 760, 330, 160);
    c.ground(0, W, 480, 630);
    c.hang(20, 40, 984, 380);  // among the leaves of the canopy
    c.vignette(0.3);
    return 420;
}

float paintBakery(Canvas& c) {
    c.stripes(0, 0, W, 420, hex(0xFFF1DE), hex(0xFBE3C8), 30, true);
    c.rect(0, 390, W, 30, hex(0xE8A0A8));
    // chalkboard
    c.box(380, 40, 264, 170, 6, hex(0x8C5A3C));
    c.rect(394, 54, 236, 142, hex(0x2F3B35));
    for (int k = 0; k < 5; ++k) c.line(414, 80 + k * 24, 414 + c.rng.range(80, 190), 80 + k * 24, hex(0xFFFFFF), 3, 0.75);
    // lamps
    for (double x : {200.0, 820.0}) {
        c.line(x, 0, x, 60, hex(0x333333), 2);
        cairo_arc(c.cr, x, 90, 36, kPi, 2 * kPi);
        c.colour(hex(0x2A6F6B));
        cairo_fill(c.cr);
    }
    for (double y : {170.0, 280.0}) {
        c.shelf(40, y, 300, hex(0xA8774A));
        c.shelf(690, y, 300, hex(0xA8774A));
        for (int i = 0; i < 3; ++i) {
            c.box(60 + i * 95, y - 40, 80, 40, 14, hex(0xC9975D));
            c.box(710 + i * 95, y - 40, 80, 40, 14, hex(0xC9975D));
        }
    }
    // counter with a glass case
    c.box(0, 420, W, 220, 6, hex(0xF7D9B0));
    c.box(40, 440, 944, 150, 8, hex(0xE8F4F6), 0.6);
    c.rect(40, 440, 944, 150, hex(0xFFFFFF), 0.25);
    c.rect(40, 515, 944, 6, hex(0xC9CED2));
    c.rect(0, 640, W, H - 640, hex(0xB5835A));
    c.rest(0, W, 424);      // the counter
    c.rest(46, 978, 515);   // the glass case's shelf
    c.rest(46, 978, 588);   // and its floor
    c.stamp("🧺", 960, 370, 80);
    c.stamp("🫙", 90, 380, 60);
    c.stamp("🪴", 330, 370, 70);
    c.strewOn({"🥮", "🍡", "🧃", "🍒", "🥝"}, 18, {{60, 960, 517}, {60, 960, 590}}, 28, 42);
    c.strewOn({"🫙", "🥮", "🍒"}, 6, {{50, 330, 172}, {50, 330, 282}, {700, 980, 172}, {700, 980, 282}}, 26, 36);
    c.vignette(0.2);
    return 420;
}

float paintLaboratory(Canvas& c) {
    c.tiles(0, 0, W, 430, 40, hex(0xEAF4F1), hex(0xDDEEEA), hex(0xC4D9D4));
    // periodic table
    c.box(60, 40, 340, 190, 4, hex(0xFFFFFF));
    const std::vector<Rgb> groups = {hex(0xF4A261), hex(0x2A9D8F), hex(0xE9C46A), hex(0x8AB6F9), hex(0xE76F51)};
    for (int r = 0; r < 6; ++r)
        for (int k = 0; k < 14; ++k)
            if (r > 0 || k == 0 || k == 13) c.rect(72 + k * 23, 52 + r * 28, 20, 24, groups[(k + r) % groups.size()], 0.9);
    // whiteboard
    c.box(480, 40, 300, 190, 4, hex(0xFAFAFA), 0.6);
    for (int k = 0; k < 6; ++k) {
        double x = 500, y = 70 + k * 26;
        cairo_move_to(c.cr, x, y);
        for (int s = 0; s < 12; ++s) cairo_line_to(c.cr, x += c.rng.range(10, 20), y + c.rng.range(-5, 5));
        c.colour(k % 2 ? hex(0x2B59C3) : hex(0x333333), 0.8);
        cairo_set_line_width(c.cr, 2);
        cairo_stroke(c.cr);
    }
    c.shelf(820, 200, 180, hex(0x9AA5B1));
    c.shelf(820, 320, 180, hex(0x9AA5B1));
    for (double y : {200.0, 320.0}) {
        for (int i = 0; i < 4; ++i) {
            const double x = 840 + i * 40;
            const Rgb liquid = c.rng.pick(groups);
            c.ellipse(x + 12, y - 16, 14, 16, hex(0xFFFFFF), 0.7);
            c.ellipse(x + 12, y - 12, 12, 10, liquid);
            c.rect(x + 7, y - 44, 10, 16, hex(0xFFFFFF), 0.8);
        }
    }
    c.box(0, 420, W, 30, 4, hex(0x4A5A6A));
    c.ground(0, W, 424, 430);  // the lab bench, where even the mouse sits
    c.shelf(60, 330, 340, hex(0x9AA5B1));
    c.shelf(440, 330, 340, hex(0x9AA5B1));
    c.box(474, 226, 312, 10, 3, hex(0x9AA5B1));
    c.rest(478, 782, 226);  // the whiteboard's ledge
    c.rect(0, 450, W, H - 450, hex(0xD7DEE3));
    for (double x = 20; x < W; x += 200) {
        c.box(x, 470, 180, 160, 6, hex(0xBFC9D1));
        c.rect(x + 80, 490, 20, 6, hex(0x4A5A6A));
    }
    c.stamp("🪴", 40, 380, 70);
    c.stamp("🧴", 440, 390, 50);
    c.strewOn({"📓", "🧴", "🧤", "📦", "🍎"}, 4, {{40, 980, 426}}, 28, 40);
    c.strew({"📓", "🧴", "🧤"}, 5, 440, 380, 360, 30, 26, 36, 1);
    c.vignette(0.18);
    return 420;
}

using Painter = float (*)(Canvas&);

const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> table = {
        {"cosy-room", paintCosyRoom},       {"kitchen", paintKitchen},
        {"garden", paintGarden},            {"beach", paintBeach},
        {"forest", paintForest},            {"attic", paintAttic},
        {"workshop", paintWorkshop},        {"library", paintLibrary},
        {"toy-room", paintToyRoom},         {"market", paintMarket},
        {"under-sea", paintUnderSea},       {"space", paintSpace},
        {"winter-village", paintWinterVillage}, {"farm", paintFarm},
        {"music-room", paintMusicRoom},     {"castle-hall", paintCastleHall},
        {"train-station", paintTrainStation}, {"jungle", paintJungle},
        {"bakery", paintBakery},            {"laboratory", paintLaboratory},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& sceneThemes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& entry : painters()) out.push_back(entry.first);
        return out;
    }();
    return names;
}

bool paintScene(const std::string& theme, uint32_t seed, EmojiCache& emoji, SceneArt* out, std::string* error) {
    const auto found = painters().find(theme);
    if (found == painters().end()) {
        if (error) *error = "unknown scene theme \"" + theme + "\"";
        return false;
    }
    Canvas canvas(emoji, seed);
    const float horizon = found->second(canvas);
    if (!canvas.error.empty()) {
        if (error) *error = "theme " + theme + ": " + canvas.error;
        return false;
    }
    out->picture = canvas.take();
    out->horizon = horizon;
    out->sceneryEmoji = canvas.used;
    out->surfaces = canvas.surfaces;
    out->hangZones = canvas.hangs;
    out->floating = canvas.floating;
    return true;
}

}  // namespace assetgen::levels
