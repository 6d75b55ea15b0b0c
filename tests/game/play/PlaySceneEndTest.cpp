#include <gtest/gtest.h>

#include "engine/nodes/Scene.h"
#include "game/dialogs/GameCompleteDialog.h"
#include "game/dialogs/GameOverDialog.h"
#include "game/dialogs/GamePauseLayer.h"
#include "game/dialogs/OrmAlertDialog.h"
#include "game/play/GameMapLayer.h"
#include "game/play/GameScene.h"
#include "game/play/GameUILayer.h"
#include "game/play/MapTileSprite.h"
#include "game/scenes/GuidLayer.h"
#include "game/widgets/KMenu.h"
#include "tests/support/EndDialogsFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackCopy.h"

using namespace tarnwick;

namespace {

// The dialogs over a real play scene of the pack's first level.
class PlaySceneEndTest : public tw::testing::EndDialogsTest {
protected:
    // With false the scene starts under the tutorial, which keeps the picture from taking touches;
    // the default leaves that layer out of the way.
    GameScene* play(bool tutorialSeen = true) { return startPlay(tutorialSeen); }
    // The 0.3 s after the tap lets the button's deferred action run, so callers can check its
    // effect at once. That action may remove the dialog, so the node must not be used after the
    // call.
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
    // The fallback is the opposite of the expected value, here and in the other storedBool checks,
    // so a key that was never written fails the test as well.
    EXPECT_TRUE(storedBool(DataManager::kKeyHaveSavedGame, false));
    // The flag alone is not enough: a saved game with no targets listed starts the level afresh
    // instead of resuming.
    EXPECT_GT(DataManager::getInstance()->shareResumeGameInfo()->length, 0);
}

TEST_F(PlaySceneEndTest, PauseResumeContinuesTheClock) {
    GameScene* gameScene = play();
    ASSERT_NE(gameScene, nullptr);
    harness.advance(3.f);
    gameScene->pauseGame();
    // Read after the pause, when roughly 117 of the 120 seconds are left; a clock still running
    // would lose about two more during the wait below.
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
    // The restart button only opens a confirmation, added as a child of the pause layer. Each pass
    // overwrites alert, so it ends as null when no child has the type.
    for (tw::Node* child : pause->getChildren())
        if ((alert = dynamic_cast<OrmAlertDialog*>(child))) break;
    ASSERT_NE(alert, nullptr);
    harness.advance(0.5f);
    press(buttonOf(alert->getMenu(), OrmAlertDialog::kLeftButtonTag));
    EXPECT_EQ(gameScene->getGamePauseLayer(), nullptr);
    // Five seconds had passed before the pause, so 120 can only come from a reset. The wait inside
    // press() is shorter than one second, too short for the new clock to tick.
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
    // Stored as soon as the tutorial is shown, before its first tap, so a process that ends during
    // it does not show it again.
    EXPECT_TRUE(storedBool(DataManager::kKeyAlreadyShowTutorial, false));
    EXPECT_FALSE(gameScene->getGameMapLayer()->isToucEnable());
    gameScene->pauseGame();  // going to the background during the tutorial pauses nothing
    EXPECT_EQ(gameScene->getGamePauseLayer(), nullptr);
    for (int tap = 0; tap < 3; ++tap) {
        // Checked before each tap, that is after 0, 1 and 2 taps, so a tutorial that let go too
        // early would fail here.
        EXPECT_FALSE(gameScene->getGameMapLayer()->isToucEnable()) << tap;
        harness.tap({512, 384});
        harness.advance(0.6f);
    }
    EXPECT_EQ(gameScene->getChildByTag(GameScene::kGuideLayerTag), nullptr);
    EXPECT_TRUE(gameScene->getGameMapLayer()->isToucEnable());
}

// A damaged box picture (or none at all): the end of the level still shows its dialog, on a
// plain panel of the layout's size, with buttons that work; the failure is named in the log.
TEST_F(PlaySceneEndTest, AnEndDialogWhoseBoxCannotBeShownStillShowsItsButtons) {
    for (bool won : {false, true}) {
        for (bool missing : {false, true}) {
            SCOPED_TRACE(std::string(won ? "level complete, " : "game over, ") + (missing ? "missing" : "damaged"));
            tw::testing::PackCopy pack;
            if (missing) pack.remove("ui-1024X768/ui05_box.png");
            else pack.replace("ui-1024X768/ui05_box.png", "\x89PNG\r\n\x1a\n cut short");
            tw::FileUtils::instance().setAssetRoot(pack.root());
            tw::testing::LogCapture log;
            GameScene* gameScene = play();
            ASSERT_NE(gameScene, nullptr);
            if (won) {
                GameMapLayer* picture = gameScene->getGameMapLayer();
                for (int tries = 0; !picture->getTargets().empty() && tries < 64; ++tries) {
                    tw::Node* target = picture->getTargets().front();
                    picture->excuteHint(target->getName());
                    harness.tap(target->getParent()->convertToWorldSpace(target->getPosition()));
                    harness.advance(0.2f);
                }
            } else {
                harness.advance(float(DataManager::kLevelTime) + 1.f);
            }
            harness.advance(3.f);
            tw::Node* dialog = gameScene->getChildByTag(Dialog::kDialogTag);
            ASSERT_NE(dialog, nullptr) << log.text();
            KMenu* menu = won ? static_cast<GameCompleteDialog*>(dialog)->getMenu()
                              : static_cast<GameOverDialog*>(dialog)->getMenu();
            ASSERT_NE(menu, nullptr);
            EXPECT_TRUE(menu->isVisible());
            EXPECT_TRUE(log.contains("ui05_box.png", tw::LogLevel::Error)) << log.text();
            press(buttonOf(menu, won ? GameCompleteDialog::kHomeTag : GameOverDialog::kHomeTag));
            EXPECT_TRUE(runsHomeScene());
            tw::FileUtils::instance().setAssetRoot(tw::testing::assetPackDir());
        }
    }
}

}  // namespace
