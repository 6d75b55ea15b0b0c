// What the store holds after a level is won in its last half second, after a trip to the
// background in the middle of a level, and what a saved game with nothing left to find starts.
// A real play scene of the pack's first level, with the whole saved state loaded.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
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
#include "game/widgets/SaveNotice.h"
#include "tests/support/EndDialogsFixture.h"
#include "tests/support/StoreDisk.h"

using namespace tarnwick;

namespace {

tw::KeyValueStore& store() { return *tw::KeyValueStore::instance(); }

class LevelSaveTest : public tw::testing::EndDialogsTest {
protected:
    GameScene* play(_game_mode_ mode = GAME_MODE_PICTURE) {
        game()->mode = mode;
        return startPlay();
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
        tw::Engine::instance()->replaceScene(tw::Scene::create());
        harness.step(2);
        DataManager::resetForTests();
        tw::KeyValueStore::destroyInstance();
        DataManager::getInstance()->initload();
        ASSERT_TRUE(DataManager::getInstance()->isLoaded());
    }
};

// The last target found and the level paused (pause button, or the application going to the
// background) within the half second before the level-complete dialog: the level counts as won
// and the store keeps no game to resume, whether the player then leaves through the dialog's
// home button or the process dies in the background.
class LevelWonInItsLastFade : public LevelSaveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelWonInItsLastFade, IsStoredWonAndNotResumable) {
    const bool background = GetParam();
    GameScene* scene = play();
    ASSERT_NE(scene, nullptr);
    _levelInfo_* level = game()->currentLevel;
    ASSERT_NE(level->nextLevel, nullptr);
    const std::string first = level->resid, next = level->nextLevel->resid;
    ASSERT_FALSE(level->nextLevel->enabled) << "test set-up: a fresh store";
    findEveryTarget(harness, scene);
    if (HasFatalFailure()) return;
    harness.advance(0.1f);
    ASSERT_EQ(scene->getChildByTag(Dialog::kDialogTag), nullptr) << "test set-up: the last find still fades";

    GameApp app;
    if (background) {
        app.applicationDidEnterBackground();
    } else {
        harness.tap(centreOf(scene->getGameUILayer()->getButton(GameUILayer::kPauseTag)));
        harness.advance(0.25f);  // the button's deferred action
    }
    EXPECT_EQ(scene->getGamePauseLayer(), nullptr) << "no pause layer offers to keep a won level";
    ASSERT_NE(dynamic_cast<GameCompleteDialog*>(scene->getChildByTag(Dialog::kDialogTag)), nullptr);
    const int score = scene->getGameUILayer()->getScoreSystem()->getGameScore();
    EXPECT_GT(score, 0);

    if (background) {
        // Nothing more runs before the store is read: the process is killed in the background.
        EXPECT_FALSE(store().getBoolForKey(DataManager::kKeyHaveSavedGame, true));
    } else {
        harness.advance(3.f);
        auto* dialog = static_cast<GameCompleteDialog*>(scene->getChildByTag(Dialog::kDialogTag));
        ASSERT_NE(dialog->getMenu(), nullptr);
        harness.tap(centreOf(dialog->getMenu()->getChildByTag(GameCompleteDialog::kHomeTag)));
        harness.advance(0.5f);
        ASSERT_TRUE(runsHomeScene());
        DataManager::getInstance()->save();  // the next trip to the background, or quitting
        EXPECT_FALSE(store().getBoolForKey(DataManager::kKeyHaveSavedGame, true));
    }
    EXPECT_TRUE(store().getBoolForKey(first + DataManager::kSuffixPicture, false));
    EXPECT_TRUE(store().getBoolForKey(next + DataManager::kSuffixEnabled, false));
    EXPECT_EQ(store().getIntegerForKey(first + DataManager::kSuffixHighestScore, -1), score);
    if (background) app.applicationWillEnterForeground();

    restart();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(saved()->isHaveSavedGame);
    EXPECT_TRUE(DataManager::getInstance()->getLevelInfos().at(first).pictureFinished);
    EXPECT_TRUE(DataManager::getInstance()->getLevelInfos().at(next).enabled);
    tw::Scene* home = HomeScene::scene();
    ASSERT_NE(home, nullptr);
    auto* homeLayer = dynamic_cast<HomeScene*>(home->getChildren().front());
    ASSERT_NE(homeLayer, nullptr);
    EXPECT_FALSE(homeLayer->isResumeMenu()) << "the home screen offers a new game";
}

INSTANTIATE_TEST_SUITE_P(PauseButtonOrBackground, LevelWonInItsLastFade, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Background" : "PauseButton");
                         });

