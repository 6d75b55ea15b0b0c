#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/FileUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/PictureButton.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "game/dialogs/OrmAlertDialog.h"
#include "game/scenes/ChooseMapLayer.h"
#include "game/scenes/ChooseMapScene.h"
#include "game/scenes/ChooseModeScene.h"
#include "game/scenes/PageLayer.h"
#include "game/widgets/KMenu.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackCopy.h"
#include "tests/support/ScenesFixture.h"
#include "tests/support/TempDir.h"

using tarnwick::ChooseMapLayer;
using tarnwick::ChooseMapScene;
using tarnwick::LevelBoxSprite;
using tarnwick::OrmAlertDialog;
using tarnwick::PageLayer;
using tw::Vec2;

namespace {

// Fixture whose helpers follow `chooser` without a null check. Each open() points it at a new
// scene, so boxes and pages fetched earlier must be fetched again afterwards.
class ChooserTest : public tw::testing::ScenesTest {
protected:
    // The frame size is a parameter so that a derived fixture can run the same helpers on another
    // screen shape; the default is 4:3.
    explicit ChooserTest(tw::Size frame = {1024.f, 768.f}) : ScenesTest(frame) {}

    ChooseMapScene* open() {
        chooser = run<ChooseMapScene>(ChooseMapScene::scene());
        return chooser;
    }
    ChooseMapLayer* pager() { return chooser->getChooseMapLayer(); }
    // Box counts in page order, so one comparison covers both the number of pages and how full
    // each is. Without pages the result is empty.
    std::vector<size_t> boxesPerPage() {
        std::vector<size_t> counts;
        for (PageLayer* page : pager()->getPages()) counts.push_back(page->getBoxes().size());
        return counts;
    }
    // Both arguments count from 0, while getCurrentPage() and litDot() count from 1: box(1, 0) is
    // the first box of page 2.
    LevelBoxSprite* box(int page, int slot) { return pager()->getPages().at(page)->getBoxes().at(slot); }
    // Which dot is lit, from 1 (0 when none).
    int litDot() {
        int lit = 0;
        for (size_t i = 0; i < chooser->getDots().size(); ++i) {
            if (chooser->getDots()[i]->getSpriteFrameName() == "dot_1.png") {
                // Fails when an earlier dot was already lit. The loop goes on regardless, so with
                // two lit dots the later one is returned.
                EXPECT_EQ(lit, 0) << "one dot is lit";
                lit = static_cast<int>(i) + 1;
            }
        }
        return lit;
    }
    // Only part of a page's displacement: the tests add the scroll view's own x to it, so the sum
    // holds whichever of the two nodes carries the move. Needs at least one page.
    float pageOneX() { return pager()->getPages().front()->getPositionX(); }
    // A point in the middle of the screen between the boxes' rows.
    Vec2 openSpace() { return Vec2(512.f, 470.f); }

    ChooseMapScene* chooser = nullptr;
};

TEST_F(ChooserTest, NineBoxesToAPageInRowsFromTheTopLeft) {
    struct Case {
        size_t levels;
        std::vector<size_t> pages;
    };
    // Largest first: each case trims the catalogue further.
    const Case cases[] = {{20, {9, 9, 2}}, {10, {9, 1}}, {9, {9}}, {1, {1}}};
    // With nine boxes to a page, 20 levels give 9 + 9 + 2 and 10 levels give 9 + 1, so a single
    // level over a full page opens a new one, while exactly 9 must not leave an empty second page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        keepLevels(c.levels);
        // ASSERT rather than EXPECT, because every check below goes through `chooser`.
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(ChooseMapLayer::getPageNum(), static_cast<int>(c.pages.size()));
        EXPECT_EQ(boxesPerPage(), c.pages);
        EXPECT_EQ(chooser->getDots().size(), c.pages.size());
        // Each page's first box is the top-left slot; boxes carry their catalogue index.
        for (size_t p = 0; p < c.pages.size(); ++p) {
            LevelBoxSprite* first = box(static_cast<int>(p), 0);
            // Indices run on across pages: with 20 levels the first boxes of the three pages carry
            // 0, 9 and 18.
            EXPECT_EQ(first->getIndex(), static_cast<int>(9 * p));
            // Compares addresses: the box must refer to the catalogue's own entry, not to a copy
            // of it.
            EXPECT_EQ(first->getLevelInfo(), &level(9 * p));
            const Vec2 onPage = first->getPosition();
            // The position is relative to the page, so the same figures hold for every page.
            EXPECT_NEAR(onPage.x, 219.43f, 0.01f);
            EXPECT_NEAR(onPage.y, 566.4f, 0.01f);
        }
    }
}

