#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Layer.h"
#include "game/data/DataRecords.h"
#include "game/scenes/LevelBoxSprite.h"

namespace tw {
class SpriteBatch;
class SpriteFrame;
}  // namespace tw

namespace tarnwick {

// One page of the level chooser: up to nine level boxes in three rows of three, top row
// first, for the levels 9 x (page - 1) onwards in catalogue order. The stars of all its boxes
// are drawn in one batch above the boxes. It is the boxes' delegate: a tap on an open level
// makes it current and goes on to the mode choice; a tap on a locked one asks the chooser
// scene (the page's fourth ancestor) to show the locked-level notice.
class PageLayer : public tw::Layer, public LevelBoxSpriteDelegate {
public:
    static constexpr int kSlotsPerPage = 9;
    static constexpr int kColumns = 3;
    static constexpr int kRows = 3;
    static constexpr int kBatchCapacity = 29;
    static constexpr const char* kBatchTexture = "choose-map.pvr.ccz";
    // A box's node name: this prefix and its level's id ("level_01").
    static constexpr const char* kBoxNamePrefix = "level_";

    // nullptr when the star batch cannot be made. A level whose box cannot be built is left
    // out (logged).
    static PageLayer* create(int pageNumber, tw::SpriteFrame* boxFrame, tw::SpriteFrame* starFrame,
                             tw::SpriteFrame* starUFrame);

    // Sets the left flag for the left column's slots and the right flag for the right
    // column's; the middle column gets neither.
    void checkAlignMethod(bool& left, bool& right, int slot) const;
    // Offers a world point to every box of the page.
    void responseTouchEvent(const tw::Vec2& worldPoint);
    void reponseTouchEvent(LevelBoxSprite* box) override;

    // The design point of a slot (row by row from the top left), before screen adaptation.
    static tw::Vec2 slotDesignPoint(int slot);

    int getPageNumber() const { return pageNumber_; }
    const std::vector<LevelBoxSprite*>& getBoxes() const { return boxes_; }
    tw::SpriteBatch* getSpriteBatchNode() const { return batchNode_; }

    const char* getTypeName() const override { return "PageLayer"; }

protected:
    PageLayer() = default;
    // Keeps the base's virtual init visible beside this overload.
    using tw::Layer::init;
    bool init(int pageNumber, tw::SpriteFrame* boxFrame, tw::SpriteFrame* starFrame, tw::SpriteFrame* starUFrame);

private:
    int pageNumber_ = 1;
    std::vector<_levelInfo_*> levels_;
    std::vector<LevelBoxSprite*> boxes_;
    tw::SpriteBatch* batchNode_ = nullptr;
};

}  // namespace tarnwick
