#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/app/GameApp.h"
#include "game/data/DataManager.h"
#include "game/play/GameMapLayer.h"
#include "game/play/GameScene.h"
#include "game/play/GameUILayer.h"
#include "host/InputMap.h"
#include "host/Letterbox.h"
#include "host/SdlHost.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TempDir.h"
#include "tests/support/host/HostFixture.h"

using tarnwick::Letterbox;
using tarnwick::SdlHost;
using tw::testing::HostFixture;

namespace {

class RecordingApp : public tw::Application {
public:
    std::vector<std::string> calls;
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        tw::Engine::instance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        tw::Engine::instance()->startAnimation();
    }
};

struct Finger {
    std::string phase;
    int id;
    tw::Vec2 world;
};

// Records every touch of a scene, whatever its id.
tw::Scene* recordingScene(std::vector<Finger>& out) {
    tw::Scene* scene = tw::Scene::create();
    tw::Layer* layer = tw::Layer::create();
    scene->addChild(layer);
    auto* listener = tw::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&out](tw::Touch* t, tw::Event*) {
        out.push_back({"began", t->getId(), t->getLocation()});
        return true;
    };
    listener->onTouchMoved = [&out](tw::Touch* t, tw::Event*) {
        out.push_back({"moved", t->getId(), t->getLocation()});
    };
    listener->onTouchEnded = [&out](tw::Touch* t, tw::Event*) {
        out.push_back({"ended", t->getId(), t->getLocation()});
    };
    tw::Engine::instance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return scene;
}

}  // namespace

TEST(Letterbox, FitsTheCanvasIntoAnyWindowCentred) {
    const struct {
        tw::Size window;
        float scale;
        tw::Vec2 offset;
    } cases[] = {
        {{1024, 768}, 1.f, {0, 0}},    {{2048, 768}, 1.f, {512, 0}},  // bars left and right
        {{1024, 1536}, 1.f, {0, 384}},                                // bars above and below
        {{512, 384}, 0.5f, {0, 0}},    {{1920, 1080}, 1.40625f, {240, 0}},
    };
    for (const auto& c : cases) {
        const Letterbox box{{1024, 768}, c.window};
        EXPECT_FLOAT_EQ(box.scale(), c.scale) << c.window.width << "x" << c.window.height;
        EXPECT_TRUE(box.offset().fuzzyEquals(c.offset, 0.001f)) << c.window.width << "x" << c.window.height;
        const tw::Vec2 centre = box.windowToFrame(tw::Vec2(c.window.width / 2, c.window.height / 2));
        EXPECT_TRUE(centre.fuzzyEquals(tw::Vec2(512, 384), 0.001f));
        EXPECT_TRUE(box.frameToWindow(box.windowToFrame(tw::Vec2(7, 9))).fuzzyEquals(tw::Vec2(7, 9), 0.001f));
    }
}

TEST(SdlHost, TurnsTheWheelIntoATwoFingerPinchAboutThePointer) {
    HostFixture fixture;
    std::vector<Finger> fingers;
    fixture.run(recordingScene(fingers));

    fixture.host().wheel(tw::Vec2(500.f, 300.f), 2);
    ASSERT_EQ(fingers.size(), 8u);
    const float y = 768.f - 300.f;
    EXPECT_EQ(fingers[0].id, SdlHost::kPinchTouchA);
    EXPECT_TRUE(fingers[0].world.fuzzyEquals(tw::Vec2(460.f, y), 0.01f));
    EXPECT_EQ(fingers[1].id, SdlHost::kPinchTouchB);
    EXPECT_TRUE(fingers[1].world.fuzzyEquals(tw::Vec2(540.f, y), 0.01f));
    // One move per notch, the fingers apart by a few pixels each time, symmetric about the pointer.
    EXPECT_TRUE(fingers[2].world.fuzzyEquals(tw::Vec2(456.f, y), 0.01f));
    EXPECT_TRUE(fingers[3].world.fuzzyEquals(tw::Vec2(544.f, y), 0.01f));
    EXPECT_TRUE(fingers[4].world.fuzzyEquals(tw::Vec2(452.f, y), 0.01f));
    EXPECT_TRUE(fingers[5].world.fuzzyEquals(tw::Vec2(548.f, y), 0.01f));
    EXPECT_EQ(fingers[6].phase, "ended");
    EXPECT_EQ(fingers[7].phase, "ended");
    EXPECT_EQ(tw::Engine::instance()->getEventDispatcher()->getActiveTouchCount(), 0u);

    fingers.clear();
    fixture.host().wheel(tw::Vec2(500.f, 300.f), -1);
    ASSERT_EQ(fingers.size(), 6u);
    EXPECT_TRUE(fingers[2].world.fuzzyEquals(tw::Vec2(464.f, y), 0.01f)) << "wheel down brings them together";

    fingers.clear();
    fixture.host().wheel(tw::Vec2(500.f, 300.f), 0);
    EXPECT_TRUE(fingers.empty());
}

