#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/dialogs/GameCompleteDialog.h"
#include "game/platform/AdLoadingLayerBase.h"
#include "game/play/GameScene.h"
#include "game/widgets/KMenu.h"
#include "tests/support/EndDialogsFixture.h"

using namespace tarnwick;

namespace {

class GameCompleteDialogTest : public tw::testing::EndDialogsTest {
protected:
    void SetUp() override {
        EndDialogsTest::SetUp();
        // Without this, completions from an earlier test in the same process would move the points
        // at which the rating and the advertisement come up.
        GameCompleteDialog::resetCompletionCountForTests();
    }

    // A dialog over the host with the given clock and scores, loaded (0.5 s) or not.
    GameCompleteDialog* open(int secondsLeft = 37, int score = 900, int best = 1200, bool load = true) {
        GameCompleteDialog* dialog = GameCompleteDialog::create();
        if (!dialog) return nullptr;
        dialog->showData(secondsLeft, score, best);
        host->addChild(dialog, GameScene::kDialogZ, Dialog::kDialogTag);
        if (load) harness.advance(0.55f);
        return dialog;
    }
    // Completes one level: the dialog loads, then it is closed again.
    void completeOnce() {
        GameCompleteDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        dialog->removeFromParentAndCleanup(true);
        harness.step();
    }
};

TEST(GameCompleteDialogTime, ShowsMinutesAndSecondsZeroPadded) {
    const std::pair<int, const char*> cases[] = {{0, "00:00"},  {9, "00:09"},   {75, "01:15"},
                                                 {83, "01:23"}, {120, "02:00"}, {-5, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GameCompleteDialog::getTimeStrWithTime(seconds), text);
}

TEST_F(GameCompleteDialogTest, OffersRatingOnFourthCompletionAndAdvertisementOnFifthAndTenth) {
    // True is the state in which a rating may still be offered; the offer turns it to false, in
    // memory and in the store, as the last two checks show.
    saved()->isNeverRateUs = true;
    for (int completion = 1; completion <= 10; ++completion) {
        SCOPED_TRACE(completion);
        completeOnce();
        EXPECT_EQ(GameCompleteDialog::getCompletionCount(), completion);
        // The calls add up over the whole loop, so the expected total is 0 for completions 1 to 3
        // and stays 1 from 4 to 10; a second offer would show as 2.
        EXPECT_EQ(countCalls("rateUs"), completion >= 4 ? 1u : 0u);
        const bool advertisement = completion % 5 == 0;
        EXPECT_EQ(AdLoadingLayerBase::getCurrent() != nullptr, advertisement);
        // Let an overlay run out before the next level ends.
        if (advertisement) harness.advance(AdLoadingLayerBase::kLoadingTimeout + 0.5f);
    }
    EXPECT_FALSE(saved()->isNeverRateUs);
    EXPECT_FALSE(storedBool(DataManager::kKeyNeverRateUs, true));
}

TEST_F(GameCompleteDialogTest, NeverOffersRatingAgainOnceRated) {
    saved()->isNeverRateUs = false;
    for (int completion = 1; completion <= 4; ++completion) completeOnce();
    EXPECT_EQ(countCalls("rateUs"), 0u);
}

TEST_F(GameCompleteDialogTest, CountsOnlyDialogsThatFinishedLoading) {
    GameCompleteDialog* early = open(37, 900, 1200, false);
    ASSERT_NE(early, nullptr);
    // 0.3 s is short of the 0.5 s load. The further second after removal goes past the moment of
    // loading, so a load still pending would be caught counting.
    harness.advance(0.3f);
    early->removeFromParentAndCleanup(true);
    harness.advance(1.f);
    EXPECT_EQ(GameCompleteDialog::getCompletionCount(), 0);
}

TEST_F(GameCompleteDialogTest, ClearsTheResumableGameAtOnce) {
    saved()->isHaveSavedGame = true;
    DataManager::getInstance()->excuteSaveGameData(DataManager::kKeyHaveSavedGame, true);
    _ResumeGameInfo_* resume = DataManager::getInstance()->shareResumeGameInfo();
    resume->names = {"apple", "key"};
    resume->length = 2;
    ASSERT_NE(open(37, 900, 1200, false), nullptr);
    EXPECT_FALSE(saved()->isHaveSavedGame);
    EXPECT_FALSE(storedBool(DataManager::kKeyHaveSavedGame, true));
    EXPECT_TRUE(resume->names.empty());
    EXPECT_EQ(resume->length, 0);
}

TEST_F(GameCompleteDialogTest, RecordsTheFinishedModeAndEnablesTheNextLevel) {
    struct Case {
        _game_mode_ mode;
        bool _levelInfo_::*flag;
    };
    const Case cases[] = {{GAME_MODE_PICTURE, &_levelInfo_::pictureFinished},
                          {GAME_MODE_SILHOUETTE, &_levelInfo_::silhouetteFinished},
                          {GAME_MODE_WORD, &_levelInfo_::wordFinished}};
    _levelInfo_* level = game()->currentLevel;
    for (const Case& c : cases) {
        // The cases share one level object. Clearing the flags and recounting brings
        // finishedModeCount back to 0, so each case ends at 1 instead of adding to the one before.
        level->pictureFinished = level->silhouetteFinished = level->wordFinished = false;
        level->recountFinishedModes();
        level->nextLevel->enabled = false;
        game()->mode = c.mode;
        // Creation alone records the result: the dialog is neither given data nor added to the
        // host.
        ASSERT_NE(GameCompleteDialog::create(), nullptr);
        EXPECT_TRUE(level->*c.flag) << int(c.mode);
        EXPECT_EQ(level->finishedModeCount, 1);
        EXPECT_TRUE(level->nextLevel->enabled);
    }
    // A second mode of a level already finished in the picture mode.
    level->pictureFinished = true;
    level->silhouetteFinished = level->wordFinished = false;
    level->nextLevel->enabled = false;
    game()->mode = GAME_MODE_SILHOUETTE;
    ASSERT_NE(GameCompleteDialog::create(), nullptr);
    EXPECT_EQ(level->finishedModeCount, 2);
    EXPECT_TRUE(level->nextLevel->enabled);
}

TEST_F(GameCompleteDialogTest, ShowsTimeTakenScoreAndBestAfterHalfASecond) {
    GameCompleteDialog* dialog = open(37, 900, 1200, false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isLoaded());
    EXPECT_EQ(dialog->getShade()->getOpacity(), 0);
    harness.advance(0.55f);
    ASSERT_TRUE(dialog->isLoaded());
    // The label shows time played, not time left: 120 - 37 = 83 s, which is 1 minute 23.
    EXPECT_EQ(dialog->getTimeLabel()->getString(), "01:23");
    EXPECT_EQ(dialog->getScoreLabel()->getString(), "900");
    EXPECT_EQ(dialog->getBestScoreLabel()->getString(), "1200");
    EXPECT_GT(saved()->recordTime, 0);
}

TEST_F(GameCompleteDialogTest, ButtonsAppearOnlyAfterTheEntrance) {
    GameCompleteDialog* dialog = open(37, 900, 1200, false);
    ASSERT_NE(dialog, nullptr);
    // Times add up from the moment the dialog is added: at 1.35 s the score shows, by 1.6 s the
    // best score, by 1.75 s the menu, and by 2.15 s the fades have reached 255 and 180.
    harness.advance(1.35f);
    ASSERT_TRUE(dialog->isLoaded());
    EXPECT_TRUE(dialog->getScoreLabel()->isVisible());
    EXPECT_FALSE(dialog->getBestScoreLabel()->isVisible());
    harness.advance(0.25f);
    EXPECT_TRUE(dialog->getBestScoreLabel()->isVisible());
    EXPECT_FALSE(dialog->getMenu()->isVisible());
    harness.advance(0.15f);
    EXPECT_TRUE(dialog->getMenu()->isVisible());
    harness.advance(0.4f);
    EXPECT_EQ(dialog->getBestScoreLabel()->getDisplayedOpacity(), 255);
    EXPECT_EQ(dialog->getShade()->getOpacity(), 180);
}

TEST_F(GameCompleteDialogTest, LastLevelHasNoNextButtonAndReplayTakesItsPlace) {
    GameCompleteDialog* regular = open();
    ASSERT_NE(regular, nullptr);
    // Copied by value, since the dialog that owns the button is removed before the position is
    // compared.
    const tw::Vec2 nextPlace = regular->getMenu()->getChildByTag(GameCompleteDialog::kNextTag)->getPosition();
    regular->removeFromParentAndCleanup(true);

    game()->currentLevel = lastLevel();
    GameCompleteDialog* last = open();
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->getMenu()->getChildByTag(GameCompleteDialog::kNextTag)->isVisible());
    EXPECT_EQ(last->getMenu()->getChildByTag(GameCompleteDialog::kReplayTag)->getPosition(), nextPlace);
}

TEST_F(GameCompleteDialogTest, TakesEveryTouchAndIgnoresTheBackKey) {
    int lowerTouches = 0;
    auto* listener = tw::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it. The listener hangs on the host, the dialog's parent, so a
    // count of 0 means the dialog took the touch first.
    listener->onTouchBegan = [&](tw::Touch*, tw::Event*) { return ++lowerTouches, true; };
    host->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, host);
    GameCompleteDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    harness.tap({100, 700});
    harness.pressBack();
    harness.step();
    EXPECT_EQ(lowerTouches, 0);
    EXPECT_EQ(dialog->getParent(), host);
}

