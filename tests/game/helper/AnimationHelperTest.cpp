/*
 * Plays the fade and slide helpers on nodes in a running scene and samples position, opacity and
 * callback counts shortly before and after each expected moment, so that a callback firing early,
 * late or twice is noticed.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Scene.h"
#include "game/helper/AnimationHelper.h"
#include "tests/support/EngineHarness.h"

using tarnwick::AnimationHelper;
using tw::Vec2;

namespace {
// The harness comes first so that it exists before the nodes are created. The timer is a separate
// node in the same scene, passed to the fades along with the second callback.
struct Stage {
    tw::testing::EngineHarness harness;
    tw::Node* node = tw::Node::create();
    tw::Node* child = tw::Node::create();
    tw::Node* timer = tw::Node::create();
    Stage() {
        auto* scene = tw::Scene::create();
        node->addChild(child);
        scene->addChild(node);
        scene->addChild(timer);
        harness.run(scene);
    }
};
}  // namespace

TEST(AnimationHelper, FadeInSlidesAndFadesNodeAndChildrenWithTheSecondCallHalfWay) {
    Stage s;
    int done = 0, second = 0;
    AnimationHelper::playAnimationFadeIn(
        s.node, Vec2(100, 140), Vec2(100, 100), 0.4f, [&done] { ++done; }, s.timer, [&second] { ++second; });
    EXPECT_EQ(s.node->getPosition(), Vec2(100, 140));
    EXPECT_EQ(s.node->getOpacity(), 0);
    EXPECT_EQ(s.child->getOpacity(), 0);
    // Half of 0.4 is 0.2, so the second callback is still due at 0.15 and has run by 0.25.
    s.harness.advance(0.15f);
    EXPECT_EQ(second, 0);
    s.harness.advance(0.1f);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(done, 0);
    s.harness.advance(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(s.node->getPosition().fuzzyEquals(Vec2(100, 100), 0.01f));
    EXPECT_EQ(s.node->getOpacity(), 255);
    EXPECT_EQ(s.child->getOpacity(), 255);
}

TEST(AnimationHelper, FadeOutLeavesChildrenAloneAndCallsAtFourFifths) {
    Stage s;
    int second = 0;
    // Neither 0 nor 255, so a fade that touched the child would show.
    s.child->setOpacity(200);
    AnimationHelper::playAnimationFadeOut(s.node, Vec2(0, 0), Vec2(50, 0), 0.5f, nullptr, s.timer,
                                          [&second] { ++second; });
    EXPECT_EQ(s.node->getOpacity(), 255);
    // Four fifths of 0.5 is 0.4: nothing at 0.35, called by 0.42.
    s.harness.advance(0.35f);
    EXPECT_EQ(second, 0);
    s.harness.advance(0.07f);
    EXPECT_EQ(second, 1);
    s.harness.advance(0.2f);
    EXPECT_EQ(s.node->getOpacity(), 0);
    EXPECT_EQ(s.child->getOpacity(), 200);
    EXPECT_TRUE(s.node->getPosition().fuzzyEquals(Vec2(50, 0), 0.01f));
}

TEST(AnimationHelper, PlayAnimationMovesWithoutFadingThenCompletes) {
    Stage s;
    int done = 0;
    // An odd starting opacity that any fade would change.
    s.node->setOpacity(90);
    AnimationHelper::playAnimation(s.node, Vec2(-60, 10), Vec2(0, 10), 0.3f, [&done] { ++done; });
    EXPECT_EQ(s.node->getPosition(), Vec2(-60, 10));
    s.harness.advance(0.35f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(s.node->getOpacity(), 90);
    EXPECT_TRUE(s.node->getPosition().fuzzyEquals(Vec2(0, 10), 0.01f));
}