TEST_F(ChooserTest, SlotsFollowTheGridAndPagesLieOneScreenApart) {
    open();
    // Columns are 292.57 apart and rows 192 apart, with y growing upwards, so the first row has
    // the largest y. Slot 5 gives column 5 % 3 = 2 and row 5 / 3 = 1, that is (804.57, 374.4).
    const float columns[3] = {219.43f, 512.f, 804.57f}, rows[3] = {566.4f, 374.4f, 182.4f};
    for (int slot = 0; slot < 9; ++slot) {
        EXPECT_NEAR(box(0, slot)->getPositionX(), columns[slot % 3], 0.01f) << slot;
        EXPECT_NEAR(box(0, slot)->getPositionY(), rows[slot / 3], 0.01f) << slot;
    }
    // Pages lie one screen width apart, page 1 on the screen.
    for (size_t p = 0; p < 3; ++p) {
        // World positions before any swipe: 0, 1024 and 2048 for the three pages of the untrimmed
        // catalogue.
        EXPECT_NEAR(pager()->getPages()[p]->convertToWorldSpace(Vec2()).x, 1024.f * static_cast<float>(p), 0.01f);
    }
    // The stars of a page are drawn above all its boxes.
    PageLayer* page = pager()->getPages().front();
    EXPECT_EQ(page->getChildren().back(), static_cast<tw::Node*>(page->getSpriteBatchNode()));
}

TEST_F(ChooserTest, DotsAreCentredTwentyPointsApartAndShowTheCurrentPage) {
    open();
    ASSERT_EQ(chooser->getDots().size(), 3u);
    // Three dots 20 apart span 40 points, so the first stands 20 to the left of the centre at 512.
    EXPECT_FLOAT_EQ(chooser->getDots()[0]->getPositionX(), 492.f);
    EXPECT_FLOAT_EQ(chooser->getDots()[1]->getPositionX(), 512.f);
    EXPECT_FLOAT_EQ(chooser->getDots()[2]->getPositionX(), 532.f);
    EXPECT_EQ(litDot(), 1);
    // The drag starts at y = 470, about midway between the rows at 566.4 and 374.4, so it does not
    // begin on a box.
    drag(openSpace(), -150.f);
    harness.advance(0.6f);
    EXPECT_EQ(pager()->getCurrentPage(), 2);
    EXPECT_EQ(litDot(), 2);
}

