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

// A piece of work borrows only the threads of the budget no other piece is using, and what it
// gives back can be borrowed again, also by pieces borrowing at once.
TEST(SideBySide, WorkBorrowsOnlyIdleThreads) {
    assetgen::ThreadBudget budget(4);
    budget.start();
    budget.start();
    EXPECT_EQ(budget.borrow(5), 2u);
    EXPECT_EQ(budget.borrow(1), 0u);
    budget.giveBack(2);
    budget.finish();
    EXPECT_EQ(budget.borrow(2), 2u);
    EXPECT_EQ(budget.borrow(3), 1u);
    budget.giveBack(3);
    std::atomic<size_t> most{0}, inUse{0};
    assetgen::runSideBySide(8, 8, [&](size_t) {
        const size_t got = budget.borrow(2);
        const size_t now = inUse += got;
        for (size_t seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        inUse -= got;
        budget.giveBack(got);
    });
    EXPECT_LE(most.load(), 3u) << "one thread of the four is the first piece's";
}

// Levels built side by side come out byte for byte as the whole pack's build made them (seed 1):
// no level depends on which others are built with it, or on the thread it ran on; nor on the
// idle threads a level that needs several tries runs its next tries on (level 20 fails its
// first two, and has three threads to spare beside it).
TEST(ParallelPack, LevelsBuiltSideBySideMatchTheWholePack) {
    struct Case {
        std::vector<std::string> levels;
        unsigned threads;
    };
    for (const Case& c : {Case{{"03", "11", "12"}, 3}, Case{{"20"}, 4}}) {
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
        options.onlyLevels = c.levels;
        options.threads = c.threads;
        options.printReport = false;
        std::string error;
        std::vector<assetgen::levels::LevelSummary> summary;
        ASSERT_TRUE(assetgen::levels::generateLevelPack(context, options, &summary, &error)) << error;
        ASSERT_EQ(summary.size(), c.levels.size());

        const fs::path built = fs::path(temp.path()) / "ui-1024X768" / "maps";
        const fs::path pack = fs::path(TARNWICK_ASSET_DIR) / "ui-1024X768" / "maps";
        for (const std::string& resid : c.levels) {
            const std::string folder = "level" + resid;
            SCOPED_TRACE(folder);
            const std::set<std::string> files = fileNames(built / folder);
            EXPECT_EQ(files, fileNames(pack / folder));
            for (const std::string& file : files)
                EXPECT_TRUE(readFile(built / folder / file) == readFile(pack / folder / file)) << file << " differs";
        }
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
