#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/View.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/PictureButton.h"
#include "engine/nodes/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/dialogs/OrmAlertDialog.h"
#include "game/dialogs/SettingDialog.h"
#include "game/platform/AdLoadingLayerBase.h"
#include "game/platform/AdLoadingLayerDoll.h"
#include "game/scenes/ChooseMapScene.h"
#include "game/scenes/HomeScene.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"
#include "game/widgets/SaveNotice.h"
#include "tests/support/ScenesFixture.h"
#include "tests/support/StoreDisk.h"

using tarnwick::AdLoadingLayerBase;
using tarnwick::HomeScene;
using tarnwick::OrmAlertDialog;
using tarnwick::SettingDialog;
using tw::Vec2;

namespace {

// Fixture for the home screen. Its helpers use `home` unchecked, and a test that returns to this
// screen by another way than open() has to set the pointer itself.
class HomeTest : public tw::testing::ScenesTest {
protected:
    explicit HomeTest(tw::Size frame = {1024.f, 768.f}) : ScenesTest(frame) {}

    HomeScene* open() {
        home = run<HomeScene>(HomeScene::scene());
        return home;
    }
    // Tags in button order, so a comparison covers the order as well as the set of buttons.
    std::vector<int> tags() {
        std::vector<int> out;
        for (auto* b : home->getButtons()) out.push_back(b->getTag());
        return out;
    }
    std::vector<std::string> frames() {
        std::vector<std::string> out;
        for (auto* b : home->getButtons()) {
            auto* normal = dynamic_cast<tw::Sprite*>(b->getNormalImage());
            // A button whose image is no sprite still gets an entry, which keeps the names lined
            // up with the buttons.
            out.push_back(normal ? normal->getSpriteFrameName() : "");
        }
        return out;
    }
    tw::Node* button(int tag) { return home->getMenu()->getChildByTag(tag); }
    // Counts direct children by type rather than by tag, so a second question lying on top of the
    // first would be noticed.
    int quitDialogs() {
        int n = 0;
        for (tw::Node* child : home->getChildren()) n += dynamic_cast<OrmAlertDialog*>(child) ? 1 : 0;
        return n;
    }
    bool requestedAnAdvertisement() {
        for (const std::string& call : bridge->calls) {
            // rfind with start 0 matches only at the beginning of the string. The colon matters:
            // "showMoreGames" is also recorded here and is no advertisement request.
            if (call.rfind("show:", 0) == 0) return true;
        }
        // An overlay that is already up counts too, even when nothing was recorded on the bridge.
        return AdLoadingLayerBase::getCurrent() != nullptr;
    }

