#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/NotificationCenter.h"
#include "game/platform/PlatformBridge.h"
#include "tests/support/DataManagerTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StoreDisk.h"

using tarnwick::DataManager;

namespace {

class SavedState : public tw::testing::DataManagerTest {
protected:
    // What a player does in a session: level 01 finished in picture mode, 02 opened, a hint
    // used, a game left in the middle.
    void playLikeChanges() {
        auto& levels = data().getLevelInfos();
        auto* game = data().shareGameInfo();
        auto& level = levels.at("01");
        game->currentLevel = &level;
        game->mode = tarnwick::GAME_MODE_PICTURE;
        game->time = 87;
        level.pictureFinished = true;
        level.recountFinishedModes();
        level.highestScore = 1500;
        level.nextLevel->enabled = true;
        auto* saved = data().shareSaveGameData();
        saved->hintNumber = 4;
        saved->isHaveSavedGame = true;
        auto* resume = data().shareResumeGameInfo();
        resume->names = {"obj_a", "obj_b"};
        resume->length = 2;
        resume->progress = 40;
        resume->score = 900;
    }
};

std::vector<tw::testing::DataManagerTest::Entry> levelKeys(const std::string& id, bool enabled, bool picture,
                                                           int best) {
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    return {
        {id + "_saveleveldata_enabled", "bool", b(enabled)},
        {id + "_saveleveldata_picture_model", "bool", b(picture)},
        {id + "_saveleveldata_silhouette_mode", "bool", "false"},
        {id + "_saveleveldata_word_model", "bool", "false"},
        {id + "_saveleveldata_highestscore", "int", std::to_string(best)},
    };
}

}  // namespace

TEST_F(SavedState, FirstStartStoresTheGlobalKeysWithFiveHints) {
    data().initload();
    EXPECT_EQ(data().shareSaveGameData()->hintNumber, 5);
    EXPECT_FALSE(data().shareSaveGameData()->isFirstLoadSaveGameData);
    EXPECT_EQ(entries(), sorted({
                             {"gamedata_isHaveSavedGame", "bool", "false"},
                             {"savedata_isAlradyShowTutorial", "bool", "false"},
                             {"savedata_isfirstloadsavegamedata", "bool", "false"},
                             {"savedata_hint_number", "int", "5"},
                             {"savedata_record_time", "int", "0"},
                             {"savedata_isnever_rateus", "bool", "true"},
                         }));
    // A fresh install has no current level: the fallback holds the empty stored strings.
    EXPECT_EQ(data().shareGameInfo()->currentLevel, &data().shareGameInfo()->fallbackLevel);
}

// A power cut right after the first start must not make the next start a first one again.
TEST_F(SavedState, TheFirstStartIsOnDiskAtOnce) {
    tw::testing::StoreDisk disk;
    data().initload();
    const std::string cut = harness.tempDir() + "/after-the-cut.sqlite";
    disk.powerCut(tw::KeyValueStore::getStoreFile(), cut);
    tw::KeyValueStore::destroyInstance();
    tw::KeyValueStore::setStoreFile(cut);
    EXPECT_FALSE(store().getBoolForKey("savedata_isfirstloadsavegamedata", true));
    EXPECT_EQ(store().getIntegerForKey("savedata_hint_number", 0), 5);
}

TEST_F(SavedState, LaterStartsKeepTheStoredHintStock) {
    store().setBoolForKey("savedata_isfirstloadsavegamedata", false);
    store().setIntegerForKey("savedata_hint_number", 2);
    data().initload();
    EXPECT_EQ(data().shareSaveGameData()->hintNumber, 2);
    EXPECT_EQ(store().getIntegerForKey("savedata_hint_number", -1), 2);
}

