#include "game/app/ScreenRelayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/View.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameApp.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/platform/AdLoadingLayerBase.h"
#include "game/play/GameMapLayer.h"
#include "game/play/GameScene.h"
#include "game/play/GameUILayer.h"
#include "game/scenes/ChooseMapLayer.h"
#include "game/scenes/ChooseMapScene.h"
#include "game/scenes/ChooseModeScene.h"
#include "game/scenes/HomeScene.h"

namespace tarnwick {

namespace {

constexpr int kDialogTag = 999;
const tw::Vec2 kScreenCentre(512.f, 384.f);

bool holdsTag(const tw::Node* node, int tag) {
    for (const tw::Node* child : node->getChildren())
        if (child->getTag() == tag || holdsTag(child, tag)) return true;
    return false;
}

// The level's pan and zoom, independent of the screen's shape: the zoom in units of the base
// scale and the picture point (from its centre, unscaled) that lies at the screen's centre.
struct PictureView {
    float zoom = 1.f;
    tw::Vec2 centrePoint;
};

PictureView pictureViewOf(GameMapLayer* picture) {
    PictureView v;
    tw::Sprite* background = picture ? picture->getBackground() : nullptr;
    if (!background || background->getScale() <= 0.f) return v;
    const float scale = background->getScale();
    v.zoom = scale / ScreenAdapterHelper::getRealDesignScale();
    const tw::Vec2 centre = ScreenAdapterHelper::getTargetPoint(kScreenCentre);
    v.centrePoint =
        tw::Vec2((centre.x - background->getPositionX()) / scale, (centre.y - background->getPositionY()) / scale);
    return v;
}

void restorePictureView(GameMapLayer* picture, const PictureView& v) {
    tw::Sprite* background = picture ? picture->getBackground() : nullptr;
    if (!background) return;
    picture->setZoomScale(v.zoom * ScreenAdapterHelper::getRealDesignScale());
    const float scale = background->getScale();
    const tw::Vec2 centre = ScreenAdapterHelper::getTargetPoint(kScreenCentre);
    background->setPosition(picture->getTargetMovePosition(
        tw::Vec2(centre.x - v.centrePoint.x * scale, centre.y - v.centrePoint.y * scale)));
}

void adapt(tw::View& view, const tw::Size& frame) {
    view.setFrameSize(frame);
    ScreenAdapterHelper::setupScreenAdapter(frame, GameApp::kDesignSize);
    const tw::Size real = ScreenAdapterHelper::getRealDesignSize();
    view.setDesignResolutionSize(real.width, real.height, tw::ResolutionPolicy::NoBorder);
}

}  // namespace

tw::Size ScreenRelayout::frameForWindow(const tw::Size& window) {
    if (window.width <= 0.f || window.height <= 0.f) return window;
    const float aspect = window.width / window.height;
    if (aspect < kNarrowestAspect) return tw::Size(window.width, std::round(window.width / kNarrowestAspect));
    if (aspect > kWidestAspect) return tw::Size(std::round(window.height * kWidestAspect), window.height);
    return window;
}

tw::Node* ScreenRelayout::runningScreen() {
    tw::Scene* scene = tw::Engine::instance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

bool ScreenRelayout::canRebuild() {
    tw::Engine* engine = tw::Engine::instance();
    // An advertisement's wait (or the advertisement itself) has a task to finish first.
    if (engine->hasPendingScene() || AdLoadingLayerBase::getCurrent()) return false;
    tw::Node* screen = runningScreen();
    if (!screen || holdsTag(screen, kDialogTag)) return false;
    if (dynamic_cast<HomeScene*>(screen) || dynamic_cast<ChooseMapScene*>(screen) ||
        dynamic_cast<ChooseModeScene*>(screen))
        return true;
    if (auto* game = dynamic_cast<GameScene*>(screen)) {
        GameUILayer* tray = game->getGameUILayer();
        return game->getLoadError().empty() && !game->getChildByTag(GameScene::kGuideLayerTag) && tray &&
               !tray->isEveryTargetFound() && game->getGameMapLayer();
    }
    return false;  // the loading screen, or a screen that is not the game's
}

bool ScreenRelayout::apply(tw::View& view, const tw::Size& frame) {
    if (!canRebuild()) return false;
    tw::Node* screen = runningScreen();
    tw::Scene* next = nullptr;
    if (auto* chooser = dynamic_cast<ChooseMapScene*>(screen)) {
        const int page = chooser->getChooseMapLayer() ? chooser->getChooseMapLayer()->getCurrentPage() : 1;
        adapt(view, frame);
        next = ChooseMapScene::scene();
        if (next && !next->getChildren().empty())
            if (auto* rebuilt = dynamic_cast<ChooseMapScene*>(next->getChildren().front()))
                if (rebuilt->getChooseMapLayer()) rebuilt->getChooseMapLayer()->showPage(page);
    } else if (auto* game = dynamic_cast<GameScene*>(screen)) {
        const PictureView picture = pictureViewOf(game->getGameMapLayer());
        // The pause stops the clock and records the game in progress, which the rebuilt scene
        // resumes from as a resume from the home screen does.
        game->pauseGame();
        adapt(view, frame);
        next = GameScene::scene();
        if (next && !next->getChildren().empty())
            if (auto* rebuilt = dynamic_cast<GameScene*>(next->getChildren().front())) {
                restorePictureView(rebuilt->getGameMapLayer(), picture);
                // Paused once it runs: a pause before its entry would not hold its clock.
                rebuilt->scheduleOnce([rebuilt](float) { rebuilt->pauseGame(); }, 0.f, "relayout_pause");
            }
    } else {
        adapt(view, frame);
        if (dynamic_cast<HomeScene*>(screen)) {
            HomeScene::skipNextEntranceExtras();
            next = HomeScene::scene();
        } else {
            next = ChooseModeScene::scene();
        }
    }
    if (next) tw::Engine::instance()->replaceScene(next);
    return true;
}

}  // namespace tarnwick