TEST(SdlHost, GoesToTheBackgroundAndBackOncePerTransitionAndSavesBeforeExit) {
    RecordingApp app;
    HostFixture fixture;
    std::vector<Finger> fingers;
    ASSERT_TRUE(fixture.host().launchGame()) << fixture.host().getError();
    fixture.run(recordingScene(fingers));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch"}));

    fixture.host().touchDown(0, tw::Vec2(10, 10));
    fixture.host().enterBackground();
    fixture.host().enterBackground();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background"}));
    EXPECT_EQ(tw::Engine::instance()->getEventDispatcher()->getActiveTouchCount(), 0u)
        << "a finger down when the window went away is cancelled";
    fingers.clear();
    fixture.host().tap(tw::Vec2(10, 10));
    fixture.host().pressBack();
    EXPECT_TRUE(fingers.empty()) << "a stopped game takes no input";

    fixture.host().saveBeforeExit();
    EXPECT_EQ(app.calls.size(), 2u) << "the save was made on the way to the background";

    fixture.host().enterForeground();
    fixture.host().enterForeground();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background", "foreground"}));
    fixture.host().saveBeforeExit();
    EXPECT_EQ(app.calls.back(), "background");
}

TEST(InputMap, GivesTheGameItsKeysButNotTheDesktopsShortcuts) {
    using tw::KeyCode;
    const struct {
        SDL_Keycode key;
        Uint16 mod;
        std::optional<KeyCode> code;
    } cases[] = {
        {SDLK_RETURN, KMOD_NONE, KeyCode::Enter},
        {SDLK_KP_ENTER, KMOD_NONE, KeyCode::Enter},
        {SDLK_SPACE, KMOD_NONE, KeyCode::Space},
        {SDLK_TAB, KMOD_NONE, KeyCode::Tab},
        {SDLK_TAB, KMOD_RSHIFT, KeyCode::BackTab},
        {SDLK_ESCAPE, KMOD_NONE, KeyCode::Back},
        {SDLK_BACKSPACE, KMOD_NONE, KeyCode::Back},
        {SDLK_LEFT, KMOD_NONE, KeyCode::Left},
        {SDLK_KP_8, KMOD_NONE, KeyCode::Up},
        {SDLK_EQUALS, KMOD_NONE, KeyCode::Plus},
        {SDLK_EQUALS, KMOD_LSHIFT, KeyCode::Plus},
        {SDLK_KP_MINUS, KMOD_NONE, KeyCode::Minus},
        {SDLK_a, KMOD_NONE, KeyCode::A},
        {SDLK_h, KMOD_CAPS, KeyCode::H},
        {SDLK_z, KMOD_NONE, KeyCode::Z},
        // The desktop's shortcuts and the host's own keys are not the game's.
        {SDLK_w, KMOD_LCTRL, std::nullopt},
        {SDLK_TAB, KMOD_LALT, std::nullopt},
        {SDLK_q, KMOD_LGUI, std::nullopt},
        {SDLK_F11, KMOD_NONE, std::nullopt},
        {SDLK_F1, KMOD_NONE, std::nullopt},
        {SDLK_1, KMOD_NONE, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.key)) + " mod " + std::to_string(c.mod));
        EXPECT_EQ(tarnwick::InputMap::keyFor(c.key, c.mod), c.code);
    }
    EXPECT_EQ(tarnwick::InputMap::buttonFor(SDL_CONTROLLER_BUTTON_A), tw::ControllerButton::A);
    EXPECT_EQ(tarnwick::InputMap::buttonFor(SDL_CONTROLLER_BUTTON_DPAD_LEFT), tw::ControllerButton::DpadLeft);
    EXPECT_EQ(tarnwick::InputMap::buttonFor(SDL_CONTROLLER_BUTTON_MISC1), std::nullopt);
    EXPECT_EQ(tarnwick::InputMap::axisFor(SDL_CONTROLLER_AXIS_TRIGGERLEFT), tw::ControllerAxis::TriggerLeft);
    EXPECT_EQ(tarnwick::InputMap::axisFor(SDL_CONTROLLER_AXIS_INVALID), std::nullopt);
    // Both ends of a stick reach 1; a trigger never goes below rest.
    EXPECT_FLOAT_EQ(tarnwick::InputMap::axisValue(tw::ControllerAxis::LeftX, -32768), -1.f);
    EXPECT_FLOAT_EQ(tarnwick::InputMap::axisValue(tw::ControllerAxis::LeftX, 32767), 1.f);
    EXPECT_FLOAT_EQ(tarnwick::InputMap::axisValue(tw::ControllerAxis::TriggerRight, -5), 0.f);
}

