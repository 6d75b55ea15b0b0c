/*
 * Stands in for a real codec by filling in just the declared size and zeroed pixels, without
 * looking at the bytes.
 */
#include "engine/assets/NullImageCodec.h"

#include "engine/base/Log.h"

namespace tw {

Result<Image> NullImageCodec::decode(const std::vector<uint8_t>& bytes, const char* kind, int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    // Converting width first makes the product size_t: 50000 x 50000 x 4 would overflow int.
    image.rgba.assign(size_t(width) * height * 4, 0);
    return image;
}

bool NullImageCodec::writePng(const Image& image, const std::string& fullPath) {
    TW_LOGE("Image", "%s: cannot write PNG: no image codec", fullPath.c_str());
    return false;
}

}  // namespace tw
