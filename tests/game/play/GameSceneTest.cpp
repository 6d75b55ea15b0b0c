#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/events/NotificationCenter.h"
#include "engine/store/KeyValueStore.h"
#include "game/dialogs/GameCompleteDialog.h"
#include "game/dialogs/GameOverDialog.h"
#include "game/dialogs/GamePauseLayer.h"
#include "game/dialogs/OrmAlertDialog.h"
#include "game/play/GameScene.h"
#include "game/scenes/ChooseMapScene.h"
#include "tests/support/PlayTestSupport.h"
#include "tests/support/TempDir.h"

using tarnwick::_game_mode_;
using tarnwick::DataManager;
using tarnwick::GameScene;
using tarnwick::GameUILayer;
using tw::testing::PlayWorld;

namespace {

const _game_mode_ kModes[] = {tarnwick::GAME_MODE_PICTURE, tarnwick::GAME_MODE_SILHOUETTE, tarnwick::GAME_MODE_WORD};

// Labels the traces of the loops over kModes, so a failure tells which mode it came from.
const char* modeName(_game_mode_ mode) {
    return mode == tarnwick::GAME_MODE_PICTURE      ? "picture"
           : mode == tarnwick::GAME_MODE_SILHOUETTE ? "silhouette"
                                                    : "word";
}

}  // namespace

TEST(GameScene, BuildsTheTrayOverThePictureAndStartsTheLevel) {
    // The default world plays the first level, with 16 objects to find and 4 decoys.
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
        auto* dialog =
            dynamic_cast<tarnwick::GameCompleteDialog*>(w.game()->getChildByTag(tarnwick::Dialog::kDialogTag));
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
        EXPECT_EQ(w.game()->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);
        w.harness.advance(1.f);
        EXPECT_EQ(w.clock(), "00:00");
        auto* dialog = dynamic_cast<tarnwick::GameOverDialog*>(w.game()->getChildByTag(tarnwick::Dialog::kDialogTag));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(w.score()->getGameScore(), 500) << "one find, no time bonus";
        w.harness.advance(5.f);
        EXPECT_EQ(w.clock(), "00:00") << "the clock does not run below zero";
    }
}

TEST(GameScene, PausesByButtonAndByGoingToTheBackgroundOnce) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    int saves = 0;
    // Just its address matters: it is the key under which the observer is added, and it lets
    // removeAllObservers take off this one alone. The callback refers to the local counter, so it
    // has to be removed before the test returns.
    int observerOwner = 0;
    tw::NotificationCenter::instance().addObserver(&observerOwner, GameUILayer::kSaveResumeNotification,
                                                   [&saves](tw::Ref*) { ++saves; });
    w.harness.advance(2.f);
    w.pressButton(GameUILayer::kPauseTag);
    auto* pause = dynamic_cast<tarnwick::GamePauseLayer*>(w.game()->getChildByTag(tarnwick::GameScene::kPauseLayerTag));
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getLocalZOrder(), 2);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(w.picture()->isToucEnable());
    const std::string shown = w.clock();
    w.harness.advance(5.f);
    EXPECT_EQ(w.clock(), shown) << "the clock stopped";

    // A second request (the background) only keeps the game stopped.
    tw::NotificationCenter::instance().postNotification(GameScene::kPauseNotification);
    EXPECT_EQ(saves, 1);
    int pauseLayers = 0;
    // The comparison yields 0 or 1, so the sum is the number of pause layers.
    for (tw::Node* child : w.game()->getChildren())
        pauseLayers += child->getTag() == tarnwick::GameScene::kPauseLayerTag;
    EXPECT_EQ(pauseLayers, 1);

    // resumeGame is called with the pause layer already gone; the test does both steps itself.
    w.game()->getGamePauseLayer()->removeFromParentAndCleanup(true);
    w.game()->resumeGame();
    EXPECT_TRUE(w.picture()->isToucEnable());
    w.harness.advance(1.05f);
    EXPECT_NE(w.clock(), shown) << "the clock continues";

    // After a resume the game counts as running again, so this request pauses and saves once more,
    // unlike the one posted while it was paused.
    tw::NotificationCenter::instance().postNotification(GameScene::kPauseNotification);
    EXPECT_NE(w.game()->getChildByTag(tarnwick::GameScene::kPauseLayerTag), nullptr)
        << "going to the background pauses";
    EXPECT_EQ(saves, 2);
    tw::NotificationCenter::instance().removeAllObservers(&observerOwner);
}

