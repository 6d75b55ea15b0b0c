#pragma once

// The drawing kit every picture of the pack is drawn with: colours, a canvas, the seeded
// random source, paths (polygons, rounded boxes, stars), gradients, and the interface's look
// (rounded glossy shapes, dark outlines, bold white captions). The scenes build on it with
// levels/SceneCanvas (the two layers of a scene) and levels/SceneProps (the props themes share).

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/ImageFiles.h"

namespace assetgen {

constexpr double kPi = std::numbers::pi;

struct Rgb {
    double r = 0, g = 0, b = 0;
};
Rgb hex(uint32_t rrggbb);
Rgb mix(Rgb a, Rgb b, double t);
Rgb shade(Rgb c, double factor);  // < 1 darker, > 1 lighter (towards white)
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// A drawing surface of a fixed size; image() copies it out as straight-alpha RGBA.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    RgbaImage image() const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Deterministic numbers for decoration and placement (the generator's only randomness). The
// numbers come from the engine's 32-bit output directly, because std distributions differ
// between standard libraries and the pack must not.
class Rng {
public:
    explicit Rng(unsigned seed) : engine_(seed) {}
    double u() { return engine_() / 4294967296.0; }  // [0, 1)
    double uniform(double low, double high) { return low + (high - low) * u(); }
    double range(double low, double high) { return uniform(low, high); }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(engine_() % static_cast<uint32_t>(n)); }
    bool chance(double p) { return u() < p; }
    template <class T>
    const T& pick(const std::vector<T>& v) {
        return v[below(static_cast<int>(v.size()))];
    }

private:
    std::mt19937 engine_;
};

struct Point {
    double x = 0, y = 0;
};

// A straight-edged shape through the corners in order, as a closed sub-path of the current
// path (to be filled, stroked or clipped to).
void polygonPath(cairo_t* cr, std::initializer_list<Point> corners);
void polygonPath(cairo_t* cr, const std::vector<Point>& corners);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);
void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);

// Text in the interface's bold sans face, centred on (cx, cy), fitted to maxWidth: narrowed a
// little first, then shrunk.
// The fill is `fill`; an outline of `outlineWidth` in `outline` goes under it. While a CaptionLog
// is open on the thread, it notes what was drawn and how.
void drawCaption(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth, Rgb fill,
                 Rgb outline, double outlineWidth, bool shadow = true);
double captionWidth(cairo_t* cr, const std::string& text, double size);

// A caption laid out in a box: its lines and the size they are drawn at.
struct CaptionLines {
    std::vector<std::string> lines;
    double size = 0;
    double asked = 0;  // the size asked for, which a log's scale is measured against
};
// One line at `size` shrunk to fit `maxWidth` (as drawCaption draws it), unless the text has
// spaces and up to `maxLines` lines (split where the longest is shortest) can be drawn clearly
// larger within maxWidth and, line under line, within maxHeight; never larger than `size`.
CaptionLines fitCaptionLines(cairo_t* cr, const std::string& text, double size, double maxWidth, double maxHeight,
                             int maxLines, double outlineWidth);
// The lines centred on (cx, cy), one under the other, each as drawCaption draws it.
void drawCaptionLines(cairo_t* cr, const CaptionLines& caption, double cx, double cy, double maxWidth, Rgb fill,
                      Rgb outline, double outlineWidth, bool shadow = true);

// One text drawCaption drew: the share of its size it was shrunk to (1: drawn at its size), and
// whether its ink, outline included, lies wholly inside the surface drawn on.
struct CaptionDraw {
    std::string text;
    double scale = 1.0;
    double size = 0;  // the font size drawn at, in the picture's pixels (the size asked times the scale)
    bool inside = true;
};
// Notes every caption drawn on this thread while it lives (the captions of one language's
// pictures are drawn on one thread, so a log sees only its own). Logs nest: the inner one notes.
class CaptionLog {
public:
    CaptionLog();
    ~CaptionLog();
    CaptionLog(const CaptionLog&) = delete;
    CaptionLog& operator=(const CaptionLog&) = delete;
    const std::vector<CaptionDraw>& draws() const { return draws_; }
    void note(CaptionDraw draw) { draws_.push_back(std::move(draw)); }
    // The last caption noted (nullptr before any), for a drawer that knows more of it.
    CaptionDraw* last() { return draws_.empty() ? nullptr : &draws_.back(); }
    // The log open on this thread, or nullptr.
    static CaptionLog* current();

private:
    std::vector<CaptionDraw> draws_;
    CaptionLog* outer_ = nullptr;
};

// Rounded glossy button body filling (x, y, w, h): outline, gradient, gloss. Pressed buttons
// are darker, flatter and sit lower.
void drawButtonBody(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb base, bool pressed);

// Icon glyphs drawn white with a dark outline, centred on (cx, cy), `size` across.
enum class Icon {
    Play,
    Pause,
    Replay,
    Home,
    Gear,
    Next,
    Previous,
    Back,
    Close,
    Magnifier,
    Note,
    Speaker,
    Heart,
    Trash,
    Globe
};
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, Rgb fill, Rgb outline);

// Draws `image` centred on (cx, cy), scaled.
void paste(cairo_t* cr, const RgbaImage& image, double cx, double cy, double scale = 1.0, double alpha = 1.0);

// Body text in the regular sans face, wrapped to `width`, lines centred on cx, the first
// line's middle at y. Returns the y below the last line.
double drawParagraph(cairo_t* cr, const std::string& text, double cx, double y, double width, double size, Rgb color,
                     double lineGap = 1.3);

// A panel with a golden rim and a deep teal inside, as the dialogs use.
void drawPanel(cairo_t* cr, double x, double y, double w, double h, double radius);

// Palette of the interface.
namespace palette {
inline const Rgb green = {0.36, 0.77, 0.24};
inline const Rgb orange = {1.00, 0.62, 0.14};
inline const Rgb blue = {0.23, 0.62, 0.91};
inline const Rgb red = {0.91, 0.31, 0.23};
inline const Rgb purple = {0.62, 0.38, 0.86};
inline const Rgb gold = {1.00, 0.80, 0.25};
inline const Rgb ink = {0.20, 0.11, 0.05};
inline const Rgb white = {1, 1, 1};
inline const Rgb teal = {0.10, 0.33, 0.42};
inline const Rgb parchment = {0.98, 0.92, 0.76};
inline const Rgb wood = {0.56, 0.34, 0.17};
}  // namespace palette

}  // namespace assetgen