TEST(SdlHost, PassesKeysAndPadsOnAsPressesAndReleasesOnlyWhileTheGameRuns) {
    RecordingApp app;
    HostFixture fixture;
    std::vector<Finger> fingers;
    ASSERT_TRUE(fixture.host().launchGame()) << fixture.host().getError();
    fixture.run(recordingScene(fingers));
    std::vector<std::string> heard;
    auto* keys = tw::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](tw::KeyCode k, tw::Event*) { heard.push_back("key+" + std::to_string(int(k))); };
    keys->onKeyReleased = [&](tw::KeyCode k, tw::Event*) { heard.push_back("key-" + std::to_string(int(k))); };
    auto* pad = tw::EventListenerController::create();
    pad->onButtonPressed = [&](tw::ControllerButton b, tw::Event*) {
        heard.push_back("pad+" + std::to_string(int(b)));
    };
    pad->onButtonReleased = [&](tw::ControllerButton b, tw::Event*) {
        heard.push_back("pad-" + std::to_string(int(b)));
    };
    pad->onAxisMoved = [&](tw::ControllerAxis a, float v, tw::Event*) {
        heard.push_back("axis" + std::to_string(int(a)) + "=" + std::to_string(int(std::lround(v * 100))));
    };
    auto* dispatcher = tw::Engine::instance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(keys, 1);
    dispatcher->addEventListenerWithFixedPriority(pad, 1);
    const auto key = [&](Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        fixture.host().handleEvent(e);
    };
    const auto button = [&](Uint32 type, Uint8 which) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = which;
        fixture.host().handleEvent(e);
    };
    const auto axis = [&](Uint8 which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = which;
        e.caxis.value = value;
        fixture.host().handleEvent(e);
    };
    key(SDL_KEYDOWN, SDLK_TAB);
    key(SDL_KEYDOWN, SDLK_TAB, 1);  // a held key's repeat
    key(SDL_KEYUP, SDLK_TAB);
    key(SDL_KEYDOWN, SDLK_ESCAPE);  // the back key, pressed and released at once
    key(SDL_KEYUP, SDLK_ESCAPE);
    button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START);
    button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START);
    axis(SDL_CONTROLLER_AXIS_LEFTY, -16384);
    const std::string tab = std::to_string(int(tw::KeyCode::Tab)), back = std::to_string(int(tw::KeyCode::Back)),
                      start = std::to_string(int(tw::ControllerButton::Start)),
                      lefty = std::to_string(int(tw::ControllerAxis::LeftY));
    EXPECT_EQ(heard, (std::vector<std::string>{"key+" + tab, "key-" + tab, "key+" + back, "key-" + back, "pad+" + start,
                                               "pad-" + start, "axis" + lefty + "=-50"}));
    // A pad plugged in or out headless opens nothing and breaks nothing.
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    fixture.host().handleEvent(added);
    added.type = SDL_CONTROLLERDEVICEREMOVED;
    fixture.host().handleEvent(added);

    heard.clear();
    fixture.host().enterBackground();
    key(SDL_KEYDOWN, SDLK_TAB);
    button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_TRUE(heard.empty()) << "a stopped game takes no input";
}

