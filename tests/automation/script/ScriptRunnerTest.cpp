#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "automation/Script.h"
#include "automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/nodes/ButtonGroup.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/PictureButton.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/TempDir.h"
#include "tests/support/host/HostFixture.h"

using tarnwick::ScriptParser;
using tarnwick::ScriptRunner;
using tw::testing::HostFixture;

namespace {

struct TouchRecord {
    std::string phase;
    int id;
    tw::Vec2 world;
};

// A scene with one button (counting its presses) and, under it, a layer that records every
// touch it is given and every back key.
struct ButtonScene {
    tw::Scene* scene = nullptr;
    int presses = 0;
    int backKeys = 0;
    std::vector<TouchRecord> touches;

    ButtonScene() {
        scene = tw::Scene::create();
        tw::Layer* recorder = tw::Layer::create();
        scene->addChild(recorder, -1);
        auto* listener = tw::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](tw::Touch* t, tw::Event*) {
            touches.push_back({"began", t->getId(), t->getLocation()});
            return true;
        };
        listener->onTouchMoved = [this](tw::Touch* t, tw::Event*) {
            touches.push_back({"moved", t->getId(), t->getLocation()});
        };
        listener->onTouchEnded = [this](tw::Touch* t, tw::Event*) {
            touches.push_back({"ended", t->getId(), t->getLocation()});
        };
        tw::Engine::instance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, recorder);
        auto* keys = tw::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](tw::KeyCode code, tw::Event*) { backKeys += code == tw::KeyCode::Back; };
        tw::Engine::instance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, recorder);

        auto* button = tw::PictureButton::create(HostFixture::colourSprite("go.png", 100, 50, 0, 0, 255),
                                                 HostFixture::colourSprite("go_h.png", 100, 50, 0, 0, 128), nullptr,
                                                 [this](tw::Ref*) { ++presses; });
        button->setPosition(300.f, 100.f);  // world x 300..400, y 100..150: window y 618..668
        auto* group = tw::ButtonGroup::createWithArray({button});
        group->setPosition(tw::Vec2::ZERO);
        scene->addChild(group);
    }
};

// Runs the script's text with `folder` as its working folder.
ScriptRunner::Outcome runText(tarnwick::SdlHost& host, const std::string& text, const std::string& folder = "") {
    auto parsed = ScriptParser::parse(text, "test.tws");
    if (!parsed.script) {
        const auto& e = *parsed.error;
        return {1, ScriptParser::formatError("test.tws", e.line, e.text, e.message)};
    }
    return ScriptRunner(host, folder).run(*parsed.script);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(ScriptRunner, TapsANodeBySelectorAndWaitsInFixedSteps) {
    HostFixture fixture;
    ButtonScene s;
    fixture.run(s.scene);
    const unsigned long before = fixture.host().getStepCount();

    const auto outcome = runText(fixture.host(), "tapnode frame:go.png\nwait 0.5\ntapnode frame:go.png\n");
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.message;
    EXPECT_EQ(s.presses, 2);
    EXPECT_EQ(fixture.host().getStepCount() - before, 30u);
    EXPECT_TRUE(s.touches.empty()) << "the button swallowed its touches";
}

TEST(ScriptRunner, SendsTouchesInWindowPixelsAsWorldPoints) {
    HostFixture fixture;
    ButtonScene s;
    fixture.run(s.scene);
    const auto outcome = runText(fixture.host(),
                                 "down 3 10 20\nmove 3 11 22\nup 3 12 24\n"
                                 "tap 700 300\n"
                                 "drag 100 100 200 300 0.05\n"
                                 "key back\n");
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.message;
    ASSERT_GE(s.touches.size(), 6u);
    EXPECT_EQ(s.touches[0].phase, "began");
    EXPECT_EQ(s.touches[0].id, 3);
    EXPECT_TRUE(s.touches[0].world.fuzzyEquals(tw::Vec2(10.f, 748.f), 0.01f));
    EXPECT_TRUE(s.touches[2].world.fuzzyEquals(tw::Vec2(12.f, 744.f), 0.01f));
    EXPECT_EQ(s.touches[3].phase, "began");
    EXPECT_EQ(s.touches[3].id, 0);
    EXPECT_TRUE(s.touches[3].world.fuzzyEquals(tw::Vec2(700.f, 468.f), 0.01f));
    EXPECT_EQ(s.touches[4].phase, "ended");

    // The drag: down at the start, one move per step (0.05 s = 3 steps), up at the end.
    std::vector<TouchRecord> drag(s.touches.begin() + 5, s.touches.end());
    ASSERT_EQ(drag.size(), 5u);
    EXPECT_EQ(drag.front().phase, "began");
    EXPECT_TRUE(drag.front().world.fuzzyEquals(tw::Vec2(100.f, 668.f), 0.01f));
    EXPECT_TRUE(drag[2].world.fuzzyEquals(tw::Vec2(166.67f, 534.67f), 0.01f));
    EXPECT_EQ(drag.back().phase, "ended");
    EXPECT_TRUE(drag.back().world.fuzzyEquals(tw::Vec2(200.f, 468.f), 0.01f));
    EXPECT_EQ(s.backKeys, 1);
}

TEST(ScriptRunner, PressesKeysAndPadButtonsAndHoldsAnAxisUntilTheNextPadCommand) {
    HostFixture fixture;
    ButtonScene s;
    fixture.run(s.scene);
    std::vector<std::string> heard;
    auto* keys = tw::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](tw::KeyCode k, tw::Event*) { heard.push_back("+" + std::to_string(int(k))); };
    keys->onKeyReleased = [&](tw::KeyCode k, tw::Event*) { heard.push_back("-" + std::to_string(int(k))); };
    auto* pad = tw::EventListenerController::create();
    pad->onButtonPressed = [&](tw::ControllerButton b, tw::Event*) { heard.push_back("+b" + std::to_string(int(b))); };
    pad->onButtonReleased = [&](tw::ControllerButton b, tw::Event*) { heard.push_back("-b" + std::to_string(int(b))); };
    pad->onAxisMoved = [&](tw::ControllerAxis a, float v, tw::Event*) {
        heard.push_back("a" + std::to_string(int(a)) + "=" + std::to_string(int(std::lround(v * 10))));
    };
    auto* dispatcher = tw::Engine::instance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(keys, 1);
    dispatcher->addEventListenerWithFixedPriority(pad, 1);
    const auto outcome =
        runText(fixture.host(), "key Tab\nkey Shift+Tab\npad a\npad leftx 0.8\nwait 0.1\npad lefty -1\npad b\n");
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.message;
    const auto k = [](tw::KeyCode c) { return std::to_string(int(c)); };
    const auto b = [](tw::ControllerButton c) { return std::to_string(int(c)); };
    const std::string leftX = std::to_string(int(tw::ControllerAxis::LeftX)),
                      leftY = std::to_string(int(tw::ControllerAxis::LeftY));
    EXPECT_EQ(heard,
              (std::vector<std::string>{
                  "+" + k(tw::KeyCode::Tab), "-" + k(tw::KeyCode::Tab), "+" + k(tw::KeyCode::BackTab),
                  "-" + k(tw::KeyCode::BackTab), "+b" + b(tw::ControllerButton::A), "-b" + b(tw::ControllerButton::A),
                  "a" + leftX + "=8", "a" + leftX + "=0", "a" + leftY + "=-10", "a" + leftY + "=0",
                  "+b" + b(tw::ControllerButton::B), "-b" + b(tw::ControllerButton::B)}));
}

