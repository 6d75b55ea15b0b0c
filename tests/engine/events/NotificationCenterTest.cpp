/*
 * Exercises the shared NotificationCenter: who hears a post, in what order, and what happens when
 * observers come and go during one. An observer is identified by its owner pointer and the
 * notification name, so plain ints serve as owners where no node is needed. Each test sets up an
 * EngineHarness before touching the center, and the callbacks write to locals that the test then
 * compares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineHarness.h"

using namespace tw;

namespace {

NotificationCenter& center() { return NotificationCenter::instance(); }

}  // namespace

TEST(NotificationCenter, DeliversANameToEveryObserverOfIt) {
    tw::testing::EngineHarness harness;
    int ownerA, ownerB;
    std::vector<std::string> heard;
    center().addObserver(&ownerA, "pause", [&](Ref*) { heard.push_back("a"); });
    center().addObserver(&ownerB, "pause", [&](Ref*) { heard.push_back("b"); });
    center().addObserver(&ownerB, "save", [&](Ref*) { heard.push_back("b.save"); });
    center().postNotification("pause");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    center().addObserver(&ownerA, "pause", [&](Ref*) { heard.push_back("duplicate"); });
    heard.clear();
    center().postNotification("pause");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}))
        << "a second observer for the same owner and name is ignored";
}

TEST(NotificationCenter, FiltersByObjectWhenAnObserverGivesOne) {
    tw::testing::EngineHarness harness;
    int owner;
    // The RefPtrs keep both nodes alive, so the pointers compared at the end stay valid.
    RefPtr<Node> mine(Node::create()), other(Node::create());
    std::vector<Ref*> heard;
    center().addObserver(
        &owner, "n", [&](Ref* o) { heard.push_back(o); }, mine.get());
    center().postNotification("n", other.get());
    center().postNotification("n", mine.get());
    // A post without an object passes the filter too, which is why nullptr follows mine in the
    // result.
    center().postNotification("n");
    EXPECT_EQ(heard, (std::vector<Ref*>{mine.get(), nullptr}));
}

TEST(NotificationCenter, ObserversMayBeRemovedAndAddedWhileAPostRuns) {
    tw::testing::EngineHarness harness;
    int a, b, c;
    std::vector<std::string> heard;
    center().addObserver(&a, "n", [&](Ref*) {
        heard.push_back("a");
        // b is registered after a, so it is taken out of the running post before its turn. c joins
        // the list but waits for the next post.
        center().removeAllObservers(&b);
        center().addObserver(&c, "n", [&](Ref*) { heard.push_back("c"); });
    });
    center().addObserver(&b, "n", [&](Ref*) { heard.push_back("b"); });
    center().postNotification("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    heard.clear();
    // This time a runs again and adds c a second time. That owner and name already exist, so c is
    // heard once, not twice.
    center().postNotification("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
}

TEST(NotificationCenter, AnObserverMayRemoveItselfWhileNotified) {
    tw::testing::EngineHarness harness;
    int a;
    int calls = 0;
    center().addObserver(&a, "n", [&](Ref*) {
        ++calls;
        // The observer is removed while its own callback is still running, and the second post
        // must not reach it.
        center().removeObserver(&a, "n");
    });
    center().postNotification("n");
    center().postNotification("n");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(center().hasObserver(&a, "n"));
}

TEST(NotificationCenter, ANodesObserversEndWithItsCleanupOrDestruction) {
    tw::testing::EngineHarness harness;
    Scene* scene = Scene::create();
    harness.run(scene);
    int calls = 0;
    Node* cleaned = Node::create();
    scene->addChild(cleaned);
    center().addObserver(cleaned, "n", [&](Ref*) { ++calls; });
    {
        // The step lets the engine finish with the new node, so that this RefPtr is the last
        // holder and the closing brace destroys it. The observer has to go with it, or the post
        // below would count 2.
        RefPtr<Node> destroyed(Node::create());
        center().addObserver(destroyed.get(), "n", [&](Ref*) { ++calls; });
        harness.step();
    }
    EXPECT_EQ(calls, 0);
    center().postNotification("n");
    EXPECT_EQ(calls, 1) << "only the live node's observer";
    // Cleanup ends the observer at once, as no step runs between this and the next post.
    scene->removeChild(cleaned, true);
    center().postNotification("n");
    EXPECT_EQ(calls, 1);
}
