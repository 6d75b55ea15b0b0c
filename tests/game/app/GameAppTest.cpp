#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/View.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameEntry.h"
#include "game/data/DataManager.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ResourceHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/platform/AdLoadingLayerBase.h"
#include "game/platform/AdLoadingLayerDoll.h"
#include "game/platform/AdsManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FakePlatformBridge.h"

using namespace tarnwick;

namespace {

class GameAppTest : public ::testing::Test {
protected:
    explicit GameAppTest(const char* fixture = "basic", tw::Size frame = {1920.f, 1080.f})
        : harness(frame, {1024.f, 768.f}, tw::testing::fixturesDir() + "/game/" + fixture) {
        DataManager::resetForTests();
        AudioHelper::resetForTests();
        ScreenAdapterHelper::resetForTests();
        ResourceHelper::releaseResourceHelper();
        AdsManager::getInstance()->resetForTests();
        auto fake = std::make_unique<tw::testing::FakePlatformBridge>();
        bridge = fake.get();
        PlatformBridge::install(std::move(fake));
    }
    ~GameAppTest() override {
        PlatformBridge::install(nullptr);
        AdsManager::getInstance()->resetForTests();
        DataManager::resetForTests();
        AudioHelper::resetForTests();
        ScreenAdapterHelper::resetForTests();
    }

    bool logged(const std::string& tag, const std::string& message) const {
        for (const auto& l : log_.lines())
            if (l.tag == tag && l.message == message) return true;
        return false;
    }
    std::vector<std::string> audioKinds() {
        std::vector<std::string> kinds;
        for (const auto& r : harness.audio().requests()) kinds.push_back(r.kind);
        return kinds;
    }

    tw::testing::EngineHarness harness;
    tw::testing::FakePlatformBridge* bridge = nullptr;
    tw::testing::LogCapture log_;
    GameApp app;
};

class GameAppWithBrokenContent : public GameAppTest {
protected:
    GameAppWithBrokenContent() : GameAppTest("broken") {}
};

}  // namespace

TEST_F(GameAppTest, LaunchSetsUpAudioPathsScreenAndAdvertising) {
    tw::Engine::instance()->setDisplayStats(true);
    EXPECT_TRUE(app.applicationDidFinishLaunching());

    EXPECT_FLOAT_EQ(tw::AudioEngine::instance().getBackgroundMusicVolume(), 1.f);
    EXPECT_TRUE(tw::KeyValueStore::instance()->getBoolForKey("Audio_FirstLoad_Bool", false));
    EXPECT_FALSE(tw::Engine::instance()->isDisplayStats());
    EXPECT_EQ(ResourceHelper::getInstance()->getImageRootDir(), "ui-1024X768/");
    EXPECT_EQ(tw::FileUtils::instance().getSearchPaths().size(), 4u);

    EXPECT_TRUE(logged("GameApp", "1920.000000,,,1080.000000,,,"));
    EXPECT_NEAR(ScreenAdapterHelper::getRealDesignScale(), 4.f / 3.f, 1e-4f);
    const tw::View* view = tw::Engine::instance()->getView();
    EXPECT_EQ(view->getDesignResolutionSize(), ScreenAdapterHelper::getRealDesignSize());
    EXPECT_EQ(view->getResolutionPolicy(), tw::ResolutionPolicy::NoBorder);

    ASSERT_FALSE(bridge->calls.empty());
    EXPECT_EQ(bridge->calls.front(), "preload:2720:manual");
    EXPECT_TRUE(DataManager::getInstance()->isLoaded()) << DataManager::getInstance()->getFatalError();
}

TEST_F(GameAppWithBrokenContent, LaunchWithMissingContentRunsNoSceneAndSaysWhy) {
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    harness.step();
    EXPECT_EQ(tw::Engine::instance()->getRunningScene(), nullptr);
    const std::string& error = DataManager::getInstance()->getFatalError();
    EXPECT_NE(error.find("strings/strings.csv"), std::string::npos) << error;
}

