#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include <unistd.h>

#include "engine/events/NotificationCenter.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/PlayTestSupport.h"
#include "game/dialogs/Dialog.h"
#include "game/play/GameScene.h"

using tarnwick::_game_mode_;
using tarnwick::DataManager;
using tarnwick::GameUILayer;
using tw::testing::PlayWorld;

namespace {

// Builds obj01 up to objNN, padded to two digits so that string order equals number order. This
// holds up to 99, since obj100 would sort before obj11. With n = 12 the list ends in obj10, obj11,
// obj12.
std::vector<std::string> allObjects(int n) {
    std::vector<std::string> ids;
    for (int i = 1; i <= n; ++i) ids.push_back((i < 10 ? "obj0" : "obj") + std::to_string(i));
    return ids;
}

}  // namespace

TEST(GameUILayer, ChoosesSixteenTargetsInMapOrderAndTheRestAsDecoys) {
    std::vector<std::string> firstDecoys;
    for (int run = 0; run < 2; ++run) {
        PlayWorld w(tarnwick::GAME_MODE_PICTURE);
        ASSERT_NE(w.start(), nullptr);
        const auto& targets = w.tray()->getTargetIDs();
        const auto& decoys = w.tray()->getDecoyIDs();
        ASSERT_EQ(targets.size(), 16u);
        ASSERT_EQ(decoys.size(), 4u);
        EXPECT_TRUE(std::is_sorted(targets.begin(), targets.end())) << "map order";
        // The set drops repeats, so 16 targets and 4 decoys give 20 only if no id occurs twice,
        // within a list or across both.
        std::set<std::string> all(targets.begin(), targets.end());
        all.insert(decoys.begin(), decoys.end());
        EXPECT_EQ(all.size(), 20u) << "every object is a target or a decoy, once";
        EXPECT_EQ(w.picture()->getDecoys().size(), 4u);
        if (run == 0) firstDecoys = decoys;
        else EXPECT_EQ(decoys, firstDecoys) << "the same seed draws the same decoys";
    }
    // With 12 objects the level stays under the 16 targets of the first one, so every object is a
    // target and no decoys remain.
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    w.selectLevel("02", tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    EXPECT_EQ(w.tray()->getTargetIDs(), allObjects(12));
    EXPECT_TRUE(w.tray()->getDecoyIDs().empty());
}

// 16 targets: 4 pages of pictures (5, 5, 5, 1) or 3 pages of words (6, 6, 4); the strip of
// the 20-object level is as wide as all objects need.
TEST(GameUILayer, PagesThroughTheStripInBothLayouts) {
    // pages counts what the targets fill, while stripPages sets the width from all 20 objects. In
    // the word mode these differ: 16 targets at 6 a page need 3 pages, but 20 objects need 4, so
    // the strip is 2400 wide.
    struct Case {
        _game_mode_ mode;
        int pages;
        int stripPages;
    };
    for (const Case& c : {Case{tarnwick::GAME_MODE_PICTURE, 4, 4}, Case{tarnwick::GAME_MODE_WORD, 3, 4}}) {
        SCOPED_TRACE(c.pages);
        PlayWorld w(c.mode);
        ASSERT_NE(w.start(), nullptr);
        GameUILayer* tray = w.tray();
        EXPECT_EQ(tray->getPageNum(), c.pages);
        EXPECT_FLOAT_EQ(tray->getScrollView()->getContentSize().width, 600.f * float(c.stripPages));
        EXPECT_FALSE(tray->getButton(GameUILayer::kPreviousTag)->isVisible());
        EXPECT_TRUE(tray->getButton(GameUILayer::kNextTag)->isVisible());

        // Two presses within 0.2 s move one page; both make the button sound.
        tray->doAction(tray->getButton(GameUILayer::kNextTag));
        // Only 0.1 s passes between the two calls, so the second falls inside the 0.2 s of the
        // first move: it is heard but turns no page.
        w.harness.advance(0.1f);
        tray->doAction(tray->getButton(GameUILayer::kNextTag));
        EXPECT_EQ(tray->getCurrentPage(), 2);
        EXPECT_EQ(w.audio().effectCount("sounds/tap_button.mp3"), 2);
        w.harness.advance(0.2f);
        // The offset is -600 for each page before the current one, so page 2 sits at -600.
        EXPECT_FLOAT_EQ(tray->getScrollView()->getContentOffset().x, -600.f);
        EXPECT_TRUE(tray->getButton(GameUILayer::kPreviousTag)->isVisible());

        while (tray->getCurrentPage() < c.pages) w.pressButton(GameUILayer::kNextTag);
        EXPECT_FALSE(tray->getButton(GameUILayer::kNextTag)->isVisible());
        // Find the entries of the last page: the strip moves back one page.
        const size_t perPage = c.mode == tarnwick::GAME_MODE_WORD ? 6 : 5;
        // A copy taken before the taps, because the tray shrinks as targets are found. The loop
        // starts at index 15 for pictures (3 * 5) and taps one entry; for words it starts at 12 (2
        // * 6) and taps four.
        const auto ids = w.trayIds();
        for (size_t i = (c.pages - 1) * perPage; i < ids.size(); ++i) w.tapTarget(ids[i]);
        w.harness.advance(0.8f);
        EXPECT_EQ(tray->getCurrentPage(), c.pages - 1);
        // The emptied page is gone and the one before it is current: pictures go from page 4 to 3,
        // at -1200, and words from page 3 to 2, at -600.
        EXPECT_FLOAT_EQ(tray->getScrollView()->getContentOffset().x, -600.f * float(c.pages - 2));
        EXPECT_FALSE(tray->getButton(GameUILayer::kNextTag)->isVisible());
    }
}

TEST(GameUILayer, LaysWordsOutInTwoRowsOfThreeAndPicturesInSlots) {
    PlayWorld w(tarnwick::GAME_MODE_WORD);
    ASSERT_NE(w.start(), nullptr);
    const auto& words = w.tray()->getWordEntries();
    const float h = 104.f;
    const float xs[] = {700, 900, 1100, 700, 900, 1100};
    for (size_t i = 6; i < 12; ++i) {
        EXPECT_FLOAT_EQ(words[i]->getPositionX(), xs[i - 6]) << i;
        EXPECT_FLOAT_EQ(words[i]->getPositionY(), i < 9 ? 3 * h / 4 : h / 4) << i;
    }
    // obj07 has no word in the level's list (a file cut short): its id shows, not an empty entry.
    auto seven = std::find_if(words.begin(), words.end(), [](auto* t) { return t->getName() == "obj07"; });
    if (seven != words.end()) {
        EXPECT_EQ((*seven)->getDisPlayName(), "obj07");
    }
    EXPECT_EQ(words.front()->getContentSize(), words.front()->getLabel()->getContentSize());
    EXPECT_FLOAT_EQ(words.front()->getLabel()->getFontSize(), 22.f);
    EXPECT_EQ(words.front()->getCellSize(), tw::Size(200.f, h / 2)) << "each name keeps within its cell";
    EXPECT_EQ(words.front()->getAnchorPoint(), tw::Vec2(0.5f, 0.5f)) << "placed by its centre";

    PlayWorld p(tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(p.start(), nullptr);
    const auto& pictures = p.tray()->getPictureEntries();
    for (size_t i = 0; i < pictures.size(); ++i)
        EXPECT_TRUE(pictures[i]->getPosition().fuzzyEquals(tw::Vec2(120.f * i + 60.f, h / 2), 0.01f)) << i;
    // After a find the entries behind it slide one slot left in 0.2 s, once the fade ended.
    const std::string second = pictures[1]->getName();
    p.tapTarget(pictures[0]->getName());
    p.harness.advance(0.7f + 0.05f);
    EXPECT_EQ(pictures.front()->getName(), second);
    EXPECT_TRUE(pictures.front()->getPosition().fuzzyEquals(tw::Vec2(60.f, h / 2), 0.01f));
}

TEST(GameUILayer, TheSkillEntryIsDrawnFromTheCurrentPage) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    GameUILayer* tray = w.tray();
    w.pressButton(GameUILayer::kNextTag);
    ASSERT_EQ(tray->getCurrentPage(), 2);
    // Leave 7 entries: entries 5 and 6 make page 2.
    auto ids = w.trayIds();
    // Removes indexes 7 to 15 of the 16 without playing them. Page 2 would hold indexes 5 to 9, so
    // only 5 and 6 are left on it.
    for (size_t i = 7; i < ids.size(); ++i) tray->removeTile(ids[i]);
    ASSERT_EQ(tray->getFrameEntries().size(), 7u);
    std::set<tarnwick::MapTileSprite*> drawn;
    // Forty draws make it practically certain that both entries turn up if they are equally
    // likely, and an entry of page 1 would show up as an extra member of the set.
    for (int i = 0; i < 40; ++i) drawn.insert(tray->getRandMapTileSprite());
    EXPECT_EQ(drawn, (std::set<tarnwick::MapTileSprite*>{tray->getFrameEntries()[5], tray->getFrameEntries()[6]}));
    tray->removeTile(ids[6]);
    EXPECT_EQ(tray->getRandMapTileSprite(), tray->getFrameEntries()[5]) << "the last entry when only one is left";
}

TEST(GameUILayer, TheClockStartsAtTwoMinutesAndTicksFromOneAndAHalfSeconds) {
    EXPECT_EQ(GameUILayer::getTimeStr(120), "02:00");
    EXPECT_EQ(GameUILayer::getTimeStr(59), "00:59");
    EXPECT_EQ(GameUILayer::getTimeStr(0), "00:00");
    // Minutes are padded to two digits but not cut to two: 6000 / 60 gives 100.
    EXPECT_EQ(GameUILayer::getTimeStr(6000), "100:00");

    PlayWorld w(tarnwick::GAME_MODE_WORD);
    // With false the lead-in before the clock is still to run, so the steps below count from the
    // start: 1.45 s is short of the first tick, 1.55 s is past it.
    ASSERT_NE(w.start(false), nullptr);
    EXPECT_EQ(w.clock(), "02:00");
    EXPECT_FALSE(w.tray()->getMenu()->isEnabled()) << "buttons wait for the clock";
    w.harness.advance(1.45f);
    EXPECT_EQ(w.clock(), "02:00");
    EXPECT_TRUE(w.tray()->getMenu()->isEnabled());
    w.harness.advance(0.1f);
    EXPECT_EQ(w.clock(), "01:59");
}

TEST(GameUILayer, CompletionStopsTheClockAtOnceInWordsAndAfterTheFadeInPictures) {
    for (_game_mode_ mode : {tarnwick::GAME_MODE_WORD, tarnwick::GAME_MODE_PICTURE}) {
        PlayWorld w(mode);
        ASSERT_NE(w.start(), nullptr);
        const auto ids = w.targetIds();
        for (size_t i = 0; i + 1 < ids.size(); ++i) w.tapTarget(ids[i]);
        w.harness.advance(2.f);
        const std::string shown = w.clock();
        w.tapTarget(ids.back());
        if (mode == tarnwick::GAME_MODE_WORD) {
            EXPECT_NE(w.game()->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr) << "at once in the word mode";
        } else {
            EXPECT_EQ(w.game()->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);
            w.harness.advance(0.45f);
            EXPECT_EQ(w.game()->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);
            w.harness.advance(0.1f);
            EXPECT_NE(w.game()->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr)
                << "0.5 s later in the picture mode";
        }
        w.harness.advance(3.f);
        EXPECT_EQ(w.clock(), shown);
    }
}

TEST(GameUILayer, AHintPansToTheFirstEntryUsesStockAndCoolsDownThirtySeconds) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    GameUILayer* tray = w.tray();
    w.pressButton(GameUILayer::kNextTag);
    w.pressButton(GameUILayer::kNextTag);
    ASSERT_EQ(tray->getCurrentPage(), 3);
    w.pressButton(GameUILayer::kHintTag);
    EXPECT_EQ(tray->getCurrentPage(), 1) << "back to the page of the hinted entry";
    EXPECT_EQ(w.data().shareSaveGameData()->hintNumber, 4);
    // The default of -1 tells a missing key from a stored number.
    EXPECT_EQ(tw::KeyValueStore::instance()->getIntegerForKey(DataManager::kKeyHintNumber, -1), 4) << "written at once";
    EXPECT_EQ(tray->getHintCountLabel()->getString(), "4");
    EXPECT_EQ(w.audio().effectCount("sounds/hint.mp3"), 1);
    // Both sounds come from the two presses of the next button above.
    EXPECT_EQ(w.audio().effectCount("sounds/tap_button.mp3"), 2) << "the hint button makes no button sound";
    EXPECT_FALSE(tray->getButton(GameUILayer::kHintTag)->isEnabled());
    w.harness.advance(29.5f);
    EXPECT_FALSE(tray->getButton(GameUILayer::kHintTag)->isEnabled());
    w.harness.advance(0.6f);
    EXPECT_TRUE(tray->getButton(GameUILayer::kHintTag)->isEnabled());
    // The percentage grows with the time elapsed, so 0 means the timer was put back once the 30 s
    // were over.
    EXPECT_FLOAT_EQ(tray->getHintTimer()->getPercentage(), 0.f);
}

