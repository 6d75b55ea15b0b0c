#include "game/app/ScreenRelayout.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/View.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "game/app/GameApp.h"
#include "game/app/HostedScreen.h"
#include "game/dialogs/Dialog.h"
#include "game/dialogs/SettingDialog.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/platform/AdLoadingLayerBase.h"

namespace tarnwick {

namespace {

bool holdsTag(const tw::Node* node, int tag) {
    for (const tw::Node* child : node->getChildren())
        if (child->getTag() == tag || holdsTag(child, tag)) return true;
    return false;
}

void collectTagged(tw::Node* node, int tag, std::vector<tw::Node*>& into) {
    for (tw::Node* child : node->getChildren()) {
        if (child->getTag() == tag) into.push_back(child);
        else collectTagged(child, tag, into);
    }
}

bool holdsDialog(const tw::Node* node) {
    for (const tw::Node* child : node->getChildren())
        if (dynamic_cast<const Dialog*>(child) || holdsDialog(child)) return true;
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

bool ScreenRelayout::rebuildForLanguage() {
    tw::Engine* engine = tw::Engine::instance();
    if (engine->hasPendingScene() || AdLoadingLayerBase::getCurrent()) return false;
    tw::Node* layer = runningScreen();
    HostedScreen* screen = HostedScreen::running();
    if (!layer || !screen || !screen->canRebuild()) return false;
    std::vector<tw::Node*> open;
    collectTagged(layer, Dialog::kDialogTag, open);
    bool settingsOpen = false;
    for (tw::Node* dialog : open) {
        // The settings come back; a question asked from them, or any other dialog, would be lost.
        if (!dynamic_cast<SettingDialog*>(dialog) || holdsDialog(dialog)) return false;
        settingsOpen = true;
    }
    const HostedScreen::Rebuild rebuild = screen->captureForRebuild();
    tw::Scene* next = rebuild ? rebuild() : nullptr;
    if (!next) return true;
    if (settingsOpen)
        if (HostedScreen* rebuilt =
                dynamic_cast<HostedScreen*>(next->getChildren().empty() ? nullptr : next->getChildren().front()))
            rebuilt->reopenSettings();
    engine->replaceScene(next);
    return true;
}

bool ScreenRelayout::apply(tw::View& view, const tw::Size& frame) {
    if (!canRebuild()) return false;
    const HostedScreen::Rebuild rebuild = HostedScreen::running()->captureForRebuild();
    adapt(view, frame);
    if (tw::Scene* next = rebuild ? rebuild() : nullptr) tw::Engine::instance()->replaceScene(next);
    return true;
}

}  // namespace tarnwick