// Going to the background while an end-of-level dialog shows only keeps the game stopped; the
// replay the dialog then offers plays with a running clock and a working hint cooldown.
TEST(GameScene, TheBackgroundDuringAnEndDialogAddsNothingAndTheReplayStillRuns) {
    for (bool completed : {true, false}) {
        SCOPED_TRACE(completed ? "level complete" : "time-out");
        PlayWorld w(tarnwick::GAME_MODE_WORD);
        ASSERT_NE(w.start(), nullptr);
        w.pressButton(GameUILayer::kHintTag);  // the cooldown still runs when the level ends
        if (completed)
            for (const std::string& id : w.targetIds()) w.tapTarget(id);
        else w.harness.advance(120.f);
        ASSERT_NE(w.game()->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);
        int saves = 0;
        int observerOwner = 0;
        tw::NotificationCenter::instance().addObserver(&observerOwner, GameUILayer::kSaveResumeNotification,
                                                       [&saves](tw::Ref*) { ++saves; });
        tw::NotificationCenter::instance().postNotification(GameScene::kPauseNotification);
        tw::NotificationCenter::instance().removeAllObservers(&observerOwner);
        EXPECT_EQ(w.game()->getChildByTag(tarnwick::GameScene::kPauseLayerTag), nullptr);
        EXPECT_EQ(saves, 0);

        // What the dialog's replay button does.
        w.data().shareGameInfo()->time = DataManager::kLevelTime;
        w.data().clearResumeGameInfo();
        w.game()->getChildByTag(tarnwick::Dialog::kDialogTag)->removeFromParentAndCleanup(true);
        w.game()->resetGame();
        w.harness.advance(1.55f);
        EXPECT_EQ(w.clock(), "01:59") << "the replay's clock runs";
        EXPECT_TRUE(w.tray()->getMenu()->isEnabled());
        w.pressButton(GameUILayer::kHintTag);
        EXPECT_FALSE(w.tray()->getButton(GameUILayer::kHintTag)->isEnabled());
        w.harness.advance(30.f);
        EXPECT_TRUE(w.tray()->getButton(GameUILayer::kHintTag)->isEnabled()) << "the replay's cooldown runs";
    }
}