TEST_F(ChooserTest, SwipesTurnOnePageWithinTheEndsAndShortDragsSpringBack) {
    struct Case {
        const char* what;
        int startPage;  // reached by swipes to the left first
        float dx;
        int endPage;
    };
    const Case cases[] = {
        {"left swipe", 1, -150.f, 2},        {"right swipe on page 1", 1, 150.f, 1},
        {"right swipe", 2, 150.f, 1},        {"left swipe on the last page", 3, -150.f, 3},
        {"short drag left", 1, -50.f, 1},    {"short drag right", 2, 50.f, 2},
        {"exactly 100 turns", 1, -100.f, 2}, {"99 springs back", 1, -99.f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        for (int p = 1; p < c.startPage; ++p) {
            drag(openSpace(), -150.f);
            harness.advance(0.6f);
        }
        ASSERT_EQ(pager()->getCurrentPage(), c.startPage);
        drag(openSpace(), c.dx);
        harness.advance(0.6f);
        EXPECT_EQ(pager()->getCurrentPage(), c.endPage);
        EXPECT_NEAR(pageOneX() + pager()->getScrollView()->getPositionX(), -1024.f * static_cast<float>(c.endPage - 1),
                    0.01f);
        EXPECT_TRUE(pager()->isToucEnable());
        EXPECT_EQ(runningType(), "ChooseMapScene") << "no box was chosen";
        EXPECT_EQ(chooser->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);
    }
}

TEST_F(ChooserTest, ATouchThatStaysWithinTenPointsIsATapOnTheBox) {
    open();
    const Vec2 onFirstBox = centreOf(box(0, 0));
    harness.touchDown(0, onFirstBox);
    // Nine points is the largest whole distance that still counts as a tap; the next test shows
    // that ten does not.
    harness.touchMove(0, onFirstBox + Vec2(9.f, 0.f));
    harness.touchUp(0, onFirstBox + Vec2(9.f, 0.f));
    harness.step(2);
    EXPECT_EQ(runningType(), "ChooseModeScene");
    EXPECT_EQ(data().shareGameInfo()->currentLevel, &level(0));
    EXPECT_EQ(harness.audio().effectCount("sounds/tap_button.mp3"), 1);
}

TEST_F(ChooserTest, ATenPointMoveIsNoTap) {
    open();
    const Vec2 onFirstBox = centreOf(box(0, 0));
    harness.touchDown(0, onFirstBox);
    // Exactly ten points, so the limit itself belongs to the drags. At the same time it is far
    // below the 100 needed to turn a page.
    harness.touchMove(0, onFirstBox + Vec2(-10.f, 0.f));
    harness.touchUp(0, onFirstBox + Vec2(-10.f, 0.f));
    // Long enough for the page to spring back, and for a scene change to show if the touch had
    // been taken as a tap after all.
    harness.advance(0.5f);
    EXPECT_EQ(runningType(), "ChooseMapScene");
    EXPECT_NEAR(pageOneX() + pager()->getScrollView()->getPositionX(), 0.f, 0.01f) << "sprung back";
}

TEST_F(ChooserTest, NoTouchIsTakenWhileThePagesMoveAndTheNextTapIsTakenNormally) {
    // Index 9 is the first box of page 2. It has to be enabled, since a locked level would show
    // the notice instead of changing the scene.
    level(9).enabled = true;
    open();
    drag(openSpace(), -150.f);
    // Checked with no time advanced after the drag, while the page is still moving.
    ASSERT_FALSE(pager()->isToucEnable());
    // Where page 2's first box will be once the move ends.
    const Vec2 target = box(1, 0)->getPosition();
    harness.tap(target);
    harness.step();
    EXPECT_EQ(runningType(), "ChooseMapScene") << "ignored during the move";
    harness.advance(0.6f);
    ASSERT_TRUE(pager()->isToucEnable());
    // Confirms the predicted point, so that the second tap surely lands on the box the first one
    // aimed at.
    ASSERT_TRUE(centreOf(box(1, 0)).fuzzyEquals(target, 0.01f));
    harness.tap(target);
    harness.step(2);
    EXPECT_EQ(runningType(), "ChooseModeScene");
    EXPECT_EQ(data().shareGameInfo()->currentLevel, &level(9));
}

TEST_F(ChooserTest, ALockedLevelShowsTheNoticeAndChangesNothingElse) {
    ASSERT_FALSE(level(1).enabled);
    open();
    harness.advance(1.f);
    tarnwick::_levelInfo_* before = data().shareGameInfo()->currentLevel;
    harness.tap(centreOf(box(0, 1)));
    harness.step();
    auto* notice = dynamic_cast<OrmAlertDialog*>(chooser->getChildByTag(tarnwick::Dialog::kDialogTag));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getContentLabel()->getString(), data().getMessages()["tips_not_play_pre"]);
    const auto buttons = findAll<tw::PictureButton>(notice->getMenu());
    ASSERT_EQ(buttons.size(), 1u);
    const auto labels = findAll<tw::Label>(buttons.front());
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels.front()->getString(), "OK");
    EXPECT_EQ(data().shareGameInfo()->currentLevel, before);

    // The notice takes the touches meant for the boxes.
    harness.tap(centreOf(box(0, 0)));
    harness.step(2);
    EXPECT_EQ(runningType(), "ChooseMapScene");

    harness.advance(0.5f);
    press(buttons.front());
    EXPECT_EQ(chooser->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);
    EXPECT_EQ(pager()->getCurrentPage(), 1);

    // The back key closes a notice as well.
    harness.tap(centreOf(box(0, 1)));
    harness.step();
    ASSERT_NE(chooser->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);
    harness.pressBack();
    harness.step();
    EXPECT_EQ(chooser->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);
    EXPECT_EQ(runningType(), "ChooseMapScene");
}

