#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "game/data/DataRecords.h"

namespace tw {
class Label;
}

namespace tarnwick {

// A tray entry of the word mode: the object's word as a label, centred on the node, the node
// exactly as large as the word. The node's name is the object's ID. A name too wide for its
// cell in the tray shrinks, down to a floor that stays easy to read, and else takes two lines.
class MapTile : public tw::Node {
public:
    static constexpr const char* kFontFile = "fonts/Lucida Bright.ttf";
    static constexpr int kFontSize = 22;
    // 0.7 of 22 px, rounded up to whole pixels: 16 px, whose lower-case letters are still about
    // 9 px high in the design (and more on every larger screen).
    static constexpr float kMinFontScale = 0.7f;
    static constexpr float kCellMargin = 5.f;       // points kept clear on either side of a name
    static constexpr float kCellMarginAbove = 2.f;  // and above and below it, off the tray's edges
    // With larger text on, a name starts from the larger size and shrinks to the same floor.

    static MapTile* create();
    bool init() override;

    // Builds the label from the fields (again: at the text size now chosen); the tray calls it
    // after setting them all.
    void display();
    // The cell of the tray the name must keep within (points; zero: no limit). Set before display().
    void setCellSize(const tw::Size& size) { cellSize_ = size; }
    const tw::Size& getCellSize() const { return cellSize_; }
    // A word has no frame to light: both leave the screen unchanged.
    void iconHighDisplay() {}
    void normalIconDisplay() {}
    // Removes the node from its parent, stopping its actions.
    void removeSelf();

    virtual const std::string& getFolderName() const { return folderName_; }
    virtual void setFolderName(const std::string& folderName) { folderName_ = folderName; }
    virtual _game_mode_ getGameMode() const { return gameMode_; }
    virtual void setGameMode(_game_mode_ mode) { gameMode_ = mode; }
    virtual const std::string& getDisPlayName() const { return displayName_; }
    virtual void setDisPlayName(const std::string& name) { displayName_ = name; }

    // The label made by display(), owned by this node (nullptr before).
    tw::Label* getLabel() const { return label_; }

    const char* getTypeName() const override { return "MapTile"; }

protected:
    MapTile() = default;

private:
    std::string folderName_;
    _game_mode_ gameMode_ = GAME_MODE_NONE;
    std::string displayName_;
    tw::Size cellSize_;
    tw::Label* label_ = nullptr;
};

}  // namespace tarnwick