// Regression: a pause during the last find's fade (picture modes) used to add a pause layer,
// which stayed under the level-complete dialog (so the next level ran its clock behind it) and
// whose home choice stored a game with nothing left to find. The won level ends at once instead.
TEST(GameScene, APauseDuringTheLastFadeEndsTheLevelAtOnce) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    for (const std::string& id : w.targetIds()) {
        w.harness.advance(0.6f);
        w.tapTarget(id);
    }
    w.harness.advance(0.1f);
    ASSERT_EQ(w.game()->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr)
        << "test set-up: the last find must still be fading";
    const std::vector<std::string> resumeNames = w.data().shareResumeGameInfo()->names;
    ASSERT_FALSE(resumeNames.empty());
    tw::NotificationCenter::instance().postNotification(GameUILayer::kSaveResumeNotification);
    EXPECT_EQ(w.data().shareResumeGameInfo()->names, resumeNames) << "a won level saves no empty game";
    tw::NotificationCenter::instance().postNotification(GameScene::kPauseNotification);
    EXPECT_EQ(w.game()->getChildByTag(tarnwick::GameScene::kPauseLayerTag), nullptr) << "no pause layer";
    ASSERT_NE(dynamic_cast<tarnwick::GameCompleteDialog*>(w.game()->getChildByTag(tarnwick::Dialog::kDialogTag)),
              nullptr);
    EXPECT_FALSE(w.data().shareSaveGameData()->isHaveSavedGame);
    const int score = w.score()->getGameScore();
    w.harness.advance(0.6f);
    EXPECT_EQ(w.score()->getGameScore(), score) << "the end of the fade pays nothing twice";
    int dialogs = 0;
    for (tw::Node* child : w.game()->getChildren()) dialogs += child->getTag() == tarnwick::Dialog::kDialogTag;
    EXPECT_EQ(dialogs, 1);

    // What the dialog's replay button does: the new round runs with nothing over it.
    w.data().shareGameInfo()->time = DataManager::kLevelTime;
    w.data().clearResumeGameInfo();
    w.game()->getChildByTag(tarnwick::Dialog::kDialogTag)->removeFromParentAndCleanup(true);
    w.game()->resetGame();
    w.harness.advance(1.55f);
    EXPECT_EQ(w.game()->getChildByTag(tarnwick::GameScene::kPauseLayerTag), nullptr);
    EXPECT_EQ(w.clock(), "01:59");
}

// A pause in the half second before the clock starts holds the clock until play resumes.
TEST(GameScene, APauseBeforeTheFirstTickKeepsTheClockStopped) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(false), nullptr);
    // Still inside the half second before the clock starts, so a start is pending when the pause
    // comes.
    w.harness.advance(0.2f);
    w.game()->pauseGame();
    ASSERT_NE(w.game()->getGamePauseLayer(), nullptr);
    // Long enough for the pending start and two ticks, had the pause not held them back.
    w.harness.advance(3.f);
    EXPECT_EQ(w.clock(), "02:00");
    w.game()->getGamePauseLayer()->removeFromParentAndCleanup(true);
    w.game()->resumeGame();
    // One second after the resume brings the first tick, and 1.05 s is just past it.
    w.harness.advance(1.05f);
    EXPECT_EQ(w.clock(), "01:59");
}

TEST(GameScene, PausingStopsTheHintCooldownAndResumingContinuesIt) {
    PlayWorld w(tarnwick::GAME_MODE_WORD);
    ASSERT_NE(w.start(), nullptr);
    w.pressButton(GameUILayer::kHintTag);
    // Nine seconds of the cooldown are used up before the pause. The 20 s spent paused must not
    // count, which the unchanged percentage shows.
    w.harness.advance(9.f);
    w.game()->pauseGame();
    const float progress = w.tray()->getHintTimer()->getPercentage();
    w.harness.advance(20.f);
    EXPECT_FLOAT_EQ(w.tray()->getHintTimer()->getPercentage(), progress);
    w.game()->getGamePauseLayer()->removeFromParentAndCleanup(true);
    w.game()->resumeGame();
    // Played time is now 9 + 20 = 29 s, still short of the 30 s cooldown. Had the pause counted,
    // it would be 49 s and the button enabled.
    w.harness.advance(20.f);
    EXPECT_FALSE(w.tray()->getButton(GameUILayer::kHintTag)->isEnabled());
    // Brings the played time to 30.5 s, past the end of the cooldown.
    w.harness.advance(1.5f);
    EXPECT_TRUE(w.tray()->getButton(GameUILayer::kHintTag)->isEnabled());
}