// One level's object names deleted: the game still loads, that level looks locked and says it
// cannot be played, and the level before it opens as usual.
TEST_F(ChooserTest, ALevelWithoutItsObjectNamesLooksLockedAndSaysItCannotBePlayed) {
    tw::testing::TempDir copy("tw-damaged-pack");
    std::filesystem::copy(tw::testing::assetPackDir(), copy.path(), std::filesystem::copy_options::recursive);
    const std::string folder = level(1).folderid;
    ASSERT_TRUE(std::filesystem::remove(copy.path() + "/ui-1024X768/maps/" + folder + "/DisplayName.csv"));
    tw::FileUtils::instance().setAssetRoot(copy.path());
    tarnwick::DataManager::resetForTests();
    {
        tw::testing::LogCapture log;
        data().initload();
        EXPECT_TRUE(log.contains(folder + "/DisplayName.csv", tw::LogLevel::Error)) << log.text();
    }
    ASSERT_TRUE(data().isLoaded()) << data().getFatalError();
    level(1).enabled = true;  // earned before the file went missing
    open();
    harness.advance(1.f);
    ASSERT_NE(box(0, 1)->getVeil(), nullptr);
    EXPECT_TRUE(box(0, 1)->getVeil()->isVisible());
    EXPECT_FALSE(box(0, 0)->getVeil() && box(0, 0)->getVeil()->isVisible());

    harness.tap(centreOf(box(0, 1)));
    harness.step();
    auto* notice = dynamic_cast<OrmAlertDialog*>(chooser->getChildByTag(tarnwick::Dialog::kDialogTag));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getContentLabel()->getString(), data().getMessages()["level_damaged"]);
    harness.pressBack();
    harness.step();
    EXPECT_TRUE(level(1).enabled) << "the progress stays";

    harness.tap(centreOf(box(0, 0)));
    harness.step(2);
    EXPECT_EQ(runningType(), "ChooseModeScene");
}

// The mode choice's sheet damaged (every level needs it): a tap on an open level says it cannot
// be played and the chooser stays, instead of doing nothing at all.
TEST_F(ChooserTest, AnOpenLevelWhoseModeChoiceCannotBeBuiltSaysItCannotBePlayed) {
    tw::testing::PackCopy pack;
    pack.replace("ui-1024X768/in-game.pvr.ccz", "CCZ!");
    tw::FileUtils::instance().setAssetRoot(pack.root());
    tarnwick::_levelInfo_* before = data().shareGameInfo()->currentLevel;
    open();
    harness.advance(1.f);
    {
        tw::testing::LogCapture log;
        harness.tap(centreOf(box(0, 0)));
        harness.step(2);
        EXPECT_TRUE(log.contains("in-game.pvr.ccz", tw::LogLevel::Error)) << log.text();
    }
    EXPECT_EQ(runningType(), "ChooseMapScene");
    auto* notice = dynamic_cast<OrmAlertDialog*>(chooser->getChildByTag(tarnwick::Dialog::kDialogTag));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getContentLabel()->getString(), data().getMessages()["level_damaged"]);
    EXPECT_EQ(data().shareGameInfo()->currentLevel, before);
    harness.pressBack();
    harness.step();
    EXPECT_EQ(chooser->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);
}

