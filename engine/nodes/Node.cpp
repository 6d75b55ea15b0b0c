#include "engine/nodes/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"

namespace tw {

namespace {

// Global arrival counter: ties between equal z-orders go to the earlier arrival.
unsigned long nextArrival = 0;

// scheduleUpdate and unscheduleUpdate meet through this key, which shares the node's key space
// with ordinary timers, so a caller's own timer must not use it.
const std::string kUpdateKey = "tw.node.update";

Scheduler* scheduler() { return Engine::instance()->getScheduler(); }
ActionManager* actionManager() { return Engine::instance()->getActionManager(); }

// A node's children, retained, to walk while callbacks may change the real list.
std::vector<RefPtr<Node>> retainedCopy(const std::vector<Node*>& children) {
    // Each pointer becomes a RefPtr with its own reference, so a sibling removed by a callback
    // stays valid until the walk ends; callers still recheck parent_ before using it.
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

}  // namespace

Node::Node() = default;

Node* Node::create() { return autoreleaseAfterInit(new Node(), &Node::init); }

bool Node::init() { return true; }

Node::~Node() {
    // A child held by another owner outlives this node, so its parent_ is cleared before the
    // release to keep it from pointing at a destroyed parent.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // The engine may be gone already (a test tearing down); then nothing refers to us.
    if (Engine* engine = Engine::instanceIfExists()) {
        engine->getScheduler()->unscheduleAllForTarget(this);
        engine->getScheduler()->resumeTarget(this);
        engine->getActionManager()->removeAllActionsFromTarget(this);
        engine->getActionManager()->resumeTarget(this);
        engine->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    NotificationCenter::instance().removeAllObservers(this);
}

// ---- hierarchy

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        TW_LOGE("node", "addChild with a null child");
        return;
    }
    if (child->parent_) {
        TW_LOGE("node", "addChild: the child already has a parent; remove it from there first");
        return;
    }
    if (child == this) {
        TW_LOGE("node", "addChild: a node cannot be its own child");
        return;
    }
    child->retain();
    children_.push_back(child);
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    child->arrival_ = ++nextArrival;
    childrenDirty_ = true;
    markDrawingChanged();
    if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
    if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
    childrenChanged();
    if (running_) {
        RefPtr<Node> keep(child);
        child->onEnter();
        if (transitionFinished_ && child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG);
}

Node* Node::getChildByTag(int tag) const {
    // With duplicate tags the first child in drawing order wins, and only direct children are
    // searched. Asking for INVALID_TAG finds the first untagged child.
    for (Node* child : getChildren())
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    childrenDirty_ = false;
    // Insertion sort: children are nearly always in order already, and it never allocates.
    for (size_t i = 1; i < children_.size(); ++i) {
        Node* moving = children_[i];
        size_t j = i;
        // Elements shift right while they sort after the moving one: z-orders 0, 2, 1 become 0, 1,
        // 2 after a single shift.
        while (j > 0 && (children_[j - 1]->localZOrder_ > moving->localZOrder_ ||
                         (children_[j - 1]->localZOrder_ == moving->localZOrder_ &&
                          children_[j - 1]->arrival_ > moving->arrival_))) {
            children_[j] = children_[j - 1];
            --j;
        }
        children_[j] = moving;
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node can be destroyed by the time the call
    // returns; callers must not touch it afterwards unless they retain it.
    if (parent_) parent_->removeChild(this, cleanup);
}

// Exits and cleans the child while it is still in the tree, then unlinks it. The callbacks
// may change the tree (even remove the child themselves), so the child is looked up again.
void Node::detachChild(Node* child, bool doCleanup) {
    RefPtr<Node> keep(child);
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) child->cleanup();
    if (child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
    markDrawingChanged();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
    childrenChanged();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
    else TW_LOGD("node", "removeChildByTag: no child with tag %d", tag);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool doCleanup) {
    if (children_.empty()) return;
    std::vector<RefPtr<Node>> leaving = retainedCopy(children_);
    for (auto& child : leaving) child->beingRemoved_ = true;
    for (auto& child : leaving) {
        if (child->parent_ != this) continue;
        if (running_ && child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (doCleanup && child->parent_ == this) child->cleanup();
    }
    // One pass over the list: children added by the callbacks above stay.
    auto stays = std::stable_partition(children_.begin(), children_.end(), [](Node* c) { return !c->beingRemoved_; });
    for (auto it = stays; it != children_.end(); ++it) {
        (*it)->parent_ = nullptr;
        (*it)->release();
    }
    children_.erase(stays, children_.end());
    markDrawingChanged();
    for (auto& child : leaving) child->beingRemoved_ = false;
    childrenChanged();
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    child->arrival_ = ++nextArrival;
    childrenDirty_ = true;
    markDrawingChanged();
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    if (parent_) parent_->reorderChild(this, z);
    else localZOrder_ = z;
}

// ---- geometry

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setVisible(bool visible) {
    visible_ = visible;
    markDrawingChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::fillWindow() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Engine::instance()->getWinSize());
}

// ---- opacity and colour

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    // A parent that does not cascade counts as fully opaque. The parent's displayed value is used
    // because it already includes the ancestors it cascades from.
    uint8_t parentOpacity = parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : uint8_t(255);
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = uint8_t(unsigned(opacity_) * parentOpacity / 255u);
    markDrawingChanged();
    if (cascadeOpacity_)
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    Color3B parentColor = parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_.r = uint8_t(unsigned(color_.r) * parentColor.r / 255u);
    displayedColor_.g = uint8_t(unsigned(color_.g) * parentColor.g / 255u);
    displayedColor_.b = uint8_t(unsigned(color_.b) * parentColor.b / 255u);
    markDrawingChanged();
    if (cascadeColor_)
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool on) {
    if (cascadeOpacity_ == on) return;
    cascadeOpacity_ = on;
    uint8_t handed = on ? displayedOpacity_ : uint8_t(255);
    for (Node* child : children_) child->updateDisplayedOpacity(handed);
}

void Node::setCascadeColorEnabled(bool on) {
    if (cascadeColor_ == on) return;
    cascadeColor_ = on;
    Color3B handed = on ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) child->updateDisplayedColor(handed);
}

// ---- transforms

// position, then rotation and scale about the anchor point. Nodes that ignore the anchor for
// positioning put their lower-left corner (unscaled) at the position.
AffineTransform Node::updateTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 placed = ignoreAnchor_ ? position_ + anchor : position_;
    float cs = 1.f, sn = 0.f;
    if (rotation_ != 0.f) {
        float radians = rotation_ * 3.14159265358979f / 180.f;
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    t.tx = placed.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = placed.y - (t.b * anchor.x + t.d * anchor.y);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The node's own transform applies first, then each ancestor's up to the root. Only local
    // transforms are cached, so moving an ancestor needs no invalidation of its descendants.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The result is (0, 0) at the anchor: in a 100 by 50 node anchored at its middle, node-space
    // (60, 25) becomes (10, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

// ---- lifecycle

void Node::onEnter() {
    transitionFinished_ = false;
    // Set before the walk so that addChild enters a child added by a callback. A child that was
    // removed and added again has then been entered already, and the running_ test skips it.
    running_ = true;
    for (auto& child : retainedCopy(children_))
        if (child->parent_ == this && !child->running_) child->onEnter();
    resume();
}

void Node::onEnterTransitionDidFinish() {
    // Set first, so a child added during the walk gets this call from addChild; the copy does not
    // contain it, so it is not told twice.
    transitionFinished_ = true;
    for (auto& child : retainedCopy(children_))
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (auto& child : retainedCopy(children_))
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so that a child added by their callbacks is not entered
    // under a leaving parent.
    running_ = false;
    transitionFinished_ = false;
    for (auto& child : retainedCopy(children_))
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    NotificationCenter::instance().removeAllObservers(this);
    for (auto& child : retainedCopy(children_))
        if (child->parent_ == this) child->cleanup();
}

// ---- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    actionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actionManager()->getNumberOfRunningActionsInTarget(this); }

// ---- timers

// The node is held while its callback runs, so that a callback removing its own node (the
// node's last owner) finishes before the node goes.
void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduler()->schedule(
        [this, callback = std::move(callback)](float dt) {
            RefPtr<Node> keep(this);
            callback(dt);
        },
        this, interval, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0.f, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    scheduler()->schedule(
        [this, callback = std::move(callback)](float dt) {
            RefPtr<Node> keep(this);
            callback(dt);
        },
        this, 0.f, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::scheduleUpdate() {
    schedule([this](float dt) { update(dt); }, 0.f, kUpdateKey);
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::pause() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// ---- drawing

// Indexes instead of iterators and no copy: a frame must not allocate per node. Drawing does
// not change the tree.
void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    sortChildrenIfNeeded();
    const AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    size_t i = 0;
    const size_t count = children_.size();
    // Relies on the sort above: the loop stops at the first z of 0 or more, and i carries on from
    // there after draw. With children at -1, 0 and 3 the order is -1, this node, 0, 3.
    for (; i < count && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < count && i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

EventDispatcher* Node::getEventDispatcher() const { return Engine::instance()->getEventDispatcher(); }

}  // namespace tw
