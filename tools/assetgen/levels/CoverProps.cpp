#include "tools/assetgen/levels/CoverProps.h"

#include <algorithm>
#include <cmath>

namespace assetgen::levels {
namespace {

constexpr double kTurn = 6.283185307179586;

Rgb fromGround(const double ground[3]) { return {ground[0] / 255.0, ground[1] / 255.0, ground[2] / 255.0}; }

// A warm wicker or wood colour pulled a little towards the scene, so the prop belongs there.
Rgb propColour(Rgb base, const double ground[3], double pull) { return mix(base, fromGround(ground), pull); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kTurn / 4, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kTurn / 4);
    cairo_arc(cr, x + r, y + h - r, r, kTurn / 4, kTurn / 2);
    cairo_arc(cr, x + r, y + r, r, kTurn / 2, 3 * kTurn / 4);
    cairo_close_path(cr);
}

void paintBasket(cairo_t* cr, double w, double h, Rgb colour) {
    // A tapered woven front with a thick rim.
    cairo_move_to(cr, 0, h * 0.16);
    cairo_line_to(cr, w, h * 0.16);
    cairo_line_to(cr, w * 0.9, h);
    cairo_line_to(cr, w * 0.1, h);
    cairo_close_path(cr);
    setColor(cr, colour);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    setColor(cr, shade(colour, 0.7));
    cairo_set_line_width(cr, std::max(1.0, h * 0.07));
    const double step = std::max(3.0, h * 0.2);
    for (double v = h * 0.3; v < h; v += step) {
        cairo_move_to(cr, 0, v);
        cairo_line_to(cr, w, v);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, std::max(1.0, w * 0.025));
    for (double u = step * 0.6; u < w; u += step * 0.9) {
        cairo_move_to(cr, u, h * 0.16);
        cairo_line_to(cr, u + (u < w / 2 ? -1 : 1) * step * 0.3, h);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    roundedRect(cr, -1, 0, w + 2, h * 0.2, h * 0.1);
    setColor(cr, shade(colour, 1.15));
    cairo_fill_preserve(cr);
    setColor(cr, shade(colour, 0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void paintCrate(cairo_t* cr, double w, double h, Rgb colour) {
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, colour);
    cairo_fill(cr);
    setColor(cr, shade(colour, 0.62));
    cairo_set_line_width(cr, std::max(1.0, h * 0.05));
    const int planks = std::max(2, static_cast<int>(h / 10));
    for (int i = 1; i < planks; ++i) {
        cairo_move_to(cr, 0, h * i / planks);
        cairo_line_to(cr, w, h * i / planks);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, std::max(1.5, w * 0.07));
    cairo_move_to(cr, w * 0.05, 0);
    cairo_line_to(cr, w * 0.05, h);
    cairo_move_to(cr, w * 0.95, 0);
    cairo_line_to(cr, w * 0.95, h);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    setColor(cr, shade(colour, 0.45));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void paintJar(cairo_t* cr, double w, double h, Rgb glass) {
    // Clear tinted glass over the whole object, so it shows through; the rim, the lid and the
    // highlights opaque enough that it reads as a jar.
    roundedRect(cr, 0.5, h * 0.12, w - 1, h * 0.88 - 0.5, w * 0.22);
    setColor(cr, glass, 0.26);
    cairo_fill_preserve(cr);
    setColor(cr, shade(glass, 0.55), 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    setColor(cr, {1, 1, 1}, 0.7);
    cairo_set_line_width(cr, std::max(1.2, w * 0.07));
    cairo_move_to(cr, w * 0.2, h * 0.3);
    cairo_line_to(cr, w * 0.2, h * 0.62);
    cairo_stroke(cr);
    cairo_set_line_width(cr, std::max(1.0, w * 0.04));
    cairo_move_to(cr, w * 0.3, h * 0.72);
    cairo_line_to(cr, w * 0.3, h * 0.8);
    cairo_stroke(cr);
    roundedRect(cr, w * 0.1, 0, w * 0.8, h * 0.14, 2);
    setColor(cr, {0.72, 0.5, 0.24});
    cairo_fill_preserve(cr);
    setColor(cr, {0.45, 0.3, 0.15});
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void paintCloth(cairo_t* cr, double w, double h, Rgb colour, bool fromLeft) {
    // A draped edge with a soft wave, falling over one upper corner.
    if (!fromLeft) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_curve_to(cr, w * 0.8, h * 0.3, w * 0.55, h * 0.35, w * 0.45, h * 0.7);
    cairo_curve_to(cr, w * 0.35, h * 0.95, w * 0.15, h, 0, h);
    cairo_close_path(cr);
    // Lit where it folds over the top, in shadow where it falls.
    cairo_pattern_t* fold = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb lit = shade(colour, 1.12), dark = shade(colour, 0.72);
    cairo_pattern_add_color_stop_rgb(fold, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(fold, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, fold);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fold);
    // A woven check, so that it reads as a napkin or a tea towel rather than a patch of colour.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    const double step = std::max(3.0, std::min(w, h) / 5);
    setColor(cr, shade(colour, 0.55), 0.35);
    for (double u = step / 2; u < std::max(w, h) * 1.5; u += step) {
        cairo_rectangle(cr, u, 0, step / 2, h);
        cairo_rectangle(cr, 0, u, w, step / 2);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    setColor(cr, shade(colour, 0.5));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
}

}  // namespace

std::string coverSupportName(CoverKind kind) {
    switch (kind) {
        case CoverKind::Basket:
            return "in a basket";
        case CoverKind::Crate:
            return "in a crate";
        case CoverKind::Jar:
            return "in a jar";
        case CoverKind::Cloth:
            return "under a cloth";
    }
    return "covered";
}

bool coverHolds(CoverKind kind) { return kind != CoverKind::Cloth; }

CoverProp makeCoverProp(CoverKind kind, int x, int y, int w, int h, double share, const double ground[3], Rng& rng) {
    share = std::clamp(share, 0.1, 0.9);
    CoverProp prop;
    prop.kind = kind;
    int pw = w, ph = h;
    switch (kind) {
        case CoverKind::Basket:
        case CoverKind::Crate:
            pw = static_cast<int>(std::ceil(w * rng.range(1.25, 1.5)));
            ph = std::max(6, static_cast<int>(std::lround(h * share)) + 2);
            prop.left = x + w / 2 - pw / 2;
            prop.top = y + h - ph + 2;
            break;
        case CoverKind::Jar:
            pw = static_cast<int>(std::ceil(w * 1.25)) + 4;
            ph = static_cast<int>(std::ceil(h * 1.22)) + 4;
            prop.left = x + w / 2 - pw / 2;
            prop.top = y + h + 2 - ph;
            break;
        case CoverKind::Cloth:
            pw = std::max(8, static_cast<int>(std::lround(w * (0.35 + share * 0.8))));
            ph = std::max(8, static_cast<int>(std::lround(h * (0.35 + share * 0.8))));
            prop.top = y - static_cast<int>(ph * 0.15);
            prop.left = rng.chance(0.5) ? x - static_cast<int>(pw * 0.15) : x + w - pw + static_cast<int>(pw * 0.15);
            break;
    }
    Canvas canvas(pw, ph);
    cairo_t* cr = canvas.cr();
    switch (kind) {
        case CoverKind::Basket:
            paintBasket(cr, pw, ph, propColour({0.72, 0.52, 0.3}, ground, 0.25));
            break;
        case CoverKind::Crate:
            paintCrate(cr, pw, ph, propColour({0.66, 0.5, 0.32}, ground, 0.12));
            break;
        case CoverKind::Jar:
            paintJar(cr, pw, ph, {0.62, 0.85, 0.8});
            break;
        case CoverKind::Cloth: {
            static const Rgb cloths[] = {{0.85, 0.3, 0.3}, {0.3, 0.45, 0.75}, {0.9, 0.85, 0.7}, {0.4, 0.65, 0.4}};
            paintCloth(cr, pw, ph, propColour(cloths[rng.below(4)], ground, 0.4), prop.left < x);
            break;
        }
    }
    prop.image = canvas.image();
    return prop;
}

}  // namespace assetgen::levels
