#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace tw {

namespace {

using ListenersByNode = std::unordered_map<const Node*, std::vector<EventListener*>>;

// Appends the listeners of the subtree in drawing order (children below, the node, the rest);
// the listeners of one node in reverse registration order, so that reversing the whole list
// gives top-most first with each node's listeners in registration order.
void collectInDrawingOrder(const Node* node, const ListenersByNode& byNode, std::vector<EventListener*>& out) {
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by local z-order, as the first loop stops at the first
    // child that is not negative. A node P with children A (-1) and B (0) yields A, P, B, which
    // the caller reverses to B, P, A.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collectInDrawingOrder(children[i], byNode, out);
    auto found = byNode.find(node);
    if (found != byNode.end()) out.insert(out.end(), found->second.rbegin(), found->second.rend());
    for (; i < children.size(); ++i) collectInDrawingOrder(children[i], byNode, out);
}

}  // namespace

// Listeners may be retained elsewhere and outlive the dispatcher; this leaves them marked
// unregistered, so they can be added again.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        TW_LOGE("events", "a scene-graph listener needs a listener and a node");
        return;
    }
    // The node, priority and pause flag are stored on the listener itself, so a second
    // registration would overwrite the first.
    if (listener->registered_) {
        TW_LOGE("events", "listener already registered; create a new one (or clone it) for another node");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    listener->paused_ = false;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (listener->registered_) {
        TW_LOGE("events", "listener already registered; create a new one for another priority");
        return;
    }
    // A null node is what marks a fixed-priority listener for isActive and orderedListeners.
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    listener->paused_ = false;
    listeners_.emplace_back(listener);
}

void EventDispatcher::forgetListener(EventListener* listener) {
    listener->registered_ = false;
    listener->node_ = nullptr;
    // With its claims gone, the listener gets no further phases of touches it had taken, even if
    // it is registered again before they end.
    if (listener->kind_ == EventListener::Kind::TouchOneByOne)
        static_cast<EventListenerTouchOneByOne*>(listener)->claimed_.clear();
}

// Removal is immediate: a dispatch in progress works on its own retained list and skips
// listeners that are no longer registered.
void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    // The list may hold the last reference; this one keeps the listener alive for forgetListener.
    RefPtr<EventListener> keep = *it;
    listeners_.erase(it);
    forgetListener(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    auto onNode = [&](const RefPtr<EventListener>& l) { return l->node_ == node; };
    if (std::any_of(listeners_.begin(), listeners_.end(), onNode)) {
        // The references are dropped when this vector goes, after listeners_ is complete again, so
        // whatever a dying listener releases does not meet a half-changed list.
        std::vector<RefPtr<EventListener>> removed;
        // The stable form keeps the remaining listeners in registration order, which decides
        // between equal priorities and between listeners of one node.
        auto keep = std::stable_partition(listeners_.begin(), listeners_.end(),
                                          [&](const RefPtr<EventListener>& l) { return l->node_ != node; });
        std::move(keep, listeners_.end(), std::back_inserter(removed));
        listeners_.erase(keep, listeners_.end());
        for (auto& l : removed) forgetListener(l.get());
    }
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> removed;
    removed.swap(listeners_);
    for (auto& l : removed) forgetListener(l.get());
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    // Marks only listeners registered now; one added to the node later starts unpaused. The flag
    // is separate from enabled_, so resuming does not switch on a disabled listener.
    for (auto& l : listeners_)
        if (l->node_ == node) l->paused_ = true;
    if (recursive)
        for (Node* child : node->getChildren()) pauseEventListenersForTarget(child, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (auto& l : listeners_)
        if (l->node_ == node) l->paused_ = false;
    if (recursive)
        for (Node* child : node->getChildren()) resumeEventListenersForTarget(child, true);
}

size_t EventDispatcher::countListenersForTarget(const Node* node) const {
    return size_t(std::count_if(listeners_.begin(), listeners_.end(),
                                [&](const RefPtr<EventListener>& l) { return l->node_ == node; }));
}

bool EventDispatcher::isActive(const EventListener* listener) {
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    return !listener->node_ || listener->node_->isRunning();
}

// Builds the delivery order: negative fixed priorities, then the scene graph from the top down,
// then the fixed priorities from zero up. Priorities 5, -2, 0 and -7 come out as -7, -2, scene
// listeners, 0, 5.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(int kind) const {
    std::vector<EventListener*> before, after;
    ListenersByNode byNode;
    for (const auto& l : listeners_) {
        if (int(l->kind_) != kind) continue;
        if (l->node_) byNode[l->node_].push_back(l.get());
        else (l->fixedPriority_ < 0 ? before : after).push_back(l.get());
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);

    std::vector<EventListener*> sceneGraph;
    Engine* engine = Engine::instanceIfExists();
    // Listeners on nodes are found by walking the running scene, so one whose node lies outside
    // that tree, or any of them when no scene runs, is left out.
    if (!byNode.empty() && engine && engine->getRunningScene()) {
        collectInDrawingOrder(engine->getRunningScene(), byNode, sceneGraph);
        std::reverse(sceneGraph.begin(), sceneGraph.end());
    }

    std::vector<RefPtr<EventListener>> ordered;
    ordered.reserve(before.size() + sceneGraph.size() + after.size());
    for (auto* list : {&before, &sceneGraph, &after})
        for (EventListener* l : *list) ordered.emplace_back(l);
    return ordered;
}

