#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/assetgen/GenContext.h"
#include "tools/assetgen/InterfacePack.h"
#include "tools/assetgen/Translations.h"
#include "tools/assetgen/ParallelWork.h"
#include "tools/assetgen/WriterSupport.h"
#include "tools/assetgen/levels/LevelGenerator.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> fileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

TEST(SideBySide, RunsEveryPieceOnceWhateverTheThreadCount) {
    for (size_t count : {0u, 1u, 5u, 40u}) {
        for (size_t threads : {0u, 1u, 3u, 16u}) {
            SCOPED_TRACE(std::to_string(count) + " pieces on " + std::to_string(threads) + " threads");
            std::vector<std::atomic<int>> runs(count);
            assetgen::runSideBySide(count, threads, [&](size_t i) { ++runs[i]; });
            for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << "piece " << i;
        }
    }
}

// Pinned to fewer processors than the machine has (as taskset or a cgroup's cpuset pins it), the
// pool counts only those, and runs no more threads than that.
TEST(SideBySide, SizesItselfFromTheProcessorsItMayUse) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    if (CPU_COUNT(&saved) < 3) GTEST_SKIP() << "needs 3 processors to pin to 2 of them";
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    const size_t cores = assetgen::usableCores();
    std::mutex mutex;
    std::set<std::thread::id> ran;
    assetgen::runSideBySide(64, 0, [&](size_t) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::lock_guard<std::mutex> lock(mutex);
        ran.insert(std::this_thread::get_id());
    });
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(cores, 2u);
    EXPECT_LE(ran.size(), 2u);
    EXPECT_EQ(assetgen::usableCores(), static_cast<size_t>(CPU_COUNT(&saved)));
}

// A few levels built side by side come out byte for byte as the whole pack's build made them
// (seed 1): no level depends on which others are built with it, or on the thread it ran on.
TEST(ParallelPack, LevelsBuiltSideBySideMatchTheWholePack) {
    const tw::testing::TempDir temp("tarnwick-threads");
    assetgen::GenContext context;
    context.contentDir = std::string(TARNWICK_SOURCE_DIR) + "/content";
    context.outRoot = temp.path();
    context.seed = 1;
    // The pack's build gives the names in every shipped language.
    assetgen::Translations translations;
    std::string loadError;
    ASSERT_TRUE(translations.load(context.contentDir + "/languages", &loadError)) << loadError;
    context.translations = &translations;
    assetgen::levels::LevelPackOptions options;
    options.onlyLevels = {"03", "11", "12"};
    options.threads = 3;
    options.printReport = false;
    std::string error;
    std::vector<assetgen::levels::LevelSummary> summary;
    ASSERT_TRUE(assetgen::levels::generateLevelPack(context, options, &summary, &error)) << error;
    ASSERT_EQ(summary.size(), 3u);

    const fs::path built = fs::path(temp.path()) / "ui-1024X768" / "maps";
    const fs::path pack = fs::path(TARNWICK_ASSET_DIR) / "ui-1024X768" / "maps";
    for (const char* folder : {"level03", "level11", "level12"}) {
        SCOPED_TRACE(folder);
        const std::set<std::string> files = fileNames(built / folder);
        EXPECT_EQ(files, fileNames(pack / folder));
        for (const std::string& file : files)
            EXPECT_TRUE(readFile(built / folder / file) == readFile(pack / folder / file)) << file << " differs";
    }
}

// Every language's pictures drawn side by side (one thread each) come out byte for byte as the
// pack's build made them: no language's captions leak into another's, whatever thread drew it.
TEST(ParallelPack, LanguagesDrawnSideBySideMatchThePack) {
    const tw::testing::TempDir temp("tarnwick-threads-languages");
    assetgen::GenContext context;
    context.contentDir = std::string(TARNWICK_SOURCE_DIR) + "/content";
    context.outRoot = temp.path();
    assetgen::Translations translations;
    std::string error;
    ASSERT_TRUE(translations.load(context.contentDir + "/languages", &error)) << error;
    ASSERT_GE(translations.languages().size(), 2u);
    context.translations = &translations;
    ASSERT_TRUE(assetgen::generateLanguagePictures(context, &error)) << error;

    const fs::path pack(TARNWICK_ASSET_DIR);
    for (const assetgen::Language& language : translations.languages()) {
        SCOPED_TRACE(language.tag);
        const fs::path folder = language.tag == translations.fallback().tag
                                    ? fs::path("ui-1024X768")
                                    : fs::path("lang") / language.tag / "ui-1024X768";
        for (const char* file : {"captions.plist", "captions.pvr.ccz", "tutorial/tutorial_1_text.png",
                                 "tutorial/tutorial_2_text.png", "tutorial/tutorial_3_text.png"}) {
            const std::string built = readFile(fs::path(temp.path()) / folder / file);
            EXPECT_FALSE(built.empty()) << file;
            EXPECT_TRUE(built == readFile(pack / folder / file)) << file << " differs";
        }
    }
}
