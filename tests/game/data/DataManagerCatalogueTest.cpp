#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/DataManagerTestSupport.h"

using tarnwick::_levelInfo_;
using tarnwick::DataManager;

namespace {

class Catalogue : public tw::testing::DataManagerTest {};

class CatalogueWithEmptyId : public tw::testing::DataManagerTest {
protected:
    CatalogueWithEmptyId() : DataManagerTest("emptyid") {}
};

class BrokenContent : public tw::testing::DataManagerTest {
protected:
    BrokenContent() : DataManagerTest("broken") {}
};

std::vector<std::string> ids(const tarnwick::LevelCatalogue& levels) {
    std::vector<std::string> out;
    for (const auto& [id, level] : levels) out.push_back(id);
    return out;
}

}  // namespace

TEST_F(Catalogue, IsInIdOrderWithTheFirstDataRowEnabled) {
    auto& levels = data().getLevelInfos();
    EXPECT_EQ(ids(levels), (std::vector<std::string>{"01", "02", "03"}));
    // The file lists 03 first: it is playable whatever the order of play.
    EXPECT_TRUE(levels.at("03").enabled);
    EXPECT_FALSE(levels.at("01").enabled);
    EXPECT_FALSE(levels.at("02").enabled);
    const auto& first = levels.at("01");
    EXPECT_EQ(first.thumbnail, "thumb01.png") << "the first row with an id wins";
    EXPECT_EQ(first.background, "bg01.jpg");
    EXPECT_EQ(first.folderid, "level01");
}

TEST_F(Catalogue, LinksEachLevelToTheNextInIdOrder) {
    auto& levels = data().getLevelInfos();
    EXPECT_EQ(levels.at("01").nextLevel, &levels.at("02"));
    EXPECT_EQ(levels.at("02").nextLevel, &levels.at("03"));
    EXPECT_EQ(levels.at("03").nextLevel, nullptr);
    EXPECT_EQ(&data().getLevelInfos(), &levels) << "built once, at fixed addresses";
}

TEST_F(Catalogue, ReadsEachLevelsSavedProgress) {
    store().setBoolForKey("02_saveleveldata_enabled", true);
    store().setBoolForKey("02_saveleveldata_picture_model", true);
    store().setBoolForKey("02_saveleveldata_word_model", true);
    store().setIntegerForKey("02_saveleveldata_highestscore", 2400);
    const auto& level = data().getLevelInfos().at("02");
    EXPECT_TRUE(level.enabled);
    EXPECT_TRUE(level.pictureFinished);
    EXPECT_FALSE(level.silhouetteFinished);
    EXPECT_TRUE(level.wordFinished);
    EXPECT_EQ(level.finishedModeCount, 2);
    EXPECT_EQ(level.highestScore, 2400);
    EXPECT_EQ(data().getFinishGameLevelNumber(), 1);
}

TEST_F(CatalogueWithEmptyId, NeverLinksTheEmptyIdToANextLevel) {
    auto& levels = data().getLevelInfos();
    EXPECT_EQ(ids(levels), (std::vector<std::string>{"", "01", "02"}));
    EXPECT_EQ(levels.at("").nextLevel, nullptr);
    EXPECT_EQ(levels.at("01").nextLevel, &levels.at("02"));
    EXPECT_TRUE(levels.at("02").enabled);
}

TEST_F(Catalogue, MessagesKeepTheFirstRowAndReadAbsentIdsAsEmpty) {
    auto& messages = data().getMessages();
    EXPECT_EQ(messages["quit_content"], "Quit the game?");
    EXPECT_EQ(messages["button_yes"], "Yes");
    EXPECT_EQ(messages["email_subject"], "Try Tarnwick, it is fun");
    EXPECT_EQ(messages.count("no_such_message"), 0u);
    EXPECT_EQ(messages["no_such_message"], "");
    EXPECT_EQ(data().getMessages().count("no_such_message"), 1u) << "the lookup leaves an empty entry";
}

