#include "game/play/GameMapLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/ParticleEmitter.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/nodes/TmxMap.h"
#include "game/app/GameApp.h"
#include "game/data/DataManager.h"
#include "game/data/LevelFiles.h"
#include "game/helper/AnimationHelper.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ControlHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/play/GameScene.h"
#include "game/play/GameUILayer.h"
#include "game/play/MapTileSprite.h"
#include "game/play/ScoreSystemNode.h"

namespace tarnwick {

namespace {

constexpr const char* kLogTag = "GameMapLayer";

tw::Vec2 midpoint(const tw::Vec2& a, const tw::Vec2& b) { return tw::Vec2((a.x + b.x) / 2.f, (a.y + b.y) / 2.f); }

}  // namespace

GameMapLayer* GameMapLayer::create() { return tw::autoreleaseAfterInit(new GameMapLayer(), &GameMapLayer::init); }

GameMapLayer::~GameMapLayer() = default;

bool GameMapLayer::init() {
    if (!tw::Layer::init()) return false;
    background_ = nullptr;
    objectBatch_ = nullptr;
    moved_ = false;
    loadResource();
    return true;
}

void GameMapLayer::loadResource() {}

// Always returns false, so a loading step can log, keep the message for getLoadError and give up
// in one statement.
bool GameMapLayer::fail(const std::string& message) {
    loadError_ = message;
    TW_LOGE(kLogTag, "%s", message.c_str());
    return false;
}

bool GameMapLayer::loadGameData() {
    // Set before loadMap, whose steps read the level through it. They dereference currentLevel
    // without a test, so a level must have been chosen by then.
    gameInfo_ = DataManager::getInstance()->shareGameInfo();
    loadError_.clear();
    const bool loaded = loadMap();
    // The picture never takes touches straight after loading: the tray's start turns them on.
    setToucEnable(false);
    return loaded;
}

bool GameMapLayer::loadMap() {
    const _levelInfo_& level = *gameInfo_->currentLevel;
    const std::string mapFile = LevelFiles::map(level);
    if (map_) {
        map_->removeFromParentAndCleanup(true);
        map_ = nullptr;
    }
    map_ = tw::TmxMap::create(mapFile);
    if (!map_) return fail("level " + level.resid + ": the map \"" + mapFile + "\" cannot be read");
    addChild(map_, 0);
    if (!showBackGround() || !showHiddObjects()) return false;
    background_->setScale(ScreenAdapterHelper::getRealDesignScale());
    changeMoveRect();
    showErrorTip(tw::Vec2::ZERO);
    return true;
}

bool GameMapLayer::showBackGround() {
    const _levelInfo_& level = *gameInfo_->currentLevel;
    tw::TmxObjectGroup* group = map_ ? map_->getObjectGroup(kBackgroundGroup) : nullptr;
    if (!group || group->getObjects().empty())
        return fail("level " + level.resid + ": the map \"" + LevelFiles::map(level) +
                    "\" has no object in the group \"" + kBackgroundGroup + "\"");
    const tw::ValueMap& first = group->getObjects().front().asValueMap();
    const std::string name = tw::valueForKey(first, "Name").asString();
    backgroundPath_ = LevelFiles::background(level, name);
    if (background_) {
        // The batch, the objects and the miss marker go with it.
        background_->removeFromParentAndCleanup(true);
        background_ = nullptr;
        objectBatch_ = nullptr;
        missMarker_ = nullptr;
        targets_.clear();
        decoys_.clear();
    }
    background_ = ControlHelper::AddSprite(backgroundPath_, this, 0, 0);
    if (!background_)
        return fail("level " + level.resid + ": the background \"" + backgroundPath_ + "\" cannot be read");
    ScreenAdapterHelper::setPosition(background_, GameApp::kDesignCentre);
    return true;
}

bool GameMapLayer::showHiddObjects() {
    const _levelInfo_& level = *gameInfo_->currentLevel;
    if (objectBatch_) {
        objectBatch_->removeFromParentAndCleanup(true);
        objectBatch_ = nullptr;
    }
    targets_.clear();
    decoys_.clear();
    if (!background_) return fail("level " + level.resid + ": no background to draw the objects on");
    const std::string textureFile = LevelFiles::texture(level, "word");
    const std::string sheet = GameScene::levelSheetName("word");
    tw::TmxObjectGroup* group = map_ ? map_->getObjectGroup(kObjectsGroup) : nullptr;
    if (!group)
        return fail("level " + level.resid + ": the map \"" + LevelFiles::map(level) + "\" has no object group \"" +
                    kObjectsGroup + "\"");
    objectBatch_ = tw::SpriteBatch::create(textureFile, kObjectBatchCapacity);
    // A sheet whose texture goes by another name still draws from its frames' texture.
    if (!objectBatch_ && !group->getObjects().empty()) {
        const std::string firstId = tw::valueForKey(group->getObjects().front().asValueMap(), "ID").asString();
        if (tw::SpriteFrame* frame = tw::SpriteFrameCache::instance().getSheetFrame(sheet, firstId + "_w.png"))
            objectBatch_ = tw::SpriteBatch::createWithTexture(frame->getTexture(), kObjectBatchCapacity);
    }
    if (!objectBatch_)
        return fail("level " + level.resid + ": the object texture \"" + textureFile + "\" cannot be read");
    background_->addChild(objectBatch_, 0);

    DataManager* data = DataManager::getInstance();
    const std::vector<std::string> remaining = data->shareResumeGameInfo()->names;
    // The tray's decision as it holds it: a write that failed (a full disk) would read back
    // another game's list, hiding this level's objects or turning a target into a decoy.
    const std::vector<std::string> decoyNames = data->shareSpriteNamesInfo()->names;

    for (const tw::Value& value : group->getObjects()) {
        const tw::ValueMap& object = value.asValueMap();
        const std::string id = tw::valueForKey(object, "ID").asString();
        const bool decoy = isExist(decoyNames, id);
        if (!decoy && !isExist(remaining, id)) continue;  // found before the game was saved

        const std::string frame = id + "_w" + ".png";
        MapTileSprite* sprite = MapTileSprite::createWithSheetFrame(sheet, frame);
        if (!sprite)
            return fail("level " + level.resid + ": the object picture \"" + frame + "\" is not in the level's sheet");
        objectBatch_->addChild(sprite);
        sprite->setName(id);
        sprite->setFolderName(level.folderid);

        const tw::Size size = sprite->getContentSize();
        const tw::Vec2 designPoint(float(tw::valueForKey(object, "x").asInt()) + size.width / 2.f,
                                   float(tw::valueForKey(object, "y").asInt()) + size.height / 2.f);
        // Placed while the background is centred at scale 1: the object keeps that place on
        // the picture whatever pan and zoom follow.
        ScreenAdapterHelper::setPosition(sprite, designPoint);
        sprite->setPosition(background_->convertToNodeSpace(sprite->getPosition()));
        (decoy ? decoys_ : targets_).push_back(sprite);
    }
    return true;
}

bool GameMapLayer::isExist(const std::vector<std::string>& names, const std::string& id) {
    return std::find(names.begin(), names.end(), id) != names.end();
}

void GameMapLayer::resetGame() {
    if (!background_) return;
    background_->setScale(1.f);
    ScreenAdapterHelper::setPosition(background_, GameApp::kDesignCentre);
    if (objectBatch_) {
        objectBatch_->removeFromParentAndCleanup(true);
        objectBatch_ = nullptr;
    }
    decoys_.clear();
    targets_.clear();
    showHiddObjects();
    background_->setScale(ScreenAdapterHelper::getRealDesignScale());
    changeMoveRect();
    if (missMarker_) missMarker_->removeFromParentAndCleanup(true);
    missMarker_ = nullptr;
    showErrorTip(tw::Vec2::ZERO);
}

void GameMapLayer::showErrorTip(const tw::Vec2& point) {
    if (!background_) return;
    missMarker_ = tw::Sprite::createWithSpriteFrameName(kMissFrame);
    // Without the frame the game goes on: missMarker_ stays null and a miss is then only heard.
    if (!missMarker_) {
        TW_LOGE(kLogTag, "the miss marker frame \"%s\" is not loaded", kMissFrame);
        return;
    }
    background_->addChild(missMarker_, 1, 0);
    missMarker_->setPosition(point);
    missMarker_->setOpacity(0);
}

void GameMapLayer::removeCacheTexture() {
    // The path is the one showBackGround last built, and it is empty until a first load gets that
    // far.
    if (!backgroundPath_.empty()) tw::TextureCache::instance().removeTextureForKey(backgroundPath_);
}

// ---------------------------------------------------------------- touches

void GameMapLayer::setToucEnable(bool enabled) {
    // Only recorded for isToucEnable. The handlers don't read it: touches stop because the
    // listener itself is taken away.
    touchEnabled_ = enabled;
    if (enabled) addTouchListener();
    else removeTocuhListener();
}

void GameMapLayer::addTouchListener() {
    // Enabling twice must not leave two listeners, or each touch would be handled twice.
    removeTocuhListener();
    // A finger that was down when touches were turned off never reported its end here. Left in the
    // list, it would make the next single finger look like the second one of a pinch.
    trackedTouches_.clear();
    listener_ = tw::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(false);
    // The handlers hold a bare pointer to this layer, so the listener must not outlive it.
    listener_->onTouchBegan = [this](tw::Touch* t, tw::Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](tw::Touch* t, tw::Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](tw::Touch* t, tw::Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](tw::Touch* t, tw::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void GameMapLayer::removeTocuhListener() {
    // Drops every listener registered for this layer, not just listener_, so one added for another
    // purpose would go as well.
    getEventDispatcher()->removeEventListenersForTarget(this);
    listener_ = nullptr;
}

bool GameMapLayer::checkIsContainsObject(const std::vector<tw::RefPtr<tw::Touch>>& touches, const tw::Touch* touch) {
    // Compares addresses: a finger is the same one only if it is the same Touch object.
    return std::any_of(touches.begin(), touches.end(), [touch](const auto& t) { return t.get() == touch; });
}

tw::Vec2 GameMapLayer::getTargetMovePosition(const tw::Vec2& point) const {
    // With a left edge of 412 and a width of 200, x 700 becomes 612 and x 300 becomes 412. A width
    // of 0 pins the picture on that axis. std::clamp needs its low bound no greater than the high
    // one, so the rectangle must not have a negative size.
    return tw::Vec2(std::clamp(point.x, moveRect_.getMinX(), moveRect_.getMinX() + moveRect_.size.width),
                    std::clamp(point.y, moveRect_.getMinY(), moveRect_.getMinY() + moveRect_.size.height));
}

void GameMapLayer::changeMoveRect() {
    if (!background_) return;
    const float scale = background_->getScale();
    const float base = ScreenAdapterHelper::getRealDesignScale();
    const tw::Size size = background_->getContentSize();
    // The picture may move exactly as far as it reaches beyond the visible screen. At the base
    // scale it fills the visible area along the long axis of the screen's shape and overflows
    // the other: sideways on screens narrower than 4:3, up and down on wider ones.
    const ScreenAdapterHelper::Adaptation& a = ScreenAdapterHelper::getAdaptation();
    const bool narrower = a.frameSize.width * a.designSize.height < a.designSize.width * a.frameSize.height;
    const float width = size.width * (scale - (narrower ? 1.f : base));
    const float height = size.height * (scale - (narrower ? base : 1.f));
    const tw::Vec2 centre = ScreenAdapterHelper::getTargetPoint(GameApp::kDesignCentre);
    moveRect_ = tw::Rect(centre.x - width / 2.f, centre.y - height / 2.f, width, height);
}

void GameMapLayer::setZoomScale(float scale) {
    if (!background_ || background_->getScale() == scale) return;
    const float base = ScreenAdapterHelper::getRealDesignScale();
    // With a base of 1.2 the scale stays within 1.2 and 2.4, so a request for 3 gives 2.4.
    background_->setScale(std::clamp(scale, base, 2.f * base));
    changeMoveRect();
    // Zooming out shrinks the move rectangle, which can leave the old position outside it, so the
    // position is clamped again after changeMoveRect.
    background_->setPosition(getTargetMovePosition(background_->getPosition()));
}

tw::Vec2 GameMapLayer::panBy(const tw::Vec2& delta) {
    if (!background_) return tw::Vec2::ZERO;
    const tw::Vec2 before = background_->getPosition();
    background_->setPosition(getTargetMovePosition(before + delta));
    return background_->getPosition() - before;
}

void GameMapLayer::zoomAbout(const tw::Vec2& worldPoint, float factor) {
    if (!background_ || !(factor > 0.f)) return;
    const tw::Vec2 before = background_->convertToNodeSpace(worldPoint);
    setZoomScale(background_->getScale() * factor);
    const tw::Vec2 after = background_->convertToNodeSpace(worldPoint);
    background_->setPosition(
        getTargetMovePosition(background_->getPosition() + (after - before) * background_->getScale()));
}

GameMapLayer::PictureView GameMapLayer::getPictureView() const {
    PictureView view;
    if (!background_ || background_->getScale() <= 0.f) return view;
    const float scale = background_->getScale();
    view.zoom = scale / ScreenAdapterHelper::getRealDesignScale();
    const tw::Vec2 centre = ScreenAdapterHelper::getTargetPoint(GameApp::kDesignCentre);
    view.centrePoint =
        tw::Vec2((centre.x - background_->getPositionX()) / scale, (centre.y - background_->getPositionY()) / scale);
    return view;
}

void GameMapLayer::setPictureView(const PictureView& view) {
    if (!background_) return;
    setZoomScale(view.zoom * ScreenAdapterHelper::getRealDesignScale());
    const float scale = background_->getScale();
    const tw::Vec2 centre = ScreenAdapterHelper::getTargetPoint(GameApp::kDesignCentre);
    background_->setPosition(
        getTargetMovePosition(tw::Vec2(centre.x - view.centrePoint.x * scale, centre.y - view.centrePoint.y * scale)));
}

MapTileSprite* GameMapLayer::getMapTile(const tw::Vec2& batchPoint) const {
    // targets_ follows the order of the map's objects, so where two boxes overlap the one listed
    // earlier wins. The test uses the whole box, empty corners of the picture included.
    for (MapTileSprite* target : targets_)
        if (target->getBoundingBox().containsPoint(batchPoint)) return target;
    return nullptr;
}

GameUILayer* GameMapLayer::getGameUILayer() const {
    // Null when the layer has no GameScene as its parent, so callers test the result and the
    // picture still works alone.
    auto* scene = dynamic_cast<GameScene*>(getParent());
    return scene ? scene->getGameUILayer() : nullptr;
}

bool GameMapLayer::onTouchBegan(tw::Touch* touch, tw::Event*) {
    const tw::Vec2 point = touch->getLocation();
    // The three fingers still down keep sending events, but the other handlers ignore touches that
    // are not in the list.
    if (trackedTouches_.size() >= 3) {
        // A fourth finger: the gesture is abandoned.
        trackedTouches_.clear();
        moved_ = false;
        singleFingerPan_ = false;
        return false;
    }
    GameUILayer* tray = getGameUILayer();
    // A touch on the tray is refused before it is tracked, so it neither pans the picture nor
    // counts as a miss.
    if (tray && tray->checkIsResponseTouch(tray->convertToNodeSpace(point))) return false;
    if (!checkIsContainsObject(trackedTouches_, touch)) trackedTouches_.emplace_back(touch);
    if (trackedTouches_.size() == 1) {
        touchStart_ = point;
        lastTouch_ = point;
        singleFingerPan_ = true;
        moved_ = false;
    } else if (trackedTouches_.size() == 2) {
        const tw::Vec2 a = trackedTouches_[0]->getLocation(), b = trackedTouches_[1]->getLocation();
        // The spread at the start of the pinch stays the reference for every later move of it.
        pinchStartDistance_ = a.distance(b);
        pivot_ = midpoint(a, b);
        // Stays false until a new first finger comes down, so when one finger of a pinch lifts,
        // the other does not start to pan.
        singleFingerPan_ = false;
    }
    return true;
}

void GameMapLayer::onTouchMoved(tw::Touch* touch, tw::Event*) {
    if (!background_ || !checkIsContainsObject(trackedTouches_, touch)) return;
    const tw::Vec2 point = touch->getLocation();
    if (trackedTouches_.size() == 1 && singleFingerPan_) {
        panBy(point - lastTouch_);
        lastTouch_ = point;
        if (point.distance(touchStart_) >= kTapSlop) moved_ = true;
    } else if (trackedTouches_.size() == 2 && !singleFingerPan_) {
        const tw::Vec2 a = trackedTouches_[0]->getLocation(), b = trackedTouches_[1]->getLocation();
        const float distance = a.distance(b);
        pivot_ = midpoint(a, b);
        // Two fingers that came down on one point give no spread to zoom by.
        if (pinchStartDistance_ > 0.f) {
            const float d0 = pinchStartDistance_;
            zoomAbout(pivot_, (d0 + (distance - d0) * kPinchFactor) / d0);
        }
        if (point.distance(touchStart_) >= kPinchTapSlop) moved_ = true;
    }
}

void GameMapLayer::onTouchEnded(tw::Touch* touch, tw::Event*) {
    // A find runs the tray's code, which may take this layer out of its scene. The extra reference
    // keeps the members valid for the cleanup at the end.
    tw::RefPtr<GameMapLayer> keep(this);
    const bool tracked = checkIsContainsObject(trackedTouches_, touch);
    // Judged before onTouchCancelled, which erases the finger and may clear moved_. Only the last
    // finger up can be a tap.
    if (tracked && trackedTouches_.size() == 1 && !moved_ && background_ && objectBatch_) {
        const tw::Vec2 point = touch->getLocation();
        const tw::Vec2 backgroundPoint = background_->convertToNodeSpace(point);
        // The target boxes are in the batch's coordinates, while the miss marker is a child of the
        // background, so the tap is converted once for each.
        const tw::Vec2 batchPoint = objectBatch_->convertToNodeSpace(point);
        if (MapTileSprite* target = getMapTile(batchPoint)) removeTile(target->getName());
        else tapShowErrorTip(backgroundPoint);
    }
    onTouchCancelled(touch, nullptr);
}

void GameMapLayer::onTouchCancelled(tw::Touch* touch, tw::Event*) {
    auto it = std::find_if(trackedTouches_.begin(), trackedTouches_.end(),
                           [touch](const auto& t) { return t.get() == touch; });
    // Finding nothing is normal here: a fourth finger empties the list while the others are still
    // down.
    if (it != trackedTouches_.end()) trackedTouches_.erase(it);
    if (trackedTouches_.empty()) {
        singleFingerPan_ = false;
        moved_ = false;
    }
}

// ---------------------------------------------------------------- finds, misses, hints

void GameMapLayer::tapShowErrorTip(const tw::Vec2& backgroundPoint) {
    AudioHelper::getInstance()->playSound("sounds/tap_error.mp3");
    if (missMarker_ && background_) {
        missMarker_->setPosition(backgroundPoint);
        // A fade still running from the last miss would go on lowering the opacity set below.
        missMarker_->stopAllActions();
        // The same size on the screen at every zoom.
        missMarker_->setScale(ScreenAdapterHelper::getRealDesignScale() / background_->getScale());
        missMarker_->setOpacity(255);
        missMarker_->runAction(tw::FadeOut::create(kMissFadeSeconds));
    }
    GameUILayer* tray = getGameUILayer();
    if (tray && tray->getScoreSystem()) tray->getScoreSystem()->interruptByError();
}

void GameMapLayer::removeTile(const std::string& id) {
    tw::RefPtr<GameMapLayer> keep(this);
    GameUILayer* tray = getGameUILayer();
    auto it = std::find_if(targets_.begin(), targets_.end(), [&id](MapTileSprite* t) { return t->getName() == id; });
    if (it != targets_.end() && background_ && objectBatch_) {
        MapTileSprite* target = *it;
        // The target's position is in the batch's coordinates, but the effect will hang on the
        // background, so it goes through world space.
        const tw::Vec2 point =
            background_->convertToNodeSpace(objectBatch_->convertToWorldSpace(target->getPosition()));
        ScoreSystemNode* score = tray ? tray->getScoreSystem() : nullptr;
        bool won = false;
        if (score) {
            const _game_mode_ mode = DataManager::getInstance()->shareGameInfo()->mode;
            tw::Node* lit = (mode == GAME_MODE_PICTURE || mode == GAME_MODE_SILHOUETTE)
                                ? static_cast<tw::Node*>(score->getTargetMapTileSprite())
                                : static_cast<tw::Node*>(score->getTargetMapTile());
            // The find wins the bonus only if the lit tile has this id and is still in the node
            // tree; the mode decides which of the two tiles is asked.
            won = lit && lit->getParent() && lit->getName() == id;
        }
        if (won) {
            playPartical("particles/skill_bonus.plist", point);
            AudioHelper::getInstance()->playSound("sounds/skill_bonus.mp3");
        } else {
            playPartical("particles/tap_correct.plist", point);
            AudioHelper::getInstance()->playSound("sounds/tap_correct.mp3");
        }
        // Called for each find of a listed target, won or not, so the score node also hears of
        // those that missed the bonus.
        if (score) score->updateSkillBonus(won);
        // Out of the list first, so the object can no longer be hit while it vanishes.
        targets_.erase(it);
        target->excuteAnimationRemove();
    }
    // Outside the block above, so the tray is told even when the picture has no such target. It
    // comes last because it may end the level.
    if (tray) tray->removeTile(id);
}

void GameMapLayer::excuteHint(const std::string& id) {
    auto it = std::find_if(targets_.begin(), targets_.end(), [&id](MapTileSprite* t) { return t->getName() == id; });
    if (it == targets_.end() || !background_ || !objectBatch_) return;
    MapTileSprite* target = *it;
    const tw::Vec2 centre = ScreenAdapterHelper::getTargetPoint(GameApp::kDesignCentre);
    const tw::Vec2 world = objectBatch_->convertToWorldSpace(target->getPosition());
    background_->setPosition(getTargetMovePosition(background_->getPosition() + (centre - world)));
    const tw::Vec2 point = background_->convertToNodeSpace(objectBatch_->convertToWorldSpace(target->getPosition()));
    if (AnimationHelper::isReducedMotion()) showHintMark(point);
    else playPartical("particles/hint.plist", point);
    AudioHelper::getInstance()->playSound("sounds/hint.mp3");
}

void GameMapLayer::showHintMark(const tw::Vec2& backgroundPoint) {
    if (!background_) return;
    tw::Sprite* mark = tw::Sprite::createWithSpriteFrameName(kHintMarkFrame);
    if (!mark) return;  // decoration, like the particles: the pan already shows the object
    background_->addChild(mark, 1);
    mark->setPosition(backgroundPoint);
    // The same size on the screen at every zoom.
    mark->setScale(ScreenAdapterHelper::getRealDesignScale() / background_->getScale());
    mark->setOpacity(0);
    mark->runAction(
        tw::Sequence::create({tw::FadeIn::create(kHintMarkFadeSeconds), tw::DelayTime::create(kHintMarkHoldSeconds),
                              tw::FadeOut::create(kHintMarkFadeSeconds), tw::RemoveSelf::create()}));
}

void GameMapLayer::playPartical(const std::string& particleFile, const tw::Vec2& backgroundPoint) {
    if (!background_) return;
    // Bursts are motion: with reduced motion the find shows without them.
    if (AnimationHelper::isReducedMotion()) return;
    tw::ParticleEmitter* emitter = tw::ParticleEmitter::create(particleFile);
    if (!emitter) return;  // the effect is decoration: play on without it
    emitter->setAutoRemoveOnFinish(true);
    background_->addChild(emitter, 1);
    emitter->setScale(kParticleScale);
    emitter->setPosition(backgroundPoint);
}

}  // namespace tarnwick
