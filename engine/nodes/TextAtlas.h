#pragma once

#include <vector>

namespace tw {

class Label;

// One texture for the pictures of several labels, so that labels drawn one after another (the
// words of a list) are one draw call instead of one each. Each label's picture is taken as its
// own layout draws it (wrapping, alignment, whatever fits it to its box) and packed in rows
// with a clear texel between neighbours; the label then draws from its part of the texture,
// and from a texture of its own again once its text or style changes.
class TextAtlas {
public:
    // The widest texture pack makes; labels that do not fit keep their own textures.
    static constexpr int kMaxSide = 2048;

    // Packs the labels' pictures into one new texture (held by the labels that draw from it).
    // Labels that draw nothing (no font, no text) are left alone. Returns how many labels draw
    // from the shared texture.
    static int pack(const std::vector<Label*>& labels);
};

}  // namespace tw
