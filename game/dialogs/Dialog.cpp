/*
 * Puts a shade and a single touch-claiming listener behind whatever a subclass adds. init() builds
 * the shade first and then goes through the virtual setToucEnable(), so a subclass's own touch
 * operations already apply during start-up. touchListener_ holds exactly the listener that removal
 * has to take away.
 */
#include "game/dialogs/Dialog.h"

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/ColorLayer.h"
#include "game/helper/AudioHelper.h"

namespace tarnwick {

bool Dialog::init() {
    if (!Layer::init()) return false;
    shade_ = tw::ColorLayer::create(tw::Color4B{0, 0, 0, 0});
    if (!shade_) return false;
    addChild(shade_);
    shade_->runAction(tw::FadeTo::create(kShadeFadeSeconds, kShadeOpacity));
    setToucEnable(true);
    return true;
}

void Dialog::setToucEnable(bool enabled) {
    touchEnabled_ = enabled;
    if (enabled) addTouchListener();
    else removeTocuhListener();
}

void Dialog::addTouchListener() {
    // Without this, enabling twice would leave a registered listener that touchListener_ no longer
    // reaches.
    removeTocuhListener();
    auto* listener = tw::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](tw::Touch*, tw::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    touchListener_ = listener;
}

void Dialog::removeTocuhListener() {
    // Only the capture goes: a subclass's back-key listener on this node must survive.
    if (!touchListener_) return;
    getEventDispatcher()->removeEventListener(touchListener_.get());
    // A cleared handle makes a second removal return early.
    touchListener_ = nullptr;
}

void Dialog::doAction(tw::Ref* sender) { AudioHelper::getInstance()->playSound("sounds/tap_button.mp3", false); }

}  // namespace tarnwick
