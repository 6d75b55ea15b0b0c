#pragma once

// The props a hidden object can sit in or behind, drawn to fit the object: the front of a
// basket or a crate over its lower part, a jar of tinted glass around it, a cloth's edge over
// one corner. Laid in front of the object, a prop hides what it covers (the
// glass only in part, so the object shows through it, tinted).

#include <string>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/ImageFiles.h"

namespace assetgen::levels {

enum class CoverKind { Basket, Crate, Jar, Cloth };

struct CoverProp {
    RgbaImage image;
    int left = 0, top = 0;  // scene pixels of the image's top-left corner
    CoverKind kind = CoverKind::Basket;
};

// What the audit calls an object held by the prop ("in a basket").
std::string coverSupportName(CoverKind kind);

// Whether an object inside the prop rests on it (basket, crate, jar) rather than only
// being covered by it (cloth).
bool coverHolds(CoverKind kind);

// A prop for the object whose frame lies at (x, y, w, h) in scene pixels, covering about `share`
// (0-1) of its height from below (basket, crate), its whole (jar) or a corner (cloth),
// in colours near `ground` (0-255 per channel, the scene around the object).
CoverProp makeCoverProp(CoverKind kind, int x, int y, int w, int h, double share, const double ground[3], Rng& rng);

}  // namespace assetgen::levels
