#pragma once

#include <memory>

#include "engine/assets/ImageCodec.h"

namespace tw {

// PNG and JPEG through SDL_image, converted to and from RGBA32 surfaces.
std::unique_ptr<ImageCodec> makeSdlImageCodec();

}  // namespace tw