    // The store file becomes a sound database of another kind, which the store leaves alone and
    // runs beside in memory, as it does for a file it cannot write.
    static void makeTheStoreUnsaved() {
        const std::string file = tw::KeyValueStore::getStoreFile();
        // Closes the store before the file is altered, so that the next instance() has to open the
        // changed file.
        tw::KeyValueStore::destroyInstance();
        sqlite3* other = nullptr;
        // A failed ASSERT only leaves this helper, not the test that called it.
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        sqlite3_exec(other, "DROP TABLE entries; CREATE TABLE scores (name TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // The call to instance() is what creates the new store; from here on, the run keeps its
        // data in memory only.
        ASSERT_FALSE(tw::KeyValueStore::instance()->isPersistent());
    }
    // The label's centre lies within 60 points of the visible bottom, centred across, whole.
    static void expectAtTheFootOfTheScreen(tw::Node* notice) {
        // Converted through the parent, so the check does not depend on which node the notice
        // hangs from.
        const tw::Vec2 place = notice->getParent()->convertToWorldSpace(notice->getPosition());
        const tw::View* view = tw::Engine::instance()->getView();
        const tw::Vec2 origin = view->getVisibleOrigin();
        const tw::Size screen = view->getVisibleSize();
        EXPECT_GT(place.y, origin.y);
        EXPECT_LT(place.y, origin.y + 60.f) << "at the foot of the screen";
        EXPECT_NEAR(place.x, origin.x + screen.width / 2.f, 1.f);
        // Together with the centring above, being narrower than the screen means that both ends of
        // the text are visible.
        EXPECT_LT(notice->getContentSize().width, screen.width);
    }

    HomeScene* home = nullptr;
};

TEST_F(HomeTest, TheSavedGameDecidesWhichMenuIsShown) {
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(home->isResumeMenu());
    EXPECT_EQ(tags(), (std::vector<int>{10, 12, 13}));
    EXPECT_EQ(frames(), (std::vector<std::string>{"ui01_btn_play.png", "ui01_btn_setting.png", "ui01_btn_more.png"}));

    // The menu is chosen when the scene is built, so the flag is followed by another open(). The
    // resume menu replaces the play button with two buttons, resume and new game, and keeps
    // settings and more games.
    data().shareSaveGameData()->isHaveSavedGame = true;
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(home->isResumeMenu());
    EXPECT_EQ(tags(), (std::vector<int>{14, 15, 12, 13}));
    EXPECT_EQ(frames(), (std::vector<std::string>{"ui01_btn_resume.png", "ui01_btn_new_game.png",
                                                  "ui01_btn_settings.png", "ui01_btn_more.png"}));
}

// A run whose progress will not be saved says so at the foot of the home screen, in the message
// table's words; a saving run shows nothing there.
TEST_F(HomeTest, ARunThatCannotSaveSaysSoAtTheFootOfTheScreen) {
    // The saving run has to be checked first: once the store has been replaced, it stays unsaved
    // for the rest of the test.
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(home->getNotSavingNotice(), nullptr);

    makeTheStoreUnsaved();

    ASSERT_NE(open(), nullptr);
    tw::Label* notice = home->getNotSavingNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getString(), data().getMessages()[HomeScene::kNotSavingMessage]);
    // Comparing with the message table alone would also pass if both texts were empty, so a part
    // of the wording is checked as well.
    EXPECT_NE(notice->getString().find("not being saved"), std::string::npos) << notice->getString();
    expectAtTheFootOfTheScreen(notice);
}

// A latest save that failed (a full disk) stands at the foot of the home screen too, in its own
// words, until a save goes through again.
TEST_F(HomeTest, ALatestSaveThatFailedIsSaidAtTheFootOfTheScreen) {
    tw::testing::StoreDisk disk;
    disk.failWrites(SQLITE_FULL);
    data().save();
    ASSERT_NE(open(), nullptr);
    tw::Label* notice = home->getNotSavingNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getString(), data().getMessages()[tarnwick::SaveNotice::kFailedMessage]);
    EXPECT_NE(notice->getString().find("could not be saved"), std::string::npos) << notice->getString();
    expectAtTheFootOfTheScreen(notice);
    tarnwick::SaveNotice::showOverRunningScreen();
    EXPECT_EQ(tw::Engine::instance()->getRunningScene()->getChildByTag(tarnwick::SaveNotice::kShownTag), nullptr)
        << "the notice at the foot says it already";

    disk.failWrites(SQLITE_OK);
    data().save();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(home->getNotSavingNotice(), nullptr);
}

class WideHomeTest : public HomeTest {
protected:
    WideHomeTest() : HomeTest({1920.f, 1080.f}) {}
};

// On a wide screen the design's bottom is cut off: the notice stays on what the screen shows.
TEST_F(WideHomeTest, TheNotSavingNoticeStaysOnAWideScreen) {
    // Before open(), so that the scene already finds a store that cannot save when it is built.
    makeTheStoreUnsaved();
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(home->getNotSavingNotice(), nullptr);
    expectAtTheFootOfTheScreen(home->getNotSavingNotice());
}

