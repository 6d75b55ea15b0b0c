#include "game/scenes/LoadingScene.h"

#include "engine/actions/Actions.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "game/app/GameApp.h"
#include "game/data/DataManager.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ControlHelper.h"
#include "game/helper/MapHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/scenes/HomeScene.h"
#include "game/helper/ResourceHelper.h"

namespace tarnwick {

namespace {
const char* const kTag = "LoadingScene";
const char* const kLayoutFile = "loading.tmx";
const char* const kBatchTexture = "load-home.pvr.ccz";
const char* const kTrackFrame = "ui09_bar_bg.png";
const char* const kCaptionFrame = "ui09_loading.png";
}  // namespace

tw::Scene* LoadingScene::scene() { return tw::Scene::createWithLayer(create()); }

LoadingScene* LoadingScene::create() { return tw::autoreleaseAfterInit(new LoadingScene(), &LoadingScene::init); }

LoadingScene::~LoadingScene() { tw::TextureCache::instance().removeTextureForKey(kBackground); }

bool LoadingScene::init() {
    if (!tw::Layer::init()) return false;

    auto& frames = tw::SpriteFrameCache::instance();
    ResourceHelper::addInterfaceSheet("load-home.plist");
    frames.addSpriteFramesWithFile("choose-map.plist");
    layout_ = MapHelper::getNameVec(kLayoutFile);

    AudioHelper::getInstance()->playBackGroundMusic(kMusic, true);

    if (tw::Sprite* background = ControlHelper::AddSprite(kBackground, this, 0, tw::Node::INVALID_TAG)) {
        ScreenAdapterHelper::setPosition(background, GameApp::kDesignCentre);
        background->setScale(ScreenAdapterHelper::getRealDesignScale());
    }

    if (tw::SpriteBatch* batch = tw::SpriteBatch::create(kBatchTexture, kBatchCapacity)) {
        addChild(batch);
        if (tw::Sprite* track = ControlHelper::addSpriteWithFrame(kTrackFrame, batch, 0, tw::Node::INVALID_TAG)) {
            ScreenAdapterHelper::setPosition(track, layout_[kTrackFrame].point);
        }
    } else {
        TW_LOGE(kTag, "the loading screen's texture %s cannot be loaded", kBatchTexture);
    }
    // The caption is in the language spoken, on the sheet of captions.
    if (tw::Sprite* caption = ControlHelper::addSpriteWithFrame(kCaptionFrame, this, 0, tw::Node::INVALID_TAG)) {
        ScreenAdapterHelper::setPosition(caption, layout_[kCaptionFrame].point);
    }

    if (tw::Sprite* fill = tw::Sprite::createWithSpriteFrameName("ui09_bar.png")) {
        progressBar_ = tw::ProgressBar::create(fill);
    }
    if (progressBar_) {
        progressBar_->setMidpoint(tw::Vec2(0.f, 0.5f));
        progressBar_->setBarChangeRate(tw::Vec2(1.f, 0.f));
        progressBar_->setPercentage(kStartPercent);
        addChild(progressBar_);
        ScreenAdapterHelper::setPosition(progressBar_, layout_["ui09_bar.png"].point);
    }

    // Everything is loaded before the first frame; the bar below only dresses the wait.
    DataManager::getInstance()->initload();

    auto* finish = tw::CallFunc::create([this]() { progressCallBack(); });
    tw::Node* runner = progressBar_ ? static_cast<tw::Node*>(progressBar_) : this;
    std::vector<tw::FiniteTimeAction*> steps;
    if (progressBar_) steps.push_back(tw::ProgressFromTo::create(kFillSeconds, kStartPercent, 100.f));
    else steps.push_back(tw::DelayTime::create(kFillSeconds));
    steps.push_back(tw::DelayTime::create(kHoldSeconds));
    steps.push_back(finish);
    runner->runAction(tw::Sequence::create(steps));
    return true;
}

void LoadingScene::progressCallBack() {
    // The home scene is built only here, after initload(), because it picks its menu from the
    // saved state when it is built. If it cannot be built, the loading screen stays.
    if (tw::Scene* home = HomeScene::scene()) tw::Engine::instance()->replaceScene(home);
}

}  // namespace tarnwick
