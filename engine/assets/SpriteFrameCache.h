#pragma once

#include <cstdint>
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
//
// Each sheet owns its frames: two sheets may hold frames of the same name side by side, and
// loading or removing one never replaces or removes the other's. A name alone finds the frame
// of the sheet loaded last (or asked for again last) among those that hold it; a name with its
// sheet finds that sheet's own frame whatever else is loaded, which is how content whose frame
// names recur from sheet to sheet (the objects of several levels) should be looked up.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // false, with a logged message naming the file, when the plist or its texture is missing
    // or malformed. Loading a loaded sheet again adds nothing, but makes its frames the ones a
    // name alone finds.
    bool addSpriteFramesWithFile(const std::string& plistName);
    bool isSpriteFramesWithFileLoaded(const std::string& plistName) const;
    // A frame of no sheet; it replaces an earlier such frame of that name and is the one a name
    // alone finds until a sheet holding the name is loaded.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The frame of that name in that sheet only; nullptr when the sheet is not loaded or does
    // not hold it.
    SpriteFrame* getSheetFrame(const std::string& plistName, const std::string& name) const;
    // Removes the frames of that sheet only; a frame of the same name from another sheet (or of
    // no sheet) is then found by the name again.
    void removeSpriteFramesFromFile(const std::string& plistName);
    // Removes every frame of that name, of every sheet and of none.
    void removeSpriteFrameByName(const std::string& name);
    void removeAllSpriteFrames();
    // Every frame held, of every sheet and of none (a name held twice counts twice).
    size_t getFrameCount() const;

private:
    using Frames = std::map<std::string, RefPtr<SpriteFrame>>;
    struct Sheet {
        Frames frames;
        uint64_t order = 0;  // when the sheet was last loaded or asked for
    };
    struct LooseFrame {
        RefPtr<SpriteFrame> frame;
        uint64_t order = 0;
    };

    std::map<std::string, Sheet> sheets_;
    std::map<std::string, LooseFrame> looseFrames_;
    // The sheets holding each frame name, so that a name alone is found without a walk.
    std::map<std::string, std::set<std::string>> sheetsOfName_;
    uint64_t nextOrder_ = 0;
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