// The full save comes before the pause notification and again after it, so what the pause
// records (the game in progress) is in the store when the process is killed in the background.
TEST_F(GameAppTest, BackgroundSavesBeforeAndAfterThePauseNotification) {
    app.applicationDidFinishLaunching();
    harness.run(tw::Scene::create());
    AudioHelper::getInstance()->playBackGroundMusic("sounds/in_game.mp3", true);
    DataManager::getInstance()->shareSaveGameData()->hintNumber = 3;
    harness.audio().clear();

    int posted = 0;
    std::vector<std::string> audioAtPost;
    tw::NotificationCenter::instance().addObserver(this, GameApp::kPauseNotification, [&](tw::Ref*) {
        ++posted;
        EXPECT_EQ(tw::KeyValueStore::instance()->getIntegerForKey("savedata_hint_number", -1), 3);
        EXPECT_TRUE(tw::KeyValueStore::instance()->hasKey("01_saveleveldata_enabled"));
        audioAtPost = audioKinds();
        DataManager::getInstance()->shareGameInfo()->time = 77;  // as the play scene's pause records it
    });
    app.applicationDidEnterBackground();
    tw::NotificationCenter::instance().removeAllObservers(this);

    EXPECT_EQ(posted, 1);
    EXPECT_EQ(tw::KeyValueStore::instance()->getIntegerForKey(DataManager::kKeyLevelTime, -1), 77);
    EXPECT_EQ(audioAtPost, std::vector<std::string>{"pauseMusic"}) << "music paused, effects left alone";
    EXPECT_FALSE(tw::Engine::instance()->isAnimating());
}

TEST_F(GameAppTest, ForegroundResumesAndRequestsTheOverlay) {
    app.applicationDidFinishLaunching();
    harness.run(tw::Scene::create());
    app.applicationDidEnterBackground();
    harness.audio().clear();

    app.applicationWillEnterForeground();
    EXPECT_TRUE(tw::Engine::instance()->isAnimating());
    EXPECT_EQ(audioKinds(), std::vector<std::string>{"resumeMusic"});
    harness.step();
    auto* overlay = dynamic_cast<AdLoadingLayerDoll*>(AdLoadingLayerBase::getCurrent());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), tw::Engine::instance()->getRunningScene());
    EXPECT_EQ(overlay->getLocalZOrder(), 0);
}

TEST_F(GameAppTest, AboutAQuarterOfReturnsAskForCrossPromotion) {
    app.applicationDidFinishLaunching();
    harness.run(tw::Scene::create());
    constexpr int kReturns = 400;
    tw::Random::instance().seed(99);
    int expectedCross = 0;
    for (int i = 0; i < kReturns; ++i) expectedCross += tw::Random::instance().nonNegative31() % 4 == 0;
    tw::Random::instance().seed(99);

    int cross = 0;
    for (int i = 0; i < kReturns; ++i) {
        app.applicationWillEnterForeground();
        harness.step();
        auto* overlay = AdLoadingLayerBase::getCurrent();
        ASSERT_NE(overlay, nullptr) << "return " << i;
        cross += overlay->getAdType() == kTypeCrosspromoAds;
        overlay->removeFromParent();
    }
    EXPECT_EQ(cross, expectedCross);
    EXPECT_GT(cross, kReturns * 15 / 100);
    EXPECT_LT(cross, kReturns * 35 / 100);
}

TEST(GameEntry, CreatesTheOneGameAppAndLogsUnderMain) {
    ASSERT_EQ(tw::Application::instance(), nullptr);
    tw::Application* app = nullptr;
    {
        tw::testing::LogCapture log;
        tarnwickInit();
        app = tw::Application::instance();
        EXPECT_NE(dynamic_cast<GameApp*>(app), nullptr);
        tarnwickInit();
        EXPECT_EQ(tw::Application::instance(), app) << "one GameApp per process";
        EXPECT_EQ(log.messagesTagged("main").size(), 2u);
    }
    delete app;  // the game never does; the test leaves the process as it found it
}
