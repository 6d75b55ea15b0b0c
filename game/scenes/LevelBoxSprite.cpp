#include "game/scenes/LevelBoxSprite.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/base/Log.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/SpriteBatch.h"
#include "game/data/DataManager.h"
#include "game/data/LevelFiles.h"
#include "game/helper/AnimationHelper.h"
#include "game/helper/ControlHelper.h"

namespace tarnwick {

namespace {
const char* const kTag = "LevelBoxSprite";
const char* const kEntranceKey = "excuteAnimation";
const char* const kThumbPlace = "ui03_map_thumb.png";
}  // namespace

LevelBoxSprite* LevelBoxSprite::createWithSpriteFrame(tw::SpriteFrame* boxFrame, _levelInfo_* levelInfo,
                                                      tw::SpriteFrame* starFrame, tw::SpriteFrame* starUFrame) {
    if (!boxFrame) return nullptr;
    return tw::autoreleaseAfterInit(new LevelBoxSprite(), [&](LevelBoxSprite& box) {
        return box.init(boxFrame, levelInfo, starFrame, starUFrame);
    });
}

bool LevelBoxSprite::init(tw::SpriteFrame* boxFrame, _levelInfo_* levelInfo, tw::SpriteFrame* starFrame,
                          tw::SpriteFrame* starUFrame) {
    // The level is kept as a plain pointer, so the record must outlive the box.
    if (!levelInfo || !starFrame || !starUFrame) {
        TW_LOGE(kTag, "a level box needs its level and both star frames");
        return false;
    }
    setStarSpriteFrame(starFrame);
    setStarUSpriteFrame(starUFrame);
    if (!initWithSpriteFrame(boxFrame)) return false;
    setLevelInfo(levelInfo);
    return true;
}

LevelBoxSprite::~LevelBoxSprite() = default;

tw::Sprite* LevelBoxSprite::getStar(int i) const { return i >= 0 && i < 3 ? stars_[i].get() : nullptr; }

bool LevelBoxSprite::isStarShown(int i) const { return i >= 0 && i < 3 && starShown_[i]; }

void LevelBoxSprite::loadPositions() {
    layout_ = DataManager::getInstance()->getMapsTmxPosition();
    const _name_vec_& starFrame = layout_["ui03_frame_1.png"];
    const tw::Vec2 starCorner = starFrame.point - tw::Vec2(starFrame.size.width / 2.f, starFrame.size.height / 2.f);
    positionInfo_.star1Position = layout_["ui03_star.png"].point - starCorner;
    positionInfo_.star2Position = layout_["ui03_star_u.png"].point - starCorner;
    positionInfo_.star3Position = layout_["ui03_star_2.png"].point - starCorner;

    const _name_vec_& thumbFrame = layout_["ui03_frame_2.png"];
    const tw::Vec2 thumbCorner = thumbFrame.point - tw::Vec2(thumbFrame.size.width / 2.f, thumbFrame.size.height / 2.f);
    positionInfo_.thumbPosition = layout_[kThumbPlace].point - thumbCorner;
}

bool LevelBoxSprite::display() {
    tw::Node* parent = getParent();
    if (!parent || !levelInfo_) {
        TW_LOGE(kTag, "a level box must be on its page before it is displayed");
        return false;
    }
    const tw::Size boxSize = getContentSize();
    const std::string thumbFile = LevelFiles::inFolder(*levelInfo_, levelInfo_->thumbnail);
    thumbnail_ = tw::Sprite::create(thumbFile);
    if (thumbnail_) {
        const NameVecTable& maps = DataManager::getInstance()->getMapsTmxPosition();
        if (auto place = maps.find(kThumbPlace); place != maps.end())
            ControlHelper::hasDeclaredSize(thumbnail_, thumbFile, place->second.size, "maps.tmx");
        addChild(thumbnail_, -1);
        thumbnail_->setPosition(boxSize.width / 2.f, boxSize.height / 2.f);
        const tw::Size thumbSize = thumbnail_->getContentSize();
        veil_ = tw::ColorLayer::create(tw::Color4B{0, 0, 0, kVeilAlpha}, thumbSize.width, thumbSize.height);
        thumbnail_->addChild(veil_);
        veil_->setPosition(0.f, 0.f);
    } else {
        TW_LOGE(kTag, "level %s: its thumbnail %s cannot be shown", levelInfo_->resid.c_str(), thumbFile.c_str());
    }

    tw::Node* starHolder = batchNode_ ? static_cast<tw::Node*>(batchNode_) : parent;
    for (auto& star : stars_) {
        star = tw::Sprite::createWithSpriteFrame(starUFrame_.get());
        starHolder->addChild(star.get());
    }

    // A level whose files are damaged looks locked, whatever its progress.
    if (levelInfo_->enabled && DataManager::getInstance()->getLevelFault(levelInfo_->resid).empty()) {
        if (veil_) veil_->setVisible(false);
    } else {
        for (auto& star : stars_) star->setVisible(false);
    }

    const int finished = levelInfo_->finishedModeCount;
    for (int i = 0; i < 3; ++i) {
        if (finished > i) stars_[i]->setSpriteFrame(starFrame_.get());
    }

    loadPositions();
    if (thumbnail_) thumbnail_->setPosition(positionInfo_.thumbPosition);
    const tw::Vec2 local[3] = {positionInfo_.star1Position, positionInfo_.star2Position, positionInfo_.star3Position};
    for (int i = 0; i < 3; ++i) {
        stars_[i]->setPosition(parent->convertToNodeSpace(convertToWorldSpace(local[i])));
    }

    scheduleOnce([this](float elapsed) { excuteAnimation(elapsed); },
                 kEntranceDelay + kEntranceStagger * static_cast<float>(index_), kEntranceKey);

    for (int i = 0; i < 3; ++i) {
        starShown_[i] = stars_[i]->isVisible();
        stars_[i]->setVisible(false);
    }
    setVisible(false);
    return thumbnail_ != nullptr;
}

void LevelBoxSprite::excuteAnimation(float) {
    setVisible(true);
    // The current position is the resting place: a box resting at y 100 starts at 130 and comes
    // down to 100.
    const tw::Vec2 place = getPosition();
    AnimationHelper::playAnimationFadeIn(this, place + tw::Vec2(0.f, kEntranceRise), place, kEntranceSeconds);
    for (int i = 0; i < 3; ++i) {
        if (!starShown_[i] || !stars_[i]) continue;
        tw::Sprite* star = stars_[i].get();
        star->setVisible(true);
        const tw::Vec2 starPlace = star->getPosition();
        AnimationHelper::playAnimationFadeIn(star, starPlace + tw::Vec2(0.f, kEntranceRise), starPlace,
                                             kEntranceSeconds);
    }
}

void LevelBoxSprite::touchEvent(const tw::Vec2& worldPoint) {
    tw::Node* parent = getParent();
    if (!parent || !delegate_) return;
    // The bounding box is in the parent's coordinates, hence the conversion through the parent
    // rather than the box.
    if (getBoundingBox().containsPoint(parent->convertToNodeSpace(worldPoint))) delegate_->reponseTouchEvent(this);
}

}  // namespace tarnwick
