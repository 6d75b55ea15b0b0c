#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/Actions.h"
#include "engine/nodes/Scene.h"
#include "game/data/DataManager.h"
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

// With reduced motion a node never leaves the place it ends in: it fades in or out there, or
// is put there, and every call comes when it would have come with the slide.
TEST(AnimationHelper, WithReducedMotionNothingSlidesAndEveryCallKeepsItsTime) {
    struct Case {
        const char* what;
        std::function<void(tw::Node*, std::function<void()>)> play;
        Vec2 place;                  // where the node stands throughout
        float seconds;               // when the completion runs
        int midOpacity, endOpacity;  // half-way and at the end (-1: untouched)
    };
    const Case cases[] = {
        {"fade in",
         [](tw::Node* n, auto done) {
             AnimationHelper::playAnimationFadeIn(n, {100, 140}, {100, 100}, 0.4f, done);
         },
         {100, 100},
         0.4f,
         128,
         255},
        {"fade out",
         [](tw::Node* n, auto done) {
             AnimationHelper::playAnimationFadeOut(n, {0, 0}, {50, 0}, 0.4f, done);
         },
         {0, 0},
         0.4f,
         128,
         0},
        {"move",
         [](tw::Node* n, auto done) {
             AnimationHelper::playAnimation(n, {-60, 10}, {0, 10}, 0.4f, done);
         },
         {0, 10},
         0.4f,
         -1,
         -1},
        {"appear",
         [](tw::Node* n, auto done) {
             n->setPosition(30, 30);
             AnimationHelper::appearInto(n, 0.f, {0, 20}, 0.4f);
             n->runAction(tw::Sequence::create({tw::DelayTime::create(0.4f), tw::CallFunc::create(done)}));
         },
         {30, 30},
         0.4f,
         128,
         255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s;
        tarnwick::DataManager::getInstance()->setPlayOption(tarnwick::DataManager::kKeyReducedMotion, true);
        int done = 0;
        c.play(s.node, [&done] { ++done; });
        EXPECT_EQ(s.node->getPosition(), c.place);
        s.harness.advance(0.2f);
        EXPECT_EQ(s.node->getPosition(), c.place);
        if (c.midOpacity >= 0) {
            EXPECT_NEAR(s.node->getOpacity(), c.midOpacity, 12);
        }
        s.harness.advance(0.15f);
        EXPECT_EQ(done, 0);
        s.harness.advance(0.1f);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(s.node->getPosition(), c.place);
        if (c.endOpacity >= 0) {
            EXPECT_EQ(s.node->getOpacity(), c.endOpacity);
        }
        tarnwick::DataManager::resetForTests();
    }
}

TEST(AnimationHelper, AppearIntoRisesFromBelowWithoutReducedMotion) {
    Stage s;
    s.node->setPosition(30, 30);
    s.node->setVisible(false);
    AnimationHelper::appearInto(s.node, 0.2f, Vec2(0, 20), 0.2f);
    EXPECT_EQ(s.node->getPosition(), Vec2(30, 10));
    s.harness.advance(0.1f);
    EXPECT_FALSE(s.node->isVisible()) << "shown after its delay";
    s.harness.advance(0.35f);
    EXPECT_TRUE(s.node->isVisible());
    EXPECT_TRUE(s.node->getPosition().fuzzyEquals(Vec2(30, 30), 0.01f));
    EXPECT_EQ(s.node->getOpacity(), 255);
}
