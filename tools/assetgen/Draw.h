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

// Text in the interface's bold sans face, centred on (cx, cy), shrunk to fit maxWidth.
// The fill is `fill`; an outline of `outlineWidth` in `outline` goes under it.
void drawCaption(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth, Rgb fill,
                 Rgb outline, double outlineWidth, bool shadow = true);
double captionWidth(cairo_t* cr, const std::string& text, double size);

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
    Trash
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
