/*
 * Tests how actions change nodes over time, mostly by stepping a real engine at 60 steps a second
 * and reading the node afterwards. The path is the same throughout: an action is started on a
 * node, the harness steps the engine, the manager updates the running actions, and finished ones
 * drop out of the node's count. Intervals must end on their exact value in the step their time
 * runs out, and sequences hand spare time on within that step. Later tests change the set of
 * actions from inside a callback, pause nodes, and check the easing curves by themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineHarness.h"

using namespace tw;

namespace {

// A running scene with one plain node on it.
struct Stage {
    // Declared first, so the engine is up before the constructor body creates nodes and is the
    // last member to go. The two pointers below own nothing: the node lives as long as the scene
    // or someone else holds it.
    tw::testing::EngineHarness harness;
    Scene* scene = nullptr;
    Node* node = nullptr;
    Stage() {
        scene = Scene::create();
        harness.run(scene);
        node = Node::create();
        scene->addChild(node);
    }
};

}  // namespace

TEST(ActionInterval, ReachesItsEndValueExactlyInTheStepItsDurationElapses) {
    struct Case {
        const char* name;
        float duration;
    };
    for (Case c :
         {Case{"0.2 s", 0.2f}, Case{"0.3 s", 0.3f}, Case{"0.5 s", 0.5f}, Case{"1 s", 1.f}, Case{"1.2 s", 1.2f}}) {
        Stage s;
        s.node->runAction(MoveTo::create(c.duration, {100.f, -40.f}));
        // 0.2 s gives 12 frames, so after 11 steps the move must still be running and the 12th
        // must end it. Rounding keeps a float product such as 0.3f * 60 from landing one frame
        // off.
        int frames = int(std::lround(c.duration * 60.f));
        s.harness.step(frames - 1);
        EXPECT_NE(s.node->getPosition(), Vec2(100.f, -40.f)) << c.name;
        EXPECT_EQ(s.node->getNumberOfRunningActions(), 1u) << c.name;
        s.harness.step(1);
        EXPECT_EQ(s.node->getPosition(), Vec2(100.f, -40.f)) << c.name << ": exact end value";
        EXPECT_EQ(s.node->getNumberOfRunningActions(), 0u) << c.name << ": done in that step";
    }
}

TEST(ActionInterval, EndValuesAreExactForScaleFadeAndRotate) {
    Stage s;
    s.node->setOpacity(10);
    // The parts of the Spawn share the first half second and the ScaleBy takes the second. It
    // leaves x at 1.4 * 1 and brings y to 1.4 * 2 = 2.8.
    s.node->runAction(Sequence::create(
        {Spawn::create({ScaleTo::create(0.5f, 1.4f), FadeOut::create(0.5f), RotateBy::create(0.5f, 90.f)}),
         ScaleBy::create(0.5f, 1.f, 2.f)}));
    s.harness.advance(0.5f);
    EXPECT_EQ(s.node->getScaleX(), 1.4f);
    EXPECT_NEAR(s.node->getScaleY(), 1.4f, 1e-4f) << "the ScaleBy may have begun with leftover time";
    EXPECT_EQ(s.node->getOpacity(), 0);
    EXPECT_FLOAT_EQ(s.node->getRotation(), 90.f);
    s.harness.advance(0.5f);
    EXPECT_EQ(s.node->getScaleX(), 1.4f);
    EXPECT_EQ(s.node->getScaleY(), 2.8f) << "ScaleBy multiplies the scale it starts from";
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 0u);
}

TEST(FadeTo, FadesFromTheOpacityTheTargetHasWhenItStarts) {
    Stage s;
    s.node->setOpacity(0);
    s.node->runAction(FadeTo::create(1.f, 180));
    s.harness.advance(0.5f);
    // Halfway from 0 to 180. Had the fade started from full opacity, the value here would be above
    // 180.
    EXPECT_EQ(s.node->getOpacity(), 90);
    s.harness.advance(0.5f);
    EXPECT_EQ(s.node->getOpacity(), 180);
    s.node->runAction(FadeIn::create(0.1f));
    s.harness.advance(0.1f);
    EXPECT_EQ(s.node->getOpacity(), 255);
}

TEST(Sequence, RunsTheNextPartAndItsCallbackInTheStepThePreviousEnds) {
    Stage s;
    std::vector<unsigned long> calledAt;
    auto record = [&] { calledAt.push_back(Engine::instance()->getFrameCount()); };
    unsigned long start = Engine::instance()->getFrameCount();
    s.node->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create(record),
                                        MoveBy::create(0.5f, {30.f, 0.f}), CallFunc::create(record)}));
    s.harness.advance(1.f);
    // The frame counter counts the step after its actions ran: step n of the test ends with n.
    ASSERT_EQ(calledAt.size(), 2u);
    // Half a second is 30 steps. In the 30th the counter has gone up only 29 times when the
    // callback runs, hence 29 and, for the second callback, 59.
    EXPECT_EQ(calledAt[0] - start, 29u) << "in the 30th step";
    EXPECT_EQ(calledAt[1] - start, 59u) << "in the 60th step";
    EXPECT_EQ(s.node->getPositionX(), 30.f);
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 0u);
}

TEST(Sequence, PassesLeftoverTimeToTheNextPart) {
    Stage s;
    auto* move = MoveBy::create(0.2f, {100.f, 0.f});
    s.node->runAction(Sequence::create({DelayTime::create(0.05f), move}));
    Engine::instance()->step(0.1f);  // 0.05 s for the delay, 0.05 s of the move
    // The move gets 0.05 s of its 0.2 s, a quarter, so x is 25 of 100. Were the leftover dropped,
    // x would still be 0 here and the next step would not finish the move.
    EXPECT_NEAR(s.node->getPositionX(), 25.f, 1e-3f);
    Engine::instance()->step(0.15f);
    EXPECT_FLOAT_EQ(s.node->getPositionX(), 100.f);
}

TEST(Sequence, NestedSequencesCompleteTogetherInOneStep) {
    Stage s;
    int done = 0;
    s.node->runAction(
        Sequence::create({Sequence::create({DelayTime::create(0.25f), Sequence::create({DelayTime::create(0.25f)})}),
                          CallFunc::create([&] { ++done; })}));
    // The two nested delays add up to 0.5 s, which is 30 steps. An extra step at each level of
    // nesting would make the callback late.
    s.harness.step(29);
    EXPECT_EQ(done, 0);
    s.harness.step(1);
    EXPECT_EQ(done, 1);
}

TEST(Sequence, OfInstantsRunsThemAllInOneStepInOrder) {
    Stage s;
    std::string order;
    s.node->runAction(Sequence::create({CallFunc::create([&] { order += "a"; }), Hide::create(),
                                        CallFuncN::create([&](Node* n) { order += n->isVisible() ? "v" : "h"; }),
                                        Show::create(), CallFunc::create([&] { order += "b"; })}));
    s.harness.step();
    // The "h" shows that Hide had already taken effect when the middle callback ran, and that Show
    // had not.
    EXPECT_EQ(order, "ahb");
    EXPECT_TRUE(s.node->isVisible());
}

TEST(Spawn, IsDoneWhenTheLongestPartIsDone) {
    Stage s;
    int done = 0;
    s.node->runAction(Sequence::create({Spawn::create({MoveTo::create(0.5f, {50.f, 0.f}), ScaleTo::create(1.f, 2.f)}),
                                        CallFunc::create([&] { ++done; })}));
    s.harness.advance(0.5f);
    EXPECT_EQ(s.node->getPositionX(), 50.f);
    EXPECT_EQ(done, 0);
    s.harness.advance(0.5f);
    EXPECT_EQ(s.node->getScale(), 2.f);
    EXPECT_EQ(done, 1);
}

TEST(RepeatForever, RestartsItsActionWithTheLeftoverTime) {
    Stage s;
    int rounds = 0;
    s.node->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++rounds; })})));
    s.harness.advance(2.f);
    // 2 s hold exactly four rounds of 0.5 s. A round that threw away its spare time could slip by
    // a step, and the fourth would then come too late.
    EXPECT_EQ(rounds, 4);
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 1u);
}

TEST(RemoveSelf, RemovesItsNodeAtTheEndOfASequenceAndFreesIt) {
    Stage s;
    // This reference keeps the node alive after it leaves the scene, so that the checks below may
    // still read it. It is also the one reference counted at the end.
    RefPtr<Node> watch(s.node);
    int after = 0;
    s.node->runAction(
        Sequence::create({FadeOut::create(0.3f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    s.harness.advance(0.3f);
    EXPECT_EQ(s.node->getParent(), nullptr);
    EXPECT_EQ(after, 0) << "the clean-up of the removed node stopped the rest of its sequence";
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(watch->getReferenceCount(), 1u) << "neither the tree nor an action holds it";
}

TEST(ActionManager, ANodeMayRemoveItselfFromItsOwnCallback) {
    Stage s;
    int destroyedSeen = 0;
    Node* node = s.node;
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([&](Node* self) {
                                          self->removeFromParentAndCleanup(true);
                                          // Still alive here: the action holds its target.
                                          destroyedSeen += self->getParent() == nullptr;
                                      })}));
    // The sibling starts its action after the node does, so the removal happens while the manager
    // still has work left in that update. Afterwards only the sibling is read, because the removed
    // node may be gone.
    Node* sibling = Node::create();
    s.scene->addChild(sibling);
    sibling->runAction(MoveBy::create(0.2f, {10.f, 0.f}));
    s.harness.advance(0.2f);
    EXPECT_EQ(destroyedSeen, 1);
    EXPECT_EQ(s.scene->getChildrenCount(), 1u);
    EXPECT_EQ(sibling->getPositionX(), 10.f) << "other actions carry on in the same update";
}

TEST(ActionManager, ACallbackMayStopOtherActionsAndStartNewOnes) {
    Stage s;
    Node* other = Node::create();
    s.scene->addChild(other);
    int started = 0;
    // Started before the other node's move so that it runs first. It both stops an action still
    // waiting for its turn and adds one, changing the manager's set in the middle of an update.
    s.node->runAction(CallFunc::create([&] {
        other->stopAllActions();
        s.node->runAction(CallFunc::create([&] { ++started; }));
    }));
    other->runAction(MoveBy::create(1.f, {60.f, 0.f}));  // its turn comes after the callback
    s.harness.step();
    EXPECT_EQ(other->getPositionX(), 0.f) << "stopped before its turn in the same update";
    EXPECT_EQ(started, 0) << "an action added during an update starts in the next one";
    s.harness.step();
    EXPECT_EQ(started, 1);
}

TEST(ActionManager, TagsFindAndStopActions) {
    Stage s;
    Action* a = s.node->runAction(MoveBy::create(1.f, {10.f, 0.f}));
    // The tag is set after the action has started, and the lookup must find it all the same.
    a->setTag(7);
    s.node->runAction(RotateBy::create(1.f, 10.f));
    EXPECT_EQ(s.node->getActionByTag(7), a);
    s.node->stopActionByTag(7);
    EXPECT_EQ(s.node->getActionByTag(7), nullptr);
    EXPECT_EQ(s.node->getNumberOfRunningActions(), 1u);
}

TEST(ActionManager, PausedTargetsKeepTheirActionsWhereTheyAre) {
    Stage s;
    s.node->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    s.harness.step(30);
    s.node->pause();
    // These 30 steps would complete the move if the pause did not hold. The position stays at half
    // of 60, and after resuming, the remaining half second takes it to the end without a jump.
    s.harness.step(30);
    EXPECT_NEAR(s.node->getPositionX(), 30.f, 1e-3f);
    s.node->resume();
    s.harness.step(30);
    EXPECT_EQ(s.node->getPositionX(), 60.f);
}

TEST(ActionManager, ActionsOfANodeNotYetRunningStartWhenItEnters) {
    Stage s;
    Node* later = Node::create();
    later->runAction(MoveBy::create(0.5f, {10.f, 0.f}));
    // The node has no parent yet, so half a second passes without using up any of its action. Once
    // it is in the scene the full 30 steps are still needed.
    s.harness.step(30);
    EXPECT_EQ(later->getPositionX(), 0.f);
    s.scene->addChild(later);
    s.harness.step(30);
    EXPECT_EQ(later->getPositionX(), 10.f);
}

TEST(EaseAction, FeedsTheCurveAndEndsExactly) {
    Stage s;
    s.node->setPosition(0.f, 0.f);
    s.node->runAction(EaseBackIn::create(MoveTo::create(1.f, {100.f, 0.f})));
    s.harness.advance(0.25f);
    // At a quarter of the time the back-in curve is about -0.064, which puts x near -6.4. The
    // easing must therefore pass values below 0 on to the move without clamping them.
    EXPECT_LT(s.node->getPositionX(), 0.f) << "back-in pulls back first";
    s.harness.advance(0.75f);
    EXPECT_EQ(s.node->getPositionX(), 100.f);

    s.node->runAction(EaseBackOut::create(ScaleTo::create(0.1f, 0.8f)));
    s.harness.advance(0.1f);
    EXPECT_EQ(s.node->getScale(), 0.8f);
}

TEST(Easing, CurvesMatchTheirFormulasAndEndpoints) {
    struct Row {
        const char* name;
        float (*curve)(float);
        float at25, at50, at75;
    };
    // back curves with overshoot s = 1.70158 (in-out: s * 1.525); sine in-out = (1 - cos(pi t)) / 2.
    const Row rows[] = {
        {"backIn", easing::backIn, -0.0641366f, -0.0876975f, 0.1825903f},
        {"backOut", easing::backOut, 0.8174097f, 1.0876975f, 1.0641366f},
        {"backInOut", easing::backInOut, -0.0996818f, 0.5f, 1.0996818f},
        {"sineInOut", easing::sineInOut, 0.1464466f, 0.5f, 0.8535534f},
    };
    for (const Row& r : rows) {
        // The ends are compared exactly, not within a tolerance, because an eased action has to
        // finish on its exact end value.
        EXPECT_EQ(r.curve(0.f), 0.f) << r.name;
        EXPECT_EQ(r.curve(1.f), 1.f) << r.name;
        EXPECT_NEAR(r.curve(0.25f), r.at25, 1e-5f) << r.name;
        EXPECT_NEAR(r.curve(0.5f), r.at50, 1e-5f) << r.name;
        EXPECT_NEAR(r.curve(0.75f), r.at75, 1e-5f) << r.name;
    }
}
