#pragma once

// The look-alikes laid among the placed objects: some in front to tuck objects away, many
// behind, and those that take away an object's contrast cleared again.

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/levels/ClutterBag.h"
#include "tools/assetgen/levels/Difficulty.h"
#include "tools/assetgen/levels/LevelLayout.h"

namespace assetgen::levels {

// Tucks each object chosen to hide behind a look-alike standing in front of it when the
// painted scenery does not hide it enough.
void tuckObjects(LevelLayout& layout, EmojiCache& cache, ClutterBag& bag, const Difficulty& difficulty, Rng& rng);

// Fills the scene with look-alikes behind the objects (and a few in front, where they hide
// nothing), up to the difficulty's count.
void strewClutter(LevelLayout& layout, EmojiCache& cache, ClutterBag& bag, const Difficulty& difficulty, Rng& rng);

// A look-alike strewn right beside an object can take the colours that set it apart; such
// neighbours make way (those behind first, then those in front) until every object clears the
// contrast floor again, with `colourVision` also as seen with protanopia and deuteranopia.
// `background` is the composited background, kept up to date.
void clearLookAlikesThatDimObjects(LevelLayout& layout, RgbaImage* background, bool colourVision);

}  // namespace assetgen::levels
