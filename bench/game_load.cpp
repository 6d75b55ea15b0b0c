// Loading the game from the generated pack, headless with the offscreen renderer: the start
// (host, game launch, the loading screen) up to the home screen; the play scene of a level
// built and drawn once, with its textures decoded afresh; and, beside it, the time of decoding
// that level's pictures alone. Times are wall milliseconds per iteration.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Node.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/data/DataManager.h"
#include "game/play/GameScene.h"
#include "host/SdlHost.h"

namespace {

using Clock = std::chrono::steady_clock;
using tarnwick::_gameInfo_;
using tarnwick::_levelInfo_;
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

SdlHost::Config config() {
    SdlHost::Config c;
    c.assetDir = TARNWICK_ASSET_DIR;
    c.saveDir = saveDir();
    c.headless = true;
    c.seed = 1;
    return c;
}

bool onHome(SdlHost& host) {
    tw::Node* scene = host.getRunningScene();
    return scene && !scene->getChildren().empty() &&
           std::string("HomeScene") == scene->getChildren().front()->getTypeName();
}

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The level of the catalogue the benchmark argument names (0 = the first).
_levelInfo_* levelAt(int index) {
    auto& levels = DataManager::getInstance()->getLevelInfos();
    int i = 0;
    for (auto& entry : levels) {
        if (i++ == index) return &entry.second;
    }
    return levels.empty() ? nullptr : &levels.begin()->second;
}

void BM_StartToHome(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            SdlHost host(config());
            if (!host.open() || !host.launchGame()) {
                state.SkipWithError("the game does not start");
                return;
            }
            for (int i = 0; i < 600 && !onHome(host); ++i) host.step();
            state.SetIterationTime(millisSince(start) / 1000.0);
        }
        DataManager::resetForTests();
    }
}

// The pictures the play scene of `level` decodes: its background, word and picture sheets
// and the in-game sheet (full paths through the game's search paths).
std::vector<std::string> levelPictures(const _levelInfo_& level) {
    std::vector<std::string> names;
    tw::FileUtils& files = tw::FileUtils::instance();
    for (const std::string& name :
         {level.folderid + "/" + level.background, level.folderid + "/" + level.resid + "_word.pvr.ccz",
          level.folderid + "/" + level.resid + "_picture.pvr.ccz", std::string("in-game.pvr.ccz")}) {
        const std::string full = files.fullPathForFilename(name);
        if (!full.empty()) names.push_back(full);
    }
    return names;
}

// Reads and decodes `names` once; the milliseconds it took, or a negative number on failure.
double decodeOnce(const std::vector<std::string>& names) {
    const auto start = Clock::now();
    for (const std::string& name : names) {
        auto bytes = tw::FileUtils::readWholeFile(name);
        if (!bytes) return -1.0;
        auto image = tw::decodeImage(*bytes, name);
        if (!image) return -1.0;
        benchmark::DoNotOptimize(image->rgba.data());
    }
    return millisSince(start);
}

// A started game on the home screen for the level benchmarks.
struct HomeHost {
    SdlHost host{config()};
    bool ok = host.open() && host.launchGame();
    HomeHost() {
        for (int i = 0; ok && i < 600 && !onHome(host); ++i) host.step();
    }
    ~HomeHost() { DataManager::resetForTests(); }
};

// Builds the play scene of level `state.range(0)` in picture mode and draws it once with the
// offscreen renderer (so every texture is uploaded); every texture the level needs is decoded
// again in each iteration. The counters give the time of decoding the same pictures alone and
// its share of the build.
void BM_PlaySceneBuild(benchmark::State& state) {
    HomeHost home;
    if (!home.ok) {
        state.SkipWithError("the game does not start");
        return;
    }
    DataManager* data = DataManager::getInstance();
    data->shareSaveGameData()->isAlradyShowTutorial = true;
    _levelInfo_* level = levelAt(int(state.range(0)));
    if (!level) {
        state.SkipWithError("the catalogue is empty");
        return;
    }
    // A headless host draws only for screenshots; the level is drawn here as a window would.
    std::unique_ptr<tw::SdlRenderer> renderer = tw::SdlRenderer::createOffscreen(1024, 768);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    double buildMs = 0.0;
    for (auto _ : state) {
        tw::SpriteFrameCache::instance().removeAllSpriteFrames();
        tw::TextureCache::instance().removeAllTextures();
        _gameInfo_& game = *data->shareGameInfo();
        game.currentLevel = level;
        game.mode = tarnwick::GAME_MODE_PICTURE;
        game.time = 120;
        const auto start = Clock::now();
        tw::Scene* scene = tarnwick::GameScene::scene();
        if (!scene) {
            state.SkipWithError("the play scene cannot be built");
            return;
        }
        tw::Engine::instance()->replaceScene(scene);
        tw::Engine::instance()->setRenderer(renderer.get());
        home.host.step();
        const double ms = millisSince(start);
        buildMs += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    tw::Engine::instance()->setRenderer(nullptr);
    const std::vector<std::string> names = levelPictures(*level);
    double decodeMs = 0.0;
    for (long i = 0; i < long(state.iterations()); ++i) {
        const double ms = decodeOnce(names);
        if (ms < 0.0) {
            state.SkipWithError("a picture of the level cannot be decoded");
            return;
        }
        decodeMs += ms;
    }
    const double n = double(state.iterations());
    state.counters["build_ms"] = buildMs / n;
    state.counters["decode_ms"] = decodeMs / n;
    state.counters["decode_share"] = buildMs > 0.0 ? decodeMs / buildMs : 0.0;
}

// Decodes the pictures the play scene of that level shows, read from disk each time.
void BM_DecodeLevelPictures(benchmark::State& state) {
    HomeHost home;
    _levelInfo_* level = home.ok ? levelAt(int(state.range(0))) : nullptr;
    if (!level) {
        state.SkipWithError("the game does not start");
        return;
    }
    const std::vector<std::string> names = levelPictures(*level);
    for (auto _ : state) {
        const double ms = decodeOnce(names);
        if (ms < 0.0) {
            state.SkipWithError("a picture of the level cannot be decoded");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

}  // namespace

BENCHMARK(BM_StartToHome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PlaySceneBuild)->Arg(0)->Arg(9)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DecodeLevelPictures)->Arg(0)->Arg(9)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
