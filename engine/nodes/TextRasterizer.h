#pragma once

#include <memory>
#include <string>

#include "engine/assets/Image.h"

namespace tw {

// Opens fonts, measures and draws single lines of text for Label, which lays the lines out and
// composes them. SDL_ttf's (engine/nodes/sdl) is in use unless another is installed;
// NullTextRasterizer serves tests with fixed metrics and no font library.
class TextRasterizer {
public:
    // An open font at one pixel size; the rasterizer owns it for as long as it lives.
    using Font = const void*;

    virtual ~TextRasterizer() = default;
    // The font file at a pixel size, opened once and kept; nullptr (logged) when it cannot be.
    virtual Font openFont(const std::string& path, int pixelSize) = 0;
    // The distance from one line's top to the next one's.
    virtual int lineSkip(Font font) = 0;
    // The width of one line in pixels; 0 for an empty line or one that cannot be measured.
    virtual int lineWidth(Font font, const std::string& line) = 0;
    // One line, drawn white with its coverage in alpha; false when it cannot be drawn.
    virtual bool renderLine(Font font, const std::string& line, Image& out) = 0;
};

// The rasterizer in use.
TextRasterizer& textRasterizer();
// Installs a rasterizer for every later label; nullptr goes back to SDL_ttf's. Labels built
// before keep fonts of the previous one, so install it before making any.
void setTextRasterizer(std::unique_ptr<TextRasterizer> rasterizer);

}  // namespace tw
