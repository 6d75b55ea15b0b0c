#include "game/dialogs/TargetDialog.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

namespace tarnwick {

bool TargetDialog::init() {
    if (!Dialog::init()) return false;
    startListener();
    return true;
}

void TargetDialog::startListener() {
    // Makes a repeated start harmless: the old listener goes before a new one is added.
    stopListener();
    auto* listener = tw::EventListenerKeyboard::create();
    listener->onKeyPressed = [this](tw::KeyCode code, tw::Event* event) { onKeyPressed(code, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    keyListener_ = listener;
}

void TargetDialog::stopListener() {
    if (!keyListener_) return;
    getEventDispatcher()->removeEventListener(keyListener_.get());
    keyListener_ = nullptr;
}

void TargetDialog::onKeyPressed(tw::KeyCode code, tw::Event* event) {
    if (code != tw::KeyCode::Back) return;
    if (getChildByTag(Dialog::kDialogTag)) return;
    callRightListener();
}

void TargetDialog::callLeftListener() {
    // A copy: the listener usually removes (and so may destroy) this dialog.
    if (Listener listener = leftListener_) listener(this);
}

void TargetDialog::callRightListener() {
    if (Listener listener = rightListener_) listener(this);
}

void TargetDialog::removeDialog(tw::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
    if (!getChildByTag(Dialog::kDialogTag)) startListener();
}

}  // namespace tarnwick