// A message the game shows that the table lacks (a file cut short, a row without its text)
// reads as a default text, never as nothing, and the log names the file and the message.
TEST_F(Catalogue, MessagesTheGameShowsFallBackToAVisibleDefault) {
    std::vector<std::string> log;
    auto& messages = [&]() -> auto& {
        tw::testing::LogCapture capture;
        auto& table = data().getMessages();
        log = capture.messages(tw::LogLevel::Warning);
        return table;
    }
    ();
    for (const char* id : {"restart_content", "delete_content", "button_ok", "tips_not_play_pre", "store_readonly",
                           "store_write_failed", "level_damaged"})
        EXPECT_FALSE(messages[id].empty()) << id;
    EXPECT_EQ(messages["restart_content"], "Restart this level?");
    EXPECT_EQ(messages["quit_content"], "Quit the game?") << "the table's own text stays";
    const bool named = std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("\"restart_content\"") != std::string::npos &&
               line.find("strings/strings.csv") != std::string::npos;
    });
    EXPECT_TRUE(named);
}

TEST_F(Catalogue, LevelWordsAreReadAnewEachTime) {
    auto first = data().getLevelWords("level01");
    auto second = data().getLevelWords("level01");
    EXPECT_EQ(first, second);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first["obj_a"], "Apple 01");
    EXPECT_EQ(first["obj_b"], "Bell, brass");
    EXPECT_TRUE(data().getLevelWords("nowhere").empty());
}

TEST_F(Catalogue, ClearingTheGameMakesTheFallbackCurrent) {
    auto* game = data().shareGameInfo();
    game->currentLevel = &data().getLevelInfos().at("02");
    game->mode = tarnwick::GAME_MODE_WORD;
    game->time = 33;
    data().clearGameLevelInfo();
    EXPECT_EQ(game->currentLevel, &game->fallbackLevel);
    EXPECT_EQ(game->mode, tarnwick::GAME_MODE_NONE);
    EXPECT_EQ(game->time, DataManager::kLevelTime);
}

TEST_F(Catalogue, StartUpLoadReadsEveryKeptLayout) {
    data().initload();
    EXPECT_EQ(data().getFatalError(), "");
    EXPECT_TRUE(data().isLoaded());
    const std::pair<const tarnwick::NameVecTable*, const char*> kept[] = {
        {&data().getHome1TmxPosition(), "home1_item.png"},
        {&data().getHomeTmxPosition(), "home_item.png"},
        {&data().getMapsTmxPosition(), "maps_item.png"},
        {&data().getChooseModeTmxPosition(), "choosemode_item.png"},
        {&data().getInGameTmxPosition(), "in-game_item.png"},
        {&data().getSettingsTmxPosition(), "settings_item.png"},
        {&data().getGameOverTmxPosition(), "gameover_item.png"},
        {&data().getGameCompleteTmxPosition(), "gamecomplete_item.png"},
    };
    for (const auto& [table, name] : kept) {
        ASSERT_EQ(table->count(name), 1u) << name;
        EXPECT_EQ(table->at(name).point, tw::Vec2(125, 220)) << name;
    }
}

// The game's own tables stop it; a level's own table stops only that level, named with its row.
TEST_F(BrokenContent, MissingFilesAreAFatalLoadErrorNamingEachFileButALevelsWordsStopOnlyThatLevel) {
    tw::testing::LogCapture log;
    data().initload();
    const std::string& error = data().getFatalError();
    EXPECT_FALSE(data().isLoaded());
    for (const char* file : {"strings/strings.csv", "pause.tmx"})
        EXPECT_NE(error.find(file), std::string::npos) << file << " not named in: " << error;
    for (const char* file : {"DisplayName.csv", "home.tmx"}) EXPECT_EQ(error.find(file), std::string::npos) << error;
    EXPECT_EQ(data().getLevelFault("01"), "");
    EXPECT_NE(data().getLevelFault("02").find("level02/DisplayName.csv of level 02 (Description.csv row 4)"),
              std::string::npos)
        << data().getLevelFault("02");
    EXPECT_NE(data().getLevelFault("03").find("level03/DisplayName.csv"), std::string::npos);
    EXPECT_TRUE(log.contains("level03/DisplayName.csv", tw::LogLevel::Error)) << log.text();
}

