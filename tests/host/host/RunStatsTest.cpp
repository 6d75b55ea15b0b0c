#include "host/RunStats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

using tarnwick::RunStats;

namespace {

RunStats::Mark at(double wallMs, double cpuMs) { return RunStats::Mark{wallMs, cpuMs}; }

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    return names;
}

}  // namespace

// What happens between the ask for a screen and its first frame decides where its build starts
// and whether it counts: a frame of the old screen does not close it, a second ask before the
// scene changes keeps the first start, and an ask after the change restarts the build. A level
// opened in the running screen is a build of its own, unless a new screen is on its way.
TEST(RunStats, TimesABuildFromTheAskToTheFirstFrameOfTheScreenEntered) {
    struct Case {
        const char* name;
        const char* events;  // a: asked, e: entered, l: a level opened in place, f: a frame drawn;
                             // one per millisecond
        size_t builds;
        double ms;  // of the build, from its ask to the end of the frame that closed it
    };
    const Case cases[] = {
        {"asked, entered, drawn", "aef", 1, 2.0},
        {"a frame of the old screen first", "afef", 1, 3.0},
        {"asked twice before the change", "aaef", 1, 3.0},
        {"asked again before the new screen was drawn", "aeaef", 1, 2.0},
        {"entered without an ask", "ef", 0, 0.0},
        {"drawn twice", "aefff", 1, 2.0},
        {"a level opened in place", "flf", 1, 1.0},
        {"the same level seen opening twice before a frame", "lllf", 1, 3.0},
        {"a level opened in place as a new screen was asked for", "alef", 1, 3.0},
        {"a level opened in place after a screen's build", "aeflf", 2, 2.0},
    };
    for (const Case& c : cases) {
        RunStats stats;
        double t = 0.0;
        for (const char* e = c.events; *e; ++e, t += 1.0) {
            if (*e == 'a') stats.screenAsked(at(t, t / 2));
            if (*e == 'e') stats.screenEntered();
            if (*e == 'l') stats.levelOpenedInPlace(at(t, t / 2));
            if (*e == 'f') stats.frameDrawn(at(t - 0.5, t / 2), at(t, t / 2), "GameScene", 12, "07");
        }
        ASSERT_EQ(stats.getBuilds().size(), c.builds) << c.name;
        EXPECT_EQ(stats.getBuildsTotal(), c.builds) << c.name;
        if (!c.builds) continue;
        const RunStats::Build& build = stats.getBuilds().front();
        EXPECT_DOUBLE_EQ(build.ms, c.ms) << c.name;
        EXPECT_DOUBLE_EQ(build.cpuMs, c.ms / 2) << c.name;
        EXPECT_EQ(stats.screenName(build.screen), "GameScene") << c.name;
        EXPECT_EQ(build.level, "07") << c.name;
    }
}

// An hour-long run keeps a bounded list: frames past the cap are only in their screen's
// summary, and builds past theirs only in the count.
TEST(RunStats, KeepsFramesUpToItsCapAndSummarisesEveryFrameByScreen) {
    RunStats stats(3, 1);
    const char* screens[] = {"HomeScene", "HomeScene", "GameScene", "GameScene", "GameScene"};
    double t = 0.0;
    for (int i = 0; i < 5; ++i, t += 10.0) {
        stats.screenAsked(at(t, t));
        stats.screenEntered();
        stats.frameDrawn(at(t, t), at(t + 1.0 + i, t + 0.5), screens[i], 10 + i, "");
    }
    EXPECT_EQ(stats.getFrames().size(), 3u);
    EXPECT_EQ(stats.getFramesTotal(), 5u);
    EXPECT_EQ(stats.getBuilds().size(), 1u);
    EXPECT_EQ(stats.getBuildsTotal(), 5u);
    const std::string json = stats.toJson();
    EXPECT_NE(json.find("\"framesTotal\": 5, \"buildsTotal\": 5"), std::string::npos) << json;
    // GameScene's three frames took 3, 4 and 5 ms with 12, 13 and 14 calls.
    EXPECT_NE(json.find("{\"screen\": \"GameScene\", \"frames\": 3, \"ms\": 4.000, \"msMax\": 5.000, \"cpuMs\": "
                        "0.500, \"drawCalls\": 13.000, \"drawCallsMax\": 14}"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("{\"screen\": \"HomeScene\", \"level\": null, \"ms\": 1.000, \"cpuMs\": 0.500}"),
              std::string::npos)
        << json;
}

TEST(RunStats, WritesNamesAsJsonStringsAndAFrameWithoutAScreenAsNull) {
    RunStats stats;
    stats.frameDrawn(at(0, 0), at(1, 1), "", 0, "");
    stats.screenAsked(at(1, 1));
    stats.screenEntered();
    stats.frameDrawn(at(1, 1), at(2, 2), "Odd\"Scene\\", 1, "level\n\x01");
    const std::string json = stats.toJson();
    EXPECT_NE(json.find("{\"screen\": null, \"drawCalls\": 0"), std::string::npos) << json;
    EXPECT_NE(json.find("{\"screen\": \"Odd\\\"Scene\\\\\", \"level\": \"level\\n\\u0001\""), std::string::npos)
        << json;
}

TEST(RunStats, ReplacesTheFileWholeAndNamesOneItCannotWrite) {
    tw::testing::TempDir dir;
    const std::string path = dir.path() + "/stats.json";
    dir.write("stats.json", "old figures");
    RunStats stats;
    stats.frameDrawn(at(0, 0), at(1, 1), "HomeScene", 2, "");
    std::string error;
    ASSERT_TRUE(RunStats::canWrite(path, error)) << error;
    ASSERT_TRUE(stats.writeFile(path, error)) << error;
    EXPECT_EQ(readFile(path), stats.toJson());
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"stats.json"}) << "a temporary file was left behind";

    struct Case {
        std::string path, says;
    };
    const Case refused[] = {
        {dir.path() + "/missing/stats.json", "No such file or directory"},
        {dir.path(), "it is a folder"},
    };
    for (const Case& c : refused) {
        error.clear();
        EXPECT_FALSE(RunStats::canWrite(c.path, error)) << c.path;
        EXPECT_FALSE(stats.writeFile(c.path, error)) << c.path;
        EXPECT_NE(error.find("\"" + c.path + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"stats.json"});
}