TEST_F(SavedState, FullSaveStoresEveryKeyOfThePlayedSession) {
    data().initload();
    playLikeChanges();
    data().save();
    std::vector<Entry> expected = {
        {"gamedata_isHaveSavedGame", "bool", "true"},
        {"savedata_isAlradyShowTutorial", "bool", "false"},
        {"savedata_isfirstloadsavegamedata", "bool", "false"},
        {"savedata_hint_number", "int", "4"},
        {"savedata_record_time", "int", "0"},
        {"savedata_isnever_rateus", "bool", "true"},
        {"resid", "string", "01"},
        {"background", "string", "bg01.jpg"},
        {"folderid", "string", "level01"},
        {"thumbnail", "string", "thumb01.png"},
        {"level_model", "int", "1"},
        {"level_time", "int", "87"},
        {"saveresumeinfodata_length", "int", "2"},
        {"saveresumeinfodata_progress", "int", "40"},
        {"saveresumeinfodata_score", "int", "900"},
        {"saveresumeinfodata_name0", "string", "obj_a"},
        {"saveresumeinfodata_name1", "string", "obj_b"},
    };
    // Every level's keys are written, also for levels never played.
    for (const auto& set :
         {levelKeys("01", false, true, 1500), levelKeys("02", true, false, 0), levelKeys("03", true, false, 0)})
        expected.insert(expected.end(), set.begin(), set.end());
    EXPECT_EQ(entries(), sorted(expected));
}

TEST_F(SavedState, NextStartLoadsWhatTheFullSaveStored) {
    data().initload();
    playLikeChanges();
    data().save();
    DataManager::resetForTests();
    tw::KeyValueStore::destroyInstance();

    data().initload();
    auto* game = data().shareGameInfo();
    auto& levels = data().getLevelInfos();
    EXPECT_EQ(game->currentLevel, &levels.at("01"));
    EXPECT_EQ(game->mode, tarnwick::GAME_MODE_PICTURE);
    EXPECT_EQ(game->time, 87);
    EXPECT_EQ(levels.at("01").finishedModeCount, 1);
    EXPECT_EQ(levels.at("01").highestScore, 1500);
    EXPECT_TRUE(levels.at("02").enabled);
    EXPECT_TRUE(data().shareSaveGameData()->isHaveSavedGame);
    EXPECT_EQ(data().shareResumeGameInfo()->names, (std::vector<std::string>{"obj_a", "obj_b"}));
    EXPECT_EQ(data().shareResumeGameInfo()->score, 900);
}

TEST_F(SavedState, ResumeRecordShrinkingFromEightNamesToThreeReadsThree) {
    auto* resume = data().shareResumeGameInfo();
    resume->names = {"n0", "n1", "n2", "n3", "n4", "n5", "n6", "n7"};
    resume->length = 8;
    data().saveResumeGameInfo();
    resume->names = {"m0", "m1", "m2"};
    resume->length = 3;
    data().saveResumeGameInfo();

    EXPECT_EQ(store().getIntegerForKey("saveresumeinfodata_length", -1), 3);
    EXPECT_EQ(store().getStringForKey("saveresumeinfodata_name7", ""), "n7") << "older keys stay stored";
    resume->names.clear();
    data().loadResumeGameInfo();
    EXPECT_EQ(resume->names, (std::vector<std::string>{"m0", "m1", "m2"}));
    EXPECT_EQ(resume->length, 3);
}

TEST_F(SavedState, DamagedResumeLengthReadsOnlyTheStoredNames) {
    store().setIntegerForKey("saveresumeinfodata_length", 2000000000);
    store().setStringForKey("saveresumeinfodata_name0", "a");
    store().setIntegerForKey("spritenames_info_length", -4);
    data().loadResumeGameInfo();
    EXPECT_EQ(data().shareResumeGameInfo()->names, (std::vector<std::string>{"a"}));
    EXPECT_EQ(data().shareResumeGameInfo()->length, 1);
    EXPECT_TRUE(data().loadSpriteNamesInfo().empty());
}

TEST_F(SavedState, SpriteNamesAreWrittenAtOnceAndReadBack) {
    tarnwick::_SpriteNamesInfo_ info;
    info.names = {"cup", "key", "owl"};
    info.length = 3;
    data().saveSpriteNamesInfo(info);
    EXPECT_EQ(store().getIntegerForKey("spritenames_info_length", -1), 3);
    EXPECT_EQ(store().getStringForKey("spritenames_info_name2", ""), "owl");
    data().shareSpriteNamesInfo()->names.clear();
    EXPECT_EQ(data().loadSpriteNamesInfo(), info.names);
}

