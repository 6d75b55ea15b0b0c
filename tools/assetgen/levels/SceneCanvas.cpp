#include "tools/assetgen/levels/SceneCanvas.h"
#include "tools/assetgen/ImageFiles.h"

#include <algorithm>
#include <cmath>

namespace assetgen::levels {
namespace {
constexpr double W = kSceneWidth;
constexpr double H = kSceneHeight;
}  // namespace

SceneCanvas::SceneCanvas(EmojiCache& emoji, uint32_t seed)
    : rng(seed), emoji_(emoji), back_(kSceneWidth, kSceneHeight), front_(kSceneWidth, kSceneHeight) {
    // Drawing starts on the back layer until useLayer says otherwise.
    cr = back_.cr();
    cairo_set_antialias(back_.cr(), CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_antialias(front_.cr(), CAIRO_ANTIALIAS_DEFAULT);
}

SceneCanvas::~SceneCanvas() = default;

// Source colour, line width, line cap and clip belong to each Cairo context, so switching layers
// also switches to that layer's own drawing state. A cairo_save must be matched by its restore
// before the layer changes.
void SceneCanvas::useLayer(SceneLayer layer) { cr = layer == SceneLayer::Front ? front_.cr() : back_.cr(); }

RgbaImage SceneCanvas::takeBack() {
    // Cairo may hold back pending drawing, so the surface is flushed before its pixels are read as
    // an image.
    cairo_surface_flush(cairo_get_target(back_.cr()));
    return back_.image();
}

RgbaImage SceneCanvas::takeFront() {
    cairo_surface_flush(cairo_get_target(front_.cr()));
    return front_.image();
}

// Records a level line from x0 to x1 and draws nothing. Top and bottom are both y here, while
// ground stores a real depth and sets the flag to true.
void SceneCanvas::rest(double x0, double x1, double y, double headroom) {
    // The casts are required, because brace initialisation rejects narrowing a double to a float.
    surfaces.push_back({static_cast<float>(x0), static_cast<float>(x1), static_cast<float>(y), static_cast<float>(y),
                        false, static_cast<float>(headroom)});
}

void SceneCanvas::ground(double x0, double x1, double top, double bottom, double headroom) {
    surfaces.push_back({static_cast<float>(x0), static_cast<float>(x1), static_cast<float>(top),
                        static_cast<float>(bottom), true, static_cast<float>(headroom)});
}

void SceneCanvas::hang(double x, double y, double w, double h) {
    hangs.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)});
}

void SceneCanvas::paints(std::initializer_list<const char*> kinds) {
    for (const char* kind : kinds) painted.emplace_back(kind);
}