TEST(SdlHost, AdvancesTimeInWholeSixtiethsAndShootsTheCanvas) {
    HostFixture fixture(320, 240);
    std::vector<Finger> fingers;
    fixture.run(recordingScene(fingers));
    const double start = tw::Engine::instance()->getTotalTime();
    fixture.host().advance(1.f);
    EXPECT_NEAR(tw::Engine::instance()->getTotalTime() - start, 1.0, 1e-4);
    std::string error;
    EXPECT_TRUE(fixture.host().screenshot(fixture.dir() + "/a.png", error)) << error;
    EXPECT_FALSE(fixture.host().screenshot(fixture.dir() + "/missing/a.png", error));
    EXPECT_NE(error.find("cannot write the screenshot"), std::string::npos);
}

TEST(SdlHost, RefusesAMissingAssetRoot) {
    SdlHost::Config config;
    config.assetDir = "/nonexistent/tarnwick/assets";
    config.saveDir = std::filesystem::temp_directory_path().string();
    config.headless = true;
    SdlHost host(config);
    EXPECT_FALSE(host.open());
    EXPECT_NE(host.getError().find("/nonexistent/tarnwick/assets"), std::string::npos) << host.getError();
}

TEST(SdlHost, ReadsAndWritesTheSettingsInTheirOwnFolderAfterMovingTheOldOnes) {
    tw::testing::TempDir temp("tarnwick-settings-folder");
    const std::string& dir = temp.path();
    std::filesystem::create_directories(dir + "/assets");
    std::filesystem::create_directories(dir + "/save");
    std::ofstream(dir + "/save/settings.ini") << "# kept\nfullscreen=1\n";
    SdlHost::Config config;
    config.assetDir = dir + "/assets";
    config.saveDir = dir + "/save";
    config.settingsDir = dir + "/config/tarnwick";
    config.headless = true;
    {
        SdlHost host(config);
        ASSERT_TRUE(host.open()) << host.getError();
        EXPECT_TRUE(host.isFullscreen()) << "the moved settings are the ones read";
        host.toggleFullscreen();
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/save/settings.ini"));
    std::ifstream in(dir + "/config/tarnwick/settings.ini");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "# kept\nfullscreen=0\n");
}

// The desktop's events over a real play scene of the pack's first level: a wheel notch zooms
// the picture through the pinch path and is neither a find nor a miss; the window losing focus
// sends the game to the background, which pauses the level behind its pause layer.
TEST(SdlHost, OverAPlaySceneTheWheelZoomsAndLosingFocusPauses) {
    namespace fs = std::filesystem;
    if (!fs::exists(tw::testing::assetPackDir() + "/ui-1024X768/in-game.plist"))
        GTEST_SKIP() << "the generated asset pack is not built";
    tw::testing::TempDir temp("tarnwick-desktop-play");
    const std::string& dir = temp.path();
    struct Cleanup {
        ~Cleanup() { tarnwick::DataManager::resetForTests(); }
    } cleanup;
    {
        tarnwick::GameApp app;  // the game's application, owned here rather than for the process
        SdlHost::Config config;
        config.assetDir = tw::testing::assetPackDir();
        config.saveDir = dir + "/save";
        config.headless = true;
        config.seed = 1;
        SdlHost host(config);
        ASSERT_TRUE(host.open()) << host.getError();
        auto recording = std::make_unique<tw::RecordingAudioBackend>();
        tw::RecordingAudioBackend& audio = *recording;
        tw::AudioEngine::instance().setBackend(std::move(recording));
        ASSERT_TRUE(host.launchGame()) << host.getError();
        host.advance(0.5f);

        tarnwick::DataManager* data = tarnwick::DataManager::getInstance();
        data->shareSaveGameData()->isAlradyShowTutorial = true;
        tarnwick::_gameInfo_* game = data->shareGameInfo();
        game->currentLevel = &data->getLevelInfos().begin()->second;
        game->mode = tarnwick::GAME_MODE_PICTURE;
        game->time = tarnwick::DataManager::kLevelTime;
        tw::Scene* scene = tarnwick::GameScene::scene();
        ASSERT_NE(scene, nullptr);
        tw::Engine::instance()->replaceScene(scene);
        host.advance(1.f);
        auto* play = dynamic_cast<tarnwick::GameScene*>(scene->getChildren().front());
        ASSERT_NE(play, nullptr);
        ASSERT_EQ(host.getRunningScene(), scene);
        tw::Sprite* picture = play->getGameMapLayer()->getBackground();
        const float base = picture->getScale();
        const size_t targets = play->getGameMapLayer()->getTargets().size();

        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = 1;
        wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        wheel.wheel.mouseX = 512;
        wheel.wheel.mouseY = 300;
        host.handleEvent(wheel);
        host.step();
        // The notch moves each finger 4 pixels out, 80 to 84 then 88 apart; each move zooms by a
        // quarter of the spread gained.
        EXPECT_NEAR(picture->getScale(), base * (80.f + 4.f / 4.f) / 80.f * (80.f + 8.f / 4.f) / 80.f, 1e-4f);
        EXPECT_EQ(play->getGameMapLayer()->getTargets().size(), targets);
        EXPECT_EQ(audio.effectCount("sounds/tap_correct.mp3") + audio.effectCount("sounds/tap_error.mp3"), 0)
            << "a notch is neither a find nor a miss";
        EXPECT_EQ(play->getGameMapLayer()->getTrackedTouchCount(), 0u);

        SDL_Event focus{};
        focus.type = SDL_WINDOWEVENT;
        focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        host.handleEvent(focus);
        EXPECT_TRUE(host.isInBackground());
        EXPECT_NE(play->getGamePauseLayer(), nullptr) << "the level is paused";
        EXPECT_FALSE(play->getGameMapLayer()->isToucEnable());
        focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        host.handleEvent(focus);
        EXPECT_FALSE(host.isInBackground());
        host.advance(0.5f);
        EXPECT_NE(play->getGamePauseLayer(), nullptr) << "and comes back paused";
    }
}