TEST(ScriptRunner, WritesScreenshotsDumpsAndTheStore) {
    HostFixture fixture;
    ButtonScene s;
    fixture.run(s.scene);
    tw::KeyValueStore::instance()->setIntegerForKey("answer", 42);
    const std::string dir = fixture.dir();
    std::filesystem::create_directories(dir + "/out");
    const auto outcome =
        runText(fixture.host(), "screenshot shot.png\ndump out/tree.json\nstore ./store.json\nquit\nwait 1\n", dir);
    ASSERT_EQ(outcome.exitStatus, 0) << outcome.message;
    EXPECT_EQ(readFile(dir + "/shot.png").substr(1, 3), "PNG");
    EXPECT_NE(readFile(dir + "/out/tree.json").find("\"frame\": \"go.png\""), std::string::npos);
    EXPECT_NE(readFile(dir + "/store.json").find("{\"key\": \"answer\", \"type\": \"int\", \"value\": 42}"),
              std::string::npos);
}

TEST(ScriptRunner, StopsAtALineThatCannotBeCarriedOut) {
    HostFixture fixture;
    ButtonScene s;
    fixture.run(s.scene);
    const std::string dir = fixture.dir();
    const struct {
        std::string script;
        std::string message;
    } cases[] = {
        {"wait 0.1\ntapnode name:missing\ntapnode frame:go.png\n",
         "script test.tws:2: tapnode name:missing: no visible node matches name:missing"},
        {"screenshot no/such/folder/a.png\n", "cannot write the screenshot"},
        {"dump no/such/folder/a.json\n", "cannot write"},
        {"store save\n", "script test.tws:1: store save: \"save\" is not a regular file"},
    };
    for (const auto& c : cases) {
        const auto outcome = runText(fixture.host(), c.script, dir);
        EXPECT_EQ(outcome.exitStatus, ScriptRunner::kFailedExitStatus) << c.script;
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << c.script << " gave: " << outcome.message;
    }
    EXPECT_EQ(s.presses, 0) << "nothing after the failing line ran";
}

