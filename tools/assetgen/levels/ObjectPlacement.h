#pragma once

// The hidden objects of a layout: drawn at the level's sizes and turns, some chosen to be
// tucked away, and placed where the scene can hold them.

#include <string>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/levels/Difficulty.h"
#include "tools/assetgen/levels/LevelLayout.h"

namespace assetgen::levels {

// Gaps between two hidden objects' frames, so that a tap is never ambiguous.
constexpr int kObjectGap = 3;

// How much larger or smaller than an everyday thing (about 25 cm) a thing of `cm` centimetres
// is drawn: with the fourth root of its real size, so that a ladybug is drawn smaller than a loaf
// and a loaf smaller than a chair, yet everything stays within a tap's reach (1 when unknown).
double realSizeFactor(double cm);

// The emoji drawn at a size whose shorter side lies in [lo, hi] scene pixels, near `wanted`;
// `box` gets the square it was drawn in; `quick` as drawInScene's.
RgbaImage drawSized(const EmojiArt& art, double wanted, double angle, double lo, double hi, double* box,
                    bool quick = false);

// Draws every object of the level into `layout.objects` and chooses which of them hide.
// false (with a message starting with `where`) when the font cannot draw one.
bool drawObjects(const std::string& where, const LevelDefinition& level, const Difficulty& difficulty,
                 EmojiCache& cache, LevelLayout& layout, Rng& rng, std::string* error);

// Places the hidden objects: large ones first, each at the best of many tries (far from the
// others, clear of them by a gap, and hidden by the painted front as much as it should be).
bool placeObjects(const std::string& where, LevelLayout& layout, const Box& band, const Difficulty& difficulty,
                  Rng& rng, std::string* error);

}  // namespace assetgen::levels
