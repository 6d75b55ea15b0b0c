#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/Event.h"

namespace tw {

class Node;
class Touch;

// Base of listeners. A listener is either attached to a node (scene-graph priority: asked in
// drawing order, top-most first; skipped while the node is not running or is paused) or has
// a fixed priority (lower numbers first; negative before scene-graph listeners, positive after).
class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard, Controller };
    Kind getKind() const { return kind_; }
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
};

// Receives touches one at a time. onTouchBegan decides whether this listener claims the
// touch; only a claimer receives the touch's moved, ended and cancelled phases. A swallowing
// listener hides the touches it claims from lower listeners.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    // Touches this listener has claimed and not yet seen end.
    bool hasClaimed(const Touch* touch) const;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    bool swallow_ = false;
    std::vector<Touch*> claimed_;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

// Receives a game controller's buttons and axes (any controller: the host merges them).
class EventListenerController : public EventListener {
public:
    static EventListenerController* create();

    std::function<void(ControllerButton, Event*)> onButtonPressed;
    std::function<void(ControllerButton, Event*)> onButtonReleased;
    // The axis's new value (sticks -1..1, triggers 0..1).
    std::function<void(ControllerAxis, float, Event*)> onAxisMoved;

private:
    EventListenerController() : EventListener(Kind::Controller) {}
};

}  // namespace tw