// A process killed a few seconds after a win, before any full save: the level-complete dialog
// has already stored the finished mode, the best score, the next level and no game to resume.
TEST_F(LevelSaveTest, AWinIsStoredWhenTheLevelCompleteDialogOpens) {
    GameScene* scene = play(GAME_MODE_WORD);
    ASSERT_NE(scene, nullptr);
    _levelInfo_* level = game()->currentLevel;
    ASSERT_NE(level->nextLevel, nullptr);
    const std::string first = level->resid, next = level->nextLevel->resid;
    findEveryTarget(harness, scene);
    if (HasFatalFailure()) return;
    harness.advance(1.f);
    ASSERT_NE(dynamic_cast<GameCompleteDialog*>(scene->getChildByTag(Dialog::kDialogTag)), nullptr);
    const int score = scene->getGameUILayer()->getScoreSystem()->getGameScore();
    EXPECT_GT(score, 0);

    restart();
    if (HasFatalFailure()) return;
    const LevelCatalogue& levels = DataManager::getInstance()->getLevelInfos();
    EXPECT_TRUE(levels.at(first).wordFinished);
    EXPECT_FALSE(levels.at(first).pictureFinished);
    EXPECT_EQ(levels.at(first).highestScore, score);
    EXPECT_TRUE(levels.at(next).enabled);
    EXPECT_FALSE(saved()->isHaveSavedGame);
    EXPECT_EQ(store().getIntegerForKey(DataManager::kKeyResumeLength, -1), 0);
}

// A power cut just after the level-complete dialog opened, before any full save: the disk keeps
// what was synced, and that holds the win. Playing the level and storing its outcome costs at
// most three syncs.
TEST_F(LevelSaveTest, AWinSurvivesAPowerCutAsTheDialogOpens) {
    tw::testing::StoreDisk disk;
    store();
    disk.resetSyncs();
    GameScene* scene = play();
    ASSERT_NE(scene, nullptr);
    _levelInfo_* level = game()->currentLevel;
    const std::string first = level->resid, next = level->nextLevel->resid;
    findEveryTarget(harness, scene);
    if (HasFatalFailure()) return;
    harness.advance(1.f);
    ASSERT_NE(dynamic_cast<GameCompleteDialog*>(scene->getChildByTag(Dialog::kDialogTag)), nullptr);
    const int score = scene->getGameUILayer()->getScoreSystem()->getGameScore();
    EXPECT_GE(disk.syncs(), 1) << "the outcome reached the disk";
    EXPECT_LE(disk.syncs(), 3) << "syncs for one level";

    const std::string cut = harness.tempDir() + "/after-the-cut.sqlite";
    disk.powerCut(tw::KeyValueStore::getStoreFile(), cut);
    tw::KeyValueStore::setStoreFile(cut);
    restart();
    if (HasFatalFailure()) return;
    const LevelCatalogue& levels = DataManager::getInstance()->getLevelInfos();
    EXPECT_TRUE(levels.at(first).pictureFinished);
    EXPECT_EQ(levels.at(first).highestScore, score);
    EXPECT_TRUE(levels.at(next).enabled);
    EXPECT_FALSE(saved()->isHaveSavedGame);
}

// A saved game whose list of targets left is empty (a damaged store, or one written by an older
// build) must not start a level with nothing to find, whose clock would run below zero: the
// level starts afresh, and ends.
TEST_F(LevelSaveTest, ASavedGameWithNoTargetLeftStartsTheLevelAfresh) {
    const struct {
        _game_mode_ mode;
        const char* name;
    } modes[] = {{GAME_MODE_PICTURE, "picture"}, {GAME_MODE_SILHOUETTE, "silhouette"}, {GAME_MODE_WORD, "word"}};
    for (const auto& [mode, name] : modes) {
        SCOPED_TRACE(name);
        saved()->isHaveSavedGame = true;
        DataManager::getInstance()->excuteSaveGameData(DataManager::kKeyHaveSavedGame, true);
        _ResumeGameInfo_* resume = DataManager::getInstance()->shareResumeGameInfo();
        resume->names.clear();
        resume->length = 0;
        resume->progress = 40;
        resume->score = 5000;
        game()->time = 37;

        GameScene* scene = play(mode);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getLoadError(), "");
        GameUILayer* tray = scene->getGameUILayer();
        EXPECT_FALSE(trayIds(tray).empty());
        EXPECT_EQ(trayIds(tray), tray->getTargetIDs());
        EXPECT_EQ(scene->getGameMapLayer()->getTargets().size(), tray->getTargetIDs().size());
        EXPECT_EQ(tray->getScoreSystem()->getGameScore(), 0);
        EXPECT_EQ(tray->getClockLabel()->getString(), "02:00");
        EXPECT_FLOAT_EQ(tray->getHintTimer()->getPercentage(), 0.f);
        EXPECT_TRUE(saved()->isHaveSavedGame) << "play started and is resumable again";
        EXPECT_EQ(resume->names, tray->getTargetIDs());

        harness.advance(121.f);
        EXPECT_NE(dynamic_cast<GameOverDialog*>(scene->getChildByTag(Dialog::kDialogTag)), nullptr)
            << "the level ends on time";
        EXPECT_EQ(tray->getClockLabel()->getString(), "00:00");
    }
}

