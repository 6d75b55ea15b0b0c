// What the store holds after a trip to the background in the middle of a level. A real play
// scene of the pack's first level, with the whole saved state loaded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/store/KeyValueStore.h"
#include "game/app/GameApp.h"
#include "game/dialogs/GameCompleteDialog.h"
#include "game/dialogs/GameOverDialog.h"
#include "game/dialogs/GamePauseLayer.h"
#include "game/platform/AdLoadingLayerBase.h"
#include "game/play/GameMapLayer.h"
#include "game/play/GameScene.h"
#include "game/play/GameUILayer.h"
#include "game/play/MapTile.h"
#include "game/play/MapTileSprite.h"
#include "game/play/ScoreSystemNode.h"
#include "game/scenes/HomeScene.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"
#include "tests/game/enddialogs/EndDialogsFixture.h"

using namespace tarnwick;

namespace {

tw::KeyValueStore& store() { return *tw::KeyValueStore::getInstance(); }

class LevelSaveTest : public tarnwick::testing::EndDialogsTest {
protected:
    GameScene* play(_game_mode_ mode = GAME_MODE_PICTURE) {
        game()->mode = mode;
        saved()->isAlradyShowTutorial = true;
        tw::Scene* playScene = GameScene::scene();
        if (!playScene) return nullptr;
        harness.run(playScene);
        harness.advance(1.f);
        for (tw::Node* child : playScene->getChildren())
            if (auto* layer = dynamic_cast<GameScene*>(child)) return layer;
        return nullptr;
    }
    // Taps each target where it shows, 0.6 s apart; the last find is left fading.
    static void findEveryTarget(tw::testing::EngineHarness& h, GameScene* scene) {
        GameMapLayer* picture = scene->getGameMapLayer();
        while (!picture->getTargets().empty()) {
            MapTileSprite* target = picture->getTargets().front();
            const size_t before = picture->getTargets().size();
            h.advance(0.6f);
            h.tap(target->getParent()->convertToWorldSpace(target->getPosition()));
            ASSERT_EQ(picture->getTargets().size(), before - 1) << "the tap on " << target->getName() << " missed";
        }
    }
    static std::vector<std::string> trayIds(GameUILayer* tray) {
        std::vector<std::string> ids;
        for (MapTileSprite* entry : tray->getPictureEntries()) ids.push_back(entry->getName());
        for (MapTile* entry : tray->getWordEntries()) ids.push_back(entry->getName());
        return ids;
    }
    static std::vector<std::string> storedResumeNames() {
        std::vector<std::string> names;
        const int length = store().getIntegerForKey(DataManager::kKeyResumeLength, -1);
        for (int i = 0; i < length; ++i)
            names.push_back(store().getStringForKey(DataManager::kKeyResumeName + std::to_string(i), "?"));
        return names;
    }
    // As a new process starts: a plain scene, then the saved state read again from the store.
    void restart() {
        tw::Engine::getInstance()->replaceScene(tw::Scene::create());
        harness.step(2);
        DataManager::resetForTests();
        tw::KeyValueStore::destroyInstance();
        DataManager::getInstance()->initload();
        ASSERT_TRUE(DataManager::getInstance()->isLoaded());
    }
};

// Going to the background in the middle of a level stores the game as it is at that moment: a
// process killed there, or a desktop window closed, resumes with these seconds, this score and
// these targets, not those of the level's start or of an earlier pause.
TEST_F(LevelSaveTest, TheBackgroundStoresTheGameInProgressAsItIsThen) {
    GameScene* scene = play();
    ASSERT_NE(scene, nullptr);
    GameMapLayer* picture = scene->getGameMapLayer();
    GameUILayer* tray = scene->getGameUILayer();
    GameApp app;
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip == 0 ? "first trip" : "after a resume");
        for (int i = 0; i < 3; ++i) {
            MapTileSprite* target = picture->getTargets().front();
            const size_t before = picture->getTargets().size();
            harness.tap(target->getParent()->convertToWorldSpace(target->getPosition()));
            ASSERT_EQ(picture->getTargets().size(), before - 1) << "the tap on " << target->getName() << " missed";
            harness.advance(2.f);
        }
        app.applicationDidEnterBackground();
        ASSERT_NE(scene->getGamePauseLayer(), nullptr);
        const int seconds = tray->getTime();
        EXPECT_LT(seconds, DataManager::kLevelTime - 5 * (trip + 1));
        EXPECT_EQ(store().getIntegerForKey(DataManager::kKeyLevelTime, -1), seconds);
        EXPECT_EQ(store().getIntegerForKey(DataManager::kKeyResumeScore, -1), tray->getScoreSystem()->getGameScore());
        EXPECT_EQ(storedResumeNames(), trayIds(tray));
        EXPECT_EQ(trayIds(tray).size(), tray->getTargetIDs().size() - size_t(3 * (trip + 1)));
        EXPECT_TRUE(store().getBoolForKey(DataManager::kKeyHaveSavedGame, false));

        app.applicationWillEnterForeground();
        harness.step();
        if (tw::Node* overlay = AdLoadingLayerBase::getCurrent()) overlay->removeFromParent();
        scene->getGamePauseLayer()->removeFromParentAndCleanup(true);
        scene->resumeGame();
        harness.advance(1.f);
    }
}

}  // namespace