TEST(SdlHost, HeldNewTouchesAreIgnoredWhileTouchesAlreadyDownFinish) {
    HostFixture fixture;
    std::vector<Finger> fingers;
    fixture.run(recordingScene(fingers));
    // Fingers at the centre, the left button at (100, 100).
    const auto finger = [](Uint32 type, SDL_FingerID id) {
        SDL_Event e{};
        e.tfinger = SDL_TouchFingerEvent{type, 0, 0, id, 0.5f, 0.5f, 0.f, 0.f, 1.f, 0};
        return e;
    };
    const auto mouse = [](Uint32 type) {
        SDL_Event e{};
        e.button = SDL_MouseButtonEvent{type, 0, 0, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 100, 100};
        return e;
    };
    SdlHost& host = fixture.host();

    host.handleEvent(finger(SDL_FINGERDOWN, 1));  // down before the hold
    host.holdNewTouches(true);
    for (const SDL_Event& e : {finger(SDL_FINGERDOWN, 2), finger(SDL_FINGERMOTION, 2), finger(SDL_FINGERUP, 2),
                               mouse(SDL_MOUSEBUTTONDOWN), mouse(SDL_MOUSEBUTTONUP)})
        host.handleEvent(e);
    host.handleEvent(finger(SDL_FINGERMOTION, 1));
    host.handleEvent(finger(SDL_FINGERUP, 1));
    std::vector<std::string> phases;
    for (const Finger& f : fingers) phases.push_back(f.phase);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "ended"})) << "only the finger down before the hold";
    EXPECT_EQ(tw::Engine::instance()->getEventDispatcher()->getActiveTouchCount(), 0u);

    fingers.clear();
    host.holdNewTouches(false);
    host.handleEvent(finger(SDL_FINGERDOWN, 3));
    host.handleEvent(finger(SDL_FINGERUP, 3));
    EXPECT_EQ(fingers.size(), 2u) << "taps go through again once released";
}

