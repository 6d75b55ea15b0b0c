#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineHarness.h"

using namespace tw;

namespace {

// Looked up on every call, so no test keeps a dispatcher pointer from another harness.
EventDispatcher& dispatcher() { return *Engine::instance()->getEventDispatcher(); }

// A listener that writes "<name>.<phase>[<touch id>]" for every phase it receives.
struct Recorder {
    // Borrowed, and written to by the callbacks, so the log must outlive the delivery of touches
    // to the listener.
    std::vector<std::string>* log;
    std::string name;
    // The answer given to onTouchBegan. A listener that answers false hears no later phase of that
    // touch.
    bool claim = true;
    // Matters only together with claim: a claimed touch is then kept from the listeners that come
    // after.
    bool swallow = false;

    EventListenerTouchOneByOne* make() const {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The fields are copied into locals and captured by value. Capturing this would leave the
        // callbacks pointing at the Recorder, which is a temporary in listen() and gone long
        // before a touch arrives.
        auto* out = log;
        std::string n = name;
        bool c = claim;
        l->onTouchBegan = [out, n, c](Touch* t, Event*) {
            out->push_back(n + ".began" + std::to_string(t->getId()));
            return c;
        };
        l->onTouchMoved = [out, n](Touch* t, Event*) { out->push_back(n + ".moved" + std::to_string(t->getId())); };
        l->onTouchEnded = [out, n](Touch* t, Event*) { out->push_back(n + ".ended" + std::to_string(t->getId())); };
        l->onTouchCancelled = [out, n](Touch* t, Event*) {
            out->push_back(n + ".cancelled" + std::to_string(t->getId()));
        };
        return l;
    }
};

// The harness is a member, so the engine is up before the constructor body creates the scene and
// runs it. Nodes need a running scene to be asked about touches.
struct TouchStage {
    tw::testing::EngineHarness harness;
    Scene* scene = nullptr;
    std::vector<std::string> log;
    TouchStage() {
        scene = Scene::create();
        harness.run(scene);
    }
    // The parent keeps the node alive and the returned pointer is only borrowed. A test that
    // detaches a node and still uses it has to hold a RefPtr.
    Node* addNode(Node* parent, int z, const std::string& name) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }
    // The node's name is read here, once, so it must be set before this call to appear in the log.
    EventListenerTouchOneByOne* listen(Node* node, bool claim = true, bool swallow = false) {
        auto* l = Recorder{&log, node->getName(), claim, swallow}.make();
        dispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(TouchDispatch, AsksTheNodeDrawnOnTopFirst) {
    TouchStage s;
    Node* back = s.addNode(s.scene, 0, "back");
    Node* front = s.addNode(s.scene, 1, "front");
    Node* backChild = s.addNode(back, 0, "backChild");
    Node* under = s.addNode(front, -1, "under");  // drawn before its parent
    Node* sameZLater = s.addNode(s.scene, 1, "sameZLater");
    // Nobody claims, so the log holds nothing but began lines and shows the pure order of asking.
    for (Node* n : {back, front, backChild, under, sameZLater}) s.listen(n, false);
    s.harness.tap({1, 1});
    // Drawing goes back, backChild, under, front, sameZLater, and the touch is offered in exactly
    // the reverse order.
    EXPECT_EQ(s.log, (Log{"sameZLater.began0", "front.began0", "under.began0", "backChild.began0", "back.began0"}));
}

TEST(TouchDispatch, FixedPrioritiesGoAroundTheSceneGraph) {
    TouchStage s;
    Node* node = s.addNode(s.scene, 0, "node");
    s.listen(node, false);
    // The priorities are added out of order on purpose, since the result must follow their value
    // and not the time of registration. Lower numbers are asked first, and scene graph listeners
    // sit between the negative and the positive ones.
    auto fixed = [&](const std::string& name, int priority) {
        dispatcher().addEventListenerWithFixedPriority(Recorder{&s.log, name, false}.make(), priority);
    };
    fixed("plus2", 2);
    fixed("minus1", -1);
    fixed("plus1", 1);
    fixed("minus5", -5);
    s.harness.tap({1, 1});
    EXPECT_EQ(s.log, (Log{"minus5.began0", "minus1.began0", "node.began0", "plus1.began0", "plus2.began0"}));
}

TEST(TouchDispatch, OnlyTheClaimerSeesTheLaterPhases) {
    TouchStage s;
    Node* top = s.addNode(s.scene, 1, "top");
    Node* bottom = s.addNode(s.scene, 0, "bottom");
    // Top is asked first but refuses, so its share ends with began, and the move and the end go to
    // bottom alone.
    s.listen(top, /*claim=*/false);
    s.listen(bottom, /*claim=*/true);
    s.harness.touchDown(0, {5, 5});
    s.harness.touchMove(0, {6, 6});
    s.harness.touchUp(0, {7, 7});
    EXPECT_EQ(s.log, (Log{"top.began0", "bottom.began0", "bottom.moved0", "bottom.ended0"}));
}

TEST(TouchDispatch, SwallowingHidesAClaimedTouchFromLowerListeners) {
    TouchStage s;
    Node* top = s.addNode(s.scene, 1, "top");
    Node* bottom = s.addNode(s.scene, 0, "bottom");
    // Top claims and swallows, so bottom is not even asked whether it wants the touch.
    s.listen(top, true, /*swallow=*/true);
    s.listen(bottom, true);
    s.harness.tap({1, 1});
    EXPECT_EQ(s.log, (Log{"top.began0", "top.ended0"}));

    // Without swallowing both claim and both get the end.
    s.log.clear();
    dispatcher().removeEventListenersForTarget(top);
    // Top's listener is now newer than bottom's, yet it is still asked first because drawing order
    // decides.
    s.listen(top, true, false);
    s.harness.tap({1, 1});
    EXPECT_EQ(s.log, (Log{"top.began0", "bottom.began0", "top.ended0", "bottom.ended0"}));
}

TEST(TouchDispatch, EachFingerIsItsOwnTouch) {
    TouchStage s;
    Node* node = s.addNode(s.scene, 0, "n");
    auto* listener = s.listen(node);
    s.harness.touchDown(0, {1, 1});
    s.harness.touchDown(1, {50, 50});
    s.harness.touchDown(1, {60, 60});  // already down: ignored
    // The second down for finger 1 must not add a third touch or another began.
    EXPECT_EQ(dispatcher().getActiveTouchCount(), 2u);
    s.harness.touchMove(1, {55, 50});
    // Lifting one finger leaves the other's gesture running, so finger 1 can still end normally
    // afterwards.
    s.harness.touchUp(0, {1, 1});
    s.harness.touchMove(0, {3, 3});  // no longer down: ignored
    s.harness.touchUp(1, {56, 50});
    EXPECT_EQ(s.log, (Log{"n.began0", "n.began1", "n.moved1", "n.ended0", "n.ended1"}));
    EXPECT_EQ(dispatcher().getActiveTouchCount(), 0u);
    (void)listener;
}

TEST(TouchDispatch, TouchesCarryTheirStartPreviousAndCurrentLocations) {
    TouchStage s;
    Node* node = s.addNode(s.scene, 0, "n");
    auto* l = EventListenerTouchOneByOne::create();
    Vec2 start, previous, location;
    // Without this claim the listener would get no moves and the three locations would stay unset.
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    // Each move overwrites the values, so what remains comes from the second one: the start is
    // unchanged and the previous location is that of the first move.
    l->onTouchMoved = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        location = t->getLocation();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    s.harness.touchDown(3, {10, 10});
    s.harness.touchMove(3, {20, 15});
    s.harness.touchMove(3, {25, 30});
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(previous, Vec2(20, 15));
    EXPECT_EQ(location, Vec2(25, 30));
}

TEST(TouchDispatch, SkipsListenersOfNodesNotRunningOrPaused) {
    TouchStage s;
    Node* detached = Node::create();
    detached->setName("detached");
    // The node has no parent to hold it, so this reference keeps it alive through both taps.
    RefPtr<Node> keep(detached);
    s.listen(detached);
    Node* paused = s.addNode(s.scene, 0, "paused");
    s.listen(paused);
    paused->pause();
    Node* disabled = s.addNode(s.scene, 0, "disabled");
    // This switches off the listener and not the node, which is a separate reason to be skipped.
    s.listen(disabled)->setEnabled(false);
    s.harness.tap({1, 1});
    EXPECT_TRUE(s.log.empty());
    // Resuming is enough: the listener was kept during the pause and needs no new registration.
    paused->resume();
    s.harness.tap({1, 1});
    EXPECT_EQ(s.log, (Log{"paused.began0", "paused.ended0"}));
}

TEST(TouchDispatch, AClaimerWhoseNodeIsRemovedMidGestureHearsNoMore) {
    TouchStage s;
    Node* top = s.addNode(s.scene, 1, "top");
    Node* bottom = s.addNode(s.scene, 0, "bottom");
    auto* l = s.listen(top, true, true);
    s.listen(bottom);
    // Holds the listener beyond its removal from the dispatcher, so that isRegistered() can still
    // be asked.
    RefPtr<EventListenerTouchOneByOne> watch(l);
    s.harness.touchDown(0, {1, 1});
    top->removeFromParent();
    s.harness.step();  // the node is freed at the end of the frame
    s.harness.touchMove(0, {2, 2});
    s.harness.touchUp(0, {2, 2});
    // Bottom does not inherit the gesture. It was not asked at the start because top swallowed the
    // touch, so it hears neither the move nor the end.
    EXPECT_EQ(s.log, (Log{"top.began0"}));
    EXPECT_FALSE(watch->isRegistered());
    // The next touch reaches the listener below.
    s.harness.tap({1, 1});
    EXPECT_EQ(s.log.back(), "bottom.ended0");
}

TEST(TouchDispatch, AClaimerWhoseNodeLeavesWithoutCleanupIsSkippedUntilItReturns) {
    TouchStage s;
    Node* node = s.addNode(s.scene, 0, "n");
    RefPtr<Node> keep(node);
    s.listen(node);
    s.harness.touchDown(0, {1, 1});
    // Passing false skips the cleanup, so the listener remains attached to the node and works
    // again once the node is back in the scene.
    node->removeFromParentAndCleanup(false);
    s.harness.touchUp(0, {1, 1});
    s.scene->addChild(node);
    s.harness.tap({1, 1});
    // The end that came while the node was away is lost and not delivered later, which leaves two
    // began entries but one ended.
    EXPECT_EQ(s.log, (Log{"n.began0", "n.began0", "n.ended0"}));
}

TEST(TouchDispatch, ANodeMayRemoveItselfFromItsOwnHandler) {
    TouchStage s;
    Node* node = s.addNode(s.scene, 1, "n");
    Node* below = s.addNode(s.scene, 0, "below");
    s.listen(below);
    auto* l = EventListenerTouchOneByOne::create();
    bool stillParentless = false;
    l->onTouchBegan = [&](Touch*, Event*) {
        node->removeFromParent();
        // Reading the name here shows that the node outlives its own removal for the rest of the
        // handler.
        stillParentless = node->getParent() == nullptr && node->getName() == "n";  // still alive
        // The claim comes from a listener that went away with its node, so it does not count and
        // the touch goes on to below.
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    s.harness.tap({1, 1});
    s.harness.step();
    EXPECT_TRUE(stillParentless);
    EXPECT_EQ(s.scene->getChildrenCount(), 1u);
    EXPECT_EQ(s.log, (Log{"below.began0", "below.ended0"})) << "the removed listener claimed nothing";
}

TEST(TouchDispatch, ListenersAddedDuringDispatchHearFromTheNextTouchOn) {
    TouchStage s;
    Node* a = s.addNode(s.scene, 1, "a");
    Node* b = s.addNode(s.scene, 0, "b");
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        // The check keeps the second tap from attaching another listener to b, which would double
        // its entries.
        if (dispatcher().countListenersForTarget(b) == 0) s.listen(b);
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, a);
    s.harness.tap({1, 1});
    // b's listener was added while the first touch was being offered, so it hears nothing of that
    // tap, not even the end.
    EXPECT_TRUE(s.log.empty());
    s.harness.tap({1, 1});
    EXPECT_EQ(s.log, (Log{"b.began0", "b.ended0"}));
}

TEST(TouchDispatch, AListenerRemovedByAHigherOneDuringDispatchIsNotAsked) {
    TouchStage s;
    Node* a = s.addNode(s.scene, 1, "a");
    Node* b = s.addNode(s.scene, 0, "b");
    auto* lb = s.listen(b);
    auto* la = EventListenerTouchOneByOne::create();
    la->onTouchBegan = [&](Touch*, Event*) {
        // a is drawn above b and so is asked first, which puts this removal ahead of b's turn in
        // the same dispatch.
        dispatcher().removeEventListener(lb);
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(la, a);
    s.harness.tap({1, 1});
    EXPECT_TRUE(s.log.empty());
}

TEST(TouchDispatch, CancelAllTouchesCancelsEveryFingerAtItsPlace) {
    TouchStage s;
    Node* n = s.addNode(s.scene, 0, "n");
    s.listen(n);
    s.harness.touchDown(0, {1, 1});
    s.harness.touchDown(4, {9, 9});
    dispatcher().cancelAllTouches();
    // Both fingers are still down, and each gets its own cancelled call, in the order they went
    // down. Afterwards the dispatcher counts no active touch.
    EXPECT_EQ(s.log, (Log{"n.began0", "n.began4", "n.cancelled0", "n.cancelled4"}));
    EXPECT_EQ(dispatcher().getActiveTouchCount(), 0u);
}

TEST(KeyboardDispatch, DeliversTheBackKeyToRunningListeners) {
    TouchStage s;
    Node* n = s.addNode(s.scene, 0, "n");
    std::vector<KeyCode> pressed, released;
    auto* k = EventListenerKeyboard::create();
    k->onKeyPressed = [&](KeyCode code, Event*) { pressed.push_back(code); };
    k->onKeyReleased = [&](KeyCode code, Event*) { released.push_back(code); };
    dispatcher().addEventListenerWithSceneGraphPriority(k, n);
    // One call yields both a press and a release, so each list gets one entry.
    s.harness.pressBack();
    EXPECT_EQ(pressed, (std::vector<KeyCode>{KeyCode::Back}));
    EXPECT_EQ(released, (std::vector<KeyCode>{KeyCode::Back}));
    n->removeFromParent();
    s.harness.pressBack();
    EXPECT_EQ(pressed.size(), 1u) << "a removed node's key listener is gone";
}

TEST(KeyboardDispatch, AHandlerMayStopPropagationAndRemoveItsOwnListener) {
    TouchStage s;
    Node* top = s.addNode(s.scene, 1, "top");
    Node* bottom = s.addNode(s.scene, 0, "bottom");
    int topCalls = 0, bottomCalls = 0;
    auto* kt = EventListenerKeyboard::create();
    // On the first press top stops the event before bottom hears it, then drops out. The second
    // press therefore reaches bottom, which makes one call each.
    kt->onKeyPressed = [&](KeyCode, Event* e) {
        ++topCalls;
        e->stopPropagation();
        // The removal comes last, so the handler does nothing more once its listener has been
        // dropped.
        dispatcher().removeEventListener(kt);
    };
    auto* kb = EventListenerKeyboard::create();
    kb->onKeyPressed = [&](KeyCode, Event*) { ++bottomCalls; };
    dispatcher().addEventListenerWithSceneGraphPriority(kt, top);
    dispatcher().addEventListenerWithSceneGraphPriority(kb, bottom);
    s.harness.pressBack();
    s.harness.pressBack();
    EXPECT_EQ(topCalls, 1);
    EXPECT_EQ(bottomCalls, 1);
}

TEST(ControllerDispatch, DeliversButtonsAndAxesInKeyOrderUntilAHandlerStopsThem) {
    TouchStage s;
    Node* top = s.addNode(s.scene, 1, "top");
    Node* bottom = s.addNode(s.scene, 0, "bottom");
    std::vector<std::string> log;
    const auto listen = [&](const std::string& name, bool stop) {
        auto* l = EventListenerController::create();
        l->onButtonPressed = [&log, name, stop](ControllerButton b, Event* e) {
            log.push_back(name + ".down" + std::to_string(int(b)));
            if (stop) e->stopPropagation();
        };
        l->onButtonReleased = [&log, name](ControllerButton b, Event*) {
            log.push_back(name + ".up" + std::to_string(int(b)));
        };
        l->onAxisMoved = [&log, name](ControllerAxis a, float v, Event* e) {
            EXPECT_EQ(e->getType(), Event::Type::Controller);
            log.push_back(name + ".axis" + std::to_string(int(a)) + "=" + std::to_string(int(v * 10)));
        };
        return l;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listen("bottom", false), bottom);
    dispatcher().addEventListenerWithSceneGraphPriority(listen("top", true), top);
    dispatcher().addEventListenerWithFixedPriority(listen("first", false), -1);
    dispatcher().controllerButtonPressed(ControllerButton::A);
    dispatcher().controllerButtonReleased(ControllerButton::A);
    dispatcher().controllerAxisMoved(ControllerAxis::TriggerRight, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"first.down0", "top.down0", "first.up0", "top.up0", "bottom.up0",
                                             "first.axis5=5", "top.axis5=5", "bottom.axis5=5"}));
    // Keys do not reach controller listeners, and a removed node's listener hears nothing more.
    log.clear();
    s.harness.pressBack();
    top->removeFromParent();
    dispatcher().controllerButtonReleased(ControllerButton::B);
    EXPECT_EQ(log, (std::vector<std::string>{"first.up1", "bottom.up1"}));
}
