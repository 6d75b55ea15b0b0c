/*
 * Drives the progress actions through a harness that advances the engine by whole steps, so a
 * finish can be pinned to one exact step. A test runs a scene, attaches a node, starts an action,
 * then alternates stepping with reading the percentage. The expected values rest on 60 steps to
 * the second.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/EngineHarness.h"

using namespace tw;

namespace {

ProgressBar* barOn(Scene* scene) {
    ProgressBar* bar = ProgressBar::create(Sprite::create());
    scene->addChild(bar);
    return bar;
}

}  // namespace

// A cooldown restored at 40 % fills the rest in (100 - 40) x 0.3 s and then runs its completion.
TEST(ProgressTo, FillsFromTheCurrentPercentageAndCompletesInTheSameStep) {
    tw::testing::EngineHarness harness;
    Scene* scene = Scene::create();
    harness.run(scene);
    ProgressBar* bar = barOn(scene);
    bar->setPercentage(40.f);
    int done = 0;
    bar->runAction(Sequence::create({ProgressTo::create(18.f, 100.f), CallFunc::create([&] { ++done; })}));
    harness.advance(9.f);
    EXPECT_NEAR(bar->getPercentage(), 70.f, 1e-2f);
    // 9 s was 540 of the 1080 steps and added half of the missing 60, giving 70. These 539 leave
    // exactly one step to go.
    harness.step(539);
    EXPECT_LT(bar->getPercentage(), 100.f);
    EXPECT_EQ(done, 0);
    harness.step(1);
    EXPECT_EQ(bar->getPercentage(), 100.f);
    EXPECT_EQ(done, 1);
}

TEST(ProgressTo, AThirtySecondFillEndsOnItsExactStep) {
    tw::testing::EngineHarness harness;
    Scene* scene = Scene::create();
    harness.run(scene);
    ProgressBar* bar = barOn(scene);
    bar->runAction(ProgressTo::create(30.f, 100.f));
    // 30 s x 60 is 1800 steps, so rounding gathered over the run must not end it a step early or
    // late.
    harness.step(1799);
    EXPECT_LT(bar->getPercentage(), 100.f);
    harness.step(1);
    EXPECT_EQ(bar->getPercentage(), 100.f);
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
}

TEST(ProgressFromTo, StartsFromItsOwnValueAndStopsWhenPaused) {
    tw::testing::EngineHarness harness;
    Scene* scene = Scene::create();
    harness.run(scene);
    ProgressBar* bar = barOn(scene);
    bar->setPercentage(90.f);
    bar->runAction(ProgressFromTo::create(1.f, 0.f, 50.f));
    harness.step(1);
    // The bar's own 90 is overridden by the start value 0, and one step adds 50 / 60.
    EXPECT_NEAR(bar->getPercentage(), 50.f / 60.f, 1e-3f);
    harness.advance(0.5f);
    bar->pause();
    float held = bar->getPercentage();
    // This wait outlasts what remains of the action, so a pause that was ignored would show.
    harness.advance(1.f);
    EXPECT_EQ(bar->getPercentage(), held);
    bar->resume();
    harness.advance(0.5f);
    EXPECT_EQ(bar->getPercentage(), 50.f);
}

TEST(ProgressTo, LeavesANodeThatIsNoBarAlone) {
    tw::testing::EngineHarness harness;
    Scene* scene = Scene::create();
    harness.run(scene);
    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(ProgressTo::create(0.1f, 100.f));
    harness.advance(0.2f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}