// With its figures recorded, a host times each frame it draws (a headless one draws every step
// on its canvas, a window every frame it shows) and the build of a screen a tap asks for.
TEST(SdlHost, RecordsEveryFrameDrawnAndTheBuildOfTheScreenATapOpens) {
    for (const bool headless : {true, false}) {
        tw::testing::TempDir dir;
        std::filesystem::create_directories(dir.path() + "/assets");
        SdlHost::Config config;
        config.assetDir = dir.path() + "/assets";
        config.saveDir = dir.path() + "/save";
        config.width = 640;
        config.height = 480;
        config.headless = headless;
        config.recordStats = true;
        SdlHost host(config);
        ASSERT_TRUE(host.open()) << host.getError();
        tw::Engine::instance()->getView()->setDesignResolutionSize(640.f, 480.f, tw::ResolutionPolicy::NoBorder);

        tw::Scene* first = tw::Scene::create();
        tw::Layer* layer = tw::Layer::create();
        first->addChild(layer);
        auto* listener = tw::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](tw::Touch*, tw::Event*) {
            tw::Scene* next = tw::Scene::create();
            next->addChild(HostFixture::colourSprite("stats-sprite", 64, 64, 200, 40, 40));
            tw::Engine::instance()->replaceScene(next);
            return true;
        };
        tw::Engine::instance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        tw::Engine::instance()->runWithScene(first);
        host.step();
        host.tap(tw::Vec2(320.f, 240.f));
        host.step();
        host.step();

        const tarnwick::RunStats& stats = *host.getStats();
        std::vector<std::string> screens;
        for (const auto& frame : stats.getFrames()) screens.push_back(stats.screenName(frame.screen));
        EXPECT_EQ(screens, (std::vector<std::string>{"Layer", "Sprite", "Sprite"})) << "headless " << headless;
        ASSERT_EQ(stats.getBuilds().size(), 1u) << "headless " << headless;
        const tarnwick::RunStats::Build& build = stats.getBuilds().front();
        EXPECT_EQ(stats.screenName(build.screen), "Sprite");
        EXPECT_EQ(build.level, "");
        EXPECT_GE(build.ms, double(stats.getFrames()[1].ms)) << "the build spans the tap and its first frame";
        EXPECT_GE(stats.getFrames()[1].drawCalls, 1) << "headless " << headless;
    }
}

TEST(SdlHost, HeldNewKeysAndPadPressesAreIgnoredWithTheirReleases) {
    RecordingApp app;
    HostFixture fixture;
    std::vector<Finger> fingers;
    ASSERT_TRUE(fixture.host().launchGame()) << fixture.host().getError();
    fixture.run(recordingScene(fingers));
    std::vector<std::string> heard;
    auto* keys = tw::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](tw::KeyCode k, tw::Event*) { heard.push_back("key+" + std::to_string(int(k))); };
    keys->onKeyReleased = [&](tw::KeyCode k, tw::Event*) { heard.push_back("key-" + std::to_string(int(k))); };
    auto* pad = tw::EventListenerController::create();
    pad->onButtonPressed = [&](tw::ControllerButton b, tw::Event*) {
        heard.push_back("pad+" + std::to_string(int(b)));
    };
    pad->onButtonReleased = [&](tw::ControllerButton b, tw::Event*) {
        heard.push_back("pad-" + std::to_string(int(b)));
    };
    auto* dispatcher = tw::Engine::instance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(keys, 1);
    dispatcher->addEventListenerWithFixedPriority(pad, 1);
    SdlHost& host = fixture.host();
    const auto key = [&](Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        host.handleEvent(e);
    };
    const auto button = [&](Uint32 type, Uint8 which) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = which;
        host.handleEvent(e);
    };
    const std::string tab = std::to_string(int(tw::KeyCode::Tab)), enter = std::to_string(int(tw::KeyCode::Enter)),
                      a = std::to_string(int(tw::ControllerButton::A));

    key(SDL_KEYDOWN, SDLK_TAB);  // down before the hold
    host.holdNewKeys(true);
    key(SDL_KEYDOWN, SDLK_RETURN);
    key(SDL_KEYDOWN, SDLK_ESCAPE);  // the back key
    key(SDL_KEYUP, SDLK_ESCAPE);
    button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    key(SDL_KEYUP, SDLK_TAB);
    host.holdNewKeys(false);
    key(SDL_KEYUP, SDLK_RETURN);  // pressed during the hold, released after it
    button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(heard, (std::vector<std::string>{"key+" + tab, "key-" + tab})) << "only the key down before the hold";

    heard.clear();
    key(SDL_KEYDOWN, SDLK_RETURN);
    key(SDL_KEYUP, SDLK_RETURN);
    button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(heard, (std::vector<std::string>{"key+" + enter, "key-" + enter, "pad+" + a, "pad-" + a}))
        << "keys and pads go through again once released";
}
