#pragma once

// Draws the scene picture of a level theme with cairo: large scenery shapes, then dense
// decorative clutter that gives the eye something to search through.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/AssetWriters.h"
#include "tools/assetgen/levels/EmojiCache.h"

namespace assetgen::levels {

constexpr int kSceneWidth = 1024;
constexpr int kSceneHeight = 768;

struct SceneArt {
    RgbaImage picture;                     // kSceneWidth x kSceneHeight, opaque
    float horizon = 400;                   // scene y (down) between the high and the low zone
    std::vector<std::string> sceneryEmoji;  // every emoji the picture draws
};

// The themes a level definition may name.
const std::vector<std::string>& sceneThemes();

// false with a message when the theme is unknown or a scenery emoji cannot be drawn.
bool paintScene(const std::string& theme, uint32_t seed, EmojiCache& emoji, SceneArt* out, std::string* error);

}  // namespace assetgen::levels
