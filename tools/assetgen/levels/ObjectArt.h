#pragma once

// The pictures of one hidden object: its frame in the scene (scaled, turned, in the scene's
// light), its tray picture and its silhouette, all from one rendered emoji.

#include "tools/assetgen/ImageFiles.h"
#include "tools/assetgen/levels/EmojiCache.h"
#include "tools/assetgen/levels/LevelAudit.h"

namespace assetgen::levels {

constexpr int kTrayCanvas = 88;  // picture and silhouette frames sit in the ~100 pt tray frame
constexpr int kPictureFit = 84;
constexpr int kSilhouetteFit = 78;

// The transparent border cut away (one clear pixel kept), so the frame is the object's box.
RgbaImage trimmed(const RgbaImage& image);

// The emoji scaled so that its visible box fits `fit` x `fit`, centred on a canvas.
RgbaImage fitted(const EmojiArt& art, int canvas, int fit);

// The tray silhouette: the shape in one dark colour over a light rim, with thin lighter lines
// inside where the emoji's painted parts meet, so that a round or boxy outline still shows
// what it is.
RgbaImage silhouetteOf(const EmojiArt& art);

// Where those inner lines lie on a picture fitted for the silhouette: 0 (none) to 1 per pixel.
std::vector<float> innerLinesOf(const RgbaImage& shape);

// The silhouette's shape and inner lines, as the audit measures them.
ShapeMask silhouetteShapeOf(const EmojiArt& art);

// The emoji drawn with its square `box` pixels wide, turned by `angle` degrees clockwise, trimmed.
// `quick` draws it from the smallest halved copy at least `box` across (a shrink by half at most,
// several times faster): within a level of the full drawing everywhere and a shade softer at
// edges, for the many look-alikes; a hidden object is drawn from the full emoji.
RgbaImage drawInScene(const EmojiArt& art, double box, double angle, bool quick = false);

// Every pixel moved `amount` (0-1) of the way towards `light` (0-255 per channel), the mild
// cast that makes an object sit in the scene's light.
void castLight(RgbaImage& image, const double light[3], double amount);

// Mean colour (0-255 per channel) of the pixels, each counted by its opacity times `weight`'s
// value there (0-1; empty: everywhere 1). false when no pixel counts.
bool meanColour(const RgbaImage& image, const std::vector<float>& weight, double out[3]);

}  // namespace assetgen::levels
