/*
 * Runs a horizontal scroll view and a progress bar under an engine harness whose time the tests
 * advance by hand, so that moves and fills can be checked part of the way through. The scroll view
 * tests share a fixture that puts a 600-wide view with 1800-wide content into a running scene;
 * touches then reach it through the engine's event dispatcher. The progress bar tests build their
 * own bars, reading the visible rectangle, the captured vertices, or the percentage while an
 * action changes it.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/DrawingTestSupport.h"
#include "tests/support/EngineHarness.h"

namespace tw {
namespace {

using testing::CaptureRenderer;
using testing::EngineHarness;

class ScrollViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        view = ScrollView::create(Size(600, 100));
        // The content is three views wide, so offsets run from 0 down to 600 - 1800 = -1200.
        view->setContentSize(Size(1800, 100));
        view->setDirection(ScrollView::Direction::Horizontal);
        view->setPosition(212, 0);
        scene->addChild(view);
        harness.run(scene);
    }
    EngineHarness harness;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewFixture, ContentOffsetMovesAtOnceOrOverADuration) {
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(1800, 100));
    // The move is linear: halfway through 0.2 s the offset is half of -600, which is -300.
    view->setContentOffsetInDuration(Vec2(-600, 0), 0.2f);
    harness.advance(0.1f);
    EXPECT_NEAR(view->getContentOffset().x, -300.f, 1.f);
    harness.advance(0.1f);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -600.f);

    // A new target replaces the running move; an immediate set cancels it.
    view->setContentOffsetInDuration(Vec2(-1200, 0), 0.2f);
    harness.advance(0.1f);
    view->setContentOffset(Vec2(0, 0));
    // Had the replaced move survived, this would be long enough to carry it on to -1200, so an
    // offset of 0 proves the cancel.
    harness.advance(0.2f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewFixture, ChildrenGoIntoTheContainerAndAreClippedToTheView) {
    Node* entry = Node::create();
    view->addChild(entry, 2, 7);
    // addChild on the view hands the node to the container, so an entry's parent is not the view
    // itself.
    EXPECT_EQ(entry->getParent(), view->getContainer());
    EXPECT_EQ(view->getContainer()->getChildByTag(7), entry);

    CaptureRenderer renderer;
    view->visit(renderer, AffineTransform::IDENTITY);
    ASSERT_EQ(renderer.clips.size(), 1u);
    // The clip is the view's own 600x100 at its position; the 1800-wide content widens neither the
    // clip nor the bounding box.
    EXPECT_EQ(renderer.clips[0], Rect(212, 0, 600, 100));
    EXPECT_EQ(renderer.pops, 1);
    EXPECT_EQ(view->getViewRectInWorld(), Rect(212, 0, 600, 100));
    EXPECT_EQ(view->getBoundingBox(), Rect(212, 0, 600, 100));
}

TEST_F(ScrollViewFixture, DragsWithOneFingerWithinItsEdgesUnlessSwitchedOff) {
    EventDispatcher* dispatcher = Engine::instance()->getEventDispatcher();
    EXPECT_EQ(dispatcher->countListenersForTarget(view), 1u);
    harness.touchDown(0, {500, 50});
    harness.touchMove(0, {400, 80});
    EXPECT_EQ(view->getContentOffset(), Vec2(-100, 0));  // horizontal only
    // Returning to x = 500 restores offset 0, so the next move asks for +200 and has to be held at
    // 0.
    harness.touchMove(0, {500, 80});
    harness.touchMove(0, {700, 80});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));  // never beyond the first page
    harness.touchUp(0, {700, 80});

    view->setTouchEnabled(false);
    EXPECT_EQ(dispatcher->countListenersForTarget(view), 0u);
    // The same leftward drag gave -100 earlier; with the listener gone it leaves the offset alone.
    harness.touchDown(0, {500, 50});
    harness.touchMove(0, {400, 50});
    harness.touchUp(0, {400, 50});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

struct BarCase {
    const char* what;
    Vec2 midpoint, rate;
    float percentage;
    Rect expected;  // in the 100x50 picture's space
};

// The change rate picks the axis that shrinks, and the midpoint says where the remaining part sits
// on it. At 40 % from the right, the width is 100 * 0.4 = 40 and the left edge is 1 * (100 - 40) =
// 60. With midpoint 0.5 at 50 %, the left edge is 0.5 * (100 - 50) = 25. An axis with rate 0 keeps
// its full extent.
TEST(ProgressBar, ShowsThePartTheMidpointAndChangeRateSelect) {
    EngineHarness harness;
    const BarCase cases[] = {
        {"left to right", {0, 0.5f}, {1, 0}, 40, {0, 0, 40, 50}},
        {"bottom to top", {0.5f, 0}, {0, 1}, 40, {0, 0, 100, 20}},
        {"right to left", {1, 0.5f}, {1, 0}, 40, {60, 0, 40, 50}},
        {"from the centre", {0.5f, 0.5f}, {1, 0}, 50, {25, 0, 50, 50}},
        {"empty", {0, 0.5f}, {1, 0}, 0, {0, 0, 0, 50}},
        {"full", {0.5f, 0}, {0, 1}, 100, {0, 0, 100, 50}},
        {"clamped above 100", {0, 0.5f}, {1, 0}, 150, {0, 0, 100, 50}},
    };
    Sprite* picture = Sprite::createWithTexture(testing::solidTexture(100, 50, Color4B::WHITE));
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressBar* bar = ProgressBar::create(picture);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        // The bar's size stays that of the whole picture, whatever share of it is visible.
        EXPECT_EQ(bar->getContentSize(), Size(100, 50));
        Rect r = bar->getVisibleRect();
        EXPECT_NEAR(r.origin.x, c.expected.origin.x, 1e-3);
        EXPECT_NEAR(r.origin.y, c.expected.origin.y, 1e-3);
        EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-3);
    }
}

TEST(ProgressBar, DrawsOnlyTheShownPartWithMatchingTextureCoordinates) {
    EngineHarness harness;
    ProgressBar* bar = ProgressBar::create(Sprite::createWithTexture(testing::solidTexture(100, 50, Color4B::WHITE)));
    bar->setMidpoint({0.5f, 0});
    bar->setBarChangeRate({0, 1});
    CaptureRenderer renderer;
    bar->draw(renderer, AffineTransform::IDENTITY);
    EXPECT_TRUE(renderer.calls.empty());  // 0 % shows nothing

    bar->setPercentage(30);
    bar->draw(renderer, AffineTransform::IDENTITY);
    // The renderer keeps what it captured before, so a count of one also confirms that the empty
    // bar added no call.
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& v = renderer.calls[0].vertices;  // bl, br, tl, tr
    EXPECT_TRUE(v[0].position.fuzzyEquals({0, 0}, 1e-4f));
    EXPECT_TRUE(v[3].position.fuzzyEquals({100, 15}, 1e-4f));
    EXPECT_NEAR(v[0].v, 1.f, 1e-5);   // the picture's lower edge...
    EXPECT_NEAR(v[3].v, 0.7f, 1e-5);  // ...up to 30 % of its height
}

TEST(ProgressBar, FillsOverTimeUnderAProgressAction) {
    EngineHarness harness;
    Scene* scene = Scene::create();
    ProgressBar* bar = ProgressBar::create(Sprite::createWithTexture(testing::solidTexture(10, 10, Color4B::WHITE)));
    bar->setPercentage(5);
    scene->addChild(bar);
    harness.run(scene);
    bar->runAction(ProgressTo::create(1.f, 100.f));
    harness.advance(0.5f);
    // ProgressTo starts from the current 5 %, so halfway gives 5 + 95 * 0.5 = 52.5.
    EXPECT_NEAR(bar->getPercentage(), 52.5f, 1.f);
    harness.advance(0.5f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.f);
}

}  // namespace
}  // namespace tw
