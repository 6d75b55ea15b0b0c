#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/nodes/Sprite.h"
#include "game/data/DataRecords.h"

namespace tw {
class ColorLayer;
class SpriteBatch;
}  // namespace tw

namespace tarnwick {

class LevelBoxSprite;

// Where a box's thumbnail and its three stars sit, in box coordinates (origin at the box's
// bottom-left corner).
struct _LevelBoxPositionInfo_ {
    tw::Vec2 thumbPosition;
    tw::Vec2 star1Position;
    tw::Vec2 star2Position;
    tw::Vec2 star3Position;
};

// Told when a level box is tapped; the chooser's page decides what the tap does.
class LevelBoxSpriteDelegate {
public:
    virtual ~LevelBoxSpriteDelegate() = default;
    virtual void reponseTouchEvent(LevelBoxSprite* box) {}
};

// The tile of one level on a chooser page: the frame picture with the level's thumbnail
// beneath it, three stars counting the modes the level was completed in (which modes does not
// matter), and a dark veil over the thumbnail while the level is locked (its stars are then
// hidden). What it shows is fixed when display() runs.
//
// Use: createWithSpriteFrame, then setDelegate, setSpriteBatchNode, add it to its page,
// setIndex, place it, display(). display() needs the parent, because the stars live in the
// page's batch node at the parent's origin. The box and its stars stay hidden until their
// entrance, 0.2 + 0.15 x index seconds later. A tap on the box's place reaches the delegate
// even before the box appears.
class LevelBoxSprite : public tw::Sprite {
public:
    static constexpr int kVeilAlpha = 180;
    static constexpr float kEntranceDelay = 0.2f;
    static constexpr float kEntranceStagger = 0.15f;
    static constexpr float kEntranceRise = 30.f;
    static constexpr float kEntranceSeconds = 0.3f;

    // nullptr without a box frame or a level, or when a star frame is missing.
    static LevelBoxSprite* createWithSpriteFrame(tw::SpriteFrame* boxFrame, _levelInfo_* levelInfo,
                                                 tw::SpriteFrame* starFrame, tw::SpriteFrame* starUFrame);

    virtual LevelBoxSpriteDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(LevelBoxSpriteDelegate* delegate) { delegate_ = delegate; }
    virtual _levelInfo_* getLevelInfo() const { return levelInfo_; }
    virtual void setLevelInfo(_levelInfo_* levelInfo) { levelInfo_ = levelInfo; }
    virtual _LevelBoxPositionInfo_ getPositionInfo() const { return positionInfo_; }
    virtual void setPositionInfo(_LevelBoxPositionInfo_ positionInfo) { positionInfo_ = positionInfo; }
    virtual tw::SpriteBatch* getSpriteBatchNode() const { return batchNode_; }
    virtual void setSpriteBatchNode(tw::SpriteBatch* batchNode) { batchNode_ = batchNode; }
    virtual tw::SpriteFrame* getStarSpriteFrame() const { return starFrame_.get(); }
    virtual void setStarSpriteFrame(tw::SpriteFrame* frame) { starFrame_ = frame; }
    virtual tw::SpriteFrame* getStarUSpriteFrame() const { return starUFrame_.get(); }
    virtual void setStarUSpriteFrame(tw::SpriteFrame* frame) { starUFrame_ = frame; }
    virtual int getIndex() const { return index_; }
    virtual void setIndex(int index) { index_ = index; }

    // Builds the thumbnail, veil and stars, hides them and schedules the entrance. false when
    // the thumbnail picture cannot be loaded or the box has no parent (nothing is scheduled).
    bool display();
    // Box-local points of the thumbnail and stars from the chooser's layout.
    void loadPositions();
    // The entrance: the box and its shown stars drop 30 points into place while fading in.
    void excuteAnimation(float elapsed);
    // Tells the delegate when the world point falls on the box (visibility is not looked at).
    void touchEvent(const tw::Vec2& worldPoint);

    tw::Sprite* getThumbnail() const { return thumbnail_; }
    tw::ColorLayer* getVeil() const { return veil_; }
    // Star 0, 1 or 2; nullptr before display().
    tw::Sprite* getStar(int i) const;
    // Whether star i shows once the entrance has run.
    bool isStarShown(int i) const;

    ~LevelBoxSprite() override;
    const char* getTypeName() const override { return "LevelBoxSprite"; }

protected:
    LevelBoxSprite() = default;
    // Keeps the base's virtual init visible beside this overload.
    using tw::Sprite::init;
    bool init(tw::SpriteFrame* boxFrame, _levelInfo_* levelInfo, tw::SpriteFrame* starFrame,
              tw::SpriteFrame* starUFrame);

private:
    _levelInfo_* levelInfo_ = nullptr;
    LevelBoxSpriteDelegate* delegate_ = nullptr;
    tw::SpriteBatch* batchNode_ = nullptr;
    tw::RefPtr<tw::SpriteFrame> starFrame_;
    tw::RefPtr<tw::SpriteFrame> starUFrame_;
    int index_ = 0;
    _LevelBoxPositionInfo_ positionInfo_;
    NameVecTable layout_;

    tw::Sprite* thumbnail_ = nullptr;
    tw::ColorLayer* veil_ = nullptr;
    // The stars live in the page's batch node, not under the box; held so the box can reach
    // them whatever the page does with its batch.
    tw::RefPtr<tw::Sprite> stars_[3];
    bool starShown_[3] = {false, false, false};
};

}  // namespace tarnwick
