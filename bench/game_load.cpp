// Loading the game from the generated pack, headless with the offscreen renderer: the start
// (host, game launch, the loading screen) up to the home screen; the play scene of a level
// built and drawn once, with its textures decoded afresh; a level opened as a player opens it
// (its mode screen, a press on a mode button, the bounce, the action), steps paced at 1/60 s of
// wall time as a window's are, timed from the step of the action to the end of the first frame
// of play, for the first level of a process (each run in a process of its own) and for later
// ones; and, beside them, the time of decoding that level's pictures alone. Times are wall
// milliseconds per iteration; an opening's counters give the CPU milliseconds of the game's
// thread and of the whole process (its workers too) over the same span; the lines printed at
// the end give each opening over the decoding.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/MedianReporter.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Node.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/data/DataManager.h"
#include "game/play/GameScene.h"
#include "game/scenes/ChooseMapScene.h"
#include "game/scenes/ChooseModeScene.h"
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

// The level's own pictures in picture mode: its background, word and picture sheets (the
// in-game sheet is the mode screen's by the time a level opens).
std::vector<std::string> ownPictures(const _levelInfo_& level) {
    std::vector<std::string> names = levelPictures(level);
    if (!names.empty() && names.back().find("in-game.pvr.ccz") != std::string::npos) names.pop_back();
    return names;
}

// The first node under `node` of that type and tag.
tw::Node* findNode(tw::Node* node, const char* type, int tag) {
    if (!node) return nullptr;
    if (node->getTag() == tag && std::strcmp(node->getTypeName(), type) == 0) return node;
    for (tw::Node* child : node->getChildren()) {
        if (tw::Node* found = findNode(child, type, tag)) return found;
    }
    return nullptr;
}

bool isPlaying(SdlHost& host) {
    tw::Node* scene = host.getRunningScene();
    return scene && !scene->getChildren().empty() &&
           std::strcmp(scene->getChildren().front()->getTypeName(), "GameScene") == 0;
}

// CPU milliseconds so far of this thread and of the whole process.
struct CpuClock {
    double thread = 0.0, process = 0.0;
    static CpuClock now() {
        const auto ms = [](const timespec& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6; };
        timespec thread{}, process{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &thread);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
        return CpuClock{ms(thread), ms(process)};
    }
};

// An opening's wall milliseconds (negative when the level did not open) and its CPU ones.
struct Opening {
    double ms = -1.0, cpuMs = 0.0, processCpuMs = 0.0;
};

// Steps as a window does: each one starts 1/60 s after the one before (the machine's time).
struct PacedSteps {
    SdlHost& host;
    Clock::time_point next = Clock::now();
    // The step's wall milliseconds; `cpuAtStart` gets the CPU clocks at its start.
    double step(CpuClock& cpuAtStart) {
        std::this_thread::sleep_until(next);
        cpuAtStart = CpuClock::now();
        const auto start = Clock::now();
        host.step();
        next = start + std::chrono::microseconds(16667);
        return millisSince(start);
    }
    double step() {
        CpuClock ignored;
        return step(ignored);
    }
};

// Opens level `index` in picture mode as a player would, drawing every frame with `renderer`:
// the level chooser, the level's mode screen, a press on the picture button, the bounce, the
// action. The times
// from the start of the step of the action to the end of the first frame of play (ms negative
// when the level does not open).
Opening openAsAPlayer(SdlHost& host, tw::SdlRenderer& renderer, int index) {
    DataManager* data = DataManager::getInstance();
    data->shareSaveGameData()->isAlradyShowTutorial = true;
    _levelInfo_* level = levelAt(index);
    if (!level) return Opening{};
    data->shareGameInfo()->currentLevel = level;
    tw::Engine* engine = tw::Engine::instance();
    engine->setRenderer(&renderer);
    PacedSteps steps{host};
    // From the level chooser, as a player comes: the pictures of a level played before are gone.
    engine->replaceScene(tarnwick::ChooseMapScene::scene());
    for (int i = 0; i < 5; ++i) steps.step();
    engine->replaceScene(tarnwick::ChooseModeScene::scene());
    for (int i = 0; i < 50; ++i) steps.step();  // the buttons have dropped in
    tw::Node* button = findNode(host.getRunningScene(), "OrmMenuItemSprite", tarnwick::GAME_MODE_PICTURE);
    if (!button) return Opening{};
    const tw::Rect place = host.windowRectOf(button);
    const tw::Vec2 middle(place.getMidX(), place.getMidY());
    host.touchDown(0, middle);
    steps.step();
    host.touchUp(0, middle);
    // The step before the first frame of play is the action's: its start begins the span.
    double before = 0.0;
    CpuClock beforeStart, start;
    for (int i = 0; i < 120; ++i) {
        const double ms = steps.step(start);
        if (isPlaying(host)) {
            engine->setRenderer(nullptr);
            const CpuClock end = CpuClock::now();
            return Opening{before + ms, end.thread - beforeStart.thread, end.process - beforeStart.process};
        }
        before = ms;
        beforeStart = start;
    }
    engine->setRenderer(nullptr);
    return Opening{};
}

void countCpu(benchmark::State& state, double cpuMs, double processCpuMs) {
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["cpu_ms"] = cpuMs / n;
    state.counters["process_cpu_ms"] = processCpuMs / n;
}

