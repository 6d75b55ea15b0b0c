/*
 * Checks where nodes end up and how they look once their ancestors are taken into account. Small
 * nodes are built with a known size, anchor and position, then bounding boxes and converted points
 * are compared with hand-worked values within a small tolerance. Scenes and layers are covered
 * separately because their position places the lower-left corner, not the anchor. The last test
 * follows opacity and colour down three generations as cascading is switched on and off.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineHarness.h"

using namespace tw;

namespace {

::testing::AssertionResult near(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
    // Returning an AssertionResult lets EXPECT_TRUE print both points on failure. The tolerance
    // absorbs the rounding that rotation and scale bring in.
    if (actual.fuzzyEquals(expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << "), got (" << actual.x
                                         << ", " << actual.y << ")";
}

::testing::AssertionResult near(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    // Origin and size are compared separately, so a box of the right size in the wrong place still
    // fails.
    if (actual.origin.fuzzyEquals(expected.origin, tolerance) &&
        std::fabs(actual.size.width - expected.size.width) <= tolerance &&
        std::fabs(actual.size.height - expected.size.height) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.origin.x << ", " << expected.origin.y << ", "
                                         << expected.size.width << ", " << expected.size.height << "), got ("
                                         << actual.origin.x << ", " << actual.origin.y << ", " << actual.size.width
                                         << ", " << actual.size.height << ")";
}

// The node comes back without a reference held for the caller. Callers wrap it in a RefPtr or add
// it to a parent straight away.
Node* box(float w, float h, Vec2 anchor, Vec2 position) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    n->setAnchorPoint(anchor);
    n->setPosition(position);
    return n;
}

}  // namespace

TEST(NodeGeometry, BoundingBoxFollowsAnchorScaleAndRotation) {
    tw::testing::EngineHarness harness;
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect expected;
    };
    // The lower-left corner is the position minus anchor times scaled size. Centred at scale 1.5
    // the size is 60 x 30, so the corner is (100 - 30, 50 - 15) = (70, 35). A quarter turn swaps
    // the sides to 20 x 40 and gives (90, 30). A negative scale mirrors the node about its anchor,
    // yet the box keeps a positive width.
    const Case cases[] = {
        {"lower-left anchor", {0, 0}, 1, 1, 0, {100, 50, 40, 20}},
        {"centred", {0.5f, 0.5f}, 1, 1, 0, {80, 40, 40, 20}},
        {"centred, scaled 1.5", {0.5f, 0.5f}, 1.5f, 1.5f, 0, {70, 35, 60, 30}},
        {"centred, flipped x", {0.5f, 0.5f}, -1, 1, 0, {80, 40, 40, 20}},
        {"centred, turned 90", {0.5f, 0.5f}, 1, 1, 90, {90, 30, 20, 40}},
        {"top-right anchor, x2 y0.5", {1, 1}, 2, 0.5f, 0, {20, 40, 80, 10}},
    };
    for (const Case& c : cases) {
        RefPtr<Node> n(box(40, 20, c.anchor, {100, 50}));
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        EXPECT_TRUE(near(n->getBoundingBox(), c.expected)) << c.name;
    }
}

TEST(NodeGeometry, ConvertsBetweenWorldAndNodeSpaceThroughTheChain) {
    tw::testing::EngineHarness harness;
    RefPtr<Node> root(box(200, 200, {0, 0}, {100, 100}));
    Node* mid = box(50, 50, {0.5f, 0.5f}, {50, 50});
    mid->setScale(2.f);
    mid->setRotation(90.f);  // clockwise
    root->addChild(mid);
    Node* leaf = box(10, 10, {0, 0}, {5, 0});
    mid->addChild(leaf);

    // mid's anchor (25,25) sits at (150,150) in the world.
    EXPECT_TRUE(near(mid->convertToWorldSpace({25, 25}), {150, 150}));
    // One unit along mid's x axis is two units downward in the world (scale 2, turned clockwise).
    EXPECT_TRUE(near(mid->convertToWorldSpace({26, 25}), {150, 148}));
    // The leaf has a lower-left anchor and position (5, 0), so its origin is the point (5, 0) of
    // mid.
    EXPECT_TRUE(near(leaf->convertToWorldSpace({0, 0}), mid->convertToWorldSpace({5, 0})));
    // Going out to the world and back must return the same point, including for (-4, 12), which
    // lies outside the 10 x 10 leaf.
    for (Vec2 p : {Vec2(0, 0), Vec2(3, 7), Vec2(-4, 12)})
        EXPECT_TRUE(near(leaf->convertToNodeSpace(leaf->convertToWorldSpace(p)), p));
    // The AR variants measure from the anchor point instead of the lower-left corner, so mid's
    // (25, 25) becomes (0, 0).
    EXPECT_TRUE(near(mid->convertToNodeSpaceAR({150, 150}), {0, 0}));
    EXPECT_TRUE(near(mid->convertToWorldSpaceAR({0, 0}), {150, 150}));

    // The new touch already carries one reference and the RefPtr adds another. The release leaves
    // the RefPtr as sole owner.
    RefPtr<Touch> touch(new Touch(0, {150, 150}));
    touch->release();
    EXPECT_TRUE(near(mid->convertTouchToNodeSpace(touch.get()), {25, 25}));
}

TEST(NodeGeometry, ScenesAndLayersTakeTheDesignSizeAndIgnoreTheirAnchor) {
    // The second size is the design size. Scene and layer take it over, not the 1920 x 1080 given
    // first.
    tw::testing::EngineHarness harness({1920, 1080}, {1365.3334f, 1024});
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    RefPtr<Scene> keep(scene);
    for (Node* n : {static_cast<Node*>(scene), static_cast<Node*>(layer)}) {
        EXPECT_EQ(n->getContentSize(), Size(1365.3334f, 1024));
        EXPECT_EQ(n->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_TRUE(n->isIgnoreAnchorPointForPosition());
    }
    // If the anchor counted, the corner would lie half a layer further left and down, at about
    // (-672.7, -492).
    layer->setPosition(10, 20);
    EXPECT_TRUE(near(layer->convertToWorldSpace({0, 0}), {10, 20})) << "lower-left corner at the position";
    // At half scale the centre stays put, while the lower-left corner moves inward by a quarter of
    // the size.
    layer->setScale(0.5f);
    // Scaling still pivots on the anchor (the layer's centre).
    EXPECT_TRUE(near(layer->convertToWorldSpace({1365.3334f / 2, 512}), {10 + 1365.3334f / 2, 20 + 512}));
}

TEST(NodeColour, OpacityAndColourCascadeOnlyWhenEnabled) {
    tw::testing::EngineHarness harness;
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);
    // Parent and child both get 128 so that a cascade would show: 128 * 128 / 255 is about 64.
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128) << "no cascade by default";

    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "the child does not cascade";
    // Each node's flag governs only the step to its own children. The grandchild follows the
    // parent once both levels have it on: 255 * 64 / 255 = 64.
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setOpacity(0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
    EXPECT_EQ(grandchild->getOpacity(), 255) << "its own opacity is kept";
    Node* late = Node::create();
    child->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 0) << "a child added later takes the cascade";
    // Switching the cascade off recomputes the child at once, back to its own 128.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B{255, 0, 128});
    // The child's colour is set after the parent's, so its own setter has to blend in the parent
    // too. Channels multiply separately: 128 * 255 / 255 = 128, 255 * 0 = 0 and 255 * 128 / 255 =
    // 128.
    child->setColor(Color3B{128, 255, 255});
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 0, 128}));
    EXPECT_EQ(child->getColor(), (Color3B{128, 255, 255}));
}