TEST_F(HomeTest, ButtonsCascadeOutOfTheLogoAndMoreGamesRisesOnItsOwn) {
    for (bool resume : {false, true}) {
        SCOPED_TRACE(resume);
        data().shareSaveGameData()->isHaveSavedGame = resume;
        ASSERT_NE(open(), nullptr);
        const auto& buttons = home->getButtons();
        const auto& places = home->getStartPositions();
        // The first place belongs to the logo, so button i rests at places[i + 1].
        ASSERT_EQ(places.size(), buttons.size() + 1);
        // One frame in: the logo comes from 200 points above, more games from below the screen.
        EXPECT_GT(home->getLogo()->getPositionY(), places[0].y + 150.f);
        // More games is the last button in both menus and does not take part in the cascade.
        EXPECT_LT(buttons.back()->getPositionY(), -20.f);
        // The bound i + 1 < size() leaves out the last button, which is not part of the cascade
        // and is checked by its position instead.
        for (size_t i = 0; i + 1 < buttons.size(); ++i) EXPECT_EQ(buttons[i]->getOpacity(), 0);
        EXPECT_EQ(home->getCascadeIndex(), 0);

        // The first step comes half-way through the logo's drop, each next one 0.2 s later.
        harness.advance(0.2f);
        // The index counts the buttons that have set out. It is still 0 after 0.2 s and becomes 1
        // by 0.3 s.
        EXPECT_EQ(home->getCascadeIndex(), 0);
        harness.advance(0.1f);
        EXPECT_EQ(home->getCascadeIndex(), 1);
        harness.advance(3.f);
        // Two of three buttons in the play menu, three of four in the resume menu.
        const int cascaded = static_cast<int>(buttons.size()) - 1;
        EXPECT_EQ(home->getCascadeIndex(), cascaded) << "every button but more games";
        EXPECT_EQ(home->getLogo()->getPosition(), places[0]);
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->getPosition(), places[i + 1]);
            EXPECT_EQ(buttons[i]->getOpacity(), 255);
        }
    }
}

TEST_F(HomeTest, EachCascadedButtonSetsOutFromThePlaceOfTheOneBeforeIt) {
    data().shareSaveGameData()->isHaveSavedGame = true;
    ASSERT_NE(open(), nullptr);
    const auto& buttons = home->getButtons();
    const auto& places = home->getStartPositions();
    // The first button leaves from the logo, each later one from the button above it.
    for (size_t i = 0; i + 1 < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        // Steps one frame at a time and stops as soon as button i has set out, so its position is
        // read close to the start of its move. The limit of 60 frames keeps a cascade that never
        // advances from hanging the test.
        for (int frame = 0; frame < 60 && home->getCascadeIndex() <= static_cast<int>(i); ++frame) harness.step();
        ASSERT_EQ(home->getCascadeIndex(), static_cast<int>(i) + 1);
        const float y = buttons[i]->getPositionY();
        // places[i] is where the button leaves from and places[i + 1] where it will rest; just
        // after setting out it must be nearer to the first.
        EXPECT_LT(std::fabs(y - places[i].y), std::fabs(y - places[i + 1].y));
        // It also starts in the column of the place it leaves, not in its own.
        EXPECT_FLOAT_EQ(buttons[i]->getPositionX(), places[i].x);
    }
}

TEST_F(HomeTest, NewGameClearsTheSavedGameInMemoryOnlyAndOpensTheChooser) {
    data().shareSaveGameData()->isHaveSavedGame = true;
    // Writes the key to the store as well, so that a later read can tell a cleared memory from a
    // cleared store.
    data().setBoolDataForKey(tarnwick::DataManager::kKeyHaveSavedGame, true);
    data().shareResumeGameInfo()->names = {"cup"};
    data().shareResumeGameInfo()->length = 1;
    ASSERT_NE(open(), nullptr);
    harness.advance(2.f);
    press(button(HomeScene::kNewGameTag));
    harness.step();
    EXPECT_EQ(runningType(), "ChooseMapScene");
    EXPECT_FALSE(data().shareSaveGameData()->isHaveSavedGame);
    EXPECT_TRUE(data().shareResumeGameInfo()->names.empty());
    // The fallback is false, so a true result can only come from the store: pressing new game has
    // not touched the saved key.
    EXPECT_TRUE(tw::KeyValueStore::instance()->getBoolForKey(tarnwick::DataManager::kKeyHaveSavedGame, false));

    // Back from the chooser: no resume any more, and the next full save stores that.
    auto* chooser = runningLayer<tarnwick::ChooseMapScene>();
    harness.advance(0.3f);
    press(chooser->getMenu()->getChildByTag(tarnwick::ChooseMapScene::kBackTag));
    harness.step();
    // This home screen was created by the chooser's back button, so `home` has to be pointed at it
    // before it is used again.
    home = runningLayer<HomeScene>();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->isResumeMenu());
    data().save();
    // Here the fallback is true, so false proves that the save wrote the cleared flag.
    EXPECT_FALSE(tw::KeyValueStore::instance()->getBoolForKey(tarnwick::DataManager::kKeyHaveSavedGame, true));
}

