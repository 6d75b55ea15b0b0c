#include "engine/nodes/NullTextRasterizer.h"

#include <cmath>
#include <cstdint>
#include <map>

namespace tw {

namespace {
// A font is its pixel size; the handles point at these, which live as long as the process.
const int* sizeHandle(int pixelSize) {
    static auto& sizes = *new std::map<int, int>;
    auto [it, added] = sizes.try_emplace(pixelSize, pixelSize);
    return &it->second;
}
int sizeOf(TextRasterizer::Font font) { return *static_cast<const int*>(font); }
}  // namespace

TextRasterizer::Font NullTextRasterizer::openFont(const std::string& path, int pixelSize) {
    return path.empty() ? nullptr : sizeHandle(pixelSize);
}

int NullTextRasterizer::lineSkip(Font font) { return int(std::ceil(float(sizeOf(font)) * 1.2f)); }

int NullTextRasterizer::lineWidth(Font font, const std::string& line) {
    size_t count = 0;
    for (unsigned char c : line) count += (c & 0xC0) != 0x80;  // UTF-8 lead bytes
    return int(std::ceil(float(sizeOf(font)) * 0.55f * float(count)));
}

bool NullTextRasterizer::renderLine(Font font, const std::string& line, Image& out) {
    out.width = lineWidth(font, line);
    out.height = lineSkip(font);
    if (out.width < 1 || out.height < 1) return false;
    out.rgba.assign(size_t(out.width) * out.height * 4, 255);
    return true;
}

}  // namespace tw
