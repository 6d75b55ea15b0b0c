#include "game/app/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/nodes/NodeQuery.h"
#include "engine/nodes/PictureButton.h"
#include "engine/nodes/Scene.h"
#include "game/app/FocusScope.h"
#include "game/app/HostedScreen.h"
#include "game/dialogs/Dialog.h"
#include "game/platform/AdLoadingLayerBase.h"
#include "game/play/SearchCursor.h"
#include "game/scenes/GuidLayer.h"
#include "game/widgets/FocusRing.h"

namespace tarnwick {

namespace {

constexpr const char* kTag = "FocusNavigator";
constexpr const char* kTimerKey = "focus_navigator_step";
// Ahead of every screen's listener: the navigator only looks, and claims nothing.
constexpr int kKeyPriority = -100;
constexpr int kTouchPriority = -1000;
// Held buttons are told from held keys by this offset.
constexpr int kButtonSource = 1000;

FocusNavigator* gCurrent = nullptr;

using Direction = tw::FocusNavigation::Direction;

tw::Vec2 unitOf(Direction direction) {
    switch (direction) {
        case Direction::Left:
            return tw::Vec2(-1.f, 0.f);
        case Direction::Right:
            return tw::Vec2(1.f, 0.f);
        case Direction::Up:
            return tw::Vec2(0.f, 1.f);
        case Direction::Down:
            return tw::Vec2(0.f, -1.f);
    }
    return tw::Vec2::ZERO;
}

// A stick's tilt past the dead zone, scaled back to 0..1.
float beyondDeadZone(float value) {
    const float size = std::fabs(value);
    if (size <= FocusNavigator::kStickDeadZone) return 0.f;
    return std::copysign((size - FocusNavigator::kStickDeadZone) / (1.f - FocusNavigator::kStickDeadZone), value);
}

// Dialogs, the tutorial and the advertising overlay take every touch: what lies beneath them
// takes no focus either.
bool isModal(tw::Node* node) {
    return dynamic_cast<Dialog*>(node) || dynamic_cast<GuidLayer*>(node) || dynamic_cast<AdLoadingLayerBase*>(node);
}

tw::Vec2 middleOf(const tw::Rect& r) { return tw::Vec2(r.getMidX(), r.getMidY()); }

}  // namespace

FocusNavigator::FocusNavigator() { gCurrent = this; }

FocusNavigator::~FocusNavigator() {
    if (gCurrent == this) gCurrent = nullptr;
    // The engine this navigator listened to may be gone already (a test's teardown).
    if (tw::Engine* engine = tw::Engine::instanceIfExists()) {
        tw::EventDispatcher* dispatcher = engine->getEventDispatcher();
        for (tw::EventListener* l : std::initializer_list<tw::EventListener*>{
                 keyListener_.get(), controllerListener_.get(), touchListener_.get()})
            if (l && l->isRegistered()) dispatcher->removeEventListener(l);
        engine->getScheduler()->unschedule(kTimerKey, this);
    }
}

FocusNavigator* FocusNavigator::current() { return gCurrent; }

FocusNavigator::Device FocusNavigator::currentDevice() { return gCurrent ? gCurrent->device_ : Device::Pointer; }

bool FocusNavigator::loadControlsSheet() {
    tw::SpriteFrameCache& frames = tw::SpriteFrameCache::instance();
    if (frames.isSpriteFramesWithFileLoaded(kControlsSheet)) return true;
    if (frames.addSpriteFramesWithFile(kControlsSheet)) return true;
    TW_LOGW(kTag, "the sheet %s is missing: the focus ring and the key pictures are not shown", kControlsSheet);
    return false;
}

void FocusNavigator::start() {
    tw::Engine* engine = tw::Engine::instance();
    tw::EventDispatcher* dispatcher = engine->getEventDispatcher();
    for (tw::EventListener* l :
         std::initializer_list<tw::EventListener*>{keyListener_.get(), controllerListener_.get(), touchListener_.get()})
        if (l && l->isRegistered()) dispatcher->removeEventListener(l);

    keyListener_ = tw::EventListenerKeyboard::create();
    keyListener_->onKeyPressed = [this](tw::KeyCode code, tw::Event*) { onKey(code, true); };
    keyListener_->onKeyReleased = [this](tw::KeyCode code, tw::Event*) { onKey(code, false); };
    dispatcher->addEventListenerWithFixedPriority(keyListener_.get(), kKeyPriority);

    controllerListener_ = tw::EventListenerController::create();
    controllerListener_->onButtonPressed = [this](tw::ControllerButton b, tw::Event*) { onButton(b, true); };
    controllerListener_->onButtonReleased = [this](tw::ControllerButton b, tw::Event*) { onButton(b, false); };
    controllerListener_->onAxisMoved = [this](tw::ControllerAxis axis, float value, tw::Event*) {
        onAxis(axis, value);
    };
    dispatcher->addEventListenerWithFixedPriority(controllerListener_.get(), kKeyPriority);

    // Sees every touch first and lets it go on: a touch of the player's own hides the focus.
    touchListener_ = tw::EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [this](tw::Touch* touch, tw::Event*) {
        if (touch->getId() != kTouchId) noteDevice(Device::Pointer);
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(touchListener_.get(), kTouchPriority);

    engine->getScheduler()->schedule([this](float dt) { update(dt); }, this, 0.f, false, kTimerKey);
    started_ = true;
}

void FocusNavigator::releaseAll() {
    for (Held& h : held_) h = Held{};
    std::fill(std::begin(axes_), std::end(axes_), 0.f);
    stickAction_ = Action::None;
}

// ---- what the keys and buttons mean

FocusNavigator::Action FocusNavigator::actionForKey(tw::KeyCode code) {
    using tw::KeyCode;
    switch (code) {
        case KeyCode::Enter:
            return Action::Press;
        case KeyCode::Space:
            return Action::Press;  // the pause key while the cursor has the focus (see begin)
        case KeyCode::Tab:
            return Action::Next;
        case KeyCode::BackTab:
            return Action::Previous;
        case KeyCode::Left:
        case KeyCode::A:
            return Action::Left;
        case KeyCode::Right:
        case KeyCode::D:
            return Action::Right;
        case KeyCode::Up:
        case KeyCode::W:
            return Action::Up;
        case KeyCode::Down:
        case KeyCode::S:
            return Action::Down;
        case KeyCode::Plus:
            return Action::ZoomIn;
        case KeyCode::Minus:
            return Action::ZoomOut;
        case KeyCode::P:
            return Action::Pause;
        case KeyCode::H:
            return Action::Hint;
        default:
            return Action::None;
    }
}

FocusNavigator::Action FocusNavigator::actionForButton(tw::ControllerButton button) {
    using tw::ControllerButton;
    switch (button) {
        case ControllerButton::A:
            return Action::Press;
        case ControllerButton::B:
            return Action::Back;
        case ControllerButton::X:
        case ControllerButton::RightShoulder:
            return Action::Next;
        case ControllerButton::LeftShoulder:
            return Action::Previous;
        case ControllerButton::Y:
            return Action::Hint;
        case ControllerButton::Start:
            return Action::Pause;
        case ControllerButton::DpadLeft:
            return Action::Left;
        case ControllerButton::DpadRight:
            return Action::Right;
        case ControllerButton::DpadUp:
            return Action::Up;
        case ControllerButton::DpadDown:
            return Action::Down;
        default:
            return Action::None;
    }
}

bool FocusNavigator::isDirection(Action action) {
    return action == Action::Left || action == Action::Right || action == Action::Up || action == Action::Down;
}

Direction FocusNavigator::directionOf(Action action) {
    switch (action) {
        case Action::Left:
            return Direction::Left;
        case Action::Right:
            return Direction::Right;
        case Action::Up:
            return Direction::Up;
        default:
            return Direction::Down;
    }
}

// ---- input

void FocusNavigator::onKey(tw::KeyCode code, bool pressed) {
    // The screens answer the back key themselves. It says nothing of the device in use either: a
    // phone's back gesture and the pad's B send it as well as Escape does.
    if (code == tw::KeyCode::Back) return;
    Action action = actionForKey(code);
    if (action == Action::None) return;
    // Space pauses a level while its cursor has the focus, as it did before the cursor.
    if (code == tw::KeyCode::Space && pressed) {
        Context c = context(false);
        settleFocus(c);
        if (isCursorFocused(c) || (device_ == Device::Pointer && c.cursor)) action = Action::Pause;
    }
    const int source = int(code);
    if (pressed) begin(action, source, Device::Keyboard);
    else {
        // The release of Space ends whichever of its actions it began.
        end(Action::Press, source);
        end(Action::Pause, source);
        end(action, source);
    }
}

void FocusNavigator::onButton(tw::ControllerButton button, bool pressed) {
    const Action action = actionForButton(button);
    const int source = kButtonSource + int(button);
    if (!pressed) {
        end(action, source);
        return;
    }
    if (action == Action::None) {
        noteDevice(Device::Controller);
        return;
    }
    begin(action, source, Device::Controller);
}

void FocusNavigator::onAxis(tw::ControllerAxis axis, float value) {
    axes_[int(axis)] = value;
    // A stick at rest jitters around 0; only a real push says the pad is in use.
    if (std::fabs(value) > kStickStep) noteDevice(Device::Controller);
}

void FocusNavigator::noteDevice(Device device) {
    if (device == device_) return;
    device_ = device;
    tw::NotificationCenter::instance().postNotification(kDeviceNotification);
}

void FocusNavigator::begin(Action action, int source, Device device) {
    const bool hidden = device_ == Device::Pointer;
    noteDevice(device);
    Context c = context(true);
    if (!c.scene) return;
    settleFocus(c);
    // After a touch the first arrow, Tab or press only shows where the focus is.
    const bool navigation =
        isDirection(action) || action == Action::Press || action == Action::Next || action == Action::Previous;
    if (hidden && navigation) {
        draw(c);
        return;
    }
    Held& h = held_[int(action)];
    const bool first = h.sources.empty();
    h.sources.insert(source);
    if (!first) return;
    h.seconds = 0.f;
    h.nextRepeat = kRepeatDelay;
    act(c, action);
    draw(c);
}

void FocusNavigator::end(Action action, int source) {
    if (action == Action::None) return;
    held_[int(action)].sources.erase(source);
}

// ---- the screen's focus

FocusNavigator::Context FocusNavigator::context(bool makeRing) {
    Context c;
    tw::Engine* engine = tw::Engine::instanceIfExists();
    c.scene = engine ? engine->getRunningScene() : nullptr;
    if (!c.scene || !c.scene->isRunning()) {
        c.scene = nullptr;
        return c;
    }
    // The top-most dialog is the last one drawn.
    tw::Node* modal = nullptr;
    tw::NodeQuery::findInDrawingOrder(c.scene, [&](tw::Node* node) {
        if (isModal(node) && node->isRunning() && tw::NodeQuery::isVisibleWithAncestors(node)) modal = node;
        return false;
    });
    HostedScreen* screen = HostedScreen::running();
    if (modal) {
        c.scope = modal;
        c.modal = true;
        c.focusScope = dynamic_cast<FocusScope*>(modal);
    } else if (auto* layer = dynamic_cast<tw::Node*>(screen)) {
        c.scope = layer;
        c.focusScope = screen;
        c.cursor = screen->searchCursor();
    } else {
        c.scope = c.scene;
    }
    if (c.cursor) c.targets.push_back(c.cursor);
    if (c.focusScope) c.focusScope->addFocusTargets(c.targets);
    std::vector<tw::PictureButton*> buttons = tw::FocusNavigation::pressableButtons(c.scope);
    std::vector<tw::Rect> rects;
    rects.reserve(buttons.size());
    for (tw::PictureButton* b : buttons) rects.push_back(tw::FocusNavigation::worldRectOf(b));
    for (size_t i : tw::FocusNavigation::readingOrder(rects)) c.targets.push_back(buttons[i]);

    c.ring = dynamic_cast<FocusRing*>(c.scene->getChildByTag(kRingTag));
    if (!c.ring && makeRing) {
        // Without its pictures the ring draws nothing, and the focus works all the same.
        loadControlsSheet();
        c.ring = FocusRing::create();
        if (c.ring) c.scene->addChild(c.ring, kRingZ, kRingTag);
    }
    return c;
}

void FocusNavigator::settleFocus(Context& c) {
    if (!c.ring) return;
    const auto holds = [&](tw::Node* node) {
        return node && std::find(c.targets.begin(), c.targets.end(), node) != c.targets.end();
    };
    if (c.ring->getScope() != c.scope) {
        // What had the focus under a dialog gets it back when the dialog closes; in a level the
        // cursor does.
        if (c.ring->getScope() && c.ring->getScope()->isRunning())
            c.ring->remember(c.ring->getScope(), c.ring->getTarget());
        tw::Node* kept = c.ring->rememberedFor(c.scope);
        c.ring->setScope(c.scope);
        c.ring->setTarget(!c.cursor && holds(kept) ? kept : nullptr);
    }
    if (holds(c.ring->getTarget())) return;
    tw::Node* chosen = nullptr;
    if (c.cursor) chosen = c.cursor;
    else if (c.focusScope && holds(c.focusScope->preferredFocus())) chosen = c.focusScope->preferredFocus();
    else if (!c.targets.empty()) chosen = c.targets.front();
    c.ring->setTarget(chosen);
}

bool FocusNavigator::isCursorFocused(const Context& c) const {
    return c.cursor && c.ring && c.ring->getTarget() == c.cursor;
}

tw::Node* FocusNavigator::getFocused() {
    Context c = context(false);
    settleFocus(c);
    return c.ring ? c.ring->getTarget() : nullptr;
}

void FocusNavigator::act(Context& c, Action action) {
    switch (action) {
        case Action::Press:
            press(c);
            break;
        case Action::Next:
            stepFocus(c, 1);
            break;
        case Action::Previous:
            stepFocus(c, -1);
            break;
        case Action::Left:
        case Action::Right:
        case Action::Up:
        case Action::Down:
            if (isCursorFocused(c)) c.cursor->moveBy(unitOf(directionOf(action)) * kCursorNudge);
            else moveFocus(c, directionOf(action));
            break;
        case Action::ZoomIn:
        case Action::ZoomOut:
            if (c.cursor) c.cursor->zoom(action == Action::ZoomIn ? kZoomStep : 1.f / kZoomStep);
            break;
        case Action::Pause:
        case Action::Hint:
            if (HostedScreen* screen = HostedScreen::running()) {
                tw::Node* button = action == Action::Pause ? screen->pauseKeyButton() : screen->hintKeyButton();
                if (button) tapNode(button);
            }
            break;
        case Action::Back:
            if (tw::Engine* engine = tw::Engine::instanceIfExists()) {
                engine->getEventDispatcher()->keyPressed(tw::KeyCode::Back);
                engine->getEventDispatcher()->keyReleased(tw::KeyCode::Back);
            }
            break;
        case Action::None:
            break;
    }
}

void FocusNavigator::moveFocus(Context& c, Direction direction) {
    if (!c.ring || c.targets.empty()) return;
    tw::Node* from = c.ring->getTarget();
    auto at = std::find(c.targets.begin(), c.targets.end(), from);
    if (at == c.targets.end()) {
        c.ring->setTarget(c.targets.front());
        return;
    }
    std::vector<tw::Rect> rects;
    rects.reserve(c.targets.size());
    for (tw::Node* t : c.targets) rects.push_back(tw::FocusNavigation::worldRectOf(t));
    // What lies in line comes first; past the last one the scope may have more (a chooser's next
    // page) before what lies that way off the line.
    using tw::FocusNavigation::Reach;
    const size_t index = size_t(at - c.targets.begin());
    if (auto next = tw::FocusNavigation::neighbour(rects, index, direction, Reach::InLine)) {
        c.ring->setTarget(c.targets[*next]);
        return;
    }
    if (c.focusScope) {
        if (tw::Node* beyond = c.focusScope->focusBeyondEdge(from, direction)) {
            c.ring->setTarget(beyond);
            return;
        }
    }
    if (auto next = tw::FocusNavigation::neighbour(rects, index, direction, Reach::Anywhere))
        c.ring->setTarget(c.targets[*next]);
}

void FocusNavigator::stepFocus(Context& c, int by) {
    if (!c.ring || c.targets.empty()) return;
    const auto n = long(c.targets.size());
    auto at = std::find(c.targets.begin(), c.targets.end(), c.ring->getTarget());
    const long i = at == c.targets.end() ? (by > 0 ? -1 : 0) : long(at - c.targets.begin());
    c.ring->setTarget(c.targets[size_t(((i + by) % n + n) % n)]);
}

void FocusNavigator::press(Context& c) {
    tw::Node* target = c.ring ? c.ring->getTarget() : nullptr;
    if (isCursorFocused(c)) {
        tapAt(c.cursor->getPoint());
    } else if (target) {
        tapNode(target);
    } else if (c.modal && c.targets.empty()) {
        // A dialog with nothing to press (the tutorial) takes a tap anywhere.
        tw::Engine* engine = tw::Engine::instance();
        const tw::Vec2 origin = engine->getVisibleOrigin();
        const tw::Size size = engine->getVisibleSize();
        tapAt(tw::Vec2(origin.x + size.width / 2.f, origin.y + size.height / 2.f));
    }
}

void FocusNavigator::tapNode(const tw::Node* node) { tapAt(middleOf(tw::FocusNavigation::worldRectOf(node))); }

void FocusNavigator::tapAt(const tw::Vec2& world) {
    tw::EventDispatcher* dispatcher = tw::Engine::instance()->getEventDispatcher();
    dispatcher->touchBegan(kTouchId, world);
    dispatcher->touchEnded(kTouchId, world);
}

// ---- every step

void FocusNavigator::update(float dt) {
    if (device_ == Device::Pointer) {
        // Nothing is looked for while the player touches: the ring and the cursor only hide.
        tw::Engine* engine = tw::Engine::instanceIfExists();
        tw::Scene* scene = engine ? engine->getRunningScene() : nullptr;
        auto* ring = scene ? dynamic_cast<FocusRing*>(scene->getChildByTag(kRingTag)) : nullptr;
        if (!ring) return;
        ring->setVisible(false);
        if (SearchCursor* cursor = ring->getCursor()) cursor->setVisible(false);
        return;
    }
    Context c = context(true);
    if (!c.scene) return;
    settleFocus(c);

    {
        // Held arrows glide the cursor or move the focus again; held zoom keys zoom again.
        tw::Vec2 glide;
        for (Action action : {Action::Left, Action::Right, Action::Up, Action::Down, Action::ZoomIn, Action::ZoomOut}) {
            Held& h = held_[int(action)];
            if (h.sources.empty()) continue;
            h.seconds += dt;
            if (isDirection(action) && isCursorFocused(c)) {
                if (h.seconds > kCursorHoldDelay) glide += unitOf(directionOf(action)) * kCursorSpeed;
            } else if (h.seconds >= h.nextRepeat) {
                h.nextRepeat += kRepeatInterval;
                act(c, action);
            }
        }
        if (isCursorFocused(c) && (glide.x != 0.f || glide.y != 0.f)) c.cursor->moveBy(glide * dt);

        // The left stick glides the cursor, or points the way the focus moves.
        const float lx = beyondDeadZone(axes_[int(tw::ControllerAxis::LeftX)]);
        const float ly = beyondDeadZone(axes_[int(tw::ControllerAxis::LeftY)]);
        if (isCursorFocused(c)) {
            stickAction_ = Action::None;
            if (lx != 0.f || ly != 0.f) c.cursor->moveBy(tw::Vec2(lx, -ly) * (kStickCursorSpeed * dt));
        } else {
            const float rawX = axes_[int(tw::ControllerAxis::LeftX)], rawY = axes_[int(tw::ControllerAxis::LeftY)];
            Action way = Action::None;
            if (std::max(std::fabs(rawX), std::fabs(rawY)) > kStickStep) {
                if (std::fabs(rawX) >= std::fabs(rawY)) way = rawX > 0.f ? Action::Right : Action::Left;
                else way = rawY > 0.f ? Action::Down : Action::Up;
            }
            if (way != stickAction_) {
                stickAction_ = way;
                stickSeconds_ = 0.f;
                stickNextRepeat_ = kRepeatDelay;
                if (way != Action::None) act(c, way);
            } else if (way != Action::None) {
                stickSeconds_ += dt;
                if (stickSeconds_ >= stickNextRepeat_) {
                    stickNextRepeat_ += kRepeatInterval;
                    act(c, way);
                }
            }
        }
        if (c.cursor) {
            // The right stick looks around: the picture moves against it.
            const float rx = beyondDeadZone(axes_[int(tw::ControllerAxis::RightX)]);
            const float ry = beyondDeadZone(axes_[int(tw::ControllerAxis::RightY)]);
            if (rx != 0.f || ry != 0.f) c.cursor->pan(tw::Vec2(-rx, ry) * (kPanSpeed * dt));
            const float zoom =
                axes_[int(tw::ControllerAxis::TriggerRight)] - axes_[int(tw::ControllerAxis::TriggerLeft)];
            if (std::fabs(zoom) > kStickDeadZone) c.cursor->zoom(std::pow(kZoomPerSecond, zoom * dt));
        }
    }
    draw(c);
}

void FocusNavigator::draw(Context& c) {
    const bool shown = device_ != Device::Pointer;
    if (c.ring) {
        // A cursor shown before (in play, before a pause) hides while it is not in use.
        if (SearchCursor* old = c.ring->getCursor(); old && old != c.cursor) old->setVisible(false);
        c.ring->setCursor(c.cursor);
    }
    if (c.cursor) c.cursor->setVisible(shown);
    if (!c.ring) return;
    tw::Node* target = c.ring->getTarget();
    if (!shown || !target || target == c.cursor || !target->isRunning()) {
        c.ring->setVisible(false);
        return;
    }
    c.ring->surround(tw::FocusNavigation::worldRectOf(target));
}

}  // namespace tarnwick
