#pragma once

#include <memory>

#include "engine/nodes/TextRasterizer.h"

namespace tw {

// Text through SDL_ttf (blended, UTF-8); fonts stay open for the whole process.
std::unique_ptr<TextRasterizer> makeSdlTextRasterizer();

}  // namespace tw
