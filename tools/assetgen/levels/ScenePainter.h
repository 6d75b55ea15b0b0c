#pragma once

// Draws the scene picture of a level theme with cairo, in two layers: large scenery shapes and
// decorative clutter behind the hidden objects, and the scenery in front of them (a shelf lip,
// a leaf, a cushion) that the objects can hide behind.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/ImageFiles.h"
#include "tools/assetgen/levels/EmojiCache.h"
#include "tools/assetgen/levels/SceneLight.h"

namespace assetgen::levels {

constexpr int kSceneWidth = 1024;
constexpr int kSceneHeight = 768;

// Where the picture offers something to set an object on, in scene pixels (y down): an
// object's bottom may stand anywhere from `top` to `bottom` (a floor or ground seen in depth;
// a shelf, table or bench top has top == bottom) with its middle between x0 and x1.
struct RestSurface {
    float x0 = 0, x1 = 0;
    float top = 0, bottom = 0;
    bool ground = true;  // the floor or the ground, where the "low" objects belong
    float headroom = 0;  // the tallest thing that fits under the board above (0: nothing above)
};

// A part of a wall an object may hang on (a pegboard, the leaves of a canopy): the whole
// object lies inside it.
struct HangZone {
    float x = 0, y = 0, w = 0, h = 0;
};

struct SceneArt {
    RgbaImage picture;                      // kSceneWidth x kSceneHeight, opaque: what lies behind the objects
    RgbaImage foreground;                   // the same size, mostly transparent: what lies over them
    std::vector<std::string> clutterEmoji;  // look-alikes the generator may strew among the objects
    float horizon = 400;                    // scene y (down) between the high and the low zone
    std::vector<std::string> sceneryEmoji;  // every emoji the picture draws
    std::vector<std::string> paintedKinds;  // kinds the picture draws with cairo (a painted clock, books)
    std::vector<RestSurface> surfaces;      // what the objects may rest on
    std::vector<HangZone> hangZones;        // where objects may hang
    bool floating = false;                  // under water or in space: any object may float anywhere
    SceneLight light;                       // what the scene is lit by (the painter leaves the picture unlit)
};

// The themes a level definition may name.
const std::vector<std::string>& sceneThemes();

// false with a message when the theme is unknown or a scenery emoji cannot be drawn.
bool paintScene(const std::string& theme, uint32_t seed, EmojiCache& emoji, SceneArt* out, std::string* error);

}  // namespace assetgen::levels
