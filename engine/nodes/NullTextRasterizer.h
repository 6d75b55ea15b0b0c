#pragma once

#include "engine/nodes/TextRasterizer.h"

namespace tw {

// Opens every named font and gives fixed metrics: each character is 0.55 of the pixel size
// wide and a line 1.2 of it high (as a label without a font measures), drawn as a solid box.
class NullTextRasterizer : public TextRasterizer {
public:
    Font openFont(const std::string& path, int pixelSize) override;
    int lineSkip(Font font) override;
    int lineWidth(Font font, const std::string& line) override;
    bool renderLine(Font font, const std::string& line, Image& out) override;
};

}  // namespace tw
