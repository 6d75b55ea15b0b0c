#include "game/app/ScreenRelayout.h"

#include "engine/core/Engine.h"
#include "engine/core/View.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "game/app/GameApp.h"
#include "game/app/HostedScreen.h"
#include "game/dialogs/Dialog.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/platform/AdLoadingLayerBase.h"

namespace tarnwick {

namespace {

bool holdsTag(const tw::Node* node, int tag) {
    for (const tw::Node* child : node->getChildren())
        if (child->getTag() == tag || holdsTag(child, tag)) return true;
    return false;
}

void adapt(tw::View& view, const tw::Size& frame) {
    view.setFrameSize(frame);
    ScreenAdapterHelper::setupScreenAdapter(frame, GameApp::kDesignSize);
    const tw::Size real = ScreenAdapterHelper::getRealDesignSize();
    view.setDesignResolutionSize(real.width, real.height, tw::ResolutionPolicy::NoBorder);
}

}  // namespace

tw::Node* ScreenRelayout::runningScreen() {
    tw::Scene* scene = tw::Engine::instance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

bool ScreenRelayout::canRebuild() {
    tw::Engine* engine = tw::Engine::instance();
    // An advertisement's wait (or the advertisement itself) has a task to finish first.
    if (engine->hasPendingScene() || AdLoadingLayerBase::getCurrent()) return false;
    tw::Node* layer = runningScreen();
    if (!layer || holdsTag(layer, Dialog::kDialogTag)) return false;
    // The loading screen, or a screen that is not the game's, is not rebuilt.
    const HostedScreen* screen = HostedScreen::running();
    return screen && screen->canRebuild();
}

bool ScreenRelayout::apply(tw::View& view, const tw::Size& frame) {
    if (!canRebuild()) return false;
    const HostedScreen::Rebuild rebuild = HostedScreen::running()->captureForRebuild();
    adapt(view, frame);
    if (tw::Scene* next = rebuild ? rebuild() : nullptr) tw::Engine::instance()->replaceScene(next);
    return true;
}

}  // namespace tarnwick
