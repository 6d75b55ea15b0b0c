// Relaxed play beside timed play: no clock, no game over, no time bonus, a best score of its
// own, and the level-complete dialog saying which way the level was played.

#include <gtest/gtest.h>

#include <string>

#include "game/dialogs/GameCompleteDialog.h"
#include "game/dialogs/GameOverDialog.h"
#include "tests/support/PlayTestSupport.h"

using tarnwick::DataManager;
using tw::testing::PlayWorld;

namespace {

// The play fixture has no message table: the texts these tests read are given here.
void giveTexts(PlayWorld& w) {
    tarnwick::TextTable& messages = w.data().getMessages();
    messages["tray_relaxed"] = "Relaxed";
    messages["complete_timed"] = "Timed play";
    messages["complete_relaxed"] = "Relaxed play";
    messages["complete_no_clock"] = "No clock";
}

tarnwick::GameCompleteDialog* completeDialog(PlayWorld& w) {
    return dynamic_cast<tarnwick::GameCompleteDialog*>(w.game()->getChildByTag(tarnwick::Dialog::kDialogTag));
}

struct Outcome {
    std::string clockAfterTenSeconds;
    int secondsLeft = 0;
    int score = 0;
    int best = 0;
    int relaxedBest = 0;
    std::string modeLine;
    std::string timeShown;
    bool nextLevelOpen = false;
};

// Level 01 in the word mode: ten seconds, then every target found, in the same order and at the
// same moments either way (the seeded skill windows then light the same words).
Outcome playLevel(bool relaxed) {
    PlayWorld w(tarnwick::GAME_MODE_WORD);
    giveTexts(w);
    w.data().setPlayOption(DataManager::kKeyRelaxedMode, relaxed);
    Outcome o;
    if (!w.start()) return o;
    w.harness.advance(10.f);
    o.clockAfterTenSeconds = w.clock();
    for (const std::string& id : w.targetIds()) {
        w.tapTarget(id);
        w.harness.advance(0.1f);
    }
    w.harness.advance(0.6f);
    tarnwick::GameCompleteDialog* dialog = completeDialog(w);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return o;
    o.secondsLeft = w.tray()->getTime();
    o.score = w.score()->getGameScore();
    const tarnwick::_levelInfo_& level = w.data().getLevelInfos().at("01");
    o.best = level.highestScore;
    o.relaxedBest = level.relaxedHighestScore;
    o.modeLine = dialog->getModeLabel() ? dialog->getModeLabel()->getString() : "";
    o.timeShown = dialog->getTimeLabel() ? dialog->getTimeLabel()->getString() : "";
    o.nextLevelOpen = level.nextLevel && level.nextLevel->enabled;
    return o;
}

}  // namespace

TEST(RelaxedPlay, ALevelPlayedRelaxedHasNoClockNoTimeBonusAndABestOfItsOwn) {
    const Outcome timed = playLevel(false);
    const Outcome relaxed = playLevel(true);

    struct Row {
        const char* what;
        std::string timedValue, relaxedValue;
        std::string timedExpected, relaxedExpected;
    };
    const int timeBonus =
        (timed.secondsLeft - tarnwick::ScoreSystemNode::kFreeSeconds) * tarnwick::ScoreSystemNode::kScorePerSecond;
    const Row rows[] = {
        {"clock after 10 s", timed.clockAfterTenSeconds, relaxed.clockAfterTenSeconds, "01:50", "Relaxed"},
        {"seconds left at the end", std::to_string(timed.secondsLeft), std::to_string(relaxed.secondsLeft), "109",
         "120"},
        {"score without the time bonus", std::to_string(timed.score - timeBonus), std::to_string(relaxed.score),
         std::to_string(relaxed.score), std::to_string(timed.score - timeBonus)},
        {"timed best", std::to_string(timed.best), std::to_string(relaxed.best), std::to_string(timed.score), "0"},
        {"relaxed best", std::to_string(timed.relaxedBest), std::to_string(relaxed.relaxedBest), "0",
         std::to_string(relaxed.score)},
        {"mode line", timed.modeLine, relaxed.modeLine, "Timed play", "Relaxed play"},
        {"time shown", timed.timeShown, relaxed.timeShown, "00:11", "No clock"},
        {"next level open", timed.nextLevelOpen ? "yes" : "no", relaxed.nextLevelOpen ? "yes" : "no", "yes", "yes"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.timedValue, row.timedExpected) << "timed: " << row.what;
        EXPECT_EQ(row.relaxedValue, row.relaxedExpected) << "relaxed: " << row.what;
    }
    EXPECT_GT(timeBonus, 0);
    EXPECT_GT(relaxed.score, 0) << "finds and bonuses count as ever";
}

