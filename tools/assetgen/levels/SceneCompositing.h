#pragma once

// Compositing a layout: the background as shipped (the back, contact shadows, look-alikes
// behind, then everything in front; the game draws the objects between the two), the scene as
// played, and thumbnails of it.

#include <vector>

#include "tools/assetgen/DesignGeometry.h"
#include "tools/assetgen/ImageFiles.h"
#include "tools/assetgen/levels/LevelLayout.h"

namespace assetgen::levels {

RgbaImage composeBackground(const LevelLayout& layout);

// The scene as the player sees it: the pieces (the objects' cut frames) laid over the background.
RgbaImage composePlayed(const RgbaImage& background, const std::vector<Piece>& pieces);

// The picture scaled by `factor` (at least one pixel each way), smoothly.
RgbaImage scaledImage(const RgbaImage& picture, double factor);

// The picture scaled to cover `size` and centred, the overflow cut away.
RgbaImage thumbnailOf(const RgbaImage& picture, PixelSize size);

}  // namespace assetgen::levels
