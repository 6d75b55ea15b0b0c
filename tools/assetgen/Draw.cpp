#include "tools/assetgen/Draw.h"
#include "tools/assetgen/ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {
const char* kCaptionFace = "DejaVu Sans";
// How narrow a caption may be drawn (a share of its width) before it is shrunk to fit.
constexpr double kCaptionNarrowest = 0.76;
thread_local CaptionLog* tCaptionLog = nullptr;
}  // namespace

CaptionLog::CaptionLog() : outer_(tCaptionLog) { tCaptionLog = this; }
CaptionLog::~CaptionLog() { tCaptionLog = outer_; }
CaptionLog* CaptionLog::current() { return tCaptionLog; }

// Takes 0xRRGGBB and ignores higher bits: 0xffe27a becomes about (1.0, 0.886, 0.478).
Rgb hex(uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// Up to 1 the factor scales towards black; above 1 the excess is the share mixed towards white,
// capped at 1. A channel of 0.4 becomes 0.2 at 0.5, and 0.4 + 0.6 * 0.35 = 0.61 at 1.35.
Rgb shade(Rgb c, double f) {
    if (f <= 1.0) return {c.r * f, c.g * f, c.b * f};
    return mix(c, {1, 1, 1}, std::min(1.0, f - 1.0));
}
void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// cr_ is created from surface_, so the class must declare surface_ before cr_: members are
// initialised in declaration order, whatever the order written here.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}
Canvas::~Canvas() {
    // The context holds its own reference to the surface; this call drops that one and the next
    // drops the canvas's.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}
RgbaImage Canvas::image() const { return imageFromCairo(surface_); }

namespace {

template <class Corners>
void addPolygon(cairo_t* cr, const Corners& corners) {
    bool first = true;
    for (const Point& p : corners) {
        if (first) cairo_move_to(cr, p.x, p.y);
        else cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr);
}

}  // namespace

void polygonPath(cairo_t* cr, std::initializer_list<Point> corners) { addPolygon(cr, corners); }
void polygonPath(cairo_t* cr, const std::vector<Point>& corners) { addPolygon(cr, corners); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius beyond half the shorter side would make the corner arcs overlap: a 10 x 40 box
    // asked for radius 8 gets 5.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path cairo would join the first arc to the previous point by a line; with
    // it, several boxes can share one path, as the pause icon's bars do. The straight sides come
    // from cairo linking each arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = -kPi / 2 + i * kPi / points;
        corners.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    polygonPath(cr, corners);
}

// Leaves the gradient as the context's source for the caller's next fill. Outside y0..y1 cairo
// carries on the end colours.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    // The context keeps its own reference to the pattern, so releasing ours here leaves the source
    // valid.
    cairo_pattern_destroy(p);
}

// Returns the pen advance, not the ink width, and counts no outline. There is no save and restore,
// so the context keeps this font and size afterwards.
double captionWidth(cairo_t* cr, const std::string& text, double size) {
    cairo_select_font_face(cr, kCaptionFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    return ext.x_advance;
}

void drawCaption(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth, Rgb fill,
                 Rgb outline, double outlineWidth, bool shadow) {
    cairo_save(cr);
    cairo_select_font_face(cr, kCaptionFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    const double fullWidth = ext.width + 2 * outlineWidth;
    // Too wide: first narrowed a little, which keeps the letters' height, then shrunk.
    double scale = 1.0, narrowed = 1.0;
    if (maxWidth > 0 && fullWidth > maxWidth) {
        const double share = maxWidth / fullWidth;
        narrowed = std::max(share, kCaptionNarrowest);
        scale = share / narrowed;
    }
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale * narrowed, scale);
    // Centre on the ink, not the advance, so captions look centred whatever their letters.
    const double x = -(ext.x_bearing + ext.width / 2), y = -(ext.y_bearing + ext.height / 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (shadow) {
        cairo_move_to(cr, x, y + std::max(2.0, size * 0.07));
        cairo_text_path(cr, text.c_str());
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    if (CaptionLog* log = CaptionLog::current()) {
        // The ink box with its outline, in the surface's pixels, against the surface.
        double x0 = x + ext.x_bearing - outlineWidth, y0 = y + ext.y_bearing - outlineWidth;
        double x1 = x0 + ext.width + 2 * outlineWidth, y1 = y0 + ext.height + 2 * outlineWidth;
        cairo_user_to_device(cr, &x0, &y0);
        cairo_user_to_device(cr, &x1, &y1);
        cairo_surface_t* target = cairo_get_target(cr);
        const double w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
        const double slack = 0.5;
        const bool inside = std::min(x0, x1) >= -slack && std::min(y0, y1) >= -slack && std::max(x0, x1) <= w + slack &&
                            std::max(y0, y1) <= h + slack;
        log->note({text, scale, size * scale, inside});
    }
    cairo_restore(cr);
}

namespace {
// The ink width of a line at size 1, outline aside (ink scales with the size).
double inkWidthAtUnit(cairo_t* cr, const std::string& line) {
    cairo_save(cr);
    cairo_select_font_face(cr, kCaptionFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, line.c_str(), &ext);
    cairo_restore(cr);
    return ext.width / 100;
}
// Lines are this many sizes apart, and a pair of them takes this many sizes of height.
constexpr double kLinePitch = 1.0;
constexpr double kCapitalHeight = 0.75;
}  // namespace

CaptionLines fitCaptionLines(cairo_t* cr, const std::string& text, double size, double maxWidth, double maxHeight,
                             int maxLines, double outlineWidth) {
    // The size one line fits at: drawCaption's shrink.
    auto fittingSize = [&](const std::vector<std::string>& lines) {
        double best = size;
        for (const std::string& line : lines) {
            const double unit = inkWidthAtUnit(cr, line);
            if (unit > 0) best = std::min(best, (maxWidth - 2 * outlineWidth) / (unit * kCaptionNarrowest));
        }
        const double rows = double(lines.size());
        const double tall = (rows - 1) * kLinePitch + kCapitalHeight;
        if (rows > 1) best = std::min(best, (maxHeight - 2 * outlineWidth) / tall);
        return best;
    };
    CaptionLines one{{text}, fittingSize({text}), size};
    if (maxLines < 2 || text.find(' ') == std::string::npos) return one;
    std::vector<size_t> spaces;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == ' ') spaces.push_back(i);
    CaptionLines best = one;
    // Two lines, split at each space in turn (the captions are short: a few words).
    for (size_t at : spaces) {
        std::vector<std::string> lines = {text.substr(0, at), text.substr(at + 1)};
        const double fit = fittingSize(lines);
        if (fit > best.size) best = {lines, fit, size};
    }
    // Worth a second line only when it reads clearly larger.
    return best.size > one.size * 1.15 ? best : one;
}

void drawCaptionLines(cairo_t* cr, const CaptionLines& caption, double cx, double cy, double maxWidth, Rgb fill,
                      Rgb outline, double outlineWidth, bool shadow) {
    const double rows = double(caption.lines.size());
    for (size_t i = 0; i < caption.lines.size(); ++i) {
        const double y = cy + (double(i) - (rows - 1) / 2) * kLinePitch * caption.size;
        drawCaption(cr, caption.lines[i], cx, y, caption.size, maxWidth, fill, outline, outlineWidth, shadow);
        // Measured against the size asked for, not the one the layout chose.
        if (CaptionLog* log = CaptionLog::current())
            if (CaptionDraw* drawn = log->last(); drawn && caption.asked > 0)
                drawn->scale = drawn->size / caption.asked;
    }
}

// Paints shadow, outline, rim, face and shine in that order, each partly covering the last. In
// both states the drawing ends at y + h, so the two pictures of a button can share one size.
void drawButtonBody(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base, bool pressed) {
    cairo_save(cr);
    const double drop = pressed ? 1.5 : 4.0;
    const double lift = pressed ? 3.0 : 0.0;  // the pressed face sits lower
    // Shadow under the button.
    roundedRect(cr, x + 1, y + drop + 1, w - 2, h - drop - 1, radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.30);
    cairo_fill(cr);
    const double fy = y + lift;
    // The face's outline ends at y + h - 4 when raised and y + h - 3 when pressed: for h = 60 the
    // heights are 56 and 54, the latter starting 3 lower.
    const double faceH = h - 4.0 - lift + (pressed ? 1.0 : 0.0);
    // Outline.
    roundedRect(cr, x, fy, w, faceH, radius);
    setColor(cr, shade(base, 0.42));
    cairo_fill(cr);
    // Lower rim (the button's thickness).
    roundedRect(cr, x + 3, fy + 3, w - 6, faceH - 6, radius - 3);
    setColor(cr, shade(base, pressed ? 0.55 : 0.68));
    cairo_fill(cr);
    // Face.
    const double faceBottom = faceH - 6 - (pressed ? 2 : 6);
    roundedRect(cr, x + 3, fy + 3, w - 6, faceBottom, radius - 3);
    // A pressed face runs from darker to lighter and stays below the base colour; a raised one
    // runs from a lightened top down to the base.
    if (pressed) verticalGradient(cr, fy + 3, fy + 3 + faceBottom, shade(base, 0.72), shade(base, 0.88));
    else verticalGradient(cr, fy + 3, fy + 3 + faceBottom, shade(base, 1.35), base);
    cairo_fill(cr);
    // Gloss on the upper half.
    if (!pressed) {
        roundedRect(cr, x + 9, fy + 6, w - 18, faceBottom * 0.45, std::max(2.0, radius - 7));
        cairo_pattern_t* p = cairo_pattern_create_linear(0, fy + 6, 0, fy + 6 + faceBottom * 0.45);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.05);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else {
        // Inner shadow along the top edge: the face is pushed in.
        roundedRect(cr, x + 3, fy + 3, w - 6, faceBottom, radius - 3);
        // The path covers the whole face, but the gradient reaches zero alpha at 35% of its height
        // and stays there, so only the top darkens.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, fy + 3, 0, fy + 3 + faceBottom * 0.35);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    cairo_restore(cr);
}

namespace {

// Fills the current path with `fill` over an outline stroke of `outline`.
void outlineFill(cairo_t* cr, Rgb fill, Rgb outline, double width) {
    // `width` is the full stroke width, of which the fill hides the inner half; callers pass o * 2
    // to see an outline of o.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
}

// Strokes the current path twice: a wide outline, then the glyph's own colour.
void outlineStroke(cairo_t* cr, Rgb fill, Rgb outline, double width, double outlineWidth) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, outline);
    // The wider first pass shows outlineWidth on each side of the second. For an icon of size 100
    // the replay arc is stroked 29 wide, then 13.
    cairo_set_line_width(cr, width + 2 * outlineWidth);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s, Rgb fill, Rgb outline) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    const double o = std::max(2.0, s * 0.08);  // outline width
    cairo_new_path(cr);
    switch (icon) {
        case Icon::Play:
        case Icon::Next:
            polygonPath(cr, {{-s * 0.28, -s * 0.36}, {s * 0.38, 0}, {-s * 0.28, s * 0.36}});
            outlineFill(cr, fill, outline, o * 2);
            break;
        case Icon::Previous:
        case Icon::Back:
            polygonPath(cr, {{s * 0.28, -s * 0.36}, {-s * 0.38, 0}, {s * 0.28, s * 0.36}});
            outlineFill(cr, fill, outline, o * 2);
            break;
        case Icon::Pause:
            roundedRect(cr, -s * 0.30, -s * 0.36, s * 0.22, s * 0.72, s * 0.05);
            roundedRect(cr, s * 0.08, -s * 0.36, s * 0.22, s * 0.72, s * 0.05);
            outlineFill(cr, fill, outline, o * 2);
            break;
        case Icon::Replay: {
            cairo_arc(cr, 0, 0, s * 0.30, -kPi * 0.35, kPi * 1.45);
            outlineStroke(cr, fill, outline, s * 0.13, o);
            // Arrow head at the start of the arc.
            const double a = -kPi * 0.35;
            const double hx = s * 0.30 * std::cos(a), hy = s * 0.30 * std::sin(a);
            polygonPath(
                cr, {{hx - s * 0.20, hy - s * 0.08}, {hx + s * 0.10, hy - s * 0.16}, {hx + s * 0.02, hy + s * 0.16}});
            outlineFill(cr, fill, outline, o * 2);
            break;
        }
        case Icon::Home:
            polygonPath(cr, {{0, -s * 0.40},
                             {s * 0.40, -s * 0.02},
                             {s * 0.27, -s * 0.02},
                             {s * 0.27, s * 0.36},
                             {s * 0.08, s * 0.36},
                             {s * 0.08, s * 0.12},
                             {-s * 0.08, s * 0.12},
                             {-s * 0.08, s * 0.36},
                             {-s * 0.27, s * 0.36},
                             {-s * 0.27, -s * 0.02},
                             {-s * 0.40, -s * 0.02}});
            outlineFill(cr, fill, outline, o * 2);
            break;
        case Icon::Gear: {
            const int teeth = 8;
            std::vector<Point> corners;
            for (int i = 0; i < teeth * 2; ++i) {
                const double r = i % 2 == 0 ? s * 0.40 : s * 0.30;
                const double a0 = i * kPi / teeth - kPi / (teeth * 2.4), a1 = i * kPi / teeth + kPi / (teeth * 2.4);
                corners.push_back({r * std::cos(a0), r * std::sin(a0)});
                corners.push_back({r * std::cos(a1), r * std::sin(a1)});
            }
            polygonPath(cr, corners);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 0, 0, s * 0.13, 0, -2 * kPi);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            outlineFill(cr, fill, outline, o * 2);
            break;
        }
        case Icon::Close:
            cairo_move_to(cr, -s * 0.26, -s * 0.26);
            cairo_line_to(cr, s * 0.26, s * 0.26);
            cairo_move_to(cr, s * 0.26, -s * 0.26);
            cairo_line_to(cr, -s * 0.26, s * 0.26);
            outlineStroke(cr, fill, outline, s * 0.16, o);
            break;
        case Icon::Magnifier: {
            cairo_move_to(cr, s * 0.10, s * 0.10);
            cairo_line_to(cr, s * 0.36, s * 0.36);
            outlineStroke(cr, fill, outline, s * 0.17, o);
            cairo_new_path(cr);
            cairo_arc(cr, -s * 0.08, -s * 0.08, s * 0.25, 0, 2 * kPi);
            outlineStroke(cr, fill, outline, s * 0.10, o);
            cairo_new_path(cr);
            cairo_arc(cr, -s * 0.08, -s * 0.08, s * 0.19, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 0.75, 0.92, 1.0, 0.55);
            cairo_fill(cr);
            cairo_arc(cr, -s * 0.14, -s * 0.15, s * 0.06, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
            cairo_fill(cr);
            break;
        }
        case Icon::Note:
            cairo_arc(cr, -s * 0.16, s * 0.24, s * 0.13, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            cairo_arc(cr, s * 0.24, s * 0.16, s * 0.13, 0, 2 * kPi);
            outlineFill(cr, fill, outline, o * 2);
            cairo_move_to(cr, -s * 0.05, s * 0.24);
            cairo_line_to(cr, -s * 0.05, -s * 0.30);
            cairo_line_to(cr, s * 0.35, -s * 0.38);
            cairo_line_to(cr, s * 0.35, s * 0.16);
            outlineStroke(cr, fill, outline, s * 0.09, o);
            break;
        case Icon::Speaker:
            polygonPath(cr, {{-s * 0.38, -s * 0.13},
                             {-s * 0.18, -s * 0.13},
                             {s * 0.04, -s * 0.34},
                             {s * 0.04, s * 0.34},
                             {-s * 0.18, s * 0.13},
                             {-s * 0.38, s * 0.13}});
            outlineFill(cr, fill, outline, o * 2);
            cairo_new_path(cr);
            cairo_arc(cr, s * 0.04, 0, s * 0.20, -kPi / 4, kPi / 4);
            outlineStroke(cr, fill, outline, s * 0.07, o * 0.7);
            cairo_new_path(cr);
            cairo_arc(cr, s * 0.04, 0, s * 0.34, -kPi / 4, kPi / 4);
            outlineStroke(cr, fill, outline, s * 0.07, o * 0.7);
            break;
        case Icon::Heart:
            cairo_move_to(cr, 0, s * 0.36);
            cairo_curve_to(cr, -s * 0.50, 0, -s * 0.30, -s * 0.42, 0, -s * 0.16);
            cairo_curve_to(cr, s * 0.30, -s * 0.42, s * 0.50, 0, 0, s * 0.36);
            cairo_close_path(cr);
            outlineFill(cr, fill, outline, o * 2);
            break;
        case Icon::Trash:
            roundedRect(cr, -s * 0.24, -s * 0.18, s * 0.48, s * 0.56, s * 0.06);
            outlineFill(cr, fill, outline, o * 2);
            roundedRect(cr, -s * 0.32, -s * 0.32, s * 0.64, s * 0.10, s * 0.03);
            outlineFill(cr, fill, outline, o * 2);
            break;
        case Icon::Globe: {
            // A disc crossed by its meridians and parallels, drawn in the outline's colour.
            const double r = s * 0.40;
            cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
            outlineFill(cr, fill, outline, o * 2);
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_scale(cr, 0.45, 1.0);
            cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
            cairo_restore(cr);
            cairo_move_to(cr, 0, -r);
            cairo_line_to(cr, 0, r);
            cairo_move_to(cr, -r, 0);
            cairo_line_to(cr, r, 0);
            for (double y : {-0.55, 0.55}) {
                const double half = r * std::sqrt(1 - y * y);
                cairo_move_to(cr, -half, y * r);
                cairo_line_to(cr, half, y * r);
            }
            setColor(cr, outline);
            cairo_set_line_width(cr, std::max(1.5, o * 0.8));
            cairo_stroke(cr);
            break;
        }
    }
    cairo_restore(cr);
}

void paste(cairo_t* cr, const RgbaImage& image, double cx, double cy, double scale, double alpha) {
    // An empty image, such as renderEmoji returns on failure, draws nothing.
    if (image.width == 0) return;
    cairo_surface_t* surface = cairoFromImage(image);
    cairo_save(cr);
    // (cx, cy) is the picture's centre. The shift comes before the scaling and so uses the scaled
    // size: 100 pixels at scale 0.5 start 25 left of cx.
    cairo_translate(cr, cx - image.width * scale / 2, cy - image.height * scale / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface, 0, 0);
    // The filter belongs to the source pattern, so it can only be set once the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

// Wraps greedily at spaces and centres each line on cx. `y` is roughly the middle of the first
// line; the result is where the next line would go, so blocks can be stacked.
double drawParagraph(cairo_t* cr, const std::string& text, double cx, double y, double width, double size, Rgb color,
                     double lineGap) {
    cairo_save(cr);
    cairo_select_font_face(cr, kCaptionFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    std::vector<std::string> lines;
    std::string line, word;
    auto fits = [&](const std::string& s) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, s.c_str(), &ext);
        return ext.x_advance <= width;
    };
    auto flushWord = [&]() {
        if (word.empty()) return;
        const std::string candidate = line.empty() ? word : line + " " + word;
        // A word on an empty line is accepted without measuring, so one wider than `width`
        // overflows instead of being split. Repeated spaces collapse, because an empty word
        // returns early.
        if (line.empty() || fits(candidate)) {
            line = candidate;
        } else {
            lines.push_back(line);
            line = word;
        }
        word.clear();
    };
    // Going byte by byte is fine for UTF-8, since the bytes of longer characters never equal a
    // space or a newline.
    for (char ch : text) {
        if (ch == ' ') {
            flushWord();
        } else if (ch == '\n') {
            flushWord();
            // Pushed even when empty, so a double newline leaves a blank line. A single newline at
            // the very end adds none.
            lines.push_back(line);
            line.clear();
        } else {
            word += ch;
        }
    }
    flushWord();
    if (!line.empty()) lines.push_back(line);
    setColor(cr, color);
    for (const std::string& l : lines) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, l.c_str(), &ext);
        // Sets the baseline 0.36 of the font size below the line's middle: 7.2 units for size 20.
        cairo_move_to(cr, cx - ext.x_advance / 2, y + size * 0.36);
        cairo_show_text(cr, l.c_str());
        y += size * lineGap;
    }
    cairo_restore(cr);
    return y;
}

void drawPanel(cairo_t* cr, double x, double y, double w, double h, double radius) {
    cairo_save(cr);
    // Soft shadow.
    for (int i = 0; i < 6; ++i) {
        // Each layer is inset one unit more, so the 6% blacks add up to about 31% where all six
        // overlap and fade out towards the edge.
        roundedRect(cr, x + 2 + i, y + 6 + i, w - 4 - 2 * i, h - 6 - 2 * i, radius);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.06);
        cairo_fill(cr);
    }
    // The body is 6 units shorter than h, leaving the shadow visible below it.
    const double hw = w, hh = h - 6;
    // Dark brown outline, golden rim, teal body.
    roundedRect(cr, x, y, hw, hh, radius);
    setColor(cr, hex(0x4a2a10));
    cairo_fill(cr);
    // From the edge inwards: outline to 4, gold to 14, a dark line to 16, then the teal body. Each
    // radius shrinks by its inset, which keeps the corners concentric.
    roundedRect(cr, x + 4, y + 4, hw - 8, hh - 8, radius - 4);
    verticalGradient(cr, y, y + hh, hex(0xffe27a), hex(0xd18f1c));
    cairo_fill(cr);
    roundedRect(cr, x + 14, y + 14, hw - 28, hh - 28, radius - 10);
    setColor(cr, hex(0x7a4a14));
    cairo_fill(cr);
    roundedRect(cr, x + 16, y + 16, hw - 32, hh - 32, radius - 12);
    verticalGradient(cr, y + 16, y + hh - 16, hex(0x2f7f93), hex(0x15435a));
    cairo_fill(cr);
    // A faint diagonal pattern and a top sheen keep the large surface from looking flat.
    cairo_save(cr);
    roundedRect(cr, x + 16, y + 16, hw - 32, hh - 32, radius - 12);
    // Keeps stripes and sheen inside the teal body; the inner save and restore pair lifts the clip
    // again before the rivets.
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.035);
    cairo_set_line_width(cr, 10);
    // The stripes rise at 45 degrees and so shift right by hh on the way up. Starting at -hh makes
    // them cover the left side too.
    for (double d = -hh; d < hw; d += 34) {
        cairo_move_to(cr, x + d, y + hh);
        cairo_line_to(cr, x + d + hh, y);
    }
    cairo_stroke(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + 16, 0, y + 16 + hh * 0.35);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // Rivets in the corners of the rim.
    const double rx[2] = {x + 9, x + hw - 9}, ry[2] = {y + 9, y + hh - 9};
    for (double px : rx) {
        for (double py : ry) {
            cairo_arc(cr, px, py, 3.2, 0, 2 * kPi);
            setColor(cr, hex(0x8a5a10));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace assetgen