TEST(GameUILayer, TheLastHintLeavesTheGreyedPictureAndNoCooldown) {
    PlayWorld w(tarnwick::GAME_MODE_WORD);
    // The stock must be set before start(), so that the tray is built with a single hint left.
    w.data().shareSaveGameData()->hintNumber = 1;
    ASSERT_NE(w.start(), nullptr);
    GameUILayer* tray = w.tray();
    w.pressButton(GameUILayer::kHintTag);
    EXPECT_EQ(w.data().shareSaveGameData()->hintNumber, 0);
    EXPECT_EQ(tw::KeyValueStore::instance()->getIntegerForKey(DataManager::kKeyHintNumber, -1), 0);
    EXPECT_FALSE(tray->getButton(GameUILayer::kHintTag)->isVisible());
    EXPECT_TRUE(tray->getHintGreyPicture()->isVisible());
    EXPECT_EQ(tray->getHintTimer()->getNumberOfRunningActions(), 0u) << "no cooldown";
    // Taps the screen where the hidden button lies, as a player would; the sound count staying at
    // 1 shows that no second hint ran.
    w.harness.tap(w.buttonPoint(GameUILayer::kHintTag));
    w.harness.advance(0.3f);
    EXPECT_EQ(w.audio().effectCount("sounds/hint.mp3"), 1) << "the greyed picture does nothing";
}

