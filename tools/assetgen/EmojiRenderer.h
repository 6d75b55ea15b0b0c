#pragma once

// Colour emoji rendered from the system's Noto Color Emoji.

#include <string>

#include "tools/assetgen/ImageFiles.h"

namespace assetgen {

// A colour emoji (UTF-8 text of one emoji) rendered through FreeType from Noto Color Emoji,
// scaled to fit `pixelSize` x `pixelSize`, transparent around it. Empty image on failure.
RgbaImage renderEmoji(const std::string& utf8, int pixelSize);

}  // namespace assetgen
