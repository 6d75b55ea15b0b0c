// One frame of N sprites drawn into the offscreen software surface, through the engine (timers,
// actions, the visit, one draw call per sprite or one per batch) and, in the same run, the same
// quads handed straight to SDL_RenderGeometry. The lines printed at the end give the engine's
// time over the direct time, and the same of the paired runs, which draw both in turn frame by
// frame (on a shared machine the steadier figure); the aim is an overhead below 1.03x. The
// sprites stay put, so a batch draws the quads it kept; the paired run with one sprite moving
// each frame times the batch's walk. The software rasteriser is most of the time, so use
// --benchmark_repetitions (the medians are compared).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/MedianReporter.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/View.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace {

using namespace tw;

constexpr int kWidth = 1024, kHeight = 768;
constexpr float kStep = 1.f / 60.f;

Texture2D* spriteTexture(int side) {
    Image image;
    image.width = image.height = side;
    image.rgba.resize(size_t(side) * size_t(side) * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = uint8_t(i * 7);
        image.rgba[i + 1] = uint8_t(i * 3);
        image.rgba[i + 2] = 200;
        image.rgba[i + 3] = 255;
    }
    return Texture2D::createWithImage(std::move(image), "bench-sprite");
}

// The engine, an offscreen renderer and a scene of `count` sprites `side` pixels wide (in a batch
// when asked).
struct Stage {
    std::unique_ptr<SdlRenderer> renderer;
    RefPtr<Texture2D> texture;
    std::vector<Sprite*> sprites;

    Stage(int count, bool batched, int side) {
        Engine::destroyInstance();
        Engine* engine = Engine::instance();
        engine->getView()->setFrameSize(Size(kWidth, kHeight));
        engine->getView()->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::NoBorder);
        renderer = SdlRenderer::createOffscreen(kWidth, kHeight);
        engine->setRenderer(renderer.get());
        texture = spriteTexture(side);
        Random::instance().seed(42);
        Scene* scene = Scene::create();
        Node* parent = scene;
        if (batched) {
            parent = SpriteBatch::createWithTexture(texture.get(), count);
            scene->addChild(parent);
        }
        for (int i = 0; i < count; ++i) {
            Sprite* sprite = Sprite::createWithTexture(texture.get());
            sprite->setPosition(Random::instance().unit() * kWidth, Random::instance().unit() * kHeight);
            sprite->setRotation(Random::instance().unit() * 360.f);
            sprite->setOpacity(uint8_t(128 + Random::instance().rangeInclusive(0, 127)));
            parent->addChild(sprite);
            sprites.push_back(sprite);
        }
        engine->runWithScene(scene);
        engine->step(kStep);  // enters the scene and uploads the texture
    }
    ~Stage() {
        Engine::destroyInstance();
        AutoreleasePool::instance().clear();
        texture = nullptr;
    }

    // The quads the engine drew, already in pixels, as SDL wants them.
    std::vector<SDL_Vertex> pixelQuads() const {
        const AffineTransform view = Engine::instance()->getView()->getWorldToScreenTransform();
        std::vector<SDL_Vertex> out;
        out.reserve(sprites.size() * 4);
        for (Sprite* sprite : sprites) {
            Vertex quad[4];
            sprite->buildQuad(sprite->getNodeToWorldTransform(), quad);
            for (const Vertex& v : quad) {
                Vec2 p = view.apply(v.position);
                out.push_back(SDL_Vertex{{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
            }
        }
        return out;
    }
};

void BM_EngineFrame(benchmark::State& state, bool batched) {
    Stage stage(int(state.range(0)), batched, int(state.range(1)));
    for (auto _ : state) Engine::instance()->step(kStep);
    state.counters["draw_calls"] = double(stage.renderer->getDrawCallCount());
}

// The stage's quads handed straight to SDL_RenderGeometry after a clear, in one call or one per
// sprite.
struct Direct {
    SDL_Renderer* sdl;
    SDL_Texture* texture;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    explicit Direct(const Stage& stage)
        : sdl(stage.renderer->getSdlRenderer()),
          texture(SdlRenderer::sdlTextureOf(stage.texture.get())),
          vertices(stage.pixelQuads()) {
        const size_t quads = vertices.size() / 4;
        indices.reserve(quads * 6);
        for (size_t q = 0; q < quads; ++q) {
            for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(int(q * 4) + k);
        }
    }
    int draw(bool oneCall) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        if (oneCall) {
            SDL_RenderGeometry(sdl, texture, vertices.data(), int(vertices.size()), indices.data(),
                               int(indices.size()));
            return 1;
        }
        const size_t quads = vertices.size() / 4;
        for (size_t q = 0; q < quads; ++q) SDL_RenderGeometry(sdl, texture, &vertices[q * 4], 4, indices.data(), 6);
        return int(quads);
    }
};

void BM_DirectGeometry(benchmark::State& state, bool oneCall) {
    Stage stage(int(state.range(0)), false, int(state.range(1)));
    Direct direct(stage);
    int calls = 0;
    for (auto _ : state) {
        calls = direct.draw(oneCall);
        benchmark::ClobberMemory();
    }
    state.counters["draw_calls"] = double(calls);
}

// The engine's frame and the direct drawing in turn, frame by frame, so that a machine whose
// speed drifts moves both alike: the time is the engine's, the counter its share of the two.
// `moving`: one sprite moves a quarter pixel each frame (and back the next time round), so that
// a batch walks its sprites every frame instead of drawing the quads it kept.
void BM_EngineOverDirect(benchmark::State& state, bool batched, bool moving) {
    using Clock = std::chrono::steady_clock;
    Stage stage(int(state.range(0)), batched, int(state.range(1)));
    Direct direct(stage);
    double engineSeconds = 0.0, directSeconds = 0.0;
    size_t frame = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (moving) {
            Sprite* sprite = stage.sprites[frame % stage.sprites.size()];
            sprite->setPositionX(sprite->getPositionX() + ((frame / stage.sprites.size()) % 2 ? -0.25f : 0.25f));
            ++frame;
        }
        Engine::instance()->step(kStep);
        const auto middle = Clock::now();
        direct.draw(batched);
        benchmark::ClobberMemory();
        const auto end = Clock::now();
        const double engine = std::chrono::duration<double>(middle - start).count();
        engineSeconds += engine;
        directSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(engine);
    }
    state.counters["engine_over_direct"] = directSeconds > 0.0 ? engineSeconds / directSeconds : 0.0;
}

