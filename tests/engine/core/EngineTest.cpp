#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/NullRenderer.h"
#include "tests/support/EngineHarness.h"

using namespace tw;

namespace {

// Null except while a JournalScope is alive, so notes written outside one are dropped.
std::vector<std::string>* journal = nullptr;

void note(const std::string& what) {
    if (journal) journal->push_back(what);
}

// A scene that writes its lifecycle and drawing into the journal.
class JournalScene : public Scene {
public:
    // The new scene belongs to the pool, so the engine or a RefPtr must take a reference before
    // the pool is next emptied.
    static JournalScene* create(const std::string& name) {
        auto* s = new JournalScene();
        s->init();
        s->setName(name);
        s->autorelease();
        return s;
    }
    // Like the other lifecycle overrides, calls the base first, so the line appears once the
    // base's work is done.
    void onEnter() override {
        Scene::onEnter();
        note(getName() + ".onEnter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note(getName() + ".didFinish");
    }
    void onExit() override {
        Scene::onExit();
        note(getName() + ".onExit");
    }
    void cleanup() override {
        Scene::cleanup();
        note(getName() + ".cleanup");
    }
    // Issues exactly one draw call, which lets a test check the renderer's count.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override {
        note(getName() + ".draw");
        Vertex v[3];
        renderer.drawTriangles(nullptr, v, 3, nullptr, 0, BlendMode::Alpha);
    }
};

class JournalRenderer : public NullRenderer {
public:
    void beginFrame(const Color4B& clear) override {
        NullRenderer::beginFrame(clear);
        clear_ = clear;
        note("beginFrame");
    }
    void setViewTransform(const AffineTransform& t) override {
        NullRenderer::setViewTransform(t);
        note("setViewTransform");
    }
    void endFrame() override {
        NullRenderer::endFrame();
        note("endFrame");
    }
    Color4B clear_;
};

// Constructing one is enough for the registration test; the callbacks have no work to do.
class TestApplication : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Points the journal at its own lines for one test. Declared after the harness, it is destroyed
// before it, so scenes that exit during the harness's teardown do not write to a dead vector.
// Scopes must not be nested, as the inner one leaves the pointer null.
struct JournalScope {
    std::vector<std::string> lines;
    JournalScope() { journal = &lines; }
    ~JournalScope() { journal = nullptr; }
};

}  // namespace

TEST(Engine, ReplacesTheSceneAtTheStartOfTheNextStepInLifecycleOrder) {
    tw::testing::EngineHarness harness;
    JournalScope j;
    Engine* engine = Engine::instance();
    // Without a renderer nothing is drawn, so the journal holds lifecycle lines alone.
    engine->setRenderer(nullptr);
    harness.run(JournalScene::create("a"));
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.onEnter", "a.didFinish"}));
    j.lines.clear();

    Scene* b = JournalScene::create("b");
    engine->replaceScene(b);
    EXPECT_EQ(engine->getRunningScene()->getName(), "a") << "nothing changes before the step";
    EXPECT_TRUE(j.lines.empty());
    harness.step();
    // The old scene has exited and been cleaned up before the new one enters, so the two never run
    // at the same time.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.onExit", "a.cleanup", "b.onEnter", "b.didFinish"}));
    EXPECT_EQ(engine->getRunningScene(), b);
}

TEST(Engine, ReleasesTheReplacedSceneAndCancelsItsTouches) {
    tw::testing::EngineHarness harness;
    Scene* a = Scene::create();
    // Keeps the old scene alive after the engine lets go of it, so its state and count can still
    // be read.
    RefPtr<Scene> watch(a);
    harness.run(a);
    auto* listener = EventListenerTouchOneByOne::create();
    int cancelled = 0;
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchCancelled = [&](Touch*, Event*) { ++cancelled; };
    Engine::instance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, a);
    // The listener claims this touch by returning true, and no touch-up follows, so it is still
    // active when the scene is replaced.
    harness.touchDown(0, {10, 10});
    Engine::instance()->replaceScene(Scene::create());
    harness.step();
    // The listener hears of the end exactly once, and the dispatcher forgets the touch.
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(Engine::instance()->getEventDispatcher()->getActiveTouchCount(), 0u);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(a->getReferenceCount(), 1u) << "only this test still holds the old scene";
}

TEST(Engine, StepRunsTimersThenActionsThenDrawsThenEmptiesThePool) {
    tw::testing::EngineHarness harness;
    JournalScope j;
    JournalRenderer renderer;
    Engine* engine = Engine::instance();
    engine->setRenderer(&renderer);
    engine->setClearColor(10, 20, 30);
    Scene* scene = JournalScene::create("s");
    harness.run(scene);
    j.lines.clear();

    scene->schedule([](float) { note("timer"); }, "t");
    scene->runAction(CallFunc::create([] { note("action"); }));
    // Nothing retains the marker, so its destructor runs when the pool is emptied and shows where
    // in the step that happens.
    struct Marker : Ref {
        ~Marker() override { note("pool"); }
    };
    (new Marker())->autorelease();
    harness.step();
    // The pool comes last, so objects autoreleased by timers or actions are still valid while the
    // frame is drawn.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"timer", "action", "beginFrame", "setViewTransform", "s.draw",
                                                 "endFrame", "pool"}));
    EXPECT_EQ(renderer.clear_, (Color4B{10, 20, 30, 255}));
    EXPECT_EQ(renderer.getDrawCallCount(), 1);
}

