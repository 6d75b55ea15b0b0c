#pragma once

// The canvas the scene themes paint on: two layers of one scene-sized picture, the back (under
// the hidden objects) and the front (over them), the shapes and patterns scenes are built from,
// and the places the painting offers for objects to stand on or hang in. It builds on Draw.h;
// SceneProps.h holds the props the themes share.

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/levels/EmojiCache.h"
#include "tools/assetgen/levels/ScenePainter.h"

namespace assetgen::levels {

// Which layer drawing goes to. What is drawn on the front lies over the hidden objects: the
// generator cuts those pixels out of the objects' frames and paints them into the background,
// so an object looks tucked behind it and the scenery stays when the object is found.
enum class SceneLayer { Back, Front };

class SceneCanvas {
public:
    SceneCanvas(EmojiCache& emoji, uint32_t seed);
    ~SceneCanvas();
    SceneCanvas(const SceneCanvas&) = delete;
    SceneCanvas& operator=(const SceneCanvas&) = delete;

    // Drawing calls after this go to `layer`; `cr` follows.
    void useLayer(SceneLayer layer);

    cairo_t* cr;  // the context of the current layer
    Rng rng;
    std::string error;
    std::vector<std::string> used;     // every emoji stamped, so that no hidden object repeats one
    std::vector<std::string> clutter;  // emoji of the theme the generator may strew among the objects
    std::vector<std::string> painted;  // kinds (kinds.csv) the painting draws with cairo, as a player reads it
    std::vector<RestSurface> surfaces;
    std::vector<HangZone> hangs;
    bool floating = false;

    // A top to set objects on: a shelf, a table, a bench, the lid of a box. `headroom`, when
    // set, is the room under the shelf above, so that nothing taller pokes through it.
    void rest(double x0, double x1, double y, double headroom = 0);
    // A floor or a stretch of ground: objects stand anywhere on it, from `top` (far) to `bottom` (near).
    void ground(double x0, double x1, double top, double bottom, double headroom = 0);
    void hang(double x, double y, double w, double h);
    // Names kinds the painting shows without an emoji (painted candles, books, a wall clock), so
    // that no hidden object is of one of them.
    void paints(std::initializer_list<const char*> kinds);

    void colour(Rgb c, double a = 1);

    void rect(double x, double y, double w, double h, Rgb c, double a = 1);

    void vgrad(double x, double y, double w, double h, Rgb top, Rgb bottom);

    void roundPath(double x, double y, double w, double h, double r);

    // A filled rounded box with a darker rim and a soft light on its upper half.
    void box(double x, double y, double w, double h, double r, Rgb c, double rim = 0.72);

    void ellipse(double cx, double cy, double rx, double ry, Rgb c, double a = 1);

    // An ellipse whose colour fades out from the middle to the rim, for soft light and snow.
    void softEllipse(double cx, double cy, double rx, double ry, Rgb c, double a);

    void ring(double cx, double cy, double r, Rgb c, double width, double a = 1);

    void line(double x0, double y0, double x1, double y1, Rgb c, double width, double a = 1);
    // A straight-edged shape through the corners in order, filled.
    void polygon(std::initializer_list<Point> corners, Rgb c, double a = 1);

    void stripes(double x, double y, double w, double h, Rgb a, Rgb b, double band, bool vertical);

    void dots(double x, double y, double w, double h, Rgb c, double spacing, double r, double a = 1);

    void diamonds(double x, double y, double w, double h, Rgb c, double size, double a = 1);

    void planks(double y0, double y1, Rgb wood, double plank = 26);

    void tiles(double x, double y, double w, double h, double size, Rgb a, Rgb b, Rgb grout);

    void bricks(double x, double y, double w, double h, double bw, double bh, Rgb brick, Rgb mortar, double var = 0.1);

    void cloud(double cx, double cy, double s, double a = 0.95);

    // A flame standing on (cx, base): orange outside, yellow heart, a soft glow around.
    void flame(double cx, double base, double w, double h);

    void sun(double cx, double cy, double r);

    // A rolling band of land from the left edge to the right, filled down to `bottom`.
    void hills(double base, double amp, double waves, double phase, Rgb c, double bottom = kSceneHeight);

    void speckle(double x, double y, double w, double h, int n, Rgb c, double a, double rmin, double rmax);

    void grass(double y0, double y1, int n, Rgb c);

    void flower(double cx, double cy, double r, Rgb petal, Rgb heart);

    void window(double x, double y, double w, double h, Rgb skyTop, Rgb skyBottom, Rgb frame);

    void shelf(double x, double y, double w, Rgb wood);

    // Books standing on a shelf whose top is at `bottom`; returns the x after the last book.
    double books(double x, double bottom, double w, double maxHeight);

    void bookcase(double x, double y, double w, double h, Rgb wood, int rows);

    void frameOnWall(double x, double y, double w, double h, Rgb frame, int motif);

    void rug(double cx, double cy, double rx, double ry, Rgb a, Rgb b);

    void curtain(double x, double y, double w, double h, Rgb c);

    void tree(double x, double base, double h, Rgb leaves);

    void pine(double x, double base, double h, Rgb c, bool snow);

    void house(double x, double base, double w, double h, Rgb wall, Rgb roof, bool snow);

    void crate(double x, double y, double w, double h, Rgb wood);

    void cardboard(double x, double y, double w, double h);

    void vignette(double strength);

    // A scenery emoji drawn large or small; remembered so that no hidden object repeats it.
    void stamp(const std::string& utf8, double cx, double cy, double size, double alpha = 1, double angle = 0);

    // Small copies of the given emoji strewn over a band, faded so they read as scenery.
    void strew(const std::vector<std::string>& set, int n, double x, double y, double w, double h, double smin,
               double smax, double alpha);

    struct Span {
        double x0, x1, y;
    };
    // Small copies of the given emoji standing on shelves or tables (each span a top at y).
    void strewOn(const std::vector<std::string>& set, int n, const std::vector<Span>& spans, double smin, double smax);

    RgbaImage takeBack();
    RgbaImage takeFront();

private:
    EmojiCache& emoji_;
    Canvas back_;
    Canvas front_;
};

}  // namespace assetgen::levels
