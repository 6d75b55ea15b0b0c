#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Result.h"
#include "engine/base/Value.h"

namespace tw {

class SpriteFrame;

// Frames by name, loaded from sprite-sheet plists (formats 0 to 3). The sheet's texture is
// the one its metadata names ("textureFileName" or "realTextureFileName", in the plist's
// folder), or failing that the plist's own name with ".png" (and ".pvr.ccz") instead of ".plist".
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // false, with a logged message naming the file, when the plist or its texture is missing
    // or malformed. Loading a sheet twice is harmless.
    bool addSpriteFramesWithFile(const std::string& plistName);
    bool isSpriteFramesWithFileLoaded(const std::string& plistName) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Removes every frame that came from that sheet.
    void removeSpriteFramesFromFile(const std::string& plistName);
    void removeSpriteFrameByName(const std::string& name);
    void removeAllSpriteFrames();
    size_t getFrameCount() const { return frames_.size(); }

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> framesOfSheet_;
};

// Parsed sheet, independent of the caches (the cache and the fuzz target use it).
struct SpriteSheetFrameInfo {
    std::string name;
    float x = 0, y = 0, width = 0, height = 0;  // rect in texture pixels (unrotated extent)
    bool rotated = false;
    float offsetX = 0, offsetY = 0;  // y up
    float originalWidth = 0, originalHeight = 0;
};
struct SpriteSheetInfo {
    int format = 0;
    std::string textureFileName;      // from metadata, may be empty
    std::string realTextureFileName;  // from metadata, may be empty
    Size textureSize;                 // metadata "size"; zero when absent
    std::vector<SpriteSheetFrameInfo> frames;
};
Result<SpriteSheetInfo> parseSpriteSheet(const std::string& xml, const std::string& name);

}  // namespace tw
