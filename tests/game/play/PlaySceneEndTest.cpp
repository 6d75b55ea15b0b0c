#include <gtest/gtest.h>

#include "engine/nodes/Scene.h"
#include "game/dialogs/GameCompleteDialog.h"
#include "game/dialogs/GameOverDialog.h"
#include "game/dialogs/GamePauseLayer.h"
#include "game/dialogs/OrmAlertDialog.h"
#include "game/play/GameMapLayer.h"
#include "game/play/GameScene.h"
#include "game/play/GameUILayer.h"
#include "game/scenes/GuidLayer.h"
#include "game/widgets/KMenu.h"
#include "tests/support/EndDialogsFixture.h"

using namespace tarnwick;

namespace {

// The dialogs over a real play scene of the pack's first level.
class PlaySceneEndTest : public tw::testing::EndDialogsTest {
protected:
    GameScene* play(bool tutorialSeen = true) { return startPlay(tutorialSeen); }
    void press(tw::Node* node) {
        harness.tap(centreOf(node));
        harness.advance(0.3f);
    }
    static tw::Node* buttonOf(KMenu* menu, int tag) { return menu->getChildByTag(tag); }
};

TEST_F(PlaySceneEndTest, PauseHomeKeepsTheGameResumable) {
    GameScene* gameScene = play();
    ASSERT_NE(gameScene, nullptr) << "the first level of the pack does not load";
    gameScene->pauseGame();
    GamePauseLayer* pause = gameScene->getGamePauseLayer();
    ASSERT_NE(pause, nullptr);
    harness.advance(0.5f);
    press(buttonOf(pause->getMenu(), GamePauseLayer::kHomeTag));
    EXPECT_TRUE(runsHomeScene());
    EXPECT_TRUE(saved()->isHaveSavedGame);
    EXPECT_TRUE(storedBool(DataManager::kKeyHaveSavedGame, false));
    EXPECT_GT(DataManager::getInstance()->shareResumeGameInfo()->length, 0);
}

TEST_F(PlaySceneEndTest, PauseResumeContinuesTheClock) {
    GameScene* gameScene = play();
    ASSERT_NE(gameScene, nullptr);
    harness.advance(3.f);
    gameScene->pauseGame();
    const int stopped = gameScene->getGameUILayer()->getTime();
    GamePauseLayer* pause = gameScene->getGamePauseLayer();
    ASSERT_NE(pause, nullptr);
    harness.advance(2.f);
    EXPECT_EQ(gameScene->getGameUILayer()->getTime(), stopped);
    press(buttonOf(pause->getMenu(), GamePauseLayer::kResumeTag));
    harness.advance(0.2f);
    EXPECT_EQ(gameScene->getGamePauseLayer(), nullptr);
    EXPECT_TRUE(gameScene->getGameMapLayer()->isToucEnable());
    harness.advance(2.f);
    EXPECT_LT(gameScene->getGameUILayer()->getTime(), stopped);
}

TEST_F(PlaySceneEndTest, ConfirmedRestartStartsTheLevelAgainFromTwoMinutes) {
    GameScene* gameScene = play();
    ASSERT_NE(gameScene, nullptr);
    harness.advance(5.f);
    gameScene->pauseGame();
    GamePauseLayer* pause = gameScene->getGamePauseLayer();
    ASSERT_NE(pause, nullptr);
    harness.advance(0.5f);
    press(buttonOf(pause->getMenu(), GamePauseLayer::kRestartTag));
    OrmAlertDialog* alert = nullptr;
    for (tw::Node* child : pause->getChildren())
        if ((alert = dynamic_cast<OrmAlertDialog*>(child))) break;
    ASSERT_NE(alert, nullptr);
    harness.advance(0.5f);
    press(buttonOf(alert->getMenu(), OrmAlertDialog::kLeftButtonTag));
    EXPECT_EQ(gameScene->getGamePauseLayer(), nullptr);
    EXPECT_EQ(game()->time, 120);
    EXPECT_EQ(gameScene->getGameUILayer()->getTime(), 120);
    EXPECT_TRUE(gameScene->getGameMapLayer()->isToucEnable());
}

TEST_F(PlaySceneEndTest, NextLevelFromTheCompleteDialogLoadsTheFollowingLevel) {
    GameScene* gameScene = play();
    ASSERT_NE(gameScene, nullptr);
    _levelInfo_* first = game()->currentLevel;
    gameScene->loadGameCompleteDialog();
    auto* dialog = dynamic_cast<GameCompleteDialog*>(gameScene->getChildByTag(Dialog::kDialogTag));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(first->pictureFinished);
    EXPECT_TRUE(first->nextLevel->enabled);
    EXPECT_FALSE(storedBool(DataManager::kKeyHaveSavedGame, true));  // no longer resumable
    harness.advance(2.f);
    press(buttonOf(dialog->getMenu(), GameCompleteDialog::kNextTag));
    EXPECT_EQ(gameScene->getChildByTag(Dialog::kDialogTag), nullptr);
    EXPECT_EQ(game()->currentLevel, first->nextLevel);
    EXPECT_EQ(game()->mode, GAME_MODE_PICTURE);
    EXPECT_EQ(game()->time, 120);
    EXPECT_EQ(gameScene->getChildByTag(GameScene::kGuideLayerTag), nullptr);
    harness.advance(1.f);
    EXPECT_TRUE(gameScene->getGameMapLayer()->isToucEnable());
}

TEST_F(PlaySceneEndTest, ReplayFromEitherDialogRestartsTheClock) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "level complete" : "game over");
        GameScene* gameScene = play();
        ASSERT_NE(gameScene, nullptr);
        harness.advance(4.f);
        if (complete) gameScene->loadGameCompleteDialog();
        else gameScene->loadGameOverDialog();
        auto* dialog = dynamic_cast<TargetDialog*>(gameScene->getChildByTag(Dialog::kDialogTag));
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(storedBool(DataManager::kKeyHaveSavedGame, true));
        harness.advance(2.f);
        KMenu* menu = complete ? static_cast<GameCompleteDialog*>(dialog)->getMenu()
                               : static_cast<GameOverDialog*>(dialog)->getMenu();
        press(buttonOf(menu, complete ? GameCompleteDialog::kReplayTag : GameOverDialog::kReplayTag));
        EXPECT_EQ(gameScene->getChildByTag(Dialog::kDialogTag), nullptr);
        EXPECT_EQ(game()->time, 120);
        EXPECT_EQ(gameScene->getGameUILayer()->getTime(), 120);
        harness.advance(1.5f);
        EXPECT_LT(gameScene->getGameUILayer()->getTime(), 120);  // the new clock runs
    }
}

TEST_F(PlaySceneEndTest, TutorialHoldsThePlayUntilItsThirdTap) {
    GameScene* gameScene = play(false);
    ASSERT_NE(gameScene, nullptr);
    auto* guide = dynamic_cast<GuidLayer*>(gameScene->getChildByTag(GameScene::kGuideLayerTag));
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(storedBool(DataManager::kKeyAlreadyShowTutorial, false));
    EXPECT_FALSE(gameScene->getGameMapLayer()->isToucEnable());
    gameScene->pauseGame();  // going to the background during the tutorial pauses nothing
    EXPECT_EQ(gameScene->getGamePauseLayer(), nullptr);
    for (int tap = 0; tap < 3; ++tap) {
        EXPECT_FALSE(gameScene->getGameMapLayer()->isToucEnable()) << tap;
        harness.tap({512, 384});
        harness.advance(0.6f);
    }
    EXPECT_EQ(gameScene->getChildByTag(GameScene::kGuideLayerTag), nullptr);
    EXPECT_TRUE(gameScene->getGameMapLayer()->isToucEnable());
}

}  // namespace
