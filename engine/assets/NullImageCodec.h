#pragma once

#include "engine/assets/ImageCodec.h"

namespace tw {

// Decodes every well-formed PNG and JPEG to a transparent picture of its declared size and
// writes no file (writePng fails), so tests run without an image library.
class NullImageCodec : public ImageCodec {
public:
    Result<Image> decode(const std::vector<uint8_t>& bytes, const char* kind, int width, int height) override;
    bool writePng(const Image& image, const std::string& fullPath) override;
};

}  // namespace tw
