#include "game/platform/AdLoadingLayerDoll.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameApp.h"
#include "game/helper/ControlHelper.h"
#include "game/helper/MapHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/helper/ResourceHelper.h"

namespace tarnwick {

AdLoadingLayerDoll* AdLoadingLayerDoll::create() {
    return tw::autoreleaseAfterInit(new AdLoadingLayerDoll(), &AdLoadingLayerDoll::init);
}

bool AdLoadingLayerDoll::init() {
    if (!AdLoadingLayerBase::init()) return false;
    tw::SpriteFrameCache::instance().addSpriteFramesWithFile("choose-map.plist");
    layout_ = MapHelper::getNameVec("loading.tmx");

    background_ = tw::Sprite::create(kBackground);
    if (background_) {
        ScreenAdapterHelper::setPosition(background_, GameApp::kDesignCentre);
        background_->setScale(ScreenAdapterHelper::getRealDesignScale());
        addChild(background_);
        background_->setVisible(false);
    }

    // The caption lives in the sheet of captions; load it too in case the overlay comes before
    // any menu has.
    auto& frames = tw::SpriteFrameCache::instance();
    if (!frames.getSpriteFrameByName(kCaption)) ResourceHelper::addInterfaceSheet("load-home.plist");
    if (tw::Sprite* caption = ControlHelper::addSpriteWithFrame(kCaption, this, 0, 0)) {
        ScreenAdapterHelper::setPosition(caption, layout_[kCaption].point + tw::Vec2(0.f, kCaptionRise));
    }
    return true;
}

void AdLoadingLayerDoll::updateLayer(int kind) {
    if (kind == 0 && background_) background_->setVisible(true);
}

}  // namespace tarnwick
