#pragma once

// A headless play scene on the small level fixture (tests/fixtures/play): level "01" (folder
// play01, 20 objects obj01..obj20, obj07 without a word) followed by level "02" (folder play02,
// 12 objects; obj11 and obj12 overlap; obj01 is the 80 x 50 object at (100, 200)).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/nodes/TmxMap.h"
#include "game/data/DataManager.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/play/GameMapLayer.h"
#include "game/play/GameScene.h"
#include "game/play/GameUILayer.h"
#include "game/play/MapTile.h"
#include "game/play/MapTileSprite.h"
#include "game/play/ScoreSystemNode.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"
#include "tests/support/EngineHarness.h"

namespace tw::testing {

inline tw::Size designFor(const tw::Size& frame) {
    return tarnwick::ScreenAdapterHelper::computeAdaptation(frame, {1024.f, 768.f}).realDesignSize;
}

// Prepares screen adaptation, the DataManager and the store before the harness-owned engine
// runs a scene; start() builds and runs the play scene.
class PlayWorld {
public:
    explicit PlayWorld(tarnwick::_game_mode_ mode = tarnwick::GAME_MODE_PICTURE, tw::Size frame = {1024.f, 768.f},
                       const std::string& root = tw::testing::fixturesDir() + "/play")
        : harness(frame, designFor(frame), root) {
        tarnwick::ScreenAdapterHelper::setupScreenAdapter(frame, {1024.f, 768.f});
        tarnwick::AudioHelper::resetForTests();
        tarnwick::DataManager::resetForTests();
        tw::FileUtils::instance().setSearchPaths(
            {"ui-1024X768", "ui-1024X768/tutorial", "ui-1024X768/maps", "ui-1024X768/tmx"});
        tw::Random::instance().seed(42);
        tarnwick::DataManager& d = data();
        d.read_all_ui_tmx_position();
        d.load_save_gamedata();
        d.shareSaveGameData()->isAlradyShowTutorial = true;
        d.excuteSaveGameData();
        selectLevel("01", mode);
    }
    ~PlayWorld() {
        tw::Engine::destroyInstance();
        tarnwick::DataManager::resetForTests();
        tarnwick::ScreenAdapterHelper::resetForTests();
    }

    tarnwick::DataManager& data() { return *tarnwick::DataManager::getInstance(); }

    void selectLevel(const std::string& resid, tarnwick::_game_mode_ mode) {
        tarnwick::_gameInfo_* game = data().shareGameInfo();
        game->currentLevel = &data().getLevelInfos().at(resid);
        game->mode = mode;
        game->time = tarnwick::DataManager::kLevelTime;
    }

    // Builds the play scene, runs it and lets the clock's delayed start pass when asked.
    tarnwick::GameScene* start(bool untilClockRuns = true) {
        tw::Scene* scene = tarnwick::GameScene::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        harness.run(scene);
        game_ = dynamic_cast<tarnwick::GameScene*>(scene->getChildren().front());
        if (untilClockRuns) harness.advance(0.5f);
        return game_;
    }

    tarnwick::GameScene* game() const { return game_; }
    tarnwick::GameUILayer* tray() const { return game_->getGameUILayer(); }
    tarnwick::GameMapLayer* picture() const { return game_->getGameMapLayer(); }
    tarnwick::ScoreSystemNode* score() const { return tray()->getScoreSystem(); }
    tw::RecordingAudioBackend& audio() { return harness.audio(); }

    tarnwick::MapTileSprite* target(const std::string& id) const {
        for (tarnwick::MapTileSprite* t : picture()->getTargets())
            if (t->getName() == id) return t;
        return nullptr;
    }
    // The world point of a scene object's centre.
    tw::Vec2 worldOf(tw::Node* object) const { return object->getParent()->convertToWorldSpace(object->getPosition()); }
    // Taps the target with that id where it shows on the screen.
    void tapTarget(const std::string& id) {
        tarnwick::MapTileSprite* t = target(id);
        ASSERT_NE(t, nullptr) << id << " is no target";
        harness.tap(worldOf(t));
    }
    std::vector<std::string> targetIds() const {
        std::vector<std::string> ids;
        for (tarnwick::MapTileSprite* t : picture()->getTargets()) ids.push_back(t->getName());
        return ids;
    }
    std::vector<std::string> trayIds() const {
        std::vector<std::string> ids;
        if (data_mode() == tarnwick::GAME_MODE_WORD)
            for (tarnwick::MapTile* t : tray()->getWordEntries()) ids.push_back(t->getName());
        else
            for (tarnwick::MapTileSprite* t : tray()->getPictureEntries()) ids.push_back(t->getName());
        return ids;
    }
    tarnwick::_game_mode_ data_mode() const { return tarnwick::DataManager::getInstance()->shareGameInfo()->mode; }
    std::string clock() const { return tray()->getClockLabel()->getString(); }
    // The world centre of a tray button.
    tw::Vec2 buttonPoint(int tag) const {
        tw::Node* b = tray()->getButton(tag);
        return b->convertToWorldSpace(tw::Vec2(b->getContentSize().width / 2.f, b->getContentSize().height / 2.f));
    }
    // Presses a tray button as a finger does, and lets its deferred action run.
    void pressButton(int tag) {
        harness.tap(buttonPoint(tag));
        harness.advance(0.25f);
    }

    tw::testing::EngineHarness harness;

private:
    tarnwick::GameScene* game_ = nullptr;
};

}  // namespace tw::testing