TEST(RelaxedPlay, ARelaxedLevelNeverRunsOutOfTime) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    giveTexts(w);
    w.data().setPlayOption(DataManager::kKeyRelaxedMode, true);
    ASSERT_NE(w.start(), nullptr);
    w.tapTarget(w.targetIds().front());
    w.harness.advance(300.f);
    EXPECT_EQ(w.game()->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr) << "no game over";
    EXPECT_EQ(w.clock(), "Relaxed");
    EXPECT_EQ(w.tray()->getTime(), DataManager::kLevelTime);
    EXPECT_FALSE(w.tray()->isClockTicking());
    EXPECT_TRUE(w.picture()->isToucEnable());
}

// Turned on in the middle of a level, relaxed play holds at once; turned off, the level in
// progress stays relaxed (a clock coming back with targets already found would give the time
// bonus for time not played against) and the next start is timed again.
TEST(RelaxedPlay, TurnedOnDuringALevelItHoldsAtOnceTurnedOffItWaitsForTheNextStart) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    giveTexts(w);
    ASSERT_NE(w.start(), nullptr);
    w.harness.advance(5.f);
    EXPECT_EQ(w.clock(), "01:55");
    w.data().setPlayOption(DataManager::kKeyRelaxedMode, true);
    EXPECT_EQ(w.clock(), "Relaxed");
    w.harness.advance(10.f);
    EXPECT_EQ(w.tray()->getTime(), 115) << "the clock stopped where it stood";

    w.data().setPlayOption(DataManager::kKeyRelaxedMode, false);
    w.harness.advance(10.f);
    EXPECT_EQ(w.clock(), "Relaxed");
    EXPECT_TRUE(w.data().shareGameInfo()->relaxed);

    w.data().shareGameInfo()->time = DataManager::kLevelTime;
    w.game()->resetGame();
    EXPECT_FALSE(w.data().shareGameInfo()->relaxed);
    w.harness.advance(1.55f);
    EXPECT_EQ(w.clock(), "01:59") << "the replay runs the clock again";
}

// A game left relaxed resumes relaxed whatever the option says now; a timed one resumes
// relaxed once the option is on.
TEST(RelaxedPlay, AResumedGameKeepsItsRelaxedPlayOrTakesUpTheOption) {
    struct Case {
        bool leftRelaxed, optionNow, resumesRelaxed;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
        SCOPED_TRACE(std::string(c.leftRelaxed ? "left relaxed" : "left timed") + ", option " +
                     (c.optionNow ? "on" : "off"));
        PlayWorld w(tarnwick::GAME_MODE_PICTURE);
        giveTexts(w);
        w.data().setPlayOption(DataManager::kKeyRelaxedMode, c.leftRelaxed);
        ASSERT_NE(w.start(), nullptr);
        w.harness.advance(3.f);
        w.game()->pauseGame();  // records the game in progress
        w.data().setPlayOption(DataManager::kKeyRelaxedMode, c.optionNow);
        ASSERT_TRUE(w.data().shareSaveGameData()->isHaveSavedGame);
        w.start();
        EXPECT_EQ(w.data().shareGameInfo()->relaxed, c.resumesRelaxed);
        w.harness.advance(2.f);
        EXPECT_EQ(w.clock() == "Relaxed", c.resumesRelaxed) << w.clock();
    }
}
