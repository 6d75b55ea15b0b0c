#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "game/dialogs/GameOverDialog.h"
#include "game/play/GameScene.h"
#include "game/widgets/KMenu.h"
#include "tests/support/EndDialogsFixture.h"

using namespace tarnwick;

namespace {

using GameOverDialogTest = tw::testing::EndDialogsTest;

TEST_F(GameOverDialogTest, ClearsTheResumableGameAndShowsTheScore) {
    saved()->isHaveSavedGame = true;
    DataManager::getInstance()->excuteSaveGameData(DataManager::kKeyHaveSavedGame, true);
    DataManager::getInstance()->shareResumeGameInfo()->names = {"apple"};
    GameOverDialog* dialog = GameOverDialog::create();
    ASSERT_NE(dialog, nullptr);
    dialog->setGameData(450);
    host->addChild(dialog, GameScene::kDialogZ, Dialog::kDialogTag);
    EXPECT_FALSE(storedBool(DataManager::kKeyHaveSavedGame, true));
    EXPECT_TRUE(DataManager::getInstance()->shareResumeGameInfo()->names.empty());
    EXPECT_EQ(dialog->getScoreLabel()->getString(), "450");
}

TEST_F(GameOverDialogTest, ScoreAndButtonsRiseOneAfterAnother) {
    GameOverDialog* dialog = GameOverDialog::create();
    ASSERT_NE(dialog, nullptr);
    host->addChild(dialog, GameScene::kDialogZ, Dialog::kDialogTag);
    tw::Node* scoreIcon = dialog->getScoreLabel()->getParent();
    harness.advance(0.25f);
    EXPECT_FALSE(scoreIcon->isVisible());
    harness.advance(0.1f);
    EXPECT_TRUE(scoreIcon->isVisible());
    EXPECT_FALSE(dialog->getScoreLabel()->isVisible());
    harness.advance(0.3f);
    EXPECT_TRUE(dialog->getScoreLabel()->isVisible());
    EXPECT_FALSE(dialog->getMenu()->isVisible());
    harness.advance(0.3f);
    EXPECT_TRUE(dialog->getMenu()->isVisible());
}

TEST_F(GameOverDialogTest, HomeAndReplayInQuickSuccessionRunOnlyTheFirst) {
    tw::RefPtr<GameOverDialog> dialog(GameOverDialog::create());
    ASSERT_NE(dialog, nullptr);
    host->addChild(dialog.get(), GameScene::kDialogZ, Dialog::kDialogTag);
    harness.advance(1.5f);
    tw::Node* home = dialog->getMenu()->getChildByTag(GameOverDialog::kHomeTag);
    tw::Node* replay = dialog->getMenu()->getChildByTag(GameOverDialog::kReplayTag);
    game()->time = 0;
    harness.tap(centreOf(home));
    harness.advance(0.25f);
    harness.tap(centreOf(replay));
    harness.advance(0.3f);
    EXPECT_TRUE(runsHomeScene());
    EXPECT_EQ(game()->time, 0);  // replay never ran
}

TEST_F(GameOverDialogTest, ReplayResetsTheClockAndLeaves) {
    tw::RefPtr<GameOverDialog> dialog(GameOverDialog::create());
    ASSERT_NE(dialog, nullptr);
    host->addChild(dialog.get(), GameScene::kDialogZ, Dialog::kDialogTag);
    game()->time = 0;
    DataManager::getInstance()->shareResumeGameInfo()->names = {"apple"};
    dialog->doAction(dialog->getMenu()->getChildByTag(GameOverDialog::kReplayTag));
    EXPECT_EQ(game()->time, 120);
    EXPECT_TRUE(DataManager::getInstance()->shareResumeGameInfo()->names.empty());
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(dialog->getMenu()->isEnabled());
}

}  // namespace
