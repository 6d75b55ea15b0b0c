#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tw {

// How a text is fitted into a box: first shrunk, down to a floor that stays legible, then
// wrapped at spaces into a few lines. The defaults leave a text as it is.
struct TextFitRule {
    float maxWidth = 0.f;   // points every line must keep within; 0: no fitting at all
    float maxHeight = 0.f;  // points the lines may take together; 0: any height
    float minScale = 1.f;   // the smallest font size tried before wrapping, as a share of the size (0-1]
    int maxLines = 1;       // lines the text may wrap into, at spaces only
};

// What the fit chose: the pixel size and the lines to draw at it.
struct TextFit {
    int pixelSize = 0;
    std::vector<std::string> lines;
    bool fits = true;     // every line within the width, all of them within the height
    bool legible = true;  // at or above the rule's floor; false: it had to go smaller to fit
};

// The width of one line at a pixel size, and the distance from one line to the next.
using TextWidthAt = std::function<float(int pixelSize, const std::string& line)>;
using LineHeightAt = std::function<float(int pixelSize)>;

// Fits `text` (newlines count as spaces) set at `pixelSize` into the rule's box: one line at
// the largest size from `pixelSize` down to the floor (the size times minScale, rounded up)
// that fits; else the fewest lines, split where the longest is shortest, at the largest such
// size down to the floor; else the same below the floor, down to 1 pixel (not legible). When
// nothing fits at all (a word wider than the box at 1 pixel), the floor's best split with
// `fits` false. A rule without a width gives the text at `pixelSize` on one line.
TextFit fitText(const std::string& text, int pixelSize, const TextFitRule& rule, const TextWidthAt& widthAt,
                const LineHeightAt& lineHeightAt);

}  // namespace tw