// A saved game naming targets the level does not hold (a damaged save) resumes with the ones it
// does hold; with none of them left the level starts afresh rather than waiting for finds that
// cannot come.
TEST_F(LevelSaveTest, SavedTargetsThatAreNoObjectsOfTheLevelAreDropped) {
    GameScene* fresh = play();
    ASSERT_NE(fresh, nullptr);
    const std::vector<std::string> real = fresh->getGameUILayer()->getTargetIDs();
    ASSERT_GE(real.size(), 2u);
    const struct {
        const char* name;
        std::vector<std::string> stored;
        std::vector<std::string> resumed;  // empty: the level starts afresh
    } cases[] = {
        {"some foreign", {"ghost", real[0], "level99/../x", real[1]}, {real[0], real[1]}},
        {"all foreign", {"ghost", "phantom"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saved()->isHaveSavedGame = true;
        _ResumeGameInfo_* resume = DataManager::getInstance()->shareResumeGameInfo();
        resume->names = c.stored;
        resume->length = int(c.stored.size());
        game()->time = 60;
        GameScene* scene = play();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getLoadError(), "");
        GameUILayer* tray = scene->getGameUILayer();
        if (c.resumed.empty()) {
            EXPECT_EQ(tray->getTargetIDs().size(), real.size()) << "a fresh level";
            EXPECT_EQ(tray->getClockLabel()->getString(), "02:00");
        } else {
            EXPECT_EQ(tray->getTargetIDs(), c.resumed);
            EXPECT_EQ(trayIds(tray), c.resumed);
        }
        EXPECT_EQ(scene->getGameMapLayer()->getTargets().size(), tray->getTargetIDs().size());
    }
}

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

// A level that starts while the disk refuses writes (full, or failing) is the level the tray
// chose: the picture shows its targets and its decoys, not the previous game's list that the
// store still holds. The player is told at once, plays on, wins, and is told again when the
// win cannot be stored; once the disk takes writes again the next save stores the win.
class LevelOnAFailingDisk : public LevelSaveTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        tw::KeyValueStore::setFailureListener(nullptr);
        LevelSaveTest::TearDown();
    }
    static SaveNotice* shownNotice() {
        return dynamic_cast<SaveNotice*>(
            tw::Engine::instance()->getRunningScene()->getChildByTag(SaveNotice::kShownTag));
    }
    static std::vector<std::string> sorted(std::vector<std::string> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static std::vector<std::string> names(const std::vector<MapTileSprite*>& objects) {
        std::vector<std::string> ids;
        for (MapTileSprite* object : objects) ids.push_back(object->getName());
        return ids;
    }
};

TEST_P(LevelOnAFailingDisk, PlaysAsTheTrayChoseAndSaysTheSaveFailed) {
    SaveNotice::watchTheStore();
    tw::testing::StoreDisk disk;
    GameScene* earlier = play();
    ASSERT_NE(earlier, nullptr);
    const std::vector<std::string> earlierDecoys = earlier->getGameUILayer()->getDecoyIDs();
    ASSERT_FALSE(earlierDecoys.empty()) << "test set-up: a level with decoys";
    EXPECT_EQ(shownNotice(), nullptr) << "nothing failed yet";
    saved()->isHaveSavedGame = false;  // a new game, as the home screen starts one

    disk.failWrites(GetParam());
    GameScene* scene = play();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getLoadError(), "");
    GameUILayer* tray = scene->getGameUILayer();
    GameMapLayer* picture = scene->getGameMapLayer();
    ASSERT_NE(sorted(tray->getDecoyIDs()), sorted(earlierDecoys)) << "test set-up: the tray chose other decoys";
    EXPECT_EQ(names(picture->getTargets()), tray->getTargetIDs());
    EXPECT_EQ(sorted(names(picture->getDecoys())), sorted(tray->getDecoyIDs()));

    SaveNotice* notice = shownNotice();
    ASSERT_NE(notice, nullptr) << "the player is told at once";
    EXPECT_EQ(notice->getLabel()->getString(), DataManager::getInstance()->getMessages()[SaveNotice::kFailedMessage]);
    EXPECT_GT(notice->getPositionY(), 600.f) << "at the top, clear of the tray";
    harness.advance(SaveNotice::kShownSeconds + 0.5f);
    EXPECT_EQ(shownNotice(), nullptr) << "it goes after a few seconds";

    _levelInfo_* level = game()->currentLevel;
    findEveryTarget(harness, scene);
    if (HasFatalFailure()) return;
    harness.advance(1.f);
    ASSERT_NE(dynamic_cast<GameCompleteDialog*>(scene->getChildByTag(Dialog::kDialogTag)), nullptr);
    EXPECT_NE(shownNotice(), nullptr) << "the win could not be stored, and the player is told";
    EXPECT_TRUE(level->pictureFinished);
    EXPECT_FALSE(store().getBoolForKey(level->resid + DataManager::kSuffixPicture, false));

    disk.failWrites(SQLITE_OK);
    DataManager::getInstance()->save();
    EXPECT_TRUE(store().getBoolForKey(level->resid + DataManager::kSuffixPicture, false));
    EXPECT_FALSE(store().lastWriteFailed());
}

INSTANTIATE_TEST_SUITE_P(NoSpaceOrIoError, LevelOnAFailingDisk, ::testing::Values(SQLITE_FULL, SQLITE_IOERR_WRITE),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SQLITE_FULL ? "NoSpace" : "IoError");
                         });

}  // namespace