TEST_F(SavedState, DeletingAllSavedDataLeavesOnlyTheFirstLevelOpen) {
    data().initload();
    playLikeChanges();
    data().getLevelInfos().at("03").wordFinished = true;
    data().getLevelInfos().at("03").highestScore = 700;
    data().save();

    data().deleteAllSavedData();
    EXPECT_FALSE(store().getBoolForKey("gamedata_isHaveSavedGame", true)) << "written at once";
    EXPECT_TRUE(data().shareResumeGameInfo()->names.empty());
    EXPECT_EQ(data().shareResumeGameInfo()->score, 900) << "the score stays";
    EXPECT_EQ(data().shareGameInfo()->currentLevel, &data().shareGameInfo()->fallbackLevel);
    EXPECT_EQ(data().shareGameInfo()->time, DataManager::kLevelTime);

    data().save();
    auto all = entries();
    auto value = [&](const std::string& key) {
        for (const auto& [k, type, v] : all)
            if (k == key) return v;
        return std::string("<absent>");
    };
    for (const auto& set :
         {levelKeys("01", true, false, 0), levelKeys("02", false, false, 0), levelKeys("03", false, false, 0)})
        for (const auto& [key, type, v] : set) EXPECT_EQ(value(key), v) << key;
    EXPECT_EQ(value("gamedata_isHaveSavedGame"), "false");
    EXPECT_EQ(value("savedata_hint_number"), "4") << "the hint stock is kept";
    EXPECT_EQ(value("saveresumeinfodata_length"), "0");
    EXPECT_EQ(value("level_model"), "0");
    EXPECT_EQ(value("level_time"), "120");
}

TEST_F(SavedState, StoredLevelIdOutsideTheCatalogueStaysInTheFallback) {
    store().setStringForKey("resid", "99");
    store().setStringForKey("background", "gone.jpg");
    store().setStringForKey("folderid", "level99");
    store().setStringForKey("thumbnail", "t99.png");
    store().setIntegerForKey("level_model", 3);
    data().initload();
    auto* game = data().shareGameInfo();
    ASSERT_EQ(game->currentLevel, &game->fallbackLevel);
    EXPECT_EQ(game->fallbackLevel.resid, "99");
    EXPECT_EQ(game->fallbackLevel.background, "gone.jpg");
    EXPECT_EQ(game->fallbackLevel.folderid, "level99");
    EXPECT_EQ(game->fallbackLevel.thumbnail, "t99.png");
    EXPECT_EQ(game->mode, tarnwick::GAME_MODE_WORD);
}

