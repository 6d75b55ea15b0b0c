#pragma once

#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/Event.h"

namespace tw {

class EventListener;
class EventListenerController;
class Node;
class Touch;

// Delivers touches and keys to listeners. Adding or removing listeners (also the one being
// called, also by removing its node) during dispatch is safe: removals take effect at once,
// additions from the next event on.
class EventDispatcher {
public:
    ~EventDispatcher();

    // The dispatcher retains the listener until it is removed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    // Every listener attached to the node (not its children).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    size_t countListenersForTarget(const Node* node) const;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Touch input in world points. Each touch id is a separate finger; several fingers may be
    // down at once. A began for an id already down is ignored; moved/ended for an unknown id too.
    void touchBegan(int id, const Vec2& world);
    void touchMoved(int id, const Vec2& world);
    void touchEnded(int id, const Vec2& world);
    void touchCancelled(int id, const Vec2& world);
    // Cancels every finger that is down (used when a scene is replaced).
    void cancelAllTouches();
    size_t getActiveTouchCount() const;

    void keyPressed(KeyCode code);
    void keyReleased(KeyCode code);

    // A game controller's input, to the controller listeners in the same order as keys.
    void controllerButtonPressed(ControllerButton button);
    void controllerButtonReleased(ControllerButton button);
    void controllerAxisMoved(ControllerAxis axis, float value);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    // Registered listeners of a kind in the order they are asked: fixed negative priorities,
    // then scene-graph listeners top-most node first, then fixed priorities from 0 up.
    std::vector<RefPtr<EventListener>> orderedListeners(int kind) const;
    void dispatchTouchPhase(Phase phase, Touch* touch);
    template <class Handler, class... Args>
    void dispatchController(Handler EventListenerController::*handler, Args... args);
    void forgetListener(EventListener* listener);
    // Whether the listener may be asked now (registered, enabled, not paused, node running).
    static bool isActive(const EventListener* listener);

    // In registration order.
    std::vector<RefPtr<EventListener>> listeners_;
    std::map<int, RefPtr<Touch>> activeTouches_;
    bool enabled_ = true;
};

}  // namespace tw
