/*
 * Turns one touch at a time into selecting and activating picture buttons. Entering the scene
 * registers a swallowing touch listener whose callbacks forward to the virtual handlers, and
 * leaving removes it. onTouchBegan() moves state_ from Waiting to TrackingTouch; the ended and
 * cancelled handlers move it back. In between, selectedItem_ is a plain pointer to the highlighted
 * child, so childrenChanged() has to clear it when that child goes away.
 */
#include "engine/nodes/ButtonGroup.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/nodes/PictureButton.h"

namespace tw {

namespace {
constexpr const char* kTag = "ButtonGroup";
}

ButtonGroup* ButtonGroup::create() { return createWithArray({}); }

ButtonGroup* ButtonGroup::createWithArray(const std::vector<PictureButton*>& buttons) {
    return autoreleaseAfterInit(new ButtonGroup(), &ButtonGroup::initWithArray, buttons);
}

bool ButtonGroup::initWithArray(const std::vector<PictureButton*>& buttons) {
    if (!Layer::init()) return false;
    const Size win = Engine::instance()->getWinSize();
    // Until it is moved, button positions count from the screen's centre.
    setPosition(Vec2(win.width * 0.5f, win.height * 0.5f));
    int z = 0;
    for (PictureButton* button : buttons) {
        // Null entries use up no z value: {a, null, b} gives a 0 and b 1.
        if (button) addChild(button, z++);
    }
    state_ = State::Waiting;
    selectedItem_ = nullptr;
    return true;
}

ButtonGroup::~ButtonGroup() = default;

void ButtonGroup::onEnter() {
    Layer::onEnter();
    if (listener_) return;
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!dispatcher) return;
    // listener_ is a plain pointer; the dispatcher's reference keeps the listener alive, so
    // onExit() clears the pointer once it has been removed there.
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener_->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener_, this);
}

void ButtonGroup::onExit() {
    if (listener_) {
        if (EventDispatcher* dispatcher = getEventDispatcher()) dispatcher->removeEventListener(listener_);
        listener_ = nullptr;
    }
    // A touch tracked when the group leaves the screen will never end here.
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::Waiting;
    Layer::onExit();
}

void ButtonGroup::childrenChanged() {
    Layer::childrenChanged();
    if (!selectedItem_) return;
    const auto& children = getChildren();
    // The pointer is compared but not followed, so this works even if the child is already
    // destroyed. state_ stays TrackingTouch, so the finger can still slide onto another button.
    if (std::find(children.begin(), children.end(), selectedItem_) == children.end()) selectedItem_ = nullptr;
}

PictureButton* ButtonGroup::getItemForTouch(const Touch* touch) const {
    if (!touch) return nullptr;
    const Vec2 location = touch->getLocation();
    // Top-most first: reverse drawing order.
    const Vec2 local = convertToNodeSpace(location);
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* button = dynamic_cast<PictureButton*>(*it);
        // A hidden or disabled button does not block the touch; the search goes on to the buttons
        // beneath it.
        if (!button || !button->isVisible() || !button->isEnabled()) continue;
        // The touch area is the button's unscaled rectangle, so a press bounce does not shrink it.
        if (button->rect().containsPoint(local)) return button;
    }
    return nullptr;
}

bool ButtonGroup::isShownWithAncestors() const {
    if (!isVisible()) return false;
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool ButtonGroup::onTouchBegan(Touch* touch, Event*) {
    // Refusing leaves the touch to lower listeners. A second finger is refused this way while the
    // first is being tracked.
    if (state_ != State::Waiting || !enabled_ || !isShownWithAncestors()) return false;
    PictureButton* item = getItemForTouch(touch);
    if (!item) return false;
    selectedItem_ = item;
    selectedItem_->selected();
    state_ = State::TrackingTouch;
    return true;
}

void ButtonGroup::onTouchMoved(Touch* touch, Event*) {
    if (state_ != State::TrackingTouch) {
        TW_LOGW(kTag, "touch moved while not tracking a touch");
        return;
    }
    PictureButton* current = getItemForTouch(touch);
    if (current == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = current;
    if (selectedItem_) selectedItem_->selected();
}

// The base onTouchMoved() is called by its qualified name, so a subclass's override does not run
// on release.
void ButtonGroup::onTouchEnded(Touch* touch, Event* event) {
    if (state_ != State::TrackingTouch) {
        TW_LOGW(kTag, "touch ended while not tracking a touch");
    }
    // A button's action may release the last other reference to the group; this one holds it until
    // the handler returns.
    RefPtr<ButtonGroup> keep(this);
    // The release point decides, also when no move event came after the last change.
    if (state_ == State::TrackingTouch) ButtonGroup::onTouchMoved(touch, event);
    // The state is reset before the button is called, so its action finds the group Waiting with
    // nothing selected.
    PictureButton* item = selectedItem_;
    state_ = State::Waiting;
    selectedItem_ = nullptr;
    if (item) {
        // activate() may lead to the button being removed from the group, so it is held through
        // both calls.
        RefPtr<PictureButton> keepItem(item);
        item->unselected();
        item->activate();
    }
}

void ButtonGroup::onTouchCancelled(Touch*, Event*) {
    if (state_ != State::TrackingTouch) {
        TW_LOGW(kTag, "touch cancelled while not tracking a touch");
    }
    RefPtr<ButtonGroup> keep(this);
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::Waiting;
}

}  // namespace tw
