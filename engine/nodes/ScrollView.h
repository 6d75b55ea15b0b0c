#pragma once

#include "engine/nodes/Layer.h"

namespace tw {

class EventListenerTouchOneByOne;
class Touch;

// A clipped window (view size) onto a larger container. The container's position is the
// content offset. addChild adds to the container. Its own touch dragging can be switched off.
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    // The container's size (what can be scrolled through).
    void setContentSize(const Size& size) override;
    void setContentOffset(const Vec2& offset, bool animated = false);
    // Moves the offset over `duration` seconds (linear).
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    Vec2 getContentOffset() const;
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setClippingToBounds(bool clip) { clipping_ = clip; }
    bool isClippingToBounds() const { return clipping_; }
    // The view rectangle in world points.
    Rect getViewRectInWorld() const;
    // The view rectangle in the parent's space.
    Rect getBoundingBox() const override;

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    // The drag listener (when touch is enabled) lives while the view is running.
    void onEnter() override;
    void onExit() override;
    const char* getTypeName() const override { return "ScrollView"; }

private:
    void addTouchListener();
    void removeTouchListener();
    bool beginDrag(Touch* touch);
    void drag(Touch* touch);

    Node* container_ = nullptr;
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool touchEnabled_ = true;
    bool clipping_ = true;
    EventListenerTouchOneByOne* listener_ = nullptr;  // held by the dispatcher while registered
    bool dragging_ = false;
};

}  // namespace tw