// The first level of a process: each iteration runs this program anew, which starts the game,
// opens the level once and prints the time (see main).
void BM_FirstLevelOpen(benchmark::State& state) {
    // This program's own file (the shell popen starts would be /proc/self/exe itself).
    std::error_code error;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    const std::string command = "'" + self + "' --open-first-level " + std::to_string(state.range(0)) + " 2>/dev/null";
    double cpuMs = 0.0, processCpuMs = 0.0;
    for (auto _ : state) {
        FILE* child = popen(command.c_str(), "r");
        Opening opening;
        if (child) {
            // The child's log may come first; its figures are the line that says what they are.
            char line[256];
            while (std::fgets(line, sizeof line, child))
                std::sscanf(line, "first-level-open-ms %lf cpu %lf process %lf", &opening.ms, &opening.cpuMs,
                            &opening.processCpuMs);
            pclose(child);
        }
        if (opening.ms < 0.0) {
            state.SkipWithError("the level does not open");
            return;
        }
        cpuMs += opening.cpuMs;
        processCpuMs += opening.processCpuMs;
        state.SetIterationTime(opening.ms / 1000.0);
    }
    countCpu(state, cpuMs, processCpuMs);
}

// Later levels: the first level opened once, then the level of the argument, again and again
// from its mode screen (the play scene's pictures go when it does, so each opening decodes them).
void BM_LaterLevelOpen(benchmark::State& state) {
    HomeHost home;
    std::unique_ptr<tw::SdlRenderer> renderer = tw::SdlRenderer::createOffscreen(1024, 768);
    if (!home.ok || !renderer || openAsAPlayer(home.host, *renderer, 0).ms < 0.0) {
        state.SkipWithError("the game does not start");
        return;
    }
    double cpuMs = 0.0, processCpuMs = 0.0;
    for (auto _ : state) {
        const Opening opening = openAsAPlayer(home.host, *renderer, int(state.range(0)));
        if (opening.ms < 0.0) {
            state.SkipWithError("the level does not open");
            return;
        }
        cpuMs += opening.cpuMs;
        processCpuMs += opening.processCpuMs;
        state.SetIterationTime(opening.ms / 1000.0);
    }
    countCpu(state, cpuMs, processCpuMs);
}

// Decodes the level's own pictures (see ownPictures), read from disk each time.
void BM_DecodeOwnPictures(benchmark::State& state) {
    HomeHost home;
    _levelInfo_* level = home.ok ? levelAt(int(state.range(0))) : nullptr;
    if (!level) {
        state.SkipWithError("the game does not start");
        return;
    }
    const std::vector<std::string> names = ownPictures(*level);
    for (auto _ : state) {
        const double ms = decodeOnce(names);
        if (ms < 0.0) {
            state.SkipWithError("a picture of the level cannot be decoded");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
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
BENCHMARK(BM_FirstLevelOpen)->Arg(0)->Arg(9)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_LaterLevelOpen)->Arg(0)->Arg(9)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_DecodeOwnPictures)->Arg(0)->Arg(9)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

namespace {

// Keeps each run's time so that the openings can be set against the decoding after the table.
class RatioReporter : public MedianReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            keepTime(run);
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                const auto cpu = run.counters.find("cpu_ms"), process = run.counters.find("process_cpu_ms");
                if (cpu != run.counters.end() && process != run.counters.end())
                    cpuTimes[name] = {cpu->second.value, process->second.value};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::pair<double, double>> cpuTimes;  // the game's thread, the process
};

// The time of the name that starts with `prefix`, or a negative number.
double timeOf(const RatioReporter& reporter, const std::string& prefix) {
    for (const auto& [name, ms] : reporter.times) {
        if (name.rfind(prefix, 0) == 0) return ms;
    }
    return -1.0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc == 3 && std::string(argv[1]) == "--open-first-level") {
        tw::setMinimumLogLevel(tw::LogLevel::Error);
        HomeHost home;
        std::unique_ptr<tw::SdlRenderer> renderer = tw::SdlRenderer::createOffscreen(1024, 768);
        const Opening opening =
            home.ok && renderer ? openAsAPlayer(home.host, *renderer, std::atoi(argv[2])) : Opening{};
        std::printf("first-level-open-ms %.4f cpu %.4f process %.4f\n", opening.ms, opening.cpuMs,
                    opening.processCpuMs);
        return opening.ms < 0.0 ? 1 : 0;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* level : {"0", "9"}) {
        const double decode = timeOf(reporter, std::string("BM_DecodeOwnPictures/") + level + "/");
        for (const char* open : {"BM_FirstLevelOpen", "BM_LaterLevelOpen"}) {
            const std::string prefix = std::string(open) + "/" + level + "/";
            const double ms = timeOf(reporter, prefix);
            if (ms < 0.0 || decode <= 0.0) continue;
            std::pair<double, double> cpu{0.0, 0.0};
            for (const auto& [name, figures] : reporter.cpuTimes) {
                if (name.rfind(prefix, 0) == 0) cpu = figures;
            }
            std::printf(
                "%-18s level %s: %6.2f ms, %.2fx its pictures' decoding alone (%.2f ms); CPU %.2f ms, %.2fx "
                "(the process's %.2f ms)\n",
                open + 3, level, ms, ms / decode, decode, cpu.first, cpu.first / decode, cpu.second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
