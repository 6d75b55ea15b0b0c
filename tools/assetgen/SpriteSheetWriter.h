#pragma once

// Sprite sheets: frames packed into one .pvr.ccz texture with its plist.

#include <string>
#include <vector>

#include "tools/assetgen/ImageFiles.h"

namespace assetgen {

struct SheetFrame {
    std::string name;  // frame name, e.g. "ui04_frame.png"
    RgbaImage image;
    bool allowRotate = true;  // the packer may store it turned 90 degrees
    bool allowTrim = true;    // transparent borders may be cut (offset recorded)
};
// Packs the frames into one texture (power-of-two not required), writes
// <directory>/<baseName>.pvr.ccz and <directory>/<baseName>.plist (sprite-sheet format 2,
// metadata textureFileName = "<baseName>.pvr.ccz"). Deterministic for the same input.
bool writeSpriteSheet(const std::string& directory, const std::string& baseName, const std::vector<SheetFrame>& frames,
                      std::string* error);

}  // namespace assetgen