void EventDispatcher::touchBegan(int id, const Vec2& world) {
    // A second begin for an id that is still down is ignored. A touch that begins while
    // dispatching is disabled is not recorded, so its later phases are ignored too.
    if (!enabled_ || activeTouches_.count(id)) return;
    RefPtr<Touch> touch(new Touch(id, world));
    touch->release();  // the RefPtr holds the only reference
    activeTouches_[id] = touch;
    dispatchTouchPhase(Phase::Began, touch.get());
}

void EventDispatcher::touchMoved(int id, const Vec2& world) {
    auto it = activeTouches_.find(id);
    if (it == activeTouches_.end()) return;
    // Keeps the touch alive if a handler ends or cancels it during this dispatch.
    RefPtr<Touch> touch = it->second;
    touch->moveTo(world);
    // The location is updated even while disabled, so a later cancel reports where the touch
    // really is.
    if (enabled_) dispatchTouchPhase(Phase::Moved, touch.get());
}

void EventDispatcher::touchEnded(int id, const Vec2& world) {
    auto it = activeTouches_.find(id);
    if (it == activeTouches_.end()) return;
    RefPtr<Touch> touch = it->second;
    // Erased before dispatch, so that handlers no longer count this touch and the same id may
    // begin again.
    activeTouches_.erase(it);
    touch->moveTo(world);
    // Sent without looking at enabled_, so that listeners which claimed the touch can still finish
    // what they started.
    dispatchTouchPhase(Phase::Ended, touch.get());
}

void EventDispatcher::touchCancelled(int id, const Vec2& world) {
    auto it = activeTouches_.find(id);
    if (it == activeTouches_.end()) return;
    RefPtr<Touch> touch = it->second;
    activeTouches_.erase(it);
    touch->moveTo(world);
    dispatchTouchPhase(Phase::Cancelled, touch.get());
}

void EventDispatcher::cancelAllTouches() {
    // touchCancelled erases from activeTouches_, so the ids and locations are copied before the
    // walk. An id that a handler has finished meanwhile is skipped there.
    std::vector<std::pair<int, Vec2>> down;
    for (auto& [id, touch] : activeTouches_) down.emplace_back(id, touch->getLocation());
    for (auto& [id, location] : down) touchCancelled(id, location);
}

size_t EventDispatcher::getActiveTouchCount() const { return activeTouches_.size(); }

