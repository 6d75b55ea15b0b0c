/*
 * Shows a movable container through a fixed window, clipping what falls outside. Scrolling means
 * moving the container, whether by a direct offset, a tagged move action or a finger drag, and a
 * new offset or drag first stops the running move. Children added from outside are passed on to
 * the container. The touch listener follows the running state: it is registered on entering and
 * removed on leaving.
 */
#include "engine/nodes/ScrollView.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"

namespace tw {

namespace {
// Marks the offset animation, so that stopping it leaves the container's other actions running.
constexpr int kOffsetActionTag = 0x5C011;
constexpr float kAnimatedOffsetSeconds = 0.15f;
}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return autoreleaseAfterInit(new ScrollView(), &ScrollView::initWithViewSize, viewSize, container);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    if (!container) container = Node::create();
    if (!container) return false;
    // The container's position serves as the offset, and the edge limits in drag assume that its
    // bottom-left corner sits there.
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    container->setPosition(Vec2::ZERO);
    // The container becomes the layer's own child; only later children go into it.
    Layer::addChild(container, 0, Node::INVALID_TAG);
    container_ = container;
    viewSize_ = viewSize;
    // A container without a size takes the window's, which leaves nothing to scroll until a
    // content size is set.
    if (container->getContentSize().isZero()) container->setContentSize(viewSize);
    Node::setContentSize(container->getContentSize());
    return true;
}

void ScrollView::setViewSize(const Size& size) { viewSize_ = size; }

void ScrollView::setContentSize(const Size& size) {
    // Before the container exists (base initialisation) this is the layer's own size.
    if (container_) container_->setContentSize(size);
    Node::setContentSize(size);
}

// Offsets are taken as given, even beyond the container's edges; only drag clamps them.
void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedOffsetSeconds);
        return;
    }
    // Without this, a move still running would overwrite the new position on its next step.
    container_->stopActionByTag(kOffsetActionTag);
    container_->setPosition(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    container_->stopActionByTag(kOffsetActionTag);
    if (duration <= 0.f) {
        container_->setPosition(offset);
        return;
    }
    Action* move = MoveTo::create(duration, offset);
    // The tag is what lets a later offset change or a touch find and stop this move.
    move->setTag(kOffsetActionTag);
    container_->runAction(move);
}

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

Rect ScrollView::getViewRectInWorld() const {
    return getNodeToWorldTransform().apply(Rect(0, 0, viewSize_.width, viewSize_.height));
}

// The node's own content size is the container's and may exceed the window, so the view size is
// used instead.
Rect ScrollView::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, viewSize_.width, viewSize_.height));
}

void ScrollView::addChild(Node* child) {
    // Until initialisation has stored the container, children go to the layer itself. The other
    // overloads follow the same rule.
    if (!container_) return Layer::addChild(child);
    container_->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder) {
    if (!container_) return Layer::addChild(child, localZOrder);
    container_->addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (!container_) return Layer::addChild(child, localZOrder, tag);
    container_->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!container_) return Layer::addChild(child, localZOrder, name);
    container_->addChild(child, localZOrder, name);
}

// Each pushed clip must be popped, so the early returns come before the push. The combined
// transform only places the clip; the base visit gets the parent's transform, as in the unclipped
// path.
void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!clipping_) {
        Layer::visit(renderer, parentToWorld);
        return;
    }
    AffineTransform nodeToWorld = getNodeToParentTransform().concat(parentToWorld);
    renderer.pushClip(nodeToWorld.apply(Rect(0, 0, viewSize_.width, viewSize_.height)));
    Layer::visit(renderer, parentToWorld);
    renderer.popClip();
}

void ScrollView::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!enabled) {
        removeTouchListener();
    } else if (isRunning()) {
        addTouchListener();
    }
}

void ScrollView::onEnter() {
    Layer::onEnter();
    if (touchEnabled_) addTouchListener();
}

void ScrollView::onExit() {
    removeTouchListener();
    Layer::onExit();
}

void ScrollView::addTouchListener() {
    // Keeps a second call from registering another listener and losing the pointer to the first.
    if (listener_) return;
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!dispatcher) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The handlers capture a plain pointer to the view, so the listener must be removed before the
    // view is destroyed.
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return beginDrag(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { drag(touch); };
    listener_->onTouchEnded = [this](Touch*, Event*) { dragging_ = false; };
    listener_->onTouchCancelled = [this](Touch*, Event*) { dragging_ = false; };
    dispatcher->addEventListenerWithSceneGraphPriority(listener_, this);
}

void ScrollView::removeTouchListener() {
    if (!listener_) return;
    if (EventDispatcher* dispatcher = getEventDispatcher()) dispatcher->removeEventListener(listener_);
    listener_ = nullptr;
    // With the listener gone no end event will arrive, and a flag left set would make beginDrag
    // refuse each later touch.
    dragging_ = false;
}

// Returning true claims the touch. A second finger is refused during a drag, as are touches
// outside the window or under a hidden ancestor.
bool ScrollView::beginDrag(Touch* touch) {
    if (dragging_ || !isVisible()) return false;
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(local)) return false;
    // The finger takes over from an animated offset, which would otherwise keep pulling the
    // container away.
    container_->stopActionByTag(kOffsetActionTag);
    dragging_ = true;
    return true;
}

void ScrollView::drag(Touch* touch) {
    if (!dragging_) return;
    // Both points are converted to the view's own space, so the container keeps pace with the
    // finger when the view or a parent is scaled.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (direction_ == Direction::Horizontal) delta.y = 0.f;
    if (direction_ == Direction::Vertical) delta.x = 0.f;
    // Dragging stops at the container's edges: it never shows space beyond them.
    const Size& content = container_->getContentSize();
    // A window 300 wide over content 1000 wide at scale 1 allows x from -700 to 0, so a drag of
    // -20 from -690 stops at -700. Content narrower than the window gives a limit of 0 and stays
    // put; the min also keeps the lower bound from exceeding the upper, which std::clamp requires.
    float minX = std::min(0.f, viewSize_.width - content.width * container_->getScaleX());
    float minY = std::min(0.f, viewSize_.height - content.height * container_->getScaleY());
    Vec2 next = container_->getPosition() + delta;
    next.x = std::clamp(next.x, minX, 0.f);
    next.y = std::clamp(next.y, minY, 0.f);
    container_->setPosition(next);
}

}  // namespace tw