// Sets the source for the fills and strokes that follow on the current layer. It lasts until
// another colour or pattern replaces it, which rect, vgrad and most other helpers do, so set it
// right before use.
void SceneCanvas::colour(Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void SceneCanvas::rect(double x, double y, double w, double h, Rgb c, double a) {
    colour(c, a);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void SceneCanvas::vgrad(double x, double y, double w, double h, Rgb top, Rgb bottom) {
    // Only the y values shape this gradient, since its axis is vertical; x may stay 0 wherever the
    // rectangle lies.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up the local one.
    // Without it each call would leak a pattern.
    cairo_pattern_destroy(p);
}

void SceneCanvas::roundPath(double x, double y, double w, double h, double r) { roundedRect(cr, x, y, w, h, r); }

// Fills a rounded rectangle with a gradient running from 8% lighter than c to 10% darker, then
// outlines it. The rim factor scales c for the outline, so 0.6 gives a darker edge than 0.85.
void SceneCanvas::box(double x, double y, double w, double h, double r, Rgb c, double rim) {
    roundPath(x, y, w, h, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    Rgb top = shade(c, 1.08), bottom = shade(c, 0.9);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    // The path must survive the fill, because the stroke below reuses it. That stroke is 2 wide
    // and centred on the edge, so a box covers 1 unit more than its given size on each side.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    colour(shade(c, rim));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void SceneCanvas::ellipse(double cx, double cy, double rx, double ry, Rgb c, double a) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A unit circle is stretched into the ellipse. Neither radius may be zero: a scale of 0 puts
    // the Cairo context into an error state, and later drawing on that layer is then ignored.
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restoring drops the scaling but keeps the path, whose points were already transformed when
    // the arc was added.
    cairo_restore(cr);
    colour(c, a);
    cairo_fill(cr);
}

void SceneCanvas::softEllipse(double cx, double cy, double rx, double ry, Rgb c, double a) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Unlike in ellipse, the scaling stays active through the fill, so that this circular gradient
    // of radius 1 is stretched along with the shape and fades to nothing exactly at its edge.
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

void SceneCanvas::ring(double cx, double cy, double r, Rgb c, double width, double a) {
    // An arc is joined by a line to any current point, so this relies on the path being empty. The
    // fills and strokes of the other helpers clear it.
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    colour(c, a);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void SceneCanvas::polygon(std::initializer_list<Point> corners, Rgb c, double a) {
    polygonPath(cr, corners);
    colour(c, a);
    cairo_fill(cr);
}

void SceneCanvas::line(double x0, double y0, double x1, double y1, Rgb c, double width, double a) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    colour(c, a);
    cairo_set_line_width(cr, width);
    // Round caps reach width / 2 beyond both end points, and the setting stays on the context
    // after this call.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Paints the whole area in a, then lays bands of b over it, starting with b at the left or top
// edge. band must be positive or the loops never advance.
void SceneCanvas::stripes(double x, double y, double w, double h, Rgb a, Rgb b, double band, bool vertical) {
    rect(x, y, w, h, a);
    colour(b);
    if (vertical) {
        // The last band is trimmed to the area: with w = 70 and band = 30 the bands start at 0 and
        // 60, and the second is only 10 wide.
        for (double s = x; s < x + w; s += 2 * band) cairo_rectangle(cr, s, y, std::min(band, x + w - s), h);
    } else {
        for (double s = y; s < y + h; s += 2 * band) cairo_rectangle(cr, x, s, w, std::min(band, y + h - s));
    }
    cairo_fill(cr);
}

void SceneCanvas::dots(double x, double y, double w, double h, Rgb c, double spacing, double r, double a) {
    colour(c, a);
    int row = 0;
    for (double py = y + spacing / 2; py < y + h; py += spacing, ++row) {
        // Odd rows are shifted by half a step. With a spacing of 20, row 0 starts 10 in from x and
        // row 1 starts 20 in. Only the centres are kept inside the area, so a dot can reach up to
        // r past its edge.
        for (double px = x + (row % 2 ? spacing : spacing / 2); px < x + w; px += spacing) {
            // Starts a fresh outline, otherwise a line would connect each dot to the previous one.
            cairo_new_sub_path(cr);
            cairo_arc(cr, px, py, r, 0, 2 * kPi);
        }
    }
    // Filling all dots as one path means overlapping translucent dots do not darken each other.
    cairo_fill(cr);
}

void SceneCanvas::diamonds(double x, double y, double w, double h, Rgb c, double size, double a) {
    colour(c, a);
    for (double py = y; py < y + h + size; py += size) {
        for (double px = x; px < x + w + size; px += size) {
            polygonPath(
                cr, {{px, py - size * 0.22}, {px + size * 0.16, py}, {px, py + size * 0.22}, {px - size * 0.16, py}});
        }
    }
    cairo_fill(cr);
}

// Lays rows of boards across the full canvas width. Rows keep their full height, so when y1 - y0
// is not a multiple of plank the last one passes y1: from 500 to 600 with plank 40, rows start at
// 500, 540 and 580 and end at 620.
void SceneCanvas::planks(double y0, double y1, Rgb wood, double plank) {
    rect(0, y0, W, y1 - y0, wood);
    int row = 0;
    for (double y = y0; y < y1; y += plank, ++row) {
        // A random start left of the canvas keeps the joints of neighbouring rows from lining up.
        const double offset = rng.range(0, 180);
        for (double x = -offset; x < W; x += rng.range(160, 260)) {
            // Boards are drawn 260 wide, the upper limit of the step, so no gap can open between
            // them. The next board covers whatever sticks out, and its seam line then marks the
            // joint.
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

void SceneCanvas::tiles(double x, double y, double w, double h, double size, Rgb a, Rgb b, Rgb grout) {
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

void SceneCanvas::bricks(double x, double y, double w, double h, double bw, double bh, Rgb brick, Rgb mortar,
                         double var) {
    rect(x, y, w, h, mortar);
    int row = 0;
    for (double py = y; py < y + h; py += bh, ++row) {
        // Odd rows begin half a brick to the left, outside the area, which gives the staggered
        // bond without a hole at the left edge.
        for (double px = x - (row % 2 ? bw / 2 : 0); px < x + w; px += bw) {
            // Bricks are inset by 2, leaving 4 between them, but the rims from box take 1 on each
            // side, so 2 of mortar stay visible.
            box(px + 2, py + 2, bw - 4, bh - 4, 3, shade(brick, rng.range(1 - var, 1 + var)), 0.85);
        }
    }
}

// The puffs are filled one by one, so with a below 1 they are denser where they overlap: two
// layers at 0.5 give 0.75.
void SceneCanvas::cloud(double cx, double cy, double s, double a) {
    const Rgb white = hex(0xFFFFFF);
    ellipse(cx, cy, s, s * 0.45, white, a);
    ellipse(cx - s * 0.45, cy + s * 0.08, s * 0.5, s * 0.35, white, a);
    ellipse(cx + s * 0.5, cy + s * 0.1, s * 0.55, s * 0.33, white, a);
    ellipse(cx + s * 0.1, cy - s * 0.25, s * 0.5, s * 0.4, white, a);
}

// base is the y of the flame's foot and h its height above that. The glow goes first, so the flame
// lies on top of it, and extends beyond the flame itself.
void SceneCanvas::flame(double cx, double base, double w, double h) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, base - h * 0.4, 0, cx, base - h * 0.4, h);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.7, 0.3, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.7, 0.3, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, cx, base - h * 0.4, h, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    const Rgb layers[2] = {hex(0xFF7A2F), hex(0xFFD25A)};
    for (int k = 0; k < 2; ++k) {
        // The second pass draws the yellow core at half the width and 55% of the height, standing
        // on the same base as the orange outer flame.
        const double hw = w / 2 * (k ? 0.5 : 1), hh = h * (k ? 0.55 : 1);
        cairo_move_to(cr, cx, base - hh);
        cairo_curve_to(cr, cx + hw * 0.4, base - hh * 0.6, cx + hw * 1.1, base - hh * 0.35, cx + hw * 0.8,
                       base - hh * 0.08);
        cairo_curve_to(cr, cx + hw * 0.6, base, cx - hw * 0.6, base, cx - hw * 0.8, base - hh * 0.08);
        cairo_curve_to(cr, cx - hw * 1.1, base - hh * 0.35, cx - hw * 0.2, base - hh * 0.5, cx, base - hh);
        colour(layers[k]);
        cairo_fill(cr);
    }
}

void SceneCanvas::sun(double cx, double cy, double r) {
    // Inside r * 0.5 the glow keeps its first stop, and from there it fades to zero at 2.6 times
    // the radius. The solid disc drawn afterwards hides the middle.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.5, cx, cy, r * 2.6);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r * 2.6, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    ellipse(cx, cy, r, r, hex(0xFFE27A));
}

// Fills from a wavy skyline down to bottom, over the full canvas width. waves also counts periods
// over that full width, so callers that want hills in a small opening, such as window, clip first
// and see only a slice of the curve.
void SceneCanvas::hills(double base, double amp, double waves, double phase, Rgb c, double bottom) {
    cairo_move_to(cr, 0, bottom);
    for (double x = 0; x <= W; x += 8) {
        // Subtracting moves the crest up, as y grows downwards. The second sine has 2.65 times as
        // many waves at 35% of the height, which breaks up the regularity; together they can rise
        // at most 1.35 * amp above base.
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

// Scatters n slightly flattened spots whose centres lie in the area; the spots themselves may
// reach over its edge. rmin must be above zero, because ellipse cannot take a zero radius.
void SceneCanvas::speckle(double x, double y, double w, double h, int n, Rgb c, double a, double rmin, double rmax) {
    for (int i = 0; i < n; ++i) {
        const double r = rng.range(rmin, rmax);
        ellipse(rng.range(x, x + w), rng.range(y, y + h), r, r * rng.range(0.6, 1.0), shade(c, rng.range(0.85, 1.15)),
                a);
    }
}

void SceneCanvas::grass(double y0, double y1, int n, Rgb c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < n; ++i) {
        const double x = rng.range(0, W), y = rng.range(y0, y1);
        // Tufts lower in the band are longer, which suggests depth: a drawn length of 10 becomes 6
        // at y0 and 14 at y1. The max avoids dividing by zero when the band has no height.
        const double len = rng.range(6, 14) * (0.6 + 0.8 * (y - y0) / std::max(1.0, y1 - y0));
        colour(shade(c, rng.range(0.75, 1.2)), 0.9);
        cairo_set_line_width(cr, 2);
        // Three blades per tuft, with roots 2 apart and tips 4 apart plus some jitter, so they fan
        // out.
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, x + k * 2, y);
            cairo_line_to(cr, x + k * 4 + rng.range(-2, 2), y - len);
        }
        cairo_stroke(cr);
    }
}

// Five petals sit on a circle of radius r around the centre, so the flower reaches 1.75 * r in
// total, not r. The heart comes last to cover the inner petal edges.
void SceneCanvas::flower(double cx, double cy, double r, Rgb petal, Rgb heart) {
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * kPi / 5;
        ellipse(cx + std::cos(a) * r, cy + std::sin(a) * r, r * 0.75, r * 0.75, petal);
    }
    ellipse(cx, cy, r * 0.6, r * 0.6, heart);
}

void SceneCanvas::window(double x, double y, double w, double h, Rgb skyTop, Rgb skyBottom, Rgb frame) {
    // x, y, w and h describe the glass. The frame extends 10 beyond it on each side and the sill
    // 16 to the left and right.
    box(x - 10, y - 10, w + 20, h + 20, 6, frame);
    vgrad(x, y, w, h, skyTop, skyBottom);
    // The clip keeps the view inside the glass, which matters most for hills as it paints across
    // the whole canvas. It has to be lifted again before the sill, which lies outside the glass.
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

void SceneCanvas::shelf(double x, double y, double w, Rgb wood) {
    // y is the top of the board, so things rest exactly on it. The usable span stops 6 short of
    // either end.
    rest(x + 6, x + w - 6, y);
    rect(x + 4, y + 14, w - 8, 6, hex(0x000000), 0.18);
    box(x, y, w, 14, 2, wood);
    rect(x + 14, y + 14, 8, 14, shade(wood, 0.75));
    rect(x + w - 22, y + 14, 8, 14, shade(wood, 0.75));
}

// Stands random books side by side on the line bottom, filling from x to the right, and returns
// where the next one would start. That may lie past x + w when the last step was a gap.
double SceneCanvas::books(double x, double bottom, double w, double maxHeight) {
    static const std::vector<uint32_t> palette = {0xB23A48, 0x2E5E8C, 0x3C8D5A, 0xD9A441, 0x6B4E9B,
                                                  0x8C4A2F, 0x2F7F86, 0xC96F53, 0x4A4A6A, 0x9A8C3A};
    double px = x;
    while (px < x + w - 10) {
        const double bw = rng.range(9, 18), bh = rng.range(maxHeight * 0.65, maxHeight);
        // Stops at the first book that would not fit, even if a narrower one still could.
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

void SceneCanvas::bookcase(double x, double y, double w, double h, Rgb wood, int rows) {
    box(x - 12, y - 12, w + 24, h + 24, 4, shade(wood, 0.85));
    rect(x, y, w, h, shade(wood, 0.45));
    const double rowH = h / rows;
    // Each row holds books, then the 10 thick board under them, and records that board as a
    // resting place. With h = 300 and 3 rows, the first board's top is at y + 90 and its books are
    // at most 82 high, leaving 8 free above them. rows must not be zero.
    for (int r = 0; r < rows; ++r) {
        const double bottom = y + (r + 1) * rowH - 10;
        books(x + 4, bottom, w - 8, rowH - 18);
        box(x - 2, bottom, w + 4, 10, 1, wood);
        rest(x + 4, x + w - 4, bottom);
    }
    // The top counts as a resting place only if it is more than 120 below the canvas edge, so y
    // must exceed 132.
    if (y - 12 > 120) rest(x - 6, x + w + 6, y - 12);  // the top of the case
}

void SceneCanvas::frameOnWall(double x, double y, double w, double h, Rgb frame, int motif) {
    rect(x + 4, y + 5, w, h, hex(0x000000), 0.15);
    box(x, y, w, h, 3, frame);
    // The border is 12% of the shorter side, so it is equally thick all round even for a long
    // picture.
    const double m = std::min(w, h) * 0.12;
    const double ix = x + m, iy = y + m, iw = w - 2 * m, ih = h - 2 * m;
    cairo_save(cr);
    cairo_rectangle(cr, ix, iy, iw, ih);
    cairo_clip(cr);
    switch (motif % 3) {
        case 0:
            vgrad(ix, iy, iw, ih, hex(0x9FD3F0), hex(0xEAF6FF));
            // motif doubles as the wave phase, so 0, 3 and 6 all show hills but with different
            // outlines.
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

// Draws ever smaller ellipses in alternating colours, which leaves rings of a, b, a and a centre
// of b. The shadow sits 4 lower, so only a sliver shows along the bottom.
void SceneCanvas::rug(double cx, double cy, double rx, double ry, Rgb a, Rgb b) {
    ellipse(cx, cy + 4, rx, ry, hex(0x000000), 0.12);
    ellipse(cx, cy, rx, ry, a);
    ellipse(cx, cy, rx * 0.82, ry * 0.78, b);
    ellipse(cx, cy, rx * 0.62, ry * 0.56, a);
    ellipse(cx, cy, rx * 0.4, ry * 0.34, b);
}

void SceneCanvas::curtain(double x, double y, double w, double h, Rgb c) {
    rect(x, y, w, h, c);
    // Each fold is an 18 wide strip, dark at both sides and light in the middle, laid over the
    // plain cloth. The folds end exactly at x + w only if w is a multiple of 18; a width of 100
    // gets six folds covering 108.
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

// x is the middle of the trunk and base its foot. The trunk runs up to half of h, well into the
// lowest crown ellipse, so no gap shows between them.
void SceneCanvas::tree(double x, double base, double h, Rgb leaves) {
    rect(x - h * 0.05, base - h * 0.5, h * 0.1, h * 0.5, hex(0x7A5230));
    ellipse(x, base - h * 0.62, h * 0.32, h * 0.3, shade(leaves, 0.9));
    ellipse(x - h * 0.16, base - h * 0.72, h * 0.22, h * 0.2, leaves);
    ellipse(x + h * 0.14, base - h * 0.8, h * 0.2, h * 0.18, shade(leaves, 1.1));
}

void SceneCanvas::pine(double x, double base, double h, Rgb c, bool snow) {
    rect(x - h * 0.04, base - h * 0.15, h * 0.08, h * 0.15, hex(0x6B4A2E));
    for (int k = 0; k < 3; ++k) {
        const double top = base - h + k * h * 0.22, bot = base - h * 0.12 - (2 - k) * h * 0.18;
        const double half = h * (0.18 + k * 0.08);
        polygonPath(cr, {{x, top}, {x + half, bot}, {x - half, bot}});
        colour(shade(c, 0.9 + k * 0.08));
        cairo_fill(cr);
        if (snow) {
            polygonPath(
                cr,
                {{x, top}, {x + half * 0.45, top + (bot - top) * 0.45}, {x - half * 0.45, top + (bot - top) * 0.45}});
            colour(hex(0xFFFFFF), 0.9);
            cairo_fill(cr);
        }
    }
}

void SceneCanvas::house(double x, double base, double w, double h, Rgb wall, Rgb roof, bool snow) {
    box(x, base - h, w, h, 2, wall);
    polygonPath(cr, {{x - 12, base - h}, {x + w / 2, base - h - w * 0.45}, {x + w + 12, base - h}});
    colour(roof);
    cairo_fill(cr);
    if (snow) {
        polygonPath(cr, {{x - 14, base - h + 2},
                         {x + w / 2, base - h - w * 0.45 - 4},
                         {x + w + 14, base - h + 2},
                         {x + w + 6, base - h + 10},
                         {x + w / 2, base - h - w * 0.45 + 10},
                         {x - 6, base - h + 10}});
        colour(hex(0xFFFFFF));
        cairo_fill(cr);
    }
    const double ww = w * 0.22;
    box(x + w * 0.15, base - h * 0.7, ww, ww, 2, hex(0xFFD97A), 0.6);
    box(x + w * 0.63, base - h * 0.7, ww, ww, 2, hex(0xFFD97A), 0.6);
    box(x + w * 0.4, base - h * 0.45, w * 0.2, h * 0.45, 2, shade(wall, 0.55));
}

void SceneCanvas::crate(double x, double y, double w, double h, Rgb wood) {
    box(x, y, w, h, 2, wood, 0.6);
    // Stopping 2 short of the bottom gives two board lines and keeps rounding from adding a third
    // on the lower edge: for h = 60 they fall at 20 and 40.
    for (double py = y + h / 3; py < y + h - 2; py += h / 3) line(x + 2, py, x + w - 2, py, shade(wood, 0.7), 2);
    line(x + 4, y + 4, x + w - 4, y + h - 4, shade(wood, 0.8), 3);
}

void SceneCanvas::cardboard(double x, double y, double w, double h) {
    // A random tint keeps neighbouring boxes from looking identical.
    const Rgb c = shade(hex(0xC9A06A), rng.range(0.9, 1.08));
    box(x, y, w, h, 2, c, 0.7);
    rect(x + w / 2 - 6, y, 12, h * 0.4, hex(0xE8D6A8), 0.9);
    line(x, y + 2, x + w, y + 2, shade(c, 0.7), 2);
}

void SceneCanvas::vignette(double strength) {
    cairo_pattern_t* p = cairo_pattern_create_radial(W / 2, H / 2, H * 0.45, W / 2, H / 2, W * 0.72);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.02, 0.08, strength);
    cairo_set_source(cr, p);
    // Paints the whole current layer, as far as no clip is active. It tints only what is already
    // there, so it belongs after the scenery it should darken.
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Draws one emoji centred on cx, cy, about size units across, turned by angle in degrees. A glyph
// that cannot be found is skipped, and only the first such failure is kept in error, so callers
// have to check it after drawing.
void SceneCanvas::stamp(const std::string& utf8, double cx, double cy, double size, double alpha, double angle) {
    const EmojiArt* art = emoji_.get(utf8);
    if (!art) {
        if (error.empty()) error = "the scenery emoji \"" + utf8 + "\" has no glyph in the emoji font";
        return;
    }
    // Lists each emoji once, in order of first use.
    if (std::find(used.begin(), used.end(), utf8) == used.end()) used.push_back(utf8);
    const double scale = size / EmojiCache::kBaseSize;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle * kPi / 180);
    cairo_scale(cr, scale, scale);
    // The art is shifted by half its base size so its centre lies on the origin; rotation and
    // scaling then happen around that centre.
    cairo_set_source_surface(cr, art->surface, -EmojiCache::kBaseSize / 2.0, -EmojiCache::kBaseSize / 2.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void SceneCanvas::strew(const std::vector<std::string>& set, int n, double x, double y, double w, double h, double smin,
                        double smax, double alpha) {
    for (int i = 0; i < n; ++i) {
        stamp(rng.pick(set), rng.range(x, x + w), rng.range(y, y + h), rng.range(smin, smax), alpha,
              rng.range(-15, 15));
    }
}

// Places n emoji on the given spans, choosing spans in proportion to their width. spans must not
// be empty when n is above zero.
void SceneCanvas::strewOn(const std::vector<std::string>& set, int n, const std::vector<Span>& spans, double smin,
                          double smax) {
    double total = 0;
    for (const Span& s : spans) total += s.x1 - s.x0;
    for (int i = 0; i < n; ++i) {
        double r = rng.range(0, total);
        size_t k = 0;
        // Walks along the spans as if laid end to end. With widths 100 and 300, r = 250 skips the
        // first and lands 150 into the second. The size check keeps a value at the very end on the
        // last span.
        while (k + 1 < spans.size() && r >= spans[k].x1 - spans[k].x0) {
            r -= spans[k].x1 - spans[k].x0;
            ++k;
        }
        const double size = rng.range(smin, smax);
        // The centre is 0.4 * size above the line, so the lowest tenth of the emoji's square dips
        // below it: at size 50, 5 units.
        stamp(rng.pick(set), spans[k].x0 + r, spans[k].y - size * 0.4, size, 1, rng.range(-8, 8));
    }
}

}  // namespace assetgen::levels