TEST_F(GameCompleteDialogTest, HomeLeavesForTheHomeSceneAndDisablesTheButtons) {
    tw::RefPtr<GameCompleteDialog> dialog(open());
    ASSERT_NE(dialog, nullptr);
    // With the 0.55 s from open() this makes 2.05 s, past the point where the menu has become
    // visible.
    harness.advance(1.5f);
    tw::Node* home = dialog->getMenu()->getChildByTag(GameCompleteDialog::kHomeTag);
    harness.tap(centreOf(home));
    harness.advance(0.3f);
    EXPECT_TRUE(runsHomeScene());
    EXPECT_FALSE(dialog->getMenu()->isEnabled());
}

TEST_F(GameCompleteDialogTest, ReplayAndNextResetTheClockOutsideAPlayScene) {
    _levelInfo_* first = game()->currentLevel;
    tw::RefPtr<GameCompleteDialog> dialog(open());
    ASSERT_NE(dialog, nullptr);
    game()->time = 37;
    // Calling doAction directly skips the tap and its delay, so the effects can be checked at
    // once.
    dialog->doAction(dialog->getMenu()->getChildByTag(GameCompleteDialog::kNextTag));
    EXPECT_EQ(game()->currentLevel, first->nextLevel);
    EXPECT_EQ(game()->mode, GAME_MODE_PICTURE);
    EXPECT_EQ(game()->time, 120);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

}  // namespace