void EventDispatcher::dispatchTouchPhase(Phase phase, Touch* touch) {
    const bool finishing = phase == Phase::Ended || phase == Phase::Cancelled;
    std::vector<RefPtr<EventListener>> ordered = orderedListeners(int(EventListener::Kind::TouchOneByOne));
    Event event(Event::Type::Touch);
    for (auto& l : ordered) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
        if (phase == Phase::Began) {
            // A listener without onTouchBegan cannot claim a touch and therefore gets none of its
            // later phases.
            if (!isActive(listener) || !listener->onTouchBegan) continue;
            // Holds the node until its handler returns, even if the handler takes it out of the
            // tree.
            RefPtr<Node> keepNode(listener->node_);
            bool claimed = listener->onTouchBegan(touch, &event);
            // The handler may have removed its own listener, whose claims are then already
            // cleared; recording one now would leave it behind on an unregistered listener.
            if (claimed && listener->registered_) {
                listener->claimed_.push_back(touch);
                if (listener->swallow_) break;
            }
        } else {
            if (!listener->hasClaimed(touch)) continue;
            // The claim goes before the activity check and the handler, so a paused or disabled
            // listener loses it as well. On a move it stays, and a listener resumed in mid-touch
            // receives the following phases again.
            if (finishing) {
                auto& claimed = listener->claimed_;
                claimed.erase(std::find(claimed.begin(), claimed.end(), touch));
            }
            if (!isActive(listener)) continue;
            RefPtr<Node> keepNode(listener->node_);
            auto& handler = phase == Phase::Moved   ? listener->onTouchMoved
                            : phase == Phase::Ended ? listener->onTouchEnded
                                                    : listener->onTouchCancelled;
            if (handler) {
                auto call = handler;  // the handler may replace itself or drop the listener
                call(touch, &event);
            }
            if (listener->swallow_) break;
        }
        if (event.isStopped()) break;
    }
    // No listener may keep a finished touch (it is about to die).
    if (finishing)
        for (auto& l : ordered)
            if (l->kind_ == EventListener::Kind::TouchOneByOne) {
                // The loop above may have stopped at a swallowing listener or a stopped event
                // before it reached other claimers; their claims are dropped here without a call
                // to their handlers.
                auto& claimed = static_cast<EventListenerTouchOneByOne*>(l.get())->claimed_;
                claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
            }
}

void EventDispatcher::keyPressed(KeyCode code) {
    if (!enabled_) return;
    Event event(Event::Type::Keyboard);
    // The returned list lives until the loop ends and retains the listeners, so a handler may
    // remove any of them.
    for (auto& l : orderedListeners(int(EventListener::Kind::Keyboard))) {
        auto* listener = static_cast<EventListenerKeyboard*>(l.get());
        if (!isActive(listener) || !listener->onKeyPressed) continue;
        RefPtr<Node> keepNode(listener->node_);
        auto call = listener->onKeyPressed;
        call(code, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::keyReleased(KeyCode code) {
    if (!enabled_) return;
    Event event(Event::Type::Keyboard);
    // A release is not tied to its press: it goes to the listeners active now, including one that
    // did not get the press.
    for (auto& l : orderedListeners(int(EventListener::Kind::Keyboard))) {
        auto* listener = static_cast<EventListenerKeyboard*>(l.get());
        if (!isActive(listener) || !listener->onKeyReleased) continue;
        RefPtr<Node> keepNode(listener->node_);
        auto call = listener->onKeyReleased;
        call(code, &event);
        if (event.isStopped()) break;
    }
}

template <class Handler, class... Args>
void EventDispatcher::dispatchController(Handler EventListenerController::*handler, Args... args) {
    if (!enabled_) return;
    Event event(Event::Type::Controller);
    for (auto& l : orderedListeners(int(EventListener::Kind::Controller))) {
        auto* listener = static_cast<EventListenerController*>(l.get());
        if (!isActive(listener) || !(listener->*handler)) continue;
        RefPtr<Node> keepNode(listener->node_);
        auto call = listener->*handler;  // the handler may replace itself or drop the listener
        call(args..., &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::controllerButtonPressed(ControllerButton button) {
    dispatchController(&EventListenerController::onButtonPressed, button);
}

void EventDispatcher::controllerButtonReleased(ControllerButton button) {
    dispatchController(&EventListenerController::onButtonReleased, button);
}

void EventDispatcher::controllerAxisMoved(ControllerAxis axis, float value) {
    dispatchController(&EventListenerController::onAxisMoved, axis, value);
}

}  // namespace tw
