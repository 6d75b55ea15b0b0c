#include "game/play/MapTileSprite.h"

#include "engine/actions/Actions.h"
#include "engine/assets/SpriteFrame.h"
#include "game/helper/AnimationHelper.h"

namespace tarnwick {

MapTileSprite* MapTileSprite::createWithSpriteFrameName(const std::string& frameName) {
    return tw::autoreleaseAfterInit(new MapTileSprite(), &MapTileSprite::initWithSpriteFrameName, frameName);
}

MapTileSprite* MapTileSprite::createWithSheetFrame(const std::string& plistName, const std::string& frameName) {
    return tw::autoreleaseAfterInit(new MapTileSprite(), &MapTileSprite::initWithSheetFrame, plistName, frameName);
}

void MapTileSprite::excuteAnimationRemove() {
    // With reduced motion the object only fades.
    tw::FiniteTimeAction* vanish = AnimationHelper::isReducedMotion()
                                       ? static_cast<tw::FiniteTimeAction*>(tw::FadeOut::create(kRemoveSeconds))
                                       : tw::Spawn::create({tw::ScaleTo::create(kRemoveSeconds, kRemoveScale),
                                                            tw::FadeOut::create(kRemoveSeconds)});
    runAction(tw::Sequence::create({vanish, tw::CallFunc::create([this] { removeSelf(); })}));
}

void MapTileSprite::removeSelf() { removeFromParentAndCleanup(true); }

void MapTileSprite::iconHighDisplay() { setSpriteFrame(std::string(kFrameHigh)); }

void MapTileSprite::normalIconDisplay() { setSpriteFrame(std::string(kFrameNormal)); }

}  // namespace tarnwick
