#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/View.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeQuery.h"
#include "engine/nodes/PictureButton.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFrames.h"

using namespace tw;

namespace {

Node* named(const std::string& name, int z, Node* parent) {
    Node* node = Node::create();
    node->setName(name);
    parent->addChild(node, z);
    return node;
}

}  // namespace

// Children below zero come before their parent, the rest after it, each subtree in the same
// order; the walk stops at the first node the visitor takes.
TEST(NodeQuery, WalksInDrawingOrderAndStopsAtTheFirstTaken) {
    tw::testing::EngineHarness harness;
    Scene* root = Scene::create();
    root->setName("root");
    Node* front = named("front", 2, root);
    named("back", -1, root);
    Node* middle = named("middle", 0, root);
    named("middle's back", -3, middle);
    named("front's child", 0, front);

    std::vector<std::string> order;
    EXPECT_EQ(NodeQuery::findInDrawingOrder(root,
                                            [&order](Node* node) {
                                                order.push_back(node->getName());
                                                return false;
                                            }),
              nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"back", "root", "middle's back", "middle", "front", "front's child"}));

    order.clear();
    Node* found = NodeQuery::findInDrawingOrder(root, [&order](Node* node) {
        order.push_back(node->getName());
        return node->getName() == "middle";
    });
    EXPECT_EQ(found, middle);
    EXPECT_EQ(order.back(), "middle") << "nothing is visited after the node taken";
    EXPECT_EQ(NodeQuery::findInDrawingOrder(nullptr, [](Node*) { return true; }), nullptr);
}

TEST(NodeQuery, IsVisibleOnlyWithEveryAncestor) {
    tw::testing::EngineHarness harness;
    Scene* root = Scene::create();
    Node* parent = named("parent", 0, root);
    Node* child = named("child", 0, parent);
    EXPECT_TRUE(NodeQuery::isVisibleWithAncestors(child));
    parent->setVisible(false);
    EXPECT_FALSE(NodeQuery::isVisibleWithAncestors(child)) << "a hidden parent hides its child";
    EXPECT_FALSE(NodeQuery::isVisibleWithAncestors(parent));
    EXPECT_TRUE(NodeQuery::isVisibleWithAncestors(root));
}

TEST(NodeQuery, NamesTheFrameASpriteAButtonOrABarShows) {
    tw::testing::EngineHarness harness;
    tw::testing::addTestFrame("query_button.png", 8, 8);
    tw::testing::addTestFrame("query_bar.png", 8, 8);
    Sprite* sprite = Sprite::createWithSpriteFrameName("query_button.png");
    ASSERT_NE(sprite, nullptr);
    PictureButton* button = PictureButton::create(Sprite::createWithSpriteFrameName("query_button.png"), nullptr);
    ProgressBar* bar = ProgressBar::create(Sprite::createWithSpriteFrameName("query_bar.png"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(NodeQuery::frameNameOf(sprite), "query_button.png");
    EXPECT_EQ(NodeQuery::frameNameOf(button), "query_button.png") << "a button by its normal picture";
    EXPECT_EQ(NodeQuery::frameNameOf(bar), "query_bar.png");
    EXPECT_EQ(NodeQuery::frameNameOf(Node::create()), "");
}

// Content rectangles come out in screen pixels with the origin top-left, through the view's
// scale (a 2x frame here) and the node's own transform.
TEST(NodeQuery, GivesTheScreenRectangleTopLeftInPixels) {
    tw::testing::EngineHarness harness;
    View view;
    view.setFrameSize(Size(2048.f, 1536.f));
    view.setDesignResolutionSize(1024.f, 768.f, ResolutionPolicy::NoBorder);
    Scene* root = Scene::create();
    Node* node = named("box", 0, root);
    node->setContentSize(Size(50.f, 20.f));
    node->setAnchorPoint(Vec2(0.f, 0.f));
    node->setPosition(Vec2(100.f, 100.f));
    const Rect rect = NodeQuery::screenRectOf(node, view);
    EXPECT_FLOAT_EQ(rect.origin.x, 200.f);
    EXPECT_FLOAT_EQ(rect.origin.y, 1536.f - 240.f) << "the top edge, at world y 120, counted from the top";
    EXPECT_FLOAT_EQ(rect.size.width, 100.f);
    EXPECT_FLOAT_EQ(rect.size.height, 40.f);
}
