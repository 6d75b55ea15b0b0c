#pragma once

// Shared set-up of the pause, end-of-level and tutorial tests: the generated asset pack with
// the game's search paths, a loaded DataManager, a recording platform bridge, and a plain
// running scene with a host layer the screens are added to.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/DataManager.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ResourceHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/play/GameScene.h"
#include "game/platform/AdsManager.h"
#include "game/platform/PlatformBridge.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FakePlatformBridge.h"

namespace tw::testing {

class EndDialogsTest : public ::testing::Test {
protected:
    static constexpr const char* kBanner = "show:2720";  // kTypeBannerAds
    static constexpr const char* kBannerRemoved = "remove:2720";

    EndDialogsTest() : harness({1024.f, 768.f}, {1024.f, 768.f}, tw::testing::assetPackDir()) {}

    void SetUp() override {
        if (!tw::FileUtils::instance().isFileExist("ui-1024X768/in-game.plist"))
            GTEST_SKIP() << "the generated asset pack is not built";
        tarnwick::DataManager::resetForTests();
        tarnwick::AudioHelper::resetForTests();
        tarnwick::ScreenAdapterHelper::resetForTests();
        tarnwick::ResourceHelper::releaseResourceHelper();
        tarnwick::AdsManager::getInstance()->resetForTests();
        auto fake = std::make_unique<FakePlatformBridge>();
        bridge = fake.get();
        tarnwick::PlatformBridge::install(std::move(fake));

        tarnwick::ScreenAdapterHelper::setupScreenAdapter({1024.f, 768.f}, {1024.f, 768.f});
        tarnwick::ResourceHelper::getInstance()->setupResourceDir();
        tarnwick::DataManager::getInstance()->initload();
        ASSERT_TRUE(tarnwick::DataManager::getInstance()->isLoaded())
            << tarnwick::DataManager::getInstance()->getFatalError();
        tarnwick::ResourceHelper::addInterfaceSheet("in-game.plist");

        tarnwick::_gameInfo_* game = tarnwick::DataManager::getInstance()->shareGameInfo();
        tarnwick::LevelCatalogue& levels = tarnwick::DataManager::getInstance()->getLevelInfos();
        ASSERT_GE(levels.size(), 2u);
        game->currentLevel = &levels.begin()->second;
        game->mode = tarnwick::GAME_MODE_PICTURE;
        game->time = tarnwick::DataManager::kLevelTime;

        scene = tw::Scene::create();
        host = tw::Layer::create();
        scene->addChild(host);
        harness.run(scene);
    }

    void TearDown() override {
        tarnwick::PlatformBridge::install(nullptr);
        tarnwick::AdsManager::getInstance()->resetForTests();
        tarnwick::DataManager::resetForTests();
        tarnwick::AudioHelper::resetForTests();
        tarnwick::ScreenAdapterHelper::resetForTests();
        tarnwick::ResourceHelper::releaseResourceHelper();
    }

    // Runs a play scene of the level chosen in SetUp, with the tutorial seen or not, and lets
    // its first second pass: the play layer, or nullptr when the scene cannot be built.
    tarnwick::GameScene* startPlay(bool tutorialSeen = true) {
        saved()->isAlradyShowTutorial = tutorialSeen;
        tw::Scene* playScene = tarnwick::GameScene::scene();
        if (!playScene) return nullptr;
        harness.run(playScene);
        harness.advance(1.f);
        for (tw::Node* child : playScene->getChildren())
            if (auto* layer = dynamic_cast<tarnwick::GameScene*>(child)) return layer;
        return nullptr;
    }

    // The value as the store file holds it (the store is closed and opened again).
    static bool storedBool(const char* key, bool fallback) {
        tw::KeyValueStore::destroyInstance();
        return tw::KeyValueStore::instance()->getBoolForKey(key, fallback);
    }

    // The world point at the centre of `node`.
    static tw::Vec2 centreOf(const tw::Node* node) {
        const tw::Size size = node->getContentSize();
        return node->convertToWorldSpace(tw::Vec2(size.width / 2, size.height / 2));
    }

    // Whether the running scene is the home screen.
    static bool runsHomeScene() {
        tw::Scene* running = tw::Engine::instance()->getRunningScene();
        if (!running) return false;
        for (tw::Node* child : running->getChildren())
            if (std::string(child->getTypeName()) == "HomeScene") return true;
        return false;
    }

    size_t countCalls(const std::string& call) const {
        size_t n = 0;
        for (const std::string& c : bridge->calls) n += c == call;
        return n;
    }

    tarnwick::_gameInfo_* game() { return tarnwick::DataManager::getInstance()->shareGameInfo(); }
    tarnwick::_saveGameData_* saved() { return tarnwick::DataManager::getInstance()->shareSaveGameData(); }
    tarnwick::_levelInfo_* lastLevel() {
        return &tarnwick::DataManager::getInstance()->getLevelInfos().rbegin()->second;
    }

    tw::testing::EngineHarness harness;
    FakePlatformBridge* bridge = nullptr;
    tw::Scene* scene = nullptr;
    tw::Layer* host = nullptr;
};

}  // namespace tw::testing
