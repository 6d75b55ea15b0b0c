#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace tw {

// Decoded pixels: RGBA, 8 bits per channel, straight (not premultiplied) alpha, rows top down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

// Decodes PNG or JPEG (by the ImageCodec in use) or .pvr.ccz / .pvr (our own decoder), chosen by the
// content, not the name. `name` only labels error messages.
Result<Image> decodeImage(const std::vector<uint8_t>& bytes, const std::string& name);
// Decodes a .pvr.ccz container or a bare PVR v2/v3 file (every length bounded and checked).
Result<Image> decodePvrCcz(const std::vector<uint8_t>& bytes, const std::string& name);
// Writes an RGBA image as PNG (screenshots, the asset generator's checks).
bool writePng(const Image& image, const std::string& fullPath);

}  // namespace tw
