#pragma once

// The props the scene themes share, drawn on the canvas's current layer: plants, furniture
// edges, things on shelves, rocks and boards. Front pieces are drawn opaque, so that the
// cut-outs read as solid scenery over what hides behind them. Angles are in radians unless a
// piece says otherwise.

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/levels/SceneCanvas.h"

namespace assetgen::levels::props {

constexpr double W = kSceneWidth;
constexpr double H = kSceneHeight;

// Drawing after these goes to the front layer (over the hidden objects) or the back one.
void inFront(SceneCanvas& c);
void inBack(SceneCanvas& c);

// A broad pointed leaf from its stalk (x, y) along `angle` (radians, 0 = right, -pi/2 = up).
void broadLeaf(SceneCanvas& c, double x, double y, double len, double width, double angle, Rgb col);

// A tuft of leaves fanning up from (x, y): a plant's foliage, a fern, a trailing sprig; the fan
// spreads `spread` degrees around `up` degrees.
void leafTuft(SceneCanvas& c, double x, double y, double size, int n, Rgb col, double spread = 140, double up = -90);

// Fern fronds: arching stems with small leaflets, spreading from (x, y).
void fern(SceneCanvas& c, double x, double y, double size, int fronds, Rgb col);

// A potted plant whose pot stands on `bottom`.
void pottedPlant(SceneCanvas& c, double x, double bottom, double potW, double potH, Rgb pot, Rgb leaves, double size);

// A wall shelf like SceneCanvas::shelf, without offering its whole length as a place to rest
// (for a shelf partly behind something, whose free part the theme records itself).
void shelfBoard(SceneCanvas& c, double x, double y, double w, Rgb wood);

// A board's front edge: the lip of a shelf or a table top seen from the front.
void lip(SceneCanvas& c, double x, double y, double w, double h, Rgb wood);

// A rail in front of a shelf (rod between two posts) that crosses objects' lower parts.
void rail(SceneCanvas& c, double x0, double x1, double y, Rgb metal, double thick = 5);

// A jar standing on `bottom`, opaque "glass" with contents and a lid.
void jar(SceneCanvas& c, double x, double bottom, double w, double h, Rgb contents, Rgb lid);

// A bottle standing on `bottom`.
void bottle(SceneCanvas& c, double x, double bottom, double w, double h, Rgb glass);

// A cushion: a puffy rounded square with a seam and a button.
void cushion(SceneCanvas& c, double x, double y, double w, double h, Rgb col, int pattern);

// A woven basket: the inside goes to the back layer, the front wall and rim to the front, so
// what stands in the basket shows above the rim. `bottom` is the floor it stands on; objects
// rest at bottom - h * 0.35 inside.
void basket(SceneCanvas& c, double x, double bottom, double w, double h, Rgb straw);

// Books lying flat, a small pile whose bottom is `bottom`; returns its top.
double bookPile(SceneCanvas& c, double x, double bottom, double w, int n);

// A candle in a holder on `bottom`, optionally lit.
void candle(SceneCanvas& c, double x, double bottom, double h, Rgb wax, bool lit);

// A mug or a cup on `bottom`.
void mug(SceneCanvas& c, double x, double bottom, double s, Rgb col);

// Things a front ledge can hold to break up its straight line: a row of jars, bottles, pots.
void jarRow(SceneCanvas& c, double x0, double x1, double bottom, double hMin, double hMax,
            const std::vector<Rgb>& colours);

// A short pile of paper or sheet music lying on `bottom`.
void paperPile(SceneCanvas& c, double x, double bottom, double w, int sheets);

// Soft shadow under something standing on a top.
void contact(SceneCanvas& c, double x0, double x1, double y);

// One grass blade: a tapered curve from a base `w` wide to a point.
void blade(SceneCanvas& c, double x, double base, double h, double lean, double w, Rgb col);

// A clump of blades fanning out from one foot.
void tuft(SceneCanvas& c, double x, double base, double h, Rgb col);

// Tufts along a line, with gaps and varying heights, so things behind show in places.
void grassFringe(SceneCanvas& c, double x0, double x1, double base, double hmin, double hmax, Rgb col,
                 double gap = 0.25);

// A pointed leaf from (x, y) along `angle` (radians), with a midrib.
void leaf(SceneCanvas& c, double x, double y, double len, double wid, double angle, Rgb col);

// A fern frond: a curved stem with leaflets shrinking towards the tip.
void fernFrond(SceneCanvas& c, double x, double base, double len, double angle, Rgb col);

// A rounded shrub of overlapping leafy puffs standing on `base`.
void bush(SceneCanvas& c, double cx, double base, double w, double h, Rgb col);

// A leafy cluster, e.g. the edge of a canopy in front of a hang zone.
void leafCluster(SceneCanvas& c, double cx, double cy, double r, Rgb col, int n = 14);

// An irregular stone with a flat foot on `base`, lit from the upper left.
void rock(SceneCanvas& c, double cx, double base, double w, double h, Rgb col);

// Small stones scattered over a stretch (back layer clutter).
void pebbles(SceneCanvas& c, double x, double y, double w, double h, int n, Rgb col);

// A flower on a stem rising from `base`; the head sits `h` above it.
void stemFlower(SceneCanvas& c, double x, double base, double h, Rgb petal);

// A wooden board with grain and a darker rim.
void board(SceneCanvas& c, double x, double y, double w, double h, Rgb wood);

// A palm with a leaning ringed trunk from (x0, base) to the crown at (x1, top).
void palm(SceneCanvas& c, double x0, double base, double x1, double top, double leafLen);

// A bale of straw standing on `base`, tied with two strings.
void bale(SceneCanvas& c, double x, double base, double w, double h);

// A soft shadow on the ground (back layer only).
void groundShadow(SceneCanvas& c, double cx, double cy, double rx, double ry, double a = 0.25);

// Branching coral growing up from (x, base).
void coral(SceneCanvas& c, double x, double base, double len, double angle, double width, Rgb col, int depth = 3);

// A heap of loose ground (snow, sand, moon dust) on `base`: a soft top of two or three uneven
// lumps about `h` high, lit from the upper left (`lit` on the crest, `shadow` in the hollows and
// on the right), whose foot fades out over the lowest `soft` share of its height, so that what
// stands behind it sinks into it instead of being cut off along a straight line.
void mound(SceneCanvas& c, double x, double base, double w, double h, Rgb lit, Rgb shadow, double soft = 0.45);

// A cloth sack standing on `base`, full and slumped: its neck gathered and tied with string
// (`open` rolls the neck down instead and shows `contents` heaped in it), with folds and a coarse
// weave.
void sack(SceneCanvas& c, double cx, double base, double w, double h, Rgb cloth, bool open = false,
          Rgb contents = {0, 0, 0});

// Lines of handwriting from (x, y) over `w`: words of varying length, `gap` apart from line to
// line, as on a card, a sign or a chalkboard.
void writing(SceneCanvas& c, double x, double y, double w, int lines, double gap, Rgb ink, double weight = 1.2,
             double a = 0.85);

// Printed capitals `h` high from (x, y) (their top left), `n` of them with a space now and
// then, as on a sign or a headline: each a few straight strokes, legible as letters from afar.
void lettering(SceneCanvas& c, double x, double y, double h, int n, Rgb ink, double a = 1);

// A small card (a price card, a label, a ticket) with a few lines of writing on it, a little
// shadow beneath and tilted by `angle` (radians) about its middle.
void card(SceneCanvas& c, double x, double y, double w, double h, Rgb paper, Rgb ink, double angle = 0);

// The front of a cloth laid over a table whose top edge is at y: it hangs `drop` below it in
// folds that catch the light and ends in a wavy hem.
void tableCloth(SceneCanvas& c, double x, double y, double w, double drop, Rgb cloth, Rgb hem);

// A tasselled cord round a curtain gathered at (x, y) whose width there is `w`: a twisted rope
// drawn over the folds, knotted at one end (the right when `knotRight`), its tassel hanging.
void tieBack(SceneCanvas& c, double x, double y, double w, bool knotRight);

// A kitchen utensil hanging from a hook by its handle, which ends at `tip`: a whisk, a ladle,
// a pastry brush or a spatula (`kind` 0-3), drawn `scale` times its usual size.
void utensil(SceneCanvas& c, double x, double tip, int kind, double scale = 1);

// A bowl standing on `base`: a rounded body narrowing to its foot, the dark inside seen over a
// lit rim.
void bowl(SceneCanvas& c, double cx, double base, double w, double h, Rgb col);

// A few short bits of straw lying scattered over a band, as a floor strewn with it.
void strawBits(SceneCanvas& c, double x, double y, double w, double h, int n, Rgb straw, double len = 9);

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

}  // namespace assetgen::levels::props
