#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Random.h"
#include "game/dialogs/GameCompleteDialog.h"
#include "game/dialogs/GameOverDialog.h"
#include "game/dialogs/GamePauseLayer.h"
#include "game/platform/AdLoadingLayerBase.h"
#include "game/play/GameMapLayer.h"
#include "game/play/GameUILayer.h"
#include "game/play/MapTileSprite.h"
#include "game/widgets/KMenu.h"
#include "tests/support/EndDialogsFixture.h"

using namespace tarnwick;

namespace {

// Most object kinds of the pack appear in several levels, under the same frame names in each
// level's sheets. Levels are opened in a seeded random order, in random modes, and left in
// every way the game offers; each time a level opens, every object must draw from that level's
// own sheet.
class LevelFramesTest : public tw::testing::EndDialogsTest {
protected:
    enum class Exit { PauseHome, WinHome, WinNext, WinReplay, TimeOutHome, TimeOutReplay };

    static int pick(int count) { return tw::Random::instance().rangeInclusive(0, count - 1); }

    GameScene* runningPlay() const {
        tw::Scene* running = tw::Engine::instance()->getRunningScene();
        if (!running) return nullptr;
        for (tw::Node* child : running->getChildren())
            if (auto* play = dynamic_cast<GameScene*>(child)) return play;
        return nullptr;
    }

    // What the home screen's new game, the chooser and the mode choice do: no game to resume,
    // the level and mode current, and the play scene runs.
    GameScene* open(_levelInfo_* level, _game_mode_ mode) {
        saved()->isHaveSavedGame = false;
        DataManager::getInstance()->clearGameLevelInfo();
        DataManager::getInstance()->clearResumeGameInfo();
        game()->currentLevel = level;
        game()->mode = mode;
        game()->time = DataManager::kLevelTime;
        harness.run(GameScene::scene());
        return runningPlay();
    }
    // What the home screen's resume does with the game the pause layer's home choice saved.
    GameScene* resume() {
        harness.run(GameScene::scene());
        return runningPlay();
    }

    // Every object on the picture, and in the picture modes every tray picture, draws from the
    // current level's sheet; `where` names the step for the failure message.
    void expectOwnSheets(GameScene* play, const std::string& where) {
        ASSERT_NE(play, nullptr) << where << ": the play scene is not running";
        ASSERT_EQ(play->getLoadError(), "") << where;
        const _levelInfo_& level = *game()->currentLevel;
        const std::string stem = level.folderid + "/" + level.resid;
        tw::Texture2D* word = tw::TextureCache::instance().getTextureForKey(stem + "_word.pvr.ccz");
        ASSERT_NE(word, nullptr) << where;
        GameMapLayer* picture = play->getGameMapLayer();
        ASSERT_FALSE(picture->getTargets().empty()) << where;
        for (const auto* list : {&picture->getTargets(), &picture->getDecoys()})
            for (MapTileSprite* object : *list)
                EXPECT_EQ(object->getTexture(), word)
                    << where << ": " << object->getName() << " draws from " << object->getTextureName();
        if (game()->mode == GAME_MODE_WORD) return;
        const std::string kind = game()->mode == GAME_MODE_PICTURE ? "_picture" : "_silhouette";
        tw::Texture2D* tray = tw::TextureCache::instance().getTextureForKey(stem + kind + ".pvr.ccz");
        ASSERT_NE(tray, nullptr) << where;
        for (MapTileSprite* entry : play->getGameUILayer()->getPictureEntries())
            EXPECT_EQ(entry->getTexture(), tray)
                << where << ": tray " << entry->getName() << " draws from " << entry->getTextureName();
    }

    void press(tw::Node* button) {
        ASSERT_NE(button, nullptr);
        harness.tap(centreOf(button));
        harness.advance(0.3f);
    }

    // Taps the remaining targets, each brought to the centre first, until the level is won.
    void win(GameScene* play) {
        GameMapLayer* picture = play->getGameMapLayer();
        for (int tries = 0; !picture->getTargets().empty() && tries < 64; ++tries) {
            MapTileSprite* target = picture->getTargets().front();
            picture->excuteHint(target->getName());
            harness.tap(target->getParent()->convertToWorldSpace(target->getPosition()));
            harness.advance(0.2f);
        }
        // The last find fades, then the dialog enters and shows its buttons; every fifth win
        // waits for an advertisement first, whose overlay takes the touches until it gives up.
        harness.advance(3.f);
        for (int waits = 0; AdLoadingLayerBase::getCurrent() && waits < 20; ++waits) harness.advance(0.5f);
    }

