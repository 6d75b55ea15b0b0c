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

#include "desktop/DesktopHost.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Node.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/data/DataManager.h"
#include "game/play/GameScene.h"

namespace {

using Clock = std::chrono::steady_clock;
using tarnwick::DataManager;
using tarnwick::DesktopHost;
using tarnwick::_gameInfo_;
using tarnwick::_levelInfo_;

std::string saveDir() {
    static std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return dir;
}

DesktopHost::Config config() {
    DesktopHost::Config c;
    c.assetDir = TARNWICK_ASSET_DIR;
    c.saveDir = saveDir();
    c.headless = true;
    c.seed = 1;
    return c;
}

bool onHome(DesktopHost& host) {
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
            DesktopHost host(config());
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

// Builds the play scene of level `state.range(0)` in picture mode and draws it once with the
// offscreen renderer (so every texture is uploaded); every texture the level needs is decoded
// again in each iteration.
void BM_PlaySceneBuild(benchmark::State& state) {
    DesktopHost host(config());
    if (!host.open() || !host.launchGame()) {
        state.SkipWithError("the game does not start");
        return;
    }
    for (int i = 0; i < 600 && !onHome(host); ++i) host.step();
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
        tw::Engine::getInstance()->replaceScene(scene);
        tw::Engine::getInstance()->setRenderer(renderer.get());
        host.step();
        state.SetIterationTime(millisSince(start) / 1000.0);
    }
    tw::Engine::getInstance()->setRenderer(nullptr);
    DataManager::resetForTests();
}

// Decodes the pictures the play scene of that level shows (background, word and picture
// sheets, the in-game sheet), read from disk each time.
void BM_DecodeLevelPictures(benchmark::State& state) {
    char folder[32];
    std::snprintf(folder, sizeof folder, "level%02d", int(state.range(0)) + 1);
    const std::string maps = std::string(TARNWICK_ASSET_DIR) + "/ui-1024X768/maps/" + folder + "/";
    const std::string id = std::string(folder).substr(5);
    const std::string names[] = {maps + "bg.jpg", maps + id + "_word.pvr.ccz", maps + id + "_picture.pvr.ccz",
                                 std::string(TARNWICK_ASSET_DIR) + "/ui-1024X768/in-game.pvr.ccz"};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const std::string& name : names) {
            auto bytes = tw::FileUtils::readWholeFile(name);
            if (!bytes) {
                state.SkipWithError(("cannot read " + name).c_str());
                return;
            }
            auto image = tw::decodeImage(*bytes, name);
            if (!image) {
                state.SkipWithError(image.error().c_str());
                return;
            }
            benchmark::DoNotOptimize(image->rgba.data());
        }
        state.SetIterationTime(millisSince(start) / 1000.0);
    }
}

}  // namespace

BENCHMARK(BM_StartToHome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PlaySceneBuild)->Arg(0)->Arg(9)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DecodeLevelPictures)->Arg(0)->Arg(9)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