// Stored names are damage in the save, not in the pack: a level's own files stay the
// catalogue's, and a game to resume that points nowhere is dropped instead of offered for ever.
TEST_F(SavedState, DamagedStoredLevelNamesNeverLockTheGameNorLeaveAnUnplayableResume) {
    struct Case {
        const char* name;
        const char* resid;
        const char* folderid;
        int mode;
        bool resumable;
    };
    const Case cases[] = {
        {"a foreign folder of a catalogue level", "01", "level99", 1, true},
        {"a level that left the catalogue", "99", "level99", 1, false},
        {"an unknown mode", "01", "level01", 42, false},
        {"no mode", "02", "level02", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager::resetForTests();
        store().setBoolForKey("savedata_isfirstloadsavegamedata", false);
        store().setBoolForKey("gamedata_isHaveSavedGame", true);
        store().setStringForKey("resid", c.resid);
        store().setStringForKey("folderid", c.folderid);
        store().setStringForKey("thumbnail", "elsewhere.png");
        store().setIntegerForKey("level_model", c.mode);
        store().setIntegerForKey("level_time", 60);
        store().setIntegerForKey("saveresumeinfodata_length", 1);
        store().setStringForKey("saveresumeinfodata_name0", "obj_a");
        data().initload();
        ASSERT_TRUE(data().isLoaded()) << data().getFatalError();
        const auto& levels = data().getLevelInfos();
        EXPECT_EQ(levels.at("01").folderid, "level01");
        EXPECT_EQ(levels.at("01").thumbnail, "thumb01.png");
        EXPECT_EQ(data().shareSaveGameData()->isHaveSavedGame, c.resumable);
        EXPECT_EQ(data().shareResumeGameInfo()->names.size(), c.resumable ? 1u : 0u);
        data().save();
        EXPECT_EQ(store().getBoolForKey("gamedata_isHaveSavedGame", true), c.resumable);
    }
}

TEST_F(SavedState, UnknownStoredModeReadsAsNoMode) {
    store().setIntegerForKey("level_model", 42);
    data().initload();
    EXPECT_EQ(data().shareGameInfo()->mode, tarnwick::GAME_MODE_NONE);
}

TEST_F(SavedState, DamagedClockAndScoreAreKeptWithinWhatTheGameStores) {
    struct Case {
        int storedTime, storedScore, time, score;
    };
    for (const Case c : {Case{87, 900, 87, 900}, Case{2000000000, 2000000000, 120, 100000000}, Case{-5, -1, 0, 0}}) {
        store().setIntegerForKey("level_time", c.storedTime);
        store().setIntegerForKey("saveresumeinfodata_score", c.storedScore);
        data().initload();
        data().loadResumeGameInfo();
        EXPECT_EQ(data().shareGameInfo()->time, c.time) << c.storedTime;
        EXPECT_EQ(data().shareResumeGameInfo()->score, c.score) << c.storedScore;
    }
}

// A stored game with no second left would resume on a clock at 00:00 that ticks on to
// "00:0-1": it is dropped like any other game that cannot be resumed.
TEST_F(SavedState, AResumeWithNoTimeLeftIsDropped) {
    const struct {
        int storedTime;
        bool resumable;
    } cases[] = {{0, false}, {-1, false}, {1, true}, {60, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedTime);
        DataManager::resetForTests();
        store().setBoolForKey("savedata_isfirstloadsavegamedata", false);
        store().setBoolForKey("gamedata_isHaveSavedGame", true);
        store().setStringForKey("resid", "01");
        store().setIntegerForKey("level_model", tarnwick::GAME_MODE_PICTURE);
        store().setIntegerForKey("level_time", c.storedTime);
        store().setIntegerForKey("saveresumeinfodata_length", 1);
        store().setStringForKey("saveresumeinfodata_name0", "obj_a");
        data().initload();
        ASSERT_TRUE(data().isLoaded()) << data().getFatalError();
        EXPECT_EQ(data().shareSaveGameData()->isHaveSavedGame, c.resumable);
        EXPECT_EQ(data().shareResumeGameInfo()->names.size(), c.resumable ? 1u : 0u);
        if (c.resumable) {
            EXPECT_EQ(data().shareGameInfo()->time, c.storedTime);
        }
        data().save();
        EXPECT_EQ(store().getBoolForKey("gamedata_isHaveSavedGame", true), c.resumable);
    }
}

TEST_F(SavedState, CrashInTheMiddleOfTheFullSaveKeepsThePreviousSave) {
    data().initload();
    data().save();
    const auto previous = entries();

    playLikeChanges();
    // The store is reopened by the crashing child; an SQLite handle must not cross fork.
    tw::KeyValueStore::destroyInstance();
    EXPECT_EXIT(
        {
            data().setSaveStageHookForTests([](const char* stage) {
                if (std::string(stage) == "level data") _exit(3);
            });
            data().save();
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(entries(), previous);
}

// ---- the player's options and relaxed play

namespace {

struct MotionBridge : tarnwick::PlatformBridge {
    bool prefers;
    explicit MotionBridge(bool p) : prefers(p) {}
    bool prefersReducedMotion() const override { return prefers; }
};

}  // namespace

TEST_F(SavedState, TheOptionsAreStoredAtOnceAsBoolsAndReadBackAtTheNextStart) {
    data().initload();
    EXPECT_FALSE(data().getPlayOptions().relaxedMode);
    EXPECT_FALSE(data().getPlayOptions().largeText);
    int told = 0;
    int owner = 0;
    tw::NotificationCenter::instance().addObserver(&owner, DataManager::kPlayOptionsNotification,
                                                   [&told](tw::Ref*) { ++told; });
    data().setPlayOption(DataManager::kKeyRelaxedMode, true);
    data().setPlayOption(DataManager::kKeyLargeText, true);
    data().setPlayOption(DataManager::kKeyReducedMotion, false);
    tw::NotificationCenter::instance().removeAllObservers(&owner);
    EXPECT_EQ(told, 3);
    {
        tw::testing::LogCapture log;
        data().setPlayOption("savedata_hint_number", true);
        EXPECT_TRUE(log.contains("\"savedata_hint_number\" is no option", tw::LogLevel::Warning)) << log.text();
    }
    EXPECT_EQ(store().getIntegerForKey("savedata_hint_number", -1), 5) << "another key is never written";
    const std::vector<Entry> all = entries();
    for (const Entry& e : std::vector<Entry>{{"savedata_relaxed_mode", "bool", "true"},
                                             {"savedata_large_text", "bool", "true"},
                                             {"savedata_reduced_motion", "bool", "false"}})
        EXPECT_NE(std::find(all.begin(), all.end(), e), all.end()) << std::get<0>(e);

    DataManager::resetForTests();
    tw::KeyValueStore::destroyInstance();
    data().initload();
    EXPECT_TRUE(data().getPlayOptions().relaxedMode);
    EXPECT_TRUE(data().getPlayOptions().largeText);
    EXPECT_FALSE(data().getPlayOptions().reducedMotion);
}

// What the system says the player prefers holds until the player chooses in the settings.
TEST_F(SavedState, ReducedMotionFollowsThePlatformUntilThePlayerChooses) {
    struct Case {
        bool platformPrefers;
        const char* stored;  // nullptr: never chosen
        bool expected;
    };
    for (const Case& c : {Case{false, nullptr, false}, Case{true, nullptr, true}, Case{true, "false", false},
                          Case{false, "true", true}}) {
        SCOPED_TRACE(std::string(c.platformPrefers ? "prefers" : "does not prefer") + ", stored " +
                     (c.stored ? c.stored : "nothing"));
        store().deleteValueForKey(DataManager::kKeyReducedMotion);
        if (c.stored) store().setBoolForKey(DataManager::kKeyReducedMotion, std::string(c.stored) == "true");
        tarnwick::PlatformBridge::install(std::make_unique<MotionBridge>(c.platformPrefers));
        DataManager::resetForTests();
        data().loadPlayOptions();
        EXPECT_EQ(data().getPlayOptions().reducedMotion, c.expected);
        EXPECT_EQ(store().hasKey(DataManager::kKeyReducedMotion), c.stored != nullptr)
            << "the platform's is not stored";
    }
    tarnwick::PlatformBridge::install(nullptr);
}

// A player who never plays relaxed leaves the store as it always was (the full save above
// holds no key of relaxed play); a relaxed game and a relaxed best score are stored under keys
// of their own and read back, and deleting all saved data zeroes the relaxed best too.
TEST_F(SavedState, RelaxedPlayIsStoredUnderKeysOfItsOwnOnceUsed) {
    data().initload();
    playLikeChanges();
    auto& level = data().getLevelInfos().at("01");
    data().shareGameInfo()->relaxed = true;
    level.relaxedHighestScore = 2750;
    data().save();
    EXPECT_TRUE(store().getBoolForKey("level_relaxed", false));
    EXPECT_EQ(store().getIntegerForKey("01_saveleveldata_relaxed_highestscore", -1), 2750);
    EXPECT_EQ(store().getIntegerForKey("01_saveleveldata_highestscore", -1), 1500) << "the timed best is apart";
    EXPECT_FALSE(store().hasKey("02_saveleveldata_relaxed_highestscore")) << "a level never won relaxed has none";

    DataManager::resetForTests();
    tw::KeyValueStore::destroyInstance();
    data().initload();
    EXPECT_TRUE(data().shareGameInfo()->relaxed) << "the game to resume goes on relaxed";
    EXPECT_EQ(data().getLevelInfos().at("01").relaxedHighestScore, 2750);
    EXPECT_EQ(data().getLevelInfos().at("01").highestScore, 1500);

    data().deleteAllSavedData();
    EXPECT_FALSE(data().shareGameInfo()->relaxed);
    data().save();
    EXPECT_EQ(store().getIntegerForKey("01_saveleveldata_relaxed_highestscore", -1), 0);
    EXPECT_FALSE(store().getBoolForKey("level_relaxed", true));
}

TEST_F(SavedState, ADamagedRelaxedBestScoreIsKeptWithinWhatTheGameStores) {
    store().setIntegerForKey("01_saveleveldata_relaxed_highestscore", -40);
    store().setIntegerForKey("02_saveleveldata_relaxed_highestscore", 2000000000);
    tw::testing::LogCapture log;
    data().initload();
    EXPECT_EQ(data().getLevelInfos().at("01").relaxedHighestScore, 0);
    EXPECT_EQ(data().getLevelInfos().at("02").relaxedHighestScore, 100000000);
    EXPECT_TRUE(log.contains("01_saveleveldata_relaxed_highestscore -40 is out of range", tw::LogLevel::Warning))
        << log.text();
}