    // Leaves the level; true when the play scene is still running (a replay or the next level).
    bool leave(GameScene* play, Exit exit) {
        switch (exit) {
            case Exit::PauseHome: {
                play->pauseGame(nullptr);
                harness.advance(0.6f);
                auto* pause = dynamic_cast<GamePauseLayer*>(play->getChildByTag(GameScene::kPauseLayerTag));
                EXPECT_NE(pause, nullptr);
                if (pause) press(pause->getMenu()->getChildByTag(GamePauseLayer::kHomeTag));
                return false;
            }
            case Exit::WinHome:
            case Exit::WinNext:
            case Exit::WinReplay: {
                win(play);
                auto* dialog = dynamic_cast<GameCompleteDialog*>(play->getChildByTag(Dialog::kDialogTag));
                EXPECT_NE(dialog, nullptr) << "no level-complete dialog";
                if (!dialog) return false;
                int tag = exit == Exit::WinHome   ? GameCompleteDialog::kHomeTag
                          : exit == Exit::WinNext ? GameCompleteDialog::kNextTag
                                                  : GameCompleteDialog::kReplayTag;
                if (tag == GameCompleteDialog::kNextTag && !game()->currentLevel->nextLevel)
                    tag = GameCompleteDialog::kHomeTag;
                press(dialog->getMenu()->getChildByTag(tag));
                return tag != GameCompleteDialog::kHomeTag;
            }
            case Exit::TimeOutHome:
            case Exit::TimeOutReplay: {
                harness.advance(float(DataManager::kLevelTime) + 2.f);
                auto* dialog = dynamic_cast<GameOverDialog*>(play->getChildByTag(Dialog::kDialogTag));
                EXPECT_NE(dialog, nullptr) << "no game-over dialog";
                if (!dialog) return false;
                const bool home = exit == Exit::TimeOutHome;
                press(dialog->getMenu()->getChildByTag(home ? GameOverDialog::kHomeTag : GameOverDialog::kReplayTag));
                return !home;
            }
        }
        return false;
    }
};

TEST_F(LevelFramesTest, EveryLevelOpensWithItsOwnPicturesWhateverWasPlayedBefore) {
    // How a level is left, the pause layer's home choice (which keeps the level's sheets loaded)
    // the most often.
    const struct {
        Exit exit;
        const char* name;
    } ways[] = {{Exit::PauseHome, "pause, home"},      {Exit::PauseHome, "pause, home"},
                {Exit::PauseHome, "pause, home"},      {Exit::WinHome, "won, home"},
                {Exit::WinHome, "won, home"},          {Exit::WinNext, "won, next"},
                {Exit::WinNext, "won, next"},          {Exit::WinReplay, "won, replay"},
                {Exit::TimeOutHome, "time out, home"}, {Exit::TimeOutReplay, "time out, replay"}};
    const _game_mode_ modes[] = {GAME_MODE_PICTURE, GAME_MODE_SILHOUETTE, GAME_MODE_WORD};
    std::vector<_levelInfo_*> levels;
    for (auto& entry : DataManager::getInstance()->getLevelInfos()) levels.push_back(&entry.second);
    saved()->isAlradyShowTutorial = true;
    tw::Random::instance().seed(23);

    std::string trail;
    bool resumable = false;
    for (int round = 0; round < 60 && !HasFailure(); ++round) {
        GameScene* play = nullptr;
        if (resumable && pick(2) == 0) {
            play = resume();
            trail += " resumed " + game()->currentLevel->resid;
        } else {
            _levelInfo_* level = levels[size_t(pick(int(levels.size())))];
            const _game_mode_ mode = modes[pick(3)];
            play = open(level, mode);
            trail += " " + level->resid + "/" + std::to_string(int(mode));
        }
        expectOwnSheets(play, "opened after" + trail);
        if (!play || HasFailure()) break;
        // A replay or the next level keeps the scene; it is left in another way in turn.
        for (int stay = 0; stay < 3; ++stay) {
            const auto& way = ways[pick(int(std::size(ways)))];
            trail += " (" + std::string(way.name) + ")";
            resumable = way.exit == Exit::PauseHome;
            if (!leave(play, way.exit)) break;
            trail += " " + game()->currentLevel->resid;
            expectOwnSheets(runningPlay(), "played on after" + trail);
            if (HasFailure()) return;
        }
    }
}

}  // namespace