TEST_F(ChooserTest, BackGoesHomeOnceAndTheChooserHasNoBackKeyOfItsOwn) {
    open();
    harness.pressBack();
    harness.step(2);
    EXPECT_EQ(runningType(), "ChooseMapScene");

    tw::Node* back = chooser->getMenu()->getChildByTag(ChooseMapScene::kBackTag);
    ASSERT_NE(back, nullptr);
    harness.advance(0.3f);
    // The point is taken before the first tap, because that tap may replace the scene and the node
    // with it.
    const Vec2 where = centreOf(back);
    harness.tap(where);
    harness.step(2);
    harness.tap(where);  // ignored: the group was disabled by the first press
    harness.advance(0.3f);
    EXPECT_EQ(runningType(), "HomeScene");
    // One sound for two taps shows that the second press did not reach the button.
    EXPECT_EQ(harness.audio().effectCount("sounds/tap_button.mp3"), 1);
}

TEST_F(ChooserTest, AnEmptyCatalogueShowsNoPageAndNoDotAndBackStillWorks) {
    keepLevels(0);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(ChooseMapLayer::getPageNum(), 0);
    EXPECT_TRUE(pager()->getPages().empty());
    EXPECT_TRUE(chooser->getDots().empty());
    // Neither a drag nor a tap may need a page to work on. The helpers box() and pageOneX() cannot
    // be used here, as both take an element of the empty page list.
    drag(openSpace(), -150.f);
    harness.tap(openSpace());
    harness.advance(0.5f);
    EXPECT_EQ(runningType(), "ChooseMapScene");
    press(chooser->getMenu()->getChildByTag(ChooseMapScene::kBackTag));
    harness.step();
    EXPECT_EQ(runningType(), "HomeScene");
}

class WideChooserTest : public ChooserTest {
protected:
    WideChooserTest() : ChooserTest({1920.f, 1080.f}) {}
};

TEST_F(WideChooserTest, PagesAndDotsFollowTheWiderScreen) {
    open();
    const float width = tarnwick::ScreenAdapterHelper::getRealDesignSize().width;
    // Without extra width the offset would be zero and the checks below would say nothing about a
    // wide screen.
    ASSERT_GT(width, 1024.f);
    const float offsetX = tarnwick::ScreenAdapterHelper::getOffset().x;
    EXPECT_FLOAT_EQ(chooser->getDots()[1]->getPositionX(), 512.f + offsetX);
    // The left column is pinned to the left edge, the right column to the right edge.
    EXPECT_NEAR(box(0, 0)->getPositionX(), 219.43f, 0.01f);
    // The middle column moves by one offset and the right column by two, so the extra width goes
    // into the gaps between columns.
    EXPECT_NEAR(box(0, 1)->getPositionX(), 512.f + offsetX, 0.01f);
    EXPECT_NEAR(box(0, 2)->getPositionX(), 804.57f + 2 * offsetX, 0.01f);
    drag(openSpace(), -150.f);
    harness.advance(0.6f);
    // A turn has to move by the real width. Moving by 1024 would leave page 2 short of the left
    // edge by width - 1024.
    EXPECT_NEAR(pager()->getPages()[1]->convertToWorldSpace(Vec2()).x, 0.f, 0.01f);
}

}  // namespace
