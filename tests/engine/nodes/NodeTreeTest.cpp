/*
 * Pins down how the node tree orders, enters, draws and tears down its nodes. Nodes that write
 * each lifecycle call and draw to a shared journal make the order of events comparable as a list
 * of strings. The harness runs a scene and steps frames, and tests clear the journal between
 * phases to look at one phase alone. Several tests change the tree from inside a callback, when
 * the engine is still walking it. Nodes examined after removal are kept alive with a RefPtr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/NullRenderer.h"
#include "tests/support/EngineHarness.h"

using namespace tw;

namespace {

// Points at the lines of the Journal now in scope and is null otherwise, in which case notes are
// dropped.
std::vector<std::string>* journal = nullptr;

// A node that notes its lifecycle calls and draws into the journal.
class Noting : public Node {
public:
    // Follows the engine's creation pattern: construct, init, then autorelease, so the caller must
    // add the node to a tree or retain it to keep it.
    static Noting* create(const std::string& name) {
        auto* n = new Noting();
        n->init();
        n->setName(name);
        n->autorelease();
        return n;
    }
    // Each call is noted before the base class recurses, so parents come before children.
    void onEnter() override {
        write("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        write("finish");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        write("exit");
        Node::onExit();
    }
    void cleanup() override {
        write("cleanup");
        Node::cleanup();
    }
    void draw(Renderer&, const AffineTransform&) override { write("draw"); }

    // Runs after "enter" is noted and before Node::onEnter, so the node's own children have not
    // entered yet.
    std::function<void()> onEnterHook;

private:
    void write(const std::string& what) {
        if (journal) journal->push_back(getName() + "." + what);
        if (what == "enter" && onEnterHook) onEnterHook();
    }
};

// Connects its lines to the global pointer for its own lifetime. Use one at a time: a second would
// take over the notes, and its end would leave the first disconnected.
struct Journal {
    std::vector<std::string> lines;
    Journal() { journal = &lines; }
    ~Journal() { journal = nullptr; }
};

using Lines = std::vector<std::string>;

// Turns a child list into names so that order can be compared, and printed on failure.
std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (Node* n : nodes) out.push_back(n->getName());
    return out;
}

// A plain parent with one plain child, the parent added to `scene`.
struct ParentAndChild {
    Node* parent;
    Node* child;
};
// The child is attached first, so adding the parent to a running scene brings both in together.
// The returned pointers own nothing.
ParentAndChild addParentWithChild(Node* scene) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    return {parent, child};
}

Node* named(const std::string& name, int tag = Node::INVALID_TAG) {
    Node* n = Node::create();
    n->setName(name);
    n->setTag(tag);
    return n;
}

}  // namespace

TEST(NodeChildren, AreOrderedByZThenArrival) {
    tw::testing::EngineHarness harness;
    RefPtr<Node> parent(Node::create());
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0);
    // Sorted by z this is b at -1, d at 0, then a and c at 1 in the order they were added.
    EXPECT_EQ(names(parent->getChildren()), (Lines{"b", "d", "a", "c"}));
    parent->getChildByName("a")->setLocalZOrder(1);  // unchanged z keeps its place
    EXPECT_EQ(names(parent->getChildren()), (Lines{"b", "d", "a", "c"}));
    parent->reorderChild(parent->getChildByName("a"), 1);  // re-ordering counts as a new arrival
    EXPECT_EQ(names(parent->getChildren()), (Lines{"b", "d", "c", "a"}));
    parent->getChildByName("b")->setLocalZOrder(5);
    EXPECT_EQ(names(parent->getChildren()), (Lines{"d", "c", "a", "b"}));
}

TEST(NodeChildren, AreFoundByTagAndNameAndRemovedByThem) {
    tw::testing::EngineHarness harness;
    RefPtr<Node> parent(Node::create());
    parent->addChild(named("x"), 0, 7);
    // Passing a string as the third argument sets the name, replacing the "y" given before. An
    // integer there is a tag.
    parent->addChild(named("y"), 0, std::string("renamed"));
    EXPECT_EQ(parent->getChildByTag(7)->getName(), "x");
    EXPECT_EQ(parent->getChildByName("renamed")->getParent(), parent.get());
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    parent->removeChildByTag(7);
    parent->removeChildByName("renamed");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(NodeChildren, AChildWithAParentIsNotAddedTwice) {
    tw::testing::EngineHarness harness;
    RefPtr<Node> a(Node::create()), b(Node::create());
    Node* child = Node::create();
    a->addChild(child);
    // The second addChild is refused instead of moving the child, so it stays with a.
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a.get());
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

TEST(NodeLifecycle, EnterAndExitRecurseParentFirstAndCleanupFollowsExit) {
    tw::testing::EngineHarness harness;
    // Without a renderer no draw lines reach the journal, which leaves just the lifecycle calls to
    // compare.
    Engine::instance()->setRenderer(nullptr);
    Journal j;
    Scene* scene = Scene::create();
    Noting* parent = Noting::create("p");
    parent->addChild(Noting::create("c"));
    scene->addChild(parent);
    harness.run(scene);
    // The whole tree enters before any node gets its "finish" call.
    EXPECT_EQ(j.lines, (Lines{"p.enter", "c.enter", "p.finish", "c.finish"}));
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    j.lines.clear();
    harness.step();
    j.lines.clear();
    // Removal with no argument cleans up as well. The whole subtree exits first, and clean-up then
    // makes a second pass from the parent down.
    parent->removeFromParent();
    EXPECT_EQ(j.lines, (Lines{"p.exit", "c.exit", "p.cleanup", "c.cleanup"}));
}

TEST(NodeLifecycle, AChildAddedToARunningNodeEntersAtOnce) {
    tw::testing::EngineHarness harness;
    Journal j;
    Scene* scene = Scene::create();
    harness.run(scene);
    Noting* late = Noting::create("late");
    // Adding to a running scene makes both calls inside addChild, with no frame step in between.
    scene->addChild(late);
    EXPECT_EQ(j.lines, (Lines{"late.enter", "late.finish"}));
    EXPECT_TRUE(late->isRunning());
}

TEST(NodeLifecycle, AnOnEnterThatRemovesASiblingDoesNotBreakTheWalk) {
    tw::testing::EngineHarness harness;
    Journal j;
    Scene* scene = Scene::create();
    Noting* first = Noting::create("first");
    Noting* second = Noting::create("second");
    Noting* third = Noting::create("third");
    scene->addChild(first);
    scene->addChild(second);
    scene->addChild(third);
    // Changes the scene's child list while the scene is walking it to enter its children. The walk
    // must skip the removed sibling, still reach "third" and not enter "added" a second time.
    first->onEnterHook = [&] {
        second->removeFromParent();
        scene->addChild(Noting::create("added"));
    };
    harness.run(scene);
    EXPECT_EQ(names(scene->getChildren()), (Lines{"first", "third", "added"}));
    // "added" entered as it was added (its parent was already running); "second" never entered.
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "second.enter"), 0);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "added.enter"), 1);
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "third.enter"), 1);
}

TEST(NodeLifecycle, CleanupStopsActionsTimersListenersAndObserversRecursively) {
    tw::testing::EngineHarness harness;
    Scene* scene = Scene::create();
    harness.run(scene);
    const auto [parent, child] = addParentWithChild(scene);
    // Removal drops the tree's hold on the nodes, and these references keep them valid for the
    // checks below.
    RefPtr<Node> keepParent(parent), keepChild(child);
    EventDispatcher* dispatcher = Engine::instance()->getEventDispatcher();
    for (Node* n : {parent, child}) {
        // This action would not end by itself, so a count of zero afterwards must come from the
        // clean-up.
        n->runAction(RepeatForever::create(RotateBy::create(1.f, 10.f)));
        n->schedule([](float) {}, 1.f, "tick");
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [](Touch*, Event*) { return true; };
        // Scene graph priority ties the listener to the node, which is how clean-up can find it by
        // target.
        dispatcher->addEventListenerWithSceneGraphPriority(l, n);
        NotificationCenter::instance().addObserver(n, "note", [](Ref*) {});
    }
    parent->removeFromParentAndCleanup(true);
    for (Node* n : {parent, child}) {
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        EXPECT_FALSE(n->isScheduled("tick"));
        EXPECT_EQ(dispatcher->countListenersForTarget(n), 0u);
        EXPECT_FALSE(NotificationCenter::instance().hasObserver(n, "note"));
    }
    EXPECT_EQ(child->getParent(), parent) << "clean-up does not take the subtree apart";
}

TEST(NodeLifecycle, RemovalWithoutCleanupKeepsActionsAndResumesThemOnReentry) {
    tw::testing::EngineHarness harness;
    Scene* scene = Scene::create();
    harness.run(scene);
    Node* n = Node::create();
    RefPtr<Node> keep(n);
    scene->addChild(n);
    // Sixty units in one second is one unit per step at 60 steps a second, so 30 steps give 30.
    n->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "t");
    harness.step(30);
    // Passing false pauses actions and timers instead of dropping them. The next 30 steps must
    // leave the position at 30 and the tick count at 30.
    n->removeFromParentAndCleanup(false);
    harness.step(30);
    EXPECT_NEAR(n->getPositionX(), 30.f, 1e-3f);
    EXPECT_EQ(ticks, 30);
    // Adding the node again resumes both where they stopped, without restarting the move or
    // catching up on the missed steps.
    scene->addChild(n);
    harness.step(30);
    EXPECT_EQ(n->getPositionX(), 60.f);
    EXPECT_EQ(ticks, 60);
}

TEST(NodeTimers, ATimerMayRemoveItsOwnNode) {
    tw::testing::EngineHarness harness;
    Scene* scene = Scene::create();
    harness.run(scene);
    Node* n = named("n");
    scene->addChild(n);
    bool aliveInside = false;
    n->scheduleOnce(
        [&](float) {
            n->removeFromParent();
            // The name is read after the removal, so the node has to stay alive until its own
            // callback returns.
            aliveInside = n->getName() == "n";
        },
        0.5f, "once");
    harness.advance(0.5f);
    EXPECT_TRUE(aliveInside);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Further steps would show up a timer still pointing at the removed node.
    harness.step(2);
}

TEST(NodeTimers, ScheduleUpdateCallsUpdateEveryStep) {
    tw::testing::EngineHarness harness;
    struct Counting : Node {
        int updates = 0;
        float total = 0.f;
        void update(float dt) override {
            ++updates;
            total += dt;
        }
    };
    Scene* scene = Scene::create();
    harness.run(scene);
    auto* n = new Counting();
    // The type has no create function, so its first reference is handed to the autorelease pool
    // here. The scene's reference then keeps it.
    n->autorelease();
    scene->addChild(n);
    n->scheduleUpdate();
    harness.step(6);
    EXPECT_EQ(n->updates, 6);
    // Six steps of 1/60 s add up to 0.1 s.
    EXPECT_NEAR(n->total, 0.1f, 1e-5f);
    n->unscheduleUpdate();
    harness.step(2);
    EXPECT_EQ(n->updates, 6);
}

TEST(NodeRemoval, RemoveAllChildrenExitsAndReleasesThemAll) {
    tw::testing::EngineHarness harness;
    Journal j;
    Scene* scene = Scene::create();
    harness.run(scene);
    Engine::instance()->setRenderer(nullptr);
    RefPtr<Node> watched(Noting::create("a"));
    scene->addChild(watched.get());
    scene->addChild(Noting::create("b"));
    harness.step();
    j.lines.clear();
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Each child exits and is cleaned up before the next one is touched, unlike a single subtree,
    // where every exit comes before the first clean-up.
    EXPECT_EQ(j.lines, (Lines{"a.exit", "a.cleanup", "b.exit", "b.cleanup"}));
    EXPECT_EQ(watched->getParent(), nullptr);
    // The one reference left is the RefPtr's. Those of the scene and of the autorelease pool are
    // gone.
    EXPECT_EQ(watched->getReferenceCount(), 1u);
}

TEST(NodeRemoval, ANodeMayRemoveItsParentFromItsOwnCallback) {
    tw::testing::EngineHarness harness;
    Scene* scene = Scene::create();
    harness.run(scene);
    const ParentAndChild family = addParentWithChild(scene);
    // The callback removes the parent, and clean-up stops the very sequence that is running it.
    // The MoveBy after it must not start on the removed child.
    family.child->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { family.parent->removeFromParent(); }),
                          MoveBy::create(1.f, {1.f, 1.f})}));
    harness.advance(0.2f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    harness.step(2);
}

TEST(NodeVisit, DrawsNegativeZThenItselfThenTheRestAndSkipsInvisibleSubtrees) {
    tw::testing::EngineHarness harness;
    Journal j;
    Scene* scene = Scene::create();
    Noting* root = Noting::create("root");
    // Children are added out of z order, so the expected lines can only come from sorting.
    root->addChild(Noting::create("above"), 1);
    root->addChild(Noting::create("below"), -1);
    root->addChild(Noting::create("level"), 0);
    Noting* hidden = Noting::create("hidden");
    hidden->addChild(Noting::create("hiddenChild"));
    hidden->setVisible(false);
    root->addChild(hidden, 2);
    scene->addChild(root);
    harness.run(scene);
    // Running the scene has already noted the enter calls, so the journal is emptied before the
    // frame under test.
    j.lines.clear();
    harness.step();
    // The hidden child is itself visible, but its parent's subtree is skipped as a whole.
    EXPECT_EQ(j.lines, (Lines{"below.draw", "root.draw", "level.draw", "above.draw"}));
}

TEST(NodeVisit, HandsEachNodeItsNodeToWorldTransform) {
    tw::testing::EngineHarness harness;
    struct Probe : Node {
        AffineTransform seen;
        void draw(Renderer&, const AffineTransform& t) override { seen = t; }
    };
    Scene* scene = Scene::create();
    Node* parent = Node::create();
    parent->setPosition(100.f, 50.f);
    parent->setScale(2.f);
    auto* probe = new Probe();
    probe->autorelease();
    probe->setPosition(10.f, 5.f);
    parent->addChild(probe);
    scene->addChild(parent);
    // No extra step follows, so the transform is captured by the frame drawn while the scene is
    // started.
    harness.run(scene);
    // The parent's scale applies to the child's position: 100 + 2 * 10 = 120 and 50 + 2 * 5 = 60.
    Vec2 origin = probe->seen.apply(Vec2(0.f, 0.f));
    EXPECT_TRUE(origin.fuzzyEquals(Vec2(120.f, 60.f), 1e-4f)) << origin.x << "," << origin.y;
    // The transform passed down during the visit and the one worked out on request by the node
    // must agree.
    Vec2 same = probe->getNodeToWorldTransform().apply(Vec2(0.f, 0.f));
    EXPECT_TRUE(same.fuzzyEquals(origin, 1e-4f));
}