TEST_F(HomeTest, ResumeGoesStraightToTheGame) {
    data().shareSaveGameData()->isHaveSavedGame = true;
    // Resume passes by both choosing screens, so the level and the mode must already be in the
    // shared game info.
    data().shareGameInfo()->currentLevel = &level(0);
    data().shareGameInfo()->mode = tarnwick::GAME_MODE_WORD;
    ASSERT_NE(open(), nullptr);
    harness.advance(2.f);
    press(button(HomeScene::kResumeTag));
    harness.step();
    EXPECT_EQ(runningType(), "GameScene");
}

TEST_F(HomeTest, MoreGamesAsksThePlatform) {
    ASSERT_NE(open(), nullptr);
    harness.advance(2.f);
    press(button(HomeScene::kMoreGamesTag));
    // Compares the whole list, so an additional call to the platform would fail as well.
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"showMoreGames"}));
    EXPECT_EQ(runningType(), "HomeScene");
}

TEST_F(HomeTest, SettingsTakeTheBackKeyWhileOpenAndGiveItBackWhenClosed) {
    ASSERT_NE(open(), nullptr);
    harness.advance(2.f);
    press(button(HomeScene::kSettingsTag));
    auto* settings = dynamic_cast<SettingDialog*>(home->getChildByTag(tarnwick::Dialog::kDialogTag));
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(home->isListening());

    harness.pressBack();  // the dialog closes itself; no quit question comes after it
    harness.step(2);
    EXPECT_EQ(home->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);
    EXPECT_EQ(quitDialogs(), 0);
    EXPECT_TRUE(home->isListening());

    harness.pressBack();
    harness.step();
    EXPECT_EQ(quitDialogs(), 1);
}

TEST_F(HomeTest, TheBackKeyOpensOneQuitQuestionAndTheNextPressClosesIt) {
    ASSERT_NE(open(), nullptr);
    harness.advance(1.f);
    harness.pressBack();
    harness.step();
    ASSERT_EQ(quitDialogs(), 1);
    auto* question = dynamic_cast<OrmAlertDialog*>(home->getChildByTag(tarnwick::Dialog::kDialogTag));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getContentLabel()->getString(), data().getMessages()["quit_content"]);

    // Pressed again while it shows: the question closes and does not come straight back.
    harness.pressBack();
    harness.step();
    EXPECT_EQ(quitDialogs(), 0);
    harness.step(10);
    EXPECT_EQ(quitDialogs(), 0);

    // Press and release arriving twice before a frame is drawn still make at most one question.
    harness.pressKey(tw::KeyCode::Back);
    harness.pressKey(tw::KeyCode::Back);
    harness.step();
    EXPECT_LE(quitDialogs(), 1);
    EXPECT_FALSE(tw::Engine::instance()->hasEnded());

    // Other keys are not the back key.
    while (quitDialogs() > 0) {
        harness.pressBack();
        harness.step();
    }
    harness.pressKey(tw::KeyCode::Enter);
    harness.step();
    EXPECT_EQ(quitDialogs(), 0);
}

TEST_F(HomeTest, YesOnTheQuitQuestionSavesEverythingAndEnds) {
    ASSERT_NE(open(), nullptr);
    harness.advance(1.f);
    level(0).highestScore = 4321;
    harness.pressBack();
    harness.advance(0.6f);
    auto* question = dynamic_cast<OrmAlertDialog*>(home->getChildByTag(tarnwick::Dialog::kDialogTag));
    ASSERT_NE(question, nullptr);
    press(question->getMenu()->getChildByTag(OrmAlertDialog::kLeftButtonTag));
    EXPECT_TRUE(tw::Engine::instance()->hasEnded());
    const std::string key = level(0).resid + tarnwick::DataManager::kSuffixHighestScore;
    EXPECT_EQ(tw::KeyValueStore::instance()->getIntegerForKey(key, 0), 4321);
}

