#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "game/data/DataRecords.h"

namespace tarnwick {

// A hidden object shown as one sprite-sheet frame: drawn into the scene picture, or a tray
// entry (its frame or its picture) in the picture and silhouette modes. The node's name is the
// object's ID; every lookup compares names exactly.
class MapTileSprite : public tw::Sprite {
public:
    // Frames of a tray entry's frame, plain and lit for the skill bonus.
    static constexpr const char* kFrameNormal = "ui04_frame.png";
    static constexpr const char* kFrameHigh = "ui04_frame_h.png";
    // The vanishing of a found object on the scene picture.
    static constexpr float kRemoveSeconds = 0.3f;
    static constexpr float kRemoveScale = 1.4f;

    // An auto-released node showing the cached frame; nullptr when no loaded sheet holds it.
    static MapTileSprite* createWithSpriteFrameName(const std::string& frameName);
    // The same from that sheet only: a level's objects come from the level's own sheets, since
    // other levels' sheets hold frames of the same names.
    static MapTileSprite* createWithSheetFrame(const std::string& plistName, const std::string& frameName);

    // Grows to 1.4 times and fades out together over 0.3 s, then leaves its parent.
    void excuteAnimationRemove();
    // Removes the node from its parent, stopping its actions.
    void removeSelf();
    // Shows "ui04_frame_h.png" in place (position, anchor and scale stay).
    void iconHighDisplay();
    // Shows "ui04_frame.png" again.
    void normalIconDisplay();

    // The level's folder and the mode; set by the scene picture and the tray, read by nothing.
    virtual const std::string& getFolderName() const { return folderName_; }
    virtual void setFolderName(const std::string& folderName) { folderName_ = folderName; }
    virtual _game_mode_ getGameMode() const { return gameMode_; }
    virtual void setGameMode(_game_mode_ mode) { gameMode_ = mode; }

    const char* getTypeName() const override { return "MapTileSprite"; }

protected:
    MapTileSprite() = default;

private:
    std::string folderName_;
    _game_mode_ gameMode_ = GAME_MODE_NONE;
};

}  // namespace tarnwick