TEST(ScriptRunner, WritesOnlyPlainFilesInsideItsFolderAndNeverTheLiveStore) {
    HostFixture fixture;
    ButtonScene s;
    fixture.run(s.scene);
    tw::KeyValueStore::instance()->setIntegerForKey("answer", 42);
    namespace fs = std::filesystem;
    tw::testing::TempDir elsewhere;
    const std::string dir = fixture.dir(), outside = elsewhere.path();
    fs::create_directories(dir + "/sub");
    std::ofstream(outside + "/precious.json") << "precious";
    fs::create_directory_symlink(outside, dir + "/out");
    fs::create_directory_symlink(dir + "/sub", dir + "/in");
    fs::create_symlink(outside + "/precious.json", dir + "/link.json");
    fs::create_symlink(outside + "/new.json", dir + "/dangling.json");
    ASSERT_EQ(::mkfifo((dir + "/fifo.json").c_str(), 0600), 0);
    // The live store lies in the save folder inside the working folder.
    const std::string store = tw::KeyValueStore::getStoreFile();
    ASSERT_EQ(fs::path(store).parent_path(), fs::path(dir + "/save"));
    const std::string storeBytes = readFile(store);

    const std::pair<std::string, std::string> cases[] = {
        {"dump out/tree.json", "\"out/tree.json\" leads outside the script's folder"},
        {"screenshot out/shot.png", "\"out/shot.png\" leads outside the script's folder"},
        {"store link.json", "\"link.json\" is a link; a script writes only plain files"},
        {"dump dangling.json", "\"dangling.json\" is a link"},
        {"store fifo.json", "\"fifo.json\" is not a regular file"},
        {"store save/tarnwick.sqlite", "is the game's live store"},
        {"store save/tarnwick.sqlite-wal", "is the game's live store"},
        {"dump save/tarnwick.sqlite-shm", "is the game's live store"},
        {"store ../outside/copy.json", "no '..'"},
        {"store " + outside + "/copy.json", "not an absolute path"},
        {"dump in/tree.json", ""},
    };
    for (const auto& [line, problem] : cases) {
        const auto outcome = runText(fixture.host(), line + "\n", dir);
        if (problem.empty()) {
            EXPECT_EQ(outcome.exitStatus, 0) << line << ": " << outcome.message;
            continue;
        }
        EXPECT_EQ(outcome.exitStatus, ScriptRunner::kFailedExitStatus) << line;
        EXPECT_NE(outcome.message.find("test.tws:1: " + line + ": "), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find(problem), std::string::npos) << line << " gave: " << outcome.message;
    }
    EXPECT_EQ(readFile(outside + "/precious.json"), "precious");
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(outside), fs::directory_iterator()),
              std::vector<fs::path>{outside + "/precious.json"});
    EXPECT_EQ(readFile(store), storeBytes) << "the live store was written over";
    EXPECT_NE(readFile(dir + "/sub/tree.json").find("go.png"), std::string::npos) << "a link inside the folder is fine";
}

TEST(ScriptRunner, RefusesScriptFilesThatAreNotPlainOrTooLarge) {
    HostFixture fixture;
    ScriptRunner runner(fixture.host());
    const std::string dir = fixture.dir();
    ASSERT_EQ(::mkfifo((dir + "/fifo.tws").c_str(), 0600), 0);
    std::filesystem::create_directories(dir + "/folder.tws");
    {
        std::ofstream big(dir + "/big.tws");
        const std::string line = "wait 0\n";
        for (size_t n = 0; n <= ScriptParser::kMaxScriptBytes; n += line.size()) big << line;
    }
    {
        std::ofstream limit(dir + "/limit.tws");
        limit << std::string(ScriptParser::kMaxScriptBytes - 5, '#') << "\nquit";
    }
    const std::pair<std::string, std::string> cases[] = {
        {dir + "/fifo.tws", "fifo.tws: is not a regular file"},
        {"/dev/zero", "/dev/zero: is not a regular file"},
        {dir + "/folder.tws", "folder.tws: is a folder, not a file"},
        {dir + "/big.tws", "big.tws: the script is larger than 1 MiB"},
        {dir + "/limit.tws", ""},
    };
    for (const auto& [path, message] : cases) {
        const auto outcome = runner.runFile(path);
        EXPECT_EQ(outcome.exitStatus, message.empty() ? 0 : 1) << path << ": " << outcome.message;
        EXPECT_NE(outcome.message.find(message), std::string::npos) << path << " gave: " << outcome.message;
    }
    EXPECT_EQ(fixture.host().getStepCount(), 0u) << "a refused script runs no line";
}

TEST(ScriptRunner, RefusesAScriptFileItCannotReadOrParse) {
    HostFixture fixture;
    ScriptRunner runner(fixture.host());
    auto outcome = runner.runFile(fixture.dir() + "/absent.tws");
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.message.find("absent.tws: cannot read the file"), std::string::npos) << outcome.message;

    std::filesystem::create_directories(fixture.dir() + "/folder.tws");
    outcome = runner.runFile(fixture.dir() + "/folder.tws");
    EXPECT_EQ(outcome.exitStatus, 1) << "a folder is no script";
    EXPECT_NE(outcome.message.find("folder.tws: is a folder, not a file"), std::string::npos) << outcome.message;

    const std::string path = fixture.dir() + "/bad.tws";
    std::ofstream(path) << "wait 1\nfly away\n";
    outcome = runner.runFile(path);
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_NE(outcome.message.find("bad.tws:2: fly away: unknown command 'fly'"), std::string::npos) << outcome.message;
    EXPECT_EQ(fixture.host().getStepCount(), 0u) << "a malformed script runs no line";
}