TEST_F(HomeTest, NoQuestionAnsweredNoClosesItAndTheBackKeyWorksAgain) {
    ASSERT_NE(open(), nullptr);
    harness.advance(1.f);
    harness.pressBack();
    harness.advance(0.6f);
    auto* question = dynamic_cast<OrmAlertDialog*>(home->getChildByTag(tarnwick::Dialog::kDialogTag));
    ASSERT_NE(question, nullptr);
    press(question->getMenu()->getChildByTag(OrmAlertDialog::kRightButtonTag));
    EXPECT_EQ(quitDialogs(), 0);
    EXPECT_FALSE(tw::Engine::instance()->hasEnded());
    harness.pressBack();
    harness.step();
    EXPECT_EQ(quitDialogs(), 1);
}

TEST_F(HomeTest, OnlyLaterVisitsAskForTheAdvertisementOverlay) {
    // Tells the bridge that advertisements can be had, so the first visit's silence is not due to
    // a lack of them.
    bridge->provider = true;
    ASSERT_NE(open(), nullptr);
    harness.advance(1.f);
    // Asked of the class rather than of a scene, so the answer carries over to the home screens
    // opened below.
    EXPECT_TRUE(HomeScene::hasEnteredOnce());
    EXPECT_FALSE(requestedAnAdvertisement()) << "the first home screen of the process";

    for (int visit = 2; visit <= 3; ++visit) {
        SCOPED_TRACE(visit);
        // Calls from the previous visit are dropped, so a request found below belongs to this one.
        bridge->calls.clear();
        ASSERT_NE(open(), nullptr);
        harness.step(2);
        ASSERT_NE(dynamic_cast<tarnwick::AdLoadingLayerDoll*>(AdLoadingLayerBase::getCurrent()), nullptr);
        EXPECT_TRUE(requestedAnAdvertisement());
        harness.advance(5.5f);  // nothing came: the overlay gives up
        // The overlay has to be gone before the next round; one left over would count as that
        // visit's request.
        EXPECT_EQ(AdLoadingLayerBase::getCurrent(), nullptr);
    }
}

TEST_F(WideHomeTest, MoreGamesKeepsToTheRightEdgeWhileTheRestStayCentred) {
    for (bool resume : {false, true}) {
        SCOPED_TRACE(resume);
        data().shareSaveGameData()->isHaveSavedGame = resume;
        ASSERT_NE(open(), nullptr);
        harness.advance(2.f);
        const float offsetX = tarnwick::ScreenAdapterHelper::getOffset().x;
        // With no offset the two shifts below would be equal and the test could not tell them
        // apart.
        ASSERT_GT(offsetX, 0.f);
        // The two menus have separate layout tables, and a button's design position is looked up
        // by the frame name of its picture.
        tarnwick::NameVecTable layout = resume ? data().getHome1TmxPosition() : data().getHomeTmxPosition();
        for (auto* b : home->getButtons()) {
            auto* normal = dynamic_cast<tw::Sprite*>(b->getNormalImage());
            ASSERT_NE(normal, nullptr);
            const float designX = layout[normal->getSpriteFrameName()].point.x;
            // One offset keeps a node centred on the wider screen, while two keep its distance to
            // the right edge. With an offset of 100, more games moves by 200 and the other buttons
            // by 100.
            const float shift = b->getTag() == HomeScene::kMoreGamesTag ? 2.f * offsetX : offsetX;
            EXPECT_NEAR(b->getPositionX(), designX + shift, 0.01f) << b->getTag();
        }
        EXPECT_NEAR(home->getLogo()->getPositionX(), layout["ui01_logo.png"].point.x + offsetX, 0.01f);
    }
}

}  // namespace
