// One frame of a level being played, headless with the offscreen software renderer (what a
// machine without a GPU draws with): a step of the game and the scene drawn, at the design size
// and at two big screens, in picture and word mode (silhouettes at the design size). The lines
// printed at the end give each big screen's frame time over the design size's and the draw
// calls of a frame; the aim is a cost that follows the number of pixels. Times are wall
// milliseconds per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "bench/MedianReporter.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Node.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/data/DataManager.h"
#include "game/play/GameScene.h"
#include "host/SdlHost.h"

namespace {

using Clock = std::chrono::steady_clock;
using tarnwick::DataManager;
using tarnwick::SdlHost;

std::string saveDir() {
    static std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return dir;
}

bool onHome(SdlHost& host) {
    tw::Node* scene = host.getRunningScene();
    return scene && !scene->getChildren().empty() &&
           std::string("HomeScene") == scene->getChildren().front()->getTypeName();
}

const char* modeName(int mode) {
    switch (mode) {
        case tarnwick::GAME_MODE_SILHOUETTE:
            return "silhouette";
        case tarnwick::GAME_MODE_WORD:
            return "word";
        default:
            return "picture";
    }
}

// Plays the first level in the mode of range(2) on a screen of range(0) x range(1) pixels: the
// tray's entries have settled before the timing starts; each iteration is one step and one draw.
void BM_PlayFrame(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1)), mode = int(state.range(2));
    SdlHost::Config config;
    config.assetDir = TARNWICK_ASSET_DIR;
    config.saveDir = saveDir();
    config.headless = true;
    config.seed = 1;
    config.width = width;
    config.height = height;
    config.sizeGiven = true;
    {
        SdlHost host(config);
        if (!host.open() || !host.launchGame()) {
            state.SkipWithError("the game does not start");
            return;
        }
        for (int i = 0; i < 600 && !onHome(host); ++i) host.step();
        DataManager* data = DataManager::getInstance();
        data->shareSaveGameData()->isAlradyShowTutorial = true;
        auto& levels = data->getLevelInfos();
        if (levels.empty()) {
            state.SkipWithError("the catalogue is empty");
            return;
        }
        tarnwick::_gameInfo_& game = *data->shareGameInfo();
        game.currentLevel = &levels.begin()->second;
        game.mode = tarnwick::_game_mode_(mode);
        game.time = 120;
        tw::Scene* scene = tarnwick::GameScene::scene();
        if (!scene) {
            state.SkipWithError("the play scene cannot be built");
            return;
        }
        tw::Engine* engine = tw::Engine::instance();
        engine->replaceScene(scene);
        std::unique_ptr<tw::SdlRenderer> renderer = tw::SdlRenderer::createOffscreen(width, height);
        if (!renderer) {
            state.SkipWithError("no offscreen renderer");
            return;
        }
        engine->setRenderer(renderer.get());
        host.advance(1.f);
        for (auto _ : state) {
            const auto start = Clock::now();
            host.step();
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        }
        state.counters["draw_calls"] = double(renderer->getDrawCallCount());
        engine->setRenderer(nullptr);
    }
    DataManager::resetForTests();
}

void frameArgs(benchmark::internal::Benchmark* b) {
    for (int mode : {tarnwick::GAME_MODE_PICTURE, tarnwick::GAME_MODE_WORD}) {
        for (auto [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}, std::pair{2532, 1170}}) b->Args({w, h, mode});
    }
    // Silhouettes draw as pictures do, from a sheet of their own: the design size is enough.
    b->Args({1024, 768, tarnwick::GAME_MODE_SILHOUETTE});
}

BENCHMARK(BM_PlayFrame)->Apply(frameArgs)->UseManualTime()->Unit(benchmark::kMillisecond);

// Keeps each run's time and draw calls so that the ratios can be printed after the table.
class RatioReporter : public MedianReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (keepTime(run)) {
                auto calls = run.counters.find("draw_calls");
                if (calls != run.counters.end()) drawCalls[name] = calls->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> drawCalls;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    tw::setMinimumLogLevel(tw::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int mode : {tarnwick::GAME_MODE_PICTURE, tarnwick::GAME_MODE_WORD, tarnwick::GAME_MODE_SILHOUETTE}) {
        // GCC 12 at -O3 sees an overlap in "/" + a temporary string that cannot happen (a false
        // -Wrestrict inside std::string's insert).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
        const std::string suffix = "/" + std::to_string(mode) + "/manual_time";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        auto base = reporter.times.find("BM_PlayFrame/1024/768" + suffix);
        for (const char* size : {"1024/768", "1920/1080", "2532/1170"}) {
            const std::string name = std::string("BM_PlayFrame/") + size + suffix;
            auto t = reporter.times.find(name);
            if (t == reporter.times.end()) continue;
            std::printf("%-10s %-9s %7.2f ms", modeName(mode), size, t->second);
            if (base != reporter.times.end() && base->second > 0)
                std::printf("  %5.2fx of 1024x768", t->second / base->second);
            if (auto c = reporter.drawCalls.find(name); c != reporter.drawCalls.end())
                std::printf("  %3.0f draw calls", c->second);
            std::printf("\n");
        }
    }
    benchmark::Shutdown();
    return 0;
}
