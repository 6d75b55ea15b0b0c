#pragma once

// The opacity of what lies in front of the hidden objects (the painted front and the
// look-alikes set before them), per scene pixel, to tell how much of an object it hides.

#include <vector>

#include "tools/assetgen/ImageFiles.h"

namespace assetgen::levels {

class FrontCover {
public:
    // `painted` is the scene's front layer; one of another size counts as nothing in front.
    explicit FrontCover(const RgbaImage& painted);

    // Share of the image's opacity at (left, top) that the cover hides, with `extra` (an
    // image at (ex, ey)) laid over it as well when given.
    float hidden(const RgbaImage& image, int left, int top, const RgbaImage* extra = nullptr, int ex = 0,
                 int ey = 0) const;

    // Lays the image at (left, top) over the cover.
    void add(const RgbaImage& image, int left, int top);

    // The cover's opacity at a scene pixel (0 outside the scene).
    float at(int x, int y) const;

private:
    std::vector<float> alpha_;
};

}  // namespace assetgen::levels
