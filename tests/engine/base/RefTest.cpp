#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Node.h"
#include "tests/support/EngineHarness.h"

using namespace tw;

namespace {

// Counts destructions so that tests can see exactly when an object goes.
class Tracked : public Ref {
public:
    // The counter is borrowed and must outlive the object, whose destructor writes to it.
    explicit Tracked(int* destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { ++*destroyed_; }
    bool init() { return true; }

private:
    int* destroyed_;
};

// An object whose destruction auto-releases another one, as a node releasing children does.
class Chained : public Ref {
public:
    Chained(int* destroyed, Ref* next) : destroyed_(destroyed), next_(next) {}
    ~Chained() override {
        ++*destroyed_;
        // Passes the creator's reference to next_ on to the pool, possibly while the pool is being
        // cleared.
        if (next_) next_->autorelease();
    }

private:
    int* destroyed_;
    Ref* next_;
};

}  // namespace

TEST(AutoreleasePool, ReleasesAnUnretainedObjectAtTheEndOfTheFrame) {
    tw::testing::EngineHarness harness;
    int destroyed = 0;
    auto* object = new Tracked(&destroyed);
    object->autorelease();
    EXPECT_TRUE(AutoreleasePool::instance().contains(object));
    EXPECT_EQ(destroyed, 0) << "an auto-released object lives until the frame ends";
    harness.step();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(AutoreleasePool::instance().contains(object));
}

TEST(AutoreleasePool, KeepsAnObjectSomethingRetained) {
    tw::testing::EngineHarness harness;
    int destroyed = 0;
    RefPtr<Tracked> held;
    {
        auto* object = new Tracked(&destroyed);
        object->autorelease();
        // The count is now 2, one for the pool and one for held; the first step takes it to 1 and
        // the later ones must not lower it again.
        held = object;
    }
    harness.step(3);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(held->getReferenceCount(), 1u);
    held.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(AutoreleasePool, ReleasesObjectsAutoreleasedWhileItClears) {
    int destroyed = 0;
    auto* last = new Tracked(&destroyed);
    auto* first = new Chained(&destroyed, last);
    first->autorelease();
    // Clearing destroys first, whose destructor adds last to the pool being cleared. Both must go
    // in this one call, or last would be left behind and the count would be 1.
    AutoreleasePool::instance().clear();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

TEST(AutoreleasePool, IsEmptiedEvenWhileTheFrameLoopIsStopped) {
    tw::testing::EngineHarness harness;
    // Stopping the loop must not stop the pool, or objects would pile up while no frames run.
    Engine::instance()->stopAnimation();
    int destroyed = 0;
    (new Tracked(&destroyed))->autorelease();
    harness.step();
    EXPECT_EQ(destroyed, 1);
}

TEST(CreateAutoreleased, HandsOutAnAutoreleasedObjectThatAChildAddKeeps) {
    tw::testing::EngineHarness harness;
    Node* parent = Node::create();
    // Keeps the parent past the step; the child gets no such pointer, so its survival rests on
    // addChild alone.
    RefPtr<Node> keepParent(parent);
    Node* child = Node::create();
    parent->addChild(child);
    harness.step();
    EXPECT_EQ(child->getReferenceCount(), 1u) << "only the parent holds the child after the frame";
    EXPECT_EQ(parent->getChildren().front(), child);
}

TEST(RefPtr, RetainsOnCopyAndReleasesOnDestructionAndMove) {
    int destroyed = 0;
    auto* object = new Tracked(&destroyed);  // one reference, ours
    {
        RefPtr<Tracked> a(object);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        RefPtr<Tracked> b = a;
        EXPECT_EQ(object->getReferenceCount(), 3u);
        RefPtr<Tracked> c = std::move(b);
        EXPECT_EQ(object->getReferenceCount(), 3u);
        EXPECT_FALSE(b);  // NOLINT(bugprone-use-after-move): a moved-from pointer is empty
        c = a;            // self-equal assignment keeps the count
        EXPECT_EQ(object->getReferenceCount(), 3u);
    }
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
    EXPECT_EQ(destroyed, 1);
}
