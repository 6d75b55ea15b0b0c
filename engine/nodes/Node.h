#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace tw {

class Sprite;

class Action;
class Renderer;
class Touch;
class EventDispatcher;

// The scene-graph node. A parent owns its children (retained); children are kept ordered by
// local z-order, then by the order they were added. Positions are in the parent's space; the
// anchor point (0..1 of the content size) is the point placed at the position and the pivot
// of scale and rotation. Removing any node (also itself, also its parent) from inside a
// callback, an action or a touch handler is safe: the tree is never walked while it changes.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // ---- hierarchy
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Children in drawing order (z, then arrival).
    const std::vector<Node*>& getChildren() const {
        if (childrenDirty_) sortChildrenIfNeeded();
        return children_;
    }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    virtual void setLocalZOrder(int z);

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // ---- geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    // The x scale (use getScaleX/Y when they differ).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // Layers and scenes place their lower-left corner at the position, whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // ---- opacity and colour (cascade to children when enabled)
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // ---- transforms
    AffineTransform getNodeToParentTransform() const { return transformDirty_ ? updateTransform() : transform_; }
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned).
    virtual Rect getBoundingBox() const;

    // ---- lifecycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers, removes the node's listeners and observers; recursive.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // ---- actions
    // Starts the action on this node (paused until the node enters the running scene).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- timers (on the engine's scheduler, this node as target; they wait while the node is
    // not running, and the node stays alive while its own callback runs)
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every step.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Pauses and resumes this node's timers, actions and listeners.
    virtual void pause();
    virtual void resume();

    // ---- drawing
    // Walks the subtree in drawing order: children with negative z, this node, the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone with its node-to-world transform. Plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}

    // Kind name for node-tree dumps ("Node", "Sprite", "Label", ...).
    virtual const char* getTypeName() const { return "Node"; }
    // The node as a sprite, or nullptr: what a sprite batch asks of every node it walks, which
    // a cast would answer many times slower.
    virtual Sprite* asSprite() { return nullptr; }
    // Whether how this node or one below it draws may have changed since a sprite batch above it
    // last walked it (a new node's has): a batch that finds its own flag clear and itself where
    // it was draws the quads it kept instead of walking its sprites.
    bool hasDrawingChanged() const { return drawingChanged_; }
    // What a sprite batch does to each node it walks.
    void clearDrawingChanged() { drawingChanged_ = false; }

    EventDispatcher* getEventDispatcher() const;

protected:
    Node();
    void sortChildrenIfNeeded() const;
    // What layers and scenes start as: the window's size, placed by the lower-left corner.
    void fillWindow();
    virtual void childrenChanged() {}
    // Called by every geometry setter: the cached node-to-parent transform is stale.
    void markTransformDirty() {
        transformDirty_ = true;
        markDrawingChanged();
    }
    // How this node draws changed: it and the nodes above it are marked, stopping at the first
    // one marked already (above which the marks were made when it was, and which a batch walks
    // before clearing). Every setter of what drawing reads calls it.
    void markDrawingChanged() {
        for (Node* node = this; node && !node->drawingChanged_; node = node->parent_) node->drawingChanged_ = true;
    }

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;  // each retained
    mutable bool childrenDirty_ = false;
    unsigned long arrival_ = 0;
    int localZOrder_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f, rotation_ = 0.f;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

private:
    void detachChild(Node* child, bool cleanup);
    AffineTransform updateTransform() const;
    bool transitionFinished_ = false;
    bool beingRemoved_ = false;  // marks the children taken by removeAllChildrenWithCleanup
    mutable bool transformDirty_ = true;
    bool drawingChanged_ = true;
    mutable AffineTransform transform_;
};

}  // namespace tw