TEST(GameScene, RestartPlaysTheLevelAgainWithNewTargetsAndAFreshClock) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    // A copy, since the tray's own list is drawn anew by the restart and the two are compared
    // afterwards.
    const auto firstDecoys = w.tray()->getDecoyIDs();
    // Leaves 13 targets, a score and a used clock, so the checks below can tell a real restart
    // from a mere resume.
    for (int i = 0; i < 3; ++i) w.tapTarget(w.targetIds().front());
    w.harness.advance(10.f);
    w.game()->pauseGame();
    ASSERT_NE(w.game()->getGamePauseLayer(), nullptr);
    // Calls the pause layer's own restart handler. The step after it lets the layer go before the
    // state is checked.
    w.game()->getGamePauseLayer()->restartGame(nullptr);
    w.harness.step();
    EXPECT_EQ(w.game()->getGamePauseLayer(), nullptr);
    EXPECT_EQ(w.clock(), "02:00");
    EXPECT_EQ(w.score()->getGameScore(), 0);
    EXPECT_EQ(w.targetIds().size(), 16u);
    EXPECT_EQ(w.targetIds(), w.tray()->getTargetIDs());
    EXPECT_NE(w.tray()->getDecoyIDs(), firstDecoys) << "newly drawn";
    // 1.45 s is just before the first tick at 1.5 s and 1.55 s just after it, which pins both the
    // half-second delay and the one-second tick.
    w.harness.advance(1.45f);
    EXPECT_EQ(w.clock(), "02:00");
    w.harness.advance(0.1f);
    EXPECT_EQ(w.clock(), "01:59");
}

TEST(GameScene, TheLastFindTwiceShowsOneDialogAndTheBestScoreRises) {
    PlayWorld w(tarnwick::GAME_MODE_WORD);
    w.data().getLevelInfos().at("01").highestScore = 999999;
    ASSERT_NE(w.start(), nullptr);
    for (const std::string& id : w.targetIds()) w.tapTarget(id);
    w.game()->loadGameCompleteDialog();
    int dialogs = 0;
    for (tw::Node* child : w.game()->getChildren()) dialogs += child->getTag() == tarnwick::Dialog::kDialogTag;
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(w.data().getLevelInfos().at("01").highestScore, 999999) << "a lower score keeps the best";

    PlayWorld v(tarnwick::GAME_MODE_WORD);
    v.data().getLevelInfos().at("01").highestScore = 100;
    ASSERT_NE(v.start(), nullptr);
    for (const std::string& id : v.targetIds()) v.tapTarget(id);
    EXPECT_EQ(v.data().getLevelInfos().at("01").highestScore, v.score()->getGameScore());
    EXPECT_GT(v.score()->getGameScore(), 100);
}

TEST(GameScene, TheNextLevelStartsWithoutTutorialAndItsClockHalfASecondLater) {
    PlayWorld w(tarnwick::GAME_MODE_SILHOUETTE);
    ASSERT_NE(w.start(), nullptr);
    for (const std::string& id : w.targetIds()) w.tapTarget(id);
    w.harness.advance(2.f);
    // What the level-complete dialog's next button does.
    w.game()->releasePlist();
    tarnwick::_gameInfo_* game = w.data().shareGameInfo();
    game->time = 120;
    game->currentLevel = game->currentLevel->nextLevel;
    ASSERT_NE(game->currentLevel, nullptr);
    w.game()->getChildByTag(tarnwick::Dialog::kDialogTag)->removeFromParentAndCleanup(true);
    w.game()->nextGame();
    EXPECT_EQ(w.game()->getLoadError(), "");
    EXPECT_EQ(w.game()->getChildByTag(13), nullptr);
    EXPECT_EQ(w.tray()->getTargetIDs().size(), 12u);
    EXPECT_EQ(w.picture()->getBackgroundPath(), "play02/bg.jpg");
    EXPECT_EQ(w.clock(), "02:00");
    EXPECT_EQ(w.score()->getGameScore(), 0);
    w.harness.advance(1.45f);
    EXPECT_EQ(w.clock(), "02:00");
    w.harness.advance(0.1f);
    EXPECT_EQ(w.clock(), "01:59");
    w.tapTarget("obj01");
    EXPECT_EQ(w.tray()->getPictureEntries().size(), 11u);
}

