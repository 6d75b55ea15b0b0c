#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Layer.h"
#include "game/data/DataRecords.h"

namespace tw {
class Sprite;
class SpriteBatch;
class TmxMap;
class Touch;
class Event;
}  // namespace tw

namespace tarnwick {

class GameUILayer;
class MapTileSprite;

// The scene picture the player searches: the level's background with every hidden object of
// the level drawn into it (one sprite batch), built from the level's TMX map. One finger pans,
// two pinch-zoom about their midpoint (clamped to [R, 2R], R the real design scale), a tap
// finds the first target under it or shows the miss marker; the tray's hint pans a target to
// the centre. Targets and decoys come from the lists the tray stored beforehand; the tray is
// reached through the parent GameScene.
//
// Node tree: the map node (z 0), then the background (z 0, tag 0). Under the background: the
// object batch (z 0), the miss marker (z 1, tag 0) and particle effects (z 1).
class GameMapLayer : public tw::Layer {
public:
    static constexpr int kObjectBatchCapacity = 32;
    // A finger that moved this far (design points) is panning, not tapping.
    static constexpr float kTapSlop = 10.f;
    // During a pinch the threshold is tighter.
    static constexpr float kPinchTapSlop = 5.f;
    // The zoom follows this share of the fingers' relative spread, per move event.
    static constexpr float kPinchFactor = 0.25f;
    static constexpr float kMissFadeSeconds = 0.4f;
    static constexpr float kParticleScale = 0.8f;
    static constexpr const char* kMissFrame = "ui04_wrong.png";
    // With reduced motion a hint marks its object with a still ring that fades in and out.
    static constexpr const char* kHintMarkFrame = "ui04_hint_mark.png";
    static constexpr float kHintMarkFadeSeconds = 0.3f;
    static constexpr float kHintMarkHoldSeconds = 1.2f;
    static constexpr const char* kBackgroundGroup = "BGObject";
    static constexpr const char* kObjectsGroup = "Objects";

    static GameMapLayer* create();
    bool init() override;
    ~GameMapLayer() override;

    // Does nothing; the game scene loads the sheets.
    void loadResource();
    // Builds the picture of the current level with its touches off. false (logged, nothing
    // half-built left in view) when the map, a group, the background or a frame is missing.
    bool loadGameData();
    bool loadMap();
    bool showBackGround();
    bool showHiddObjects();
    // Whether `names` holds `id` (exact comparison).
    static bool isExist(const std::vector<std::string>& names, const std::string& id);
    // Rebuilds the objects for a replay with the tray's new lists; the picture goes back to
    // its base scale, centred.
    void resetGame();
    // A fresh, transparent miss marker at `point` of the background's space.
    void showErrorTip(const tw::Vec2& point);
    // Drops the background's texture from the texture cache.
    void removeCacheTexture();

    // ---- touches
    void setToucEnable(bool enabled);
    bool isToucEnable() const { return touchEnabled_; }
    void addTouchListener();
    void removeTocuhListener();
    static bool checkIsContainsObject(const std::vector<tw::RefPtr<tw::Touch>>& touches, const tw::Touch* touch);
    // `point` clamped into the move rectangle, axis by axis.
    tw::Vec2 getTargetMovePosition(const tw::Vec2& point) const;
    // The move rectangle for the background's current scale.
    void changeMoveRect();
    // Scales the background (clamped to [R, 2R]) and keeps it inside the move rectangle.
    void setZoomScale(float scale);
    // Moves the picture by `delta` world points as a one-finger drag does, within the move
    // rectangle; returns how far it moved.
    tw::Vec2 panBy(const tw::Vec2& delta);
    // Zooms by `factor` about `worldPoint` as a pinch about that point does: the picture point
    // under it stays there unless the move rectangle holds the picture back.
    void zoomAbout(const tw::Vec2& worldPoint, float factor);
    // The pan and zoom apart from the screen's shape: the zoom in units of the base scale R, and
    // the picture point (from its centre, unscaled) that lies at the centre of the screen.
    struct PictureView {
        float zoom = 1.f;
        tw::Vec2 centrePoint;
    };
    // The current pan and zoom (the default view without a background).
    PictureView getPictureView() const;
    // Zooms and pans to `view` on the screen's present shape, within the move rectangle.
    void setPictureView(const PictureView& view);
    // The first target, in target-list order, whose box holds `batchPoint`; nullptr if none.
    MapTileSprite* getMapTile(const tw::Vec2& batchPoint) const;
    // The miss at `backgroundPoint`: sound, marker, bonus windows closed.
    void tapShowErrorTip(const tw::Vec2& backgroundPoint);
    // The find of `id`: scoring, effect, sound, vanishing, then the tray.
    void removeTile(const std::string& id);
    // Pans the target `id` as near the screen centre as the bounds allow, with effect and sound.
    void excuteHint(const std::string& id);
    // An auto-removing particle effect on the background at `backgroundPoint` (none with
    // reduced motion).
    void playPartical(const std::string& particleFile, const tw::Vec2& backgroundPoint);
    // The still ring that marks a hinted object with reduced motion, fading in and out.
    void showHintMark(const tw::Vec2& backgroundPoint);

    bool onTouchBegan(tw::Touch* touch, tw::Event* event);
    void onTouchMoved(tw::Touch* touch, tw::Event* event);
    void onTouchEnded(tw::Touch* touch, tw::Event* event);
    void onTouchCancelled(tw::Touch* touch, tw::Event* event);

    // ---- inspection
    tw::Sprite* getBackground() const { return background_; }
    tw::SpriteBatch* getObjectBatch() const { return objectBatch_; }
    tw::TmxMap* getMap() const { return map_; }
    tw::Sprite* getMissMarker() const { return missMarker_; }
    const std::vector<MapTileSprite*>& getTargets() const { return targets_; }
    const std::vector<MapTileSprite*>& getDecoys() const { return decoys_; }
    const tw::Rect& getMoveRect() const { return moveRect_; }
    const std::string& getBackgroundPath() const { return backgroundPath_; }
    size_t getTrackedTouchCount() const { return trackedTouches_.size(); }
    bool isSingleFingerPan() const { return singleFingerPan_; }
    bool isMoved() const { return moved_; }
    // What the last load found missing ("" after a good load).
    const std::string& getLoadError() const { return loadError_; }

    const char* getTypeName() const override { return "GameMapLayer"; }

protected:
    GameMapLayer() = default;

private:
    GameUILayer* getGameUILayer() const;
    bool fail(const std::string& message);

    tw::SpriteBatch* objectBatch_ = nullptr;
    tw::TmxMap* map_ = nullptr;
    _gameInfo_* gameInfo_ = nullptr;
    tw::Sprite* background_ = nullptr;
    std::vector<MapTileSprite*> targets_;
    std::vector<MapTileSprite*> decoys_;
    bool touchEnabled_ = false;
    tw::Vec2 touchStart_;
    tw::Vec2 lastTouch_;
    bool singleFingerPan_ = false;
    bool moved_ = false;
    tw::Vec2 pivot_;
    tw::Rect moveRect_;
    // Retained while tracked, in the order they began.
    std::vector<tw::RefPtr<tw::Touch>> trackedTouches_;
    float pinchStartDistance_ = 0.f;
    tw::Sprite* missMarker_ = nullptr;
    std::string backgroundPath_;
    std::string loadError_;
    tw::RefPtr<tw::EventListenerTouchOneByOne> listener_;
};

}  // namespace tarnwick