TEST(Engine, GivesTheRendererTheViewTransform) {
    tw::testing::EngineHarness harness({2048, 1536});
    harness.run(Scene::create());
    // The transform doubles the design coordinates and turns y over: (0, 768), the top left in a
    // y-up design, lands on (0, 0), and (1024, 0) on (2048, 1536).
    const AffineTransform& t = harness.renderer().getViewTransform();
    Vec2 topLeft = t.apply(Vec2(0, 768));
    EXPECT_TRUE(topLeft.fuzzyEquals(Vec2(0, 0), 1e-3f));
    Vec2 bottomRight = t.apply(Vec2(1024, 0));
    EXPECT_TRUE(bottomRight.fuzzyEquals(Vec2(2048, 1536), 1e-3f));
}

TEST(Engine, PauseFreezesTimersAndActionsButStillDraws) {
    tw::testing::EngineHarness harness;
    Scene* scene = Scene::create();
    harness.run(scene);
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "t");
    node->runAction(MoveBy::create(1.f, {60, 0}));
    Engine* engine = Engine::instance();
    engine->pause();
    double before = engine->getTotalTime();
    harness.step(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0.f);
    EXPECT_EQ(engine->getTotalTime(), before);
    // One frame from the set-up plus the ten paused steps.
    EXPECT_EQ(engine->getFrameCount(), 11u) << "frames are still drawn while paused";
    engine->resume();
    harness.step(1);
    EXPECT_EQ(ticks, 1);
    // One step is 1/60 second, so a move of 60 units in one second has gone 1 unit. Time spent
    // paused is not made up; otherwise the node would be further along.
    EXPECT_NEAR(node->getPositionX(), 1.f, 1e-4f);
}

TEST(Engine, StopAnimationMakesAStepOnlyEmptyThePool) {
    tw::testing::EngineHarness harness;
    Scene* scene = Scene::create();
    harness.run(scene);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "t");
    Engine* engine = Engine::instance();
    engine->stopAnimation();
    unsigned long frames = engine->getFrameCount();
    int drawCalls = harness.renderer().getDrawCallCount();
    // The new scene is autoreleased and the five steps empty the pool, so the engine must hold its
    // own reference to have the scene ready when the loop starts again.
    engine->replaceScene(Scene::create());
    harness.step(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(engine->getFrameCount(), frames);
    EXPECT_EQ(engine->getRunningScene(), scene) << "a pending scene waits for the loop";
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
    (void)drawCalls;
    engine->startAnimation();
    harness.step();
    EXPECT_NE(engine->getRunningScene(), scene);
}

TEST(Engine, EndExitsTheRunningSceneAndStopsStepping) {
    tw::testing::EngineHarness harness;
    JournalScope j;
    harness.run(JournalScene::create("s"));
    j.lines.clear();
    Engine* engine = Engine::instance();
    // Takes effect at once, not at the next step: the scene has exited and been cleaned up when
    // end() returns, and the later steps add no lines.
    engine->end();
    EXPECT_TRUE(engine->hasEnded());
    EXPECT_EQ(engine->getRunningScene(), nullptr);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"s.onExit", "s.cleanup"}));
    harness.step(2);
    EXPECT_EQ(j.lines.size(), 2u);
}

TEST(Engine, DestroyInstanceTearsEverythingDownAndTheNextInstanceIsFresh) {
    tw::testing::EngineHarness harness;
    Scene* scene = Scene::create();
    RefPtr<Scene> watch(scene);
    harness.run(scene);
    scene->schedule([](float) {}, "t");
    // A repeating action never finishes by itself, so the reference it holds on the scene is
    // dropped only if tearing down the engine removes it.
    scene->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    Engine::destroyInstance();
    // Has to be checked before the next Engine::instance(), which creates a new engine;
    // instanceIfExists() does not.
    EXPECT_EQ(Engine::instanceIfExists(), nullptr);
    EXPECT_FALSE(scene->isRunning());
    EXPECT_EQ(scene->getReferenceCount(), 1u) << "the action released its target";
    Engine* fresh = Engine::instance();
    EXPECT_EQ(fresh->getRunningScene(), nullptr);
    EXPECT_EQ(fresh->getFrameCount(), 0u);
    // The timer was set on the old engine's scheduler, so the new one must know nothing of it even
    // though the scene still exists.
    EXPECT_FALSE(fresh->getScheduler()->isScheduled("t", scene));
}

TEST(Engine, ReportsTheViewsDesignAndVisibleSizes) {
    tw::testing::EngineHarness harness({1920, 1080}, {1365.3334f, 1024});
    Engine* engine = Engine::instance();
    EXPECT_EQ(engine->getWinSize(), Size(1365.3334f, 1024));
    // The design is scaled to fill the view's width: 1920 / 1365.3334 is about 1.40625, so 1080
    // pixels show 768 of the 1024 units. The 256 hidden units are split evenly, which puts the
    // visible origin at y = 128.
    EXPECT_NEAR(engine->getVisibleSize().height, 768.f, 0.01f);
    EXPECT_NEAR(engine->getVisibleOrigin().y, 128.f, 0.01f);
    Scene* scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Size(1365.3334f, 1024)) << "a scene takes the design size";
}

TEST(Application, RegistersItselfAsTheRunningApplication) {
    // Holds only while no other Application is alive in the process. The constructor registers the
    // object and the destructor takes it out again, so no stale pointer is left after the block.
    EXPECT_EQ(Application::instance(), nullptr);
    {
        TestApplication app;
        EXPECT_EQ(Application::instance(), &app);
    }
    EXPECT_EQ(Application::instance(), nullptr);
}