TEST(GameScene, ReleasingTheLevelDropsAllThreeSheetsInEveryMode) {
    PlayWorld w(tarnwick::GAME_MODE_WORD);
    ASSERT_NE(w.start(), nullptr);
    auto& cache = tw::SpriteFrameCache::instance();
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("play01/01_word.plist"));
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("play01/01_picture.plist")) << "the word mode needs no pictures";
    // Loaded by hand, because the word mode did not load it. The release then has a sheet of
    // another mode to drop as well.
    cache.addSpriteFramesWithFile("play01/01_picture.plist");
    w.game()->releasePlist();
    for (const char* sheet : {"play01/01_word.plist", "play01/01_picture.plist", "play01/01_silhouette.plist"})
        EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded(sheet)) << sheet;
    // The frames of the level's objects are gone, while those of the interface, which do not
    // belong to a level, stay.
    EXPECT_EQ(cache.getSpriteFrameByName("obj01_w.png"), nullptr);
    EXPECT_NE(cache.getSpriteFrameByName("ui04_bar.png"), nullptr);
}

namespace {

namespace fs = std::filesystem;

// The asset pack seen through links, except the first level's folder, which is a real copy a
// test may damage. Removed with everything in it when it goes.
class PackWithALevelCopy {
public:
    // The pack is mirrored in three layers, each leaving out the one folder that the next line
    // handles. The first level is copied for real, because a hard link shares its contents with
    // the original and writing to it would change the pack itself. Without the recursive option
    // fs::copy takes just the files that lie directly in the folder.
    PackWithALevelCopy() {
        root_ = temp_.path();
        const fs::path pack = tw::testing::assetPackDir();
        mirror(pack, root_, {"ui-1024X768"});
        mirror(pack / "ui-1024X768", root_ / "ui-1024X768", {"maps"});
        mirror(pack / "ui-1024X768" / "maps", root_ / "ui-1024X768" / "maps", {"level01"});
        fs::copy(pack / "ui-1024X768" / "maps" / "level01", levelDir());
    }
    std::string root() const { return root_.string(); }
    // Tests may change files in this folder alone; those elsewhere under the root can be the
    // pack's own, reached through links.
    fs::path levelDir() const { return root_ / "ui-1024X768" / "maps" / "level01"; }

private:
    // Hard-links (or, across file systems, copies) every entry of `from` into `to`, but makes
    // real folders of `deeper`. Symlinks would lead out of the copy, which the file layer refuses.
    static void mirror(const fs::path& from, const fs::path& to, std::initializer_list<const char*> deeper) {
        // Comes first, as fs::copy does not create missing parent folders.
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            const std::string name = entry.path().filename().string();
            // Left to the caller's next call, which creates it as a real folder.
            if (std::find(deeper.begin(), deeper.end(), name) != deeper.end()) continue;
            // With an error code the failed link, as across file systems, is reported here instead
            // of thrown.
            std::error_code linked;
            fs::copy(entry.path(), to / name, fs::copy_options::recursive | fs::copy_options::create_hard_links,
                     linked);
            // The failed attempt may have put some entries in place already, so the plain copy is
            // allowed to overwrite them.
            if (linked)
                fs::copy(entry.path(), to / name, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
    }
    tw::testing::TempDir temp_{"tarnwick-broken-level"};
    fs::path root_;
};

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string,
// which the callers catch when their search text is not found.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content; the temporary stream is closed at the end of the statement.
void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Changes the first match and leaves later ones. A failed ASSERT returns from this helper and not
// from the test, so the test has to look at HasFatalFailure afterwards.
void replaceInFile(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = readFile(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "test set-up: \"" << from << "\" is not in " << path;
    writeFile(path, text.replace(at, from.size(), to));
}

// Everything between the group's opening tag and its end goes: the group has no object.
void emptyGroup(const fs::path& path, const std::string& openingTag) {
    std::string text = readFile(path);
    const size_t open = text.find(openingTag);
    ASSERT_NE(open, std::string::npos) << "test set-up: no " << openingTag << " in " << path;
    const size_t inside = open + openingTag.size();
    // Searching from behind the opening tag finds the end of this group and not that of an earlier
    // one.
    const size_t close = text.find("</objectgroup>", inside);
    ASSERT_NE(close, std::string::npos);
    writeFile(path, text.erase(inside, close - inside));
}

}  // namespace

// A broken level is not played: the scene still builds, names the level and the file and what
// is wrong with it, leaves for the level chooser on the next step, and nothing saved changes.
TEST(GameScene, ABrokenLevelReturnsToTheChooserAndKeepsTheSavedGame) {
    struct Broken {
        const char* name;
        _game_mode_ mode;
        std::function<void(tarnwick::_levelInfo_&)> breakLevel;  // the catalogue entry
        std::function<void(const fs::path&)> breakFiles;         // the level's folder
        const char* mentions;
    };
    const _game_mode_ picture = tarnwick::GAME_MODE_PICTURE;
    const Broken cases[] = {
        {"no map", picture, [](tarnwick::_levelInfo_& l) { l.resid = "77"; }, {}, "level01/77.tmx"},
        {"no folder", picture, [](tarnwick::_levelInfo_& l) { l.folderid = "nowhere"; }, {}, "nowhere/01.tmx"},
        {"malformed map",
         picture,
         {},
         [](const fs::path& d) { writeFile(d / "01.tmx", "<map><objectgroup"); },
         "the map \"level01/01.tmx\" is missing or malformed"},
        {"no background group",
         picture,
         {},
         [](const fs::path& d) { replaceInFile(d / "01.tmx", "name=\"BGObject\"", "name=\"Scenery\""); },
         "no object in the group \"BGObject\""},
        {"background without a name",
         picture,
         {},
         [](const fs::path& d) { replaceInFile(d / "01.tmx", "<property name=\"Name\" value=\"bg\"/>", ""); },
         "the map \"level01/01.tmx\" gives its background (the first object of \"BGObject\") no \"Name\""},
        // A bit flipped in the map's background name: the map is named, not the picture.
        {"background name damaged in the map",
         picture,
         {},
         [](const fs::path& d) {
             replaceInFile(d / "01.tmx", "<property name=\"Name\" value=\"bg\"/>",
                           "<property name=\"Name\" value=\"bf\"/>");
         },
         "the map \"level01/01.tmx\" names the background \"level01/bf.jpg\", which is missing"},
        // Another picture in the background's place (the thumbnail, a PNG, read by its content).
        {"background replaced by another picture",
         picture,
         {},
         [](const fs::path& d) {
             fs::remove(d / "bg.jpg");
             fs::copy_file(d / "thumb.png", d / "bg.jpg");
         },
         "the background \"level01/bg.jpg\" is 200x140, the map \"level01/01.tmx\" declares 1024x768"},
        // Bits flipped in an object's ID or in its property's name: the map is named, not a sheet.
        {"object id damaged in the map",
         tarnwick::GAME_MODE_WORD,
         {},
         [](const fs::path& d) {
             replaceInFile(d / "01.tmx", "<property name=\"ID\" value=\"", "<property name=\"ID\" value=\"Q");
         },
         "the map \"level01/01.tmx\" names an object \"Q"},
        {"object id's property name damaged in the map",
         tarnwick::GAME_MODE_WORD,
         {},
         [](const fs::path& d) {
             replaceInFile(d / "01.tmx", "<property name=\"ID\" value=\"", "<property name=\"IE\" value=\"");
         },
         "the map \"level01/01.tmx\" has an object (id "},
        {"background picture missing",
         picture,
         {},
         [](const fs::path& d) { fs::remove(d / "bg.jpg"); },
         "the background \"level01/bg.jpg\" is missing"},
        {"no object group",
         picture,
         {},
         [](const fs::path& d) { replaceInFile(d / "01.tmx", "name=\"Objects\"", "name=\"Things\""); },
         "has no object group \"Objects\""},
        {"nothing to find",
         picture,
         {},
         [](const fs::path& d) { emptyGroup(d / "01.tmx", "<objectgroup id=\"3\" name=\"Objects\">"); },
         "no object in the group \"Objects\""},
        {"word sheet missing",
         picture,
         {},
         [](const fs::path& d) { fs::remove(d / "01_word.plist"); },
         "the sheet \"level01/01_word.plist\" is missing or malformed"},
        {"picture sheet missing",
         picture,
         {},
         [](const fs::path& d) { fs::remove(d / "01_picture.plist"); },
         "the sheet \"level01/01_picture.plist\" is missing or malformed"},
        {"silhouette missing from its sheet",
         tarnwick::GAME_MODE_SILHOUETTE,
         {},
         [](const fs::path& d) {
             replaceInFile(d / "01_silhouette.plist", "<key>cat_s.png</key>", "<key>cat_x.png</key>");
         },
         "the picture \"cat_s.png\" is missing from \"level01/01_silhouette.plist\""},
    };
    if (!std::filesystem::exists(tw::testing::assetPackDir() + "/ui-1024X768/maps/level01/01.tmx"))
        GTEST_SKIP() << "the chooser needs the generated asset pack";
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        PackWithALevelCopy pack;
        if (c.breakFiles) c.breakFiles(pack.levelDir());
        if (HasFatalFailure()) return;
        PlayWorld w(c.mode, {1024, 768}, pack.root());
        tarnwick::DataManager& d = w.data();
        d.shareSaveGameData()->isHaveSavedGame = true;
        d.excuteSaveGameData(tarnwick::DataManager::kKeyHaveSavedGame, true);
        d.shareResumeGameInfo()->names = {"obj02", "obj05"};
        d.shareResumeGameInfo()->score = 1234;
        tarnwick::_SpriteNamesInfo_ decoys;
        decoys.names = {"obj01"};
        decoys.length = 1;
        d.saveSpriteNamesInfo(decoys);
        tarnwick::_levelInfo_ broken = *d.shareGameInfo()->currentLevel;
        if (c.breakLevel) c.breakLevel(broken);
        d.shareGameInfo()->currentLevel = &broken;

        GameScene* game = w.start(false);
        ASSERT_NE(game, nullptr);
        EXPECT_NE(game->getLoadError().find(c.mentions), std::string::npos) << game->getLoadError();
        EXPECT_NE(game->getLoadError().find(broken.resid), std::string::npos);
        w.harness.step(2);
        tw::Scene* running = tw::Engine::instance()->getRunningScene();
        ASSERT_NE(running, nullptr);
        auto* chooser = dynamic_cast<tarnwick::ChooseMapScene*>(
            running->getChildren().empty() ? nullptr : running->getChildren().front());
        ASSERT_NE(chooser, nullptr) << "left the play scene for the chooser";
        auto* notice = dynamic_cast<tarnwick::OrmAlertDialog*>(chooser->getChildByTag(tarnwick::Dialog::kDialogTag));
        ASSERT_NE(notice, nullptr) << "the player is told";
        EXPECT_EQ(notice->getContentLabel()->getString(), d.getMessages()["level_damaged"]);
        EXPECT_EQ(d.shareResumeGameInfo()->names, (std::vector<std::string>{"obj02", "obj05"}));
        EXPECT_EQ(d.shareResumeGameInfo()->score, 1234);
        EXPECT_EQ(d.loadSpriteNamesInfo(), std::vector<std::string>{"obj01"});
        EXPECT_TRUE(tw::KeyValueStore::instance()->getBoolForKey(tarnwick::DataManager::kKeyHaveSavedGame, false));
    }
}

namespace {

// Every object on the picture draws from the level's word texture, every tray picture from the
// level's picture or silhouette texture.
void expectOwnPictures(PlayWorld& w, const std::string& folder, const std::string& resid) {
    tw::TextureCache& textures = tw::TextureCache::instance();
    tw::Texture2D* word = textures.getTextureForKey(folder + "/" + resid + "_word.pvr.ccz");
    ASSERT_NE(word, nullptr);
    ASSERT_FALSE(w.picture()->getTargets().empty());
    for (const auto* list : {&w.picture()->getTargets(), &w.picture()->getDecoys()})
        for (tarnwick::MapTileSprite* object : *list)
            EXPECT_EQ(object->getTexture(), word) << object->getName() << " draws from " << object->getTextureName();
    if (w.data_mode() == tarnwick::GAME_MODE_WORD) return;
    const std::string kind = w.data_mode() == tarnwick::GAME_MODE_PICTURE ? "_picture" : "_silhouette";
    tw::Texture2D* tray = textures.getTextureForKey(folder + "/" + resid + kind + ".pvr.ccz");
    ASSERT_NE(tray, nullptr);
    for (tarnwick::MapTileSprite* entry : w.tray()->getPictureEntries())
        EXPECT_EQ(entry->getTexture(), tray) << entry->getName() << " draws from " << entry->getTextureName();
}

// Opens the level and checks it before a broken one could leave for the chooser.
void openWithOwnPictures(PlayWorld& w, const std::string& folder, const std::string& resid, _game_mode_ mode) {
    w.selectLevel(resid, mode);
    ASSERT_NE(w.start(false), nullptr);
    ASSERT_EQ(w.game()->getLoadError(), "");
    expectOwnPictures(w, folder, resid);
    w.harness.advance(0.5f);
}

}  // namespace

// Both fixture levels hold obj01..obj12, so their sheets hold frames of the same names. Level 01
// is left as the pause layer's home choice leaves it (its sheets stay loaded); level 02 is then
// played and either released, as winning and going home does, or only left. Level 01 must open
// again, and with its own pictures.
TEST(GameScene, ALevelOpensWithItsOwnPicturesAfterAnotherLevelSharingItsObjects) {
    for (bool released : {true, false}) {
        for (_game_mode_ mode : kModes) {
            SCOPED_TRACE(std::string(released ? "released, " : "left, ") + modeName(mode));
            PlayWorld w(mode);
            openWithOwnPictures(w, "play01", "01", mode);
            openWithOwnPictures(w, "play02", "02", mode);
            if (released) w.game()->releasePlist();
            openWithOwnPictures(w, "play01", "01", mode);
        }
    }
}

// A level whose object names were missing at start-up is never opened, whichever way it is
// reached (a stored game to resume, or the chooser before the file went): it leaves for the
// chooser naming the file, and the other level plays.
TEST(GameScene, ALevelWhoseObjectNamesAreMissingIsNotOpenedAndTheOtherPlays) {
    tw::testing::TempDir copy("tw-play-copy");
    std::filesystem::copy(tw::testing::fixturesDir() + "/play", copy.path(), std::filesystem::copy_options::recursive);
    ASSERT_TRUE(std::filesystem::remove(copy.path() + "/ui-1024X768/maps/play02/DisplayName.csv"));
    PlayWorld w(tarnwick::GAME_MODE_PICTURE, {1024.f, 768.f}, copy.path());
    w.data().initload();
    EXPECT_NE(w.data().getLevelFault("02").find("play02/DisplayName.csv"), std::string::npos);
    w.selectLevel("02", tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(false), nullptr);
    EXPECT_NE(w.game()->getLoadError().find("play02/DisplayName.csv"), std::string::npos) << w.game()->getLoadError();
    openWithOwnPictures(w, "play01", "01", tarnwick::GAME_MODE_PICTURE);
}