TEST(GameUILayer, AHintWithAnEmptyTrayUsesNoStock) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    for (const std::string& id : w.targetIds()) w.tapTarget(id);
    // During the last fade the tray is empty but the button still answers.
    w.tray()->doAction(w.tray()->getButton(GameUILayer::kHintTag));
    // The full starting stock, the same 5 from which one hint leaves 4 in the cooldown test.
    EXPECT_EQ(w.data().shareSaveGameData()->hintNumber, 5);
}

// The game left in the middle comes back exactly: the same remaining targets in tray order,
// the same decoys on the picture, score, cooldown and seconds left, through the store.
TEST(GameUILayer, AGameSavedInTheMiddleResumesAsItWasLeft) {
    for (_game_mode_ mode : {tarnwick::GAME_MODE_PICTURE, tarnwick::GAME_MODE_WORD}) {
        std::vector<std::string> remaining, decoys;
        int score = 0, secondsLeft = 0;
        std::string kept;
        {
            PlayWorld w(mode);
            ASSERT_NE(w.start(), nullptr);
            const auto ids = w.targetIds();
            for (size_t i : {0, 3, 5, 6, 9, 10, 12}) w.tapTarget(ids[i]);
            w.harness.advance(6.f);
            w.pressButton(GameUILayer::kHintTag);
            w.harness.advance(12.f);  // the cooldown at 40 %
            w.pressButton(GameUILayer::kPauseTag);
            ASSERT_NE(w.game()->getChildByTag(tarnwick::GameScene::kPauseLayerTag), nullptr);
            remaining = w.trayIds();
            decoys = w.tray()->getDecoyIDs();
            score = w.score()->getGameScore();
            EXPECT_EQ(w.data().shareResumeGameInfo()->names, remaining);
            EXPECT_EQ(w.data().shareResumeGameInfo()->progress, 40);
            EXPECT_EQ(w.data().shareResumeGameInfo()->score, score);
            EXPECT_GT(score, 0);
            EXPECT_EQ(w.data().shareGameInfo()->time, w.tray()->getTime());
            secondsLeft = w.tray()->getTime();
            EXPECT_LT(secondsLeft, 120);
            // What the full save stores (the full save itself runs only after a full start-up).
            w.data().excuteSaveGameData();
            w.data().saveGameInfo();
            w.data().saveResumeGameInfo();
            // The next run finds the same store: keep a copy past this harness.
            tw::KeyValueStore::destroyInstance();
            kept = (std::filesystem::temp_directory_path() /
                    ("tarnwick-play-kept-" + std::to_string(::getpid()) + ".sqlite"))
                       .string();
            std::filesystem::copy_file(w.harness.tempDir() + "/store.sqlite", kept,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        PlayWorld r(mode);
        tw::KeyValueStore::destroyInstance();
        tw::KeyValueStore::setStoreFile(kept);
        DataManager::resetForTests();
        DataManager& d = r.data();
        d.read_all_ui_tmx_position();
        d.load_save_gamedata();
        d.loadGameInfo();
        d.loadResumeGameInfo();
        d.loadSpriteNamesInfo();
        ASSERT_TRUE(d.shareSaveGameData()->isHaveSavedGame);
        ASSERT_EQ(d.shareGameInfo()->currentLevel->resid, "01");
        ASSERT_NE(r.start(false), nullptr);
        EXPECT_EQ(r.trayIds(), remaining);
        EXPECT_EQ(r.targetIds().size(), remaining.size());
        EXPECT_EQ(r.tray()->getDecoyIDs(), decoys);
        std::vector<std::string> shownDecoys;
        for (auto* s : r.picture()->getDecoys()) shownDecoys.push_back(s->getName());
        std::sort(shownDecoys.begin(), shownDecoys.end());
        std::sort(decoys.begin(), decoys.end());
        EXPECT_EQ(shownDecoys, decoys);
        EXPECT_EQ(r.score()->getGameScore(), score);
        EXPECT_EQ(r.tray()->getTime(), secondsLeft);
        EXPECT_EQ(r.clock(), GameUILayer::getTimeStr(secondsLeft));
        EXPECT_NEAR(r.tray()->getHintTimer()->getPercentage(), 40.f, 0.5f);
        EXPECT_FALSE(r.tray()->getButton(GameUILayer::kHintTag)->isEnabled());
        r.harness.advance(17.9f);
        EXPECT_FALSE(r.tray()->getButton(GameUILayer::kHintTag)->isEnabled());
        r.harness.advance(0.2f);
        EXPECT_TRUE(r.tray()->getButton(GameUILayer::kHintTag)->isEnabled()) << "18 s after resuming at 40 %";
        std::filesystem::remove(kept);
    }
}