// Sprite counts and sizes: 16 pixels wide, and 2 (where the engine's own work per sprite shows most).
void spriteArgs(benchmark::internal::Benchmark* b) { b->Args({1000, 16})->Args({10000, 16})->Args({10000, 2}); }

BENCHMARK_CAPTURE(BM_EngineFrame, sprites, false)->Apply(spriteArgs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DirectGeometry, per_sprite, false)->Apply(spriteArgs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EngineFrame, batch, true)->Apply(spriteArgs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DirectGeometry, one_call, true)->Apply(spriteArgs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EngineOverDirect, sprites_per_sprite, false, false)
    ->Apply(spriteArgs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EngineOverDirect, batch_one_call, true, false)
    ->Apply(spriteArgs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EngineOverDirect, batch_one_moving_one_call, true, true)
    ->Apply(spriteArgs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration so that the ratios can be printed after the table.
class RatioReporter : public MedianReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            keepTime(run);
            // The paired runs' own ratio: the median over repetitions, or the single run's.
            auto share = run.counters.find("engine_over_direct");
            if (share != run.counters.end()) {
                const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
                if (median || (run.run_type == Run::RT_Iteration && !paired.count(name)))
                    paired[name] = share->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> paired;
};

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::pair<const char*, const char*> pairs[] = {{"BM_EngineFrame/sprites", "BM_DirectGeometry/per_sprite"},
                                                         {"BM_EngineFrame/batch", "BM_DirectGeometry/one_call"}};
    for (const auto& [engine, direct] : pairs) {
        for (const char* n : {"1000/16", "10000/16", "10000/2"}) {
            auto e = reporter.times.find(std::string(engine) + "/" + n);
            auto d = reporter.times.find(std::string(direct) + "/" + n);
            if (e == reporter.times.end() || d == reporter.times.end() || d->second <= 0) continue;
            std::printf("engine/direct %-8s %9s (sprites/px): %.3fx\n", engine + 15, n, e->second / d->second);
        }
    }
    for (const auto& [name, ratio] : reporter.paired) std::printf("paired %-50s %.3fx\n", name.c_str(), ratio);
    benchmark::Shutdown();
    return 0;
}
