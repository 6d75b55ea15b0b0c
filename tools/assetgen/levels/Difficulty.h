#pragma once

// How hard a level is made, from its place in the catalogue: the first level shows large
// objects, upright and mostly in the open, at the start view; the last ones small objects, many
// turned or lying on their side, most tucked behind scenery, in props or under cloth, among
// look-alikes of their colours, anywhere the screen can pan to, in a stronger light.

#include <cstddef>

namespace assetgen::levels {

// The levels at the start of the catalogue that keep the contrast floor under colour vision deficiencies.
constexpr size_t kColourVisionLevels = 9;

struct Difficulty {
    // The shorter side of a hidden object's frame, scene pixels: a thing of everyday size (a
    // book, a shoe) is drawn at `sideMedian`, smaller and larger things less and more, all within
    // [sideLo, sideHi].
    double sideMedian = 44, sideLo = 32, sideHi = 60;
    // The share of the objects chosen to hide in part, and how much of each such object is
    // covered (share of its opacity).
    double occludedShare = 0.2;
    double hideMin = 0.12, hideMax = 0.25;
    // Of the objects chosen to hide, the share tucked into or under a prop (a basket, a jar, a
    // drawer, a cloth) rather than behind a look-alike.
    double propShare = 0;
    // How many look-alikes are strewn over the scene, and the share of them set beside an object
    // in its colours.
    int clutter = 105;
    double confuserShare = 0;
    // How strongly objects are drawn to spots whose colours are like theirs (0: not at all).
    double camouflage = 0;
    // How far objects take on the colour right around them (0-1), and how strongly the scene's
    // light is applied (1: as the theme sets it).
    double light = 0.05;
    double lightScale = 1;
    // The share of the objects turned between 15 and `turnMax` degrees, of those laid on their
    // side, and of those upside down; the rest are turned by at most `jitter` degrees.
    double turnedShare = 0, sidewaysShare = 0, upsideDownShare = 0;
    double turnMax = 60, jitter = 6;
    // Whether the objects keep to what every classic screen shows at the start (the first level).
    bool keepInStartView = false;
    // Whether objects keep the contrast floor as seen with protanopia and deuteranopia too.
    bool colourVisionFloors = false;
};

// The difficulty of the level at `index` of a catalogue of `count` levels.
Difficulty difficultyFor(size_t index, size_t count);

// The largest share of an object that may be covered, given how far it is turned (degrees) and
// its shorter side (scene pixels): hiding, turning and shrinking one object all at once leaves a
// sliver a player can only guess at, so a turned or tiny object keeps more of itself in view.
double mostHiddenFor(const Difficulty& d, double angle, int shorterSide);

// The difficulty eased by `ease` (0: as it is, 1: as far as it goes): objects less drawn to their
// own colours, fewer look-alikes and confusers, a little less covered, so that a crowded or dim
// scene still finds a fair layout. Sizes and turns stay, since the audit's medians hold them.
Difficulty easedBy(Difficulty d, double ease);

}  // namespace assetgen::levels