TEST_F(BrokenContent, FullSaveAfterAFailedLoadLeavesTheStoreAlone) {
    store().setStringForKey("resid", "02");
    store().setIntegerForKey("level_time", 57);
    data().initload();
    const auto before = entries();
    data().shareGameInfo()->time = 1;
    data().save();
    EXPECT_EQ(entries(), before);
}

TEST(DataManagerWithoutCatalogue, ReportsTheMissingCatalogue) {
    tw::testing::EngineHarness harness({1024.f, 768.f}, {1024.f, 768.f}, tw::testing::fixturesDir() + "/game/layout");
    DataManager::resetForTests();
    EXPECT_TRUE(DataManager::getInstance()->getLevelInfos().empty());
    EXPECT_NE(DataManager::getInstance()->getFatalError().find("Description.csv"), std::string::npos);
    DataManager::resetForTests();
}

namespace {

// A copy of the basic fixture whose tables a test cuts short, as a damaged disk or an
// interrupted copy leaves them.
class DamagedTables : public tw::testing::DataManagerTest {
protected:
    DamagedTables() {
        root_ = harness.tempDir() + "/pack";
        std::filesystem::copy(tw::testing::fixturesDir() + "/game/basic", root_,
                              std::filesystem::copy_options::recursive);
        tw::FileUtils::instance().setAssetRoot(root_);
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(root_ + "/" + name, std::ios::binary) << text;
    }
    std::string warnings() const { return capture_.warningText(); }
    std::string root_;
    tw::testing::LogCapture capture_;
};

}  // namespace

// A damaged catalogue is named as the broken file, with the row; never as some level's
// "DisplayName.csv" that the damage happened to point at. A folder name cut short only loses
// that level, named with the catalogue's row.
TEST_F(DamagedTables, ADamagedCatalogueIsNamedAsTheBrokenFile) {
    struct Case {
        const char* name;
        const char* catalogue;
        const char* named;
        bool fatal;  // else level 02 alone cannot be played
    };
    const Case cases[] = {
        {"the last row cut short",
         "folderid,resid,thumbnail,extra,background\nlevel01,01,thumb01.png,x,bg01.jpg\nlevel02,02,thu",
         "Description.csv row 3 has 3 of 5 cells", true},
        {"cut inside the last folder name", "resid,thumbnail,background,folderid\n01,t1,b1,level01\n02,t2,b2,level0",
         "level0/DisplayName.csv of level 02 (Description.csv row 3)", false},
        {"a column missing", "resid,thumbnail,background\n01,t1,b1\n", "Description.csv has no column \"folderid\"",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager::resetForTests();
        write("Description.csv", c.catalogue);
        data().initload();
        EXPECT_EQ(data().isLoaded(), !c.fatal);
        const std::string& error = data().getFatalError();
        const std::string named = c.fatal ? error : data().getLevelFault("02");
        EXPECT_NE(named.find(c.named), std::string::npos) << named;
        EXPECT_EQ(error.find("DisplayName.csv"), std::string::npos) << error;
    }
}

// Message and object-name tables cut short: the row is logged with its file, and what the
// game shows stays visible (a default message; a word entry shows its object's id).
TEST_F(DamagedTables, TextTablesCutShortAreLoggedWithTheirFile) {
    write("strings/strings.csv", "id,Name\nquit_content,Quit?\nrestart_con");
    write("level01/DisplayName.csv", "id,Name\nobj01,Apple\nobj0");
    {
        auto& messages = data().getMessages();
        EXPECT_EQ(messages["quit_content"], "Quit?");
        EXPECT_FALSE(messages["restart_content"].empty());
        const tarnwick::TextTable words = data().getLevelWords("level01");
        EXPECT_EQ(words.at("obj01"), "Apple");
    }
    EXPECT_NE(warnings().find("strings/strings.csv row 3 has 1 of 2 cells"), std::string::npos) << warnings();
    EXPECT_NE(warnings().find("level01/DisplayName.csv row 3 has 1 of 2 cells"), std::string::npos) << warnings();
}
