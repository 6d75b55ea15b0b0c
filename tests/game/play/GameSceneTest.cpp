#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/events/NotificationCenter.h"
#include "engine/store/KeyValueStore.h"
#include "game/dialogs/GameCompleteDialog.h"
#include "game/dialogs/GameOverDialog.h"
#include "game/dialogs/GamePauseLayer.h"
#include "tests/game/play/PlayTestSupport.h"

using tarnwick::_game_mode_;
using tarnwick::GameScene;
using tarnwick::GameUILayer;
using tarnwick::testing::PlayWorld;

namespace {

const _game_mode_ kModes[] = {tarnwick::GAME_MODE_PICTURE, tarnwick::GAME_MODE_SILHOUETTE, tarnwick::GAME_MODE_WORD};

const char* modeName(_game_mode_ mode) {
    return mode == tarnwick::GAME_MODE_PICTURE ? "picture" : mode == tarnwick::GAME_MODE_SILHOUETTE ? "silhouette" : "word";
}

}  // namespace

TEST(GameScene, BuildsTheTrayOverThePictureAndStartsTheLevel) {
    PlayWorld w;
    GameScene* game = w.start(false);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getLoadError(), "");
    ASSERT_NE(w.tray(), nullptr);
    ASSERT_NE(w.picture(), nullptr);
    EXPECT_EQ(w.tray()->getLocalZOrder(), 1);
    EXPECT_EQ(w.picture()->getLocalZOrder(), 0);
    EXPECT_EQ(w.picture()->getTargets().size(), 16u);
    EXPECT_EQ(w.picture()->getDecoys().size(), 4u);
    EXPECT_EQ(w.targetIds(), w.tray()->getTargetIDs()) << "the picture shows the tray's targets, in map order";
    EXPECT_TRUE(w.picture()->isToucEnable()) << "a level without tutorial starts at once";
    EXPECT_EQ(w.audio().currentMusic(), "sounds/in_game.mp3");
    EXPECT_TRUE(w.data().shareSaveGameData()->isHaveSavedGame);
}

// Every mode, played by tapping every target: the level-complete dialog opens once, the clock
// stops, and the level's best score takes the game score.
TEST(GameScene, WholeLevelsPlayToCompletionInEveryMode) {
    for (_game_mode_ mode : kModes) {
        SCOPED_TRACE(modeName(mode));
        PlayWorld w(mode);
        ASSERT_NE(w.start(), nullptr);
        for (const std::string& id : w.targetIds()) {
            w.tapTarget(id);
            w.harness.advance(0.1f);
        }
        w.harness.advance(0.6f);
        auto* dialog = dynamic_cast<tarnwick::GameCompleteDialog*>(w.game()->getChildByTag(999));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getLocalZOrder(), 4);
        const std::string shown = w.clock();
        w.harness.advance(3.f);
        EXPECT_EQ(w.clock(), shown) << "the clock stopped with the last find";
        const int score = w.score()->getGameScore();
        EXPECT_GT(score, 16 * 500 / 3) << "hit bonuses and the time bonus were paid";
        EXPECT_EQ(w.data().shareGameInfo()->currentLevel->highestScore, score);
    }
}

TEST(GameScene, WholeLevelsRunOutOfTimeInEveryMode) {
    for (_game_mode_ mode : kModes) {
        SCOPED_TRACE(modeName(mode));
        PlayWorld w(mode);
        ASSERT_NE(w.start(), nullptr);
        w.tapTarget(w.targetIds().front());
        // The clock started 0.5 s after the level; its ticks come at 1.5 s, 2.5 s, ...
        w.harness.advance(119.5f);
        EXPECT_EQ(w.clock(), "00:01");
        EXPECT_EQ(w.game()->getChildByTag(999), nullptr);
        w.harness.advance(1.f);
        EXPECT_EQ(w.clock(), "00:00");
        auto* dialog = dynamic_cast<tarnwick::GameOverDialog*>(w.game()->getChildByTag(999));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(w.score()->getGameScore(), 500) << "one find, no time bonus";
        w.harness.advance(5.f);
        EXPECT_EQ(w.clock(), "00:00") << "the clock does not run below zero";
    }
}
