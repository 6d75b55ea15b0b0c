// One engine frame over a tree of plain nodes: timers, actions, the visit with its transforms
// and a draw per node into the null renderer. Reports heap allocations per frame as a counter,
// which should stay at zero however large the tree.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Engine.h"
#include "engine/core/View.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/render/NullRenderer.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// GCC cannot see that the replaced new below allocates with malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace tw;

// A coloured quad: two triangles in world points, as a plain coloured node would draw.
class Quad : public Node {
public:
    static Quad* create() {
        auto* q = new Quad();
        q->init();
        q->setContentSize(Size(16.f, 16.f));
        q->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        q->autorelease();
        return q;
    }
    void draw(Renderer& renderer, const AffineTransform& toWorld) override {
        const Size& s = getContentSize();
        const Color3B& c = getDisplayedColor();
        Color4B colour{c.r, c.g, c.b, getDisplayedOpacity()};
        Vertex v[4];
        const Vec2 corners[4] = {{0.f, 0.f}, {s.width, 0.f}, {s.width, s.height}, {0.f, s.height}};
        for (int i = 0; i < 4; ++i) {
            v[i].position = toWorld.apply(corners[i]);
            v[i].color = colour;
        }
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        renderer.drawTriangles(nullptr, v, 4, indices, 6, BlendMode::Alpha);
    }
};

// Groups of ten quads under a parent node; every quad runs a looping move, every tenth one a
// timer, every parent a rotation, so that all four parts of a frame have work.
void buildScene(Scene* scene, int nodeCount) {
    int made = 0;
    int group = 0;
    while (made < nodeCount) {
        Node* parent = Node::create();
        parent->setPosition(float(group % 32) * 32.f, float(group / 32 % 24) * 32.f);
        parent->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)));
        scene->addChild(parent, group % 3);
        ++made;
        for (int i = 0; i < 9 && made < nodeCount; ++i, ++made) {
            Quad* quad = Quad::create();
            quad->setPosition(float(i) * 3.f, 0.f);
            quad->runAction(RepeatForever::create(
                Sequence::create({MoveBy::create(0.5f, Vec2(4.f, 0.f)), MoveBy::create(0.5f, Vec2(-4.f, 0.f))})));
            if (i == 0) quad->schedule([quad](float) { quad->setOpacity(quad->getOpacity() ^ 1); }, 0.f, "blink");
            parent->addChild(quad, i % 2 ? -1 : 1);
        }
        ++group;
    }
}

void BM_EngineFrame(benchmark::State& state) {
    const int nodeCount = int(state.range(0));
    Engine::destroyInstance();
    Engine* engine = Engine::instance();
    engine->getView()->setFrameSize(Size(1024.f, 768.f));
    engine->getView()->setDesignResolutionSize(1024.f, 768.f, ResolutionPolicy::NoBorder);
    NullRenderer renderer;
    engine->setRenderer(&renderer);
    Scene* scene = Scene::create();
    buildScene(scene, nodeCount);
    engine->runWithScene(scene);
    for (int i = 0; i < 3; ++i) engine->step(1.f / 60.f);  // enter, settle the pool

    long allocationsBefore = allocations.load();
    for (auto _ : state) {
        engine->step(1.f / 60.f);
        benchmark::DoNotOptimize(renderer.getDrawCallCount());
    }
    long perFrame = state.iterations() ? (allocations.load() - allocationsBefore) / long(state.iterations()) : 0;
    state.counters["nodes"] = double(nodeCount);
    state.counters["drawCalls"] = double(renderer.getDrawCallCount());
    state.counters["allocsPerFrame"] = double(perFrame);
    state.SetItemsProcessed(state.iterations() * nodeCount);

    engine->setRenderer(nullptr);
    Engine::destroyInstance();
}

BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The visit and draw alone (no timers or actions advance): the cost of walking and transforming.
void BM_VisitOnly(benchmark::State& state) {
    const int nodeCount = int(state.range(0));
    Engine::destroyInstance();
    Engine* engine = Engine::instance();
    NullRenderer renderer;
    Scene* scene = Scene::create();
    buildScene(scene, nodeCount);
    engine->runWithScene(scene);
    engine->step(1.f / 60.f);
    long allocationsBefore = allocations.load();
    for (auto _ : state) {
        renderer.beginFrame(Color4B::BLACK);
        scene->visit(renderer, AffineTransform::IDENTITY);
        benchmark::DoNotOptimize(renderer.getVertexCount());
    }
    state.counters["allocsPerFrame"] =
        double(state.iterations() ? (allocations.load() - allocationsBefore) / long(state.iterations()) : 0);
    state.SetItemsProcessed(state.iterations() * nodeCount);
    Engine::destroyInstance();
}

BENCHMARK(BM_VisitOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
