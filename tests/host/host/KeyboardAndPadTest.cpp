// The keyboard and a game controller alone, through real SDL events fed to a headless host
// running the real game: the focus ring on every screen, the search cursor in a level, and the
// keys or pad buttons the tutorial and the pause menu show.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/nodes/FocusNavigation.h"
#include "engine/nodes/NodeQuery.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/app/FocusNavigator.h"
#include "game/data/DataManager.h"
#include "game/dialogs/Dialog.h"
#include "game/dialogs/GamePauseLayer.h"
#include "game/dialogs/OrmAlertDialog.h"
#include "game/dialogs/SettingDialog.h"
#include "game/play/GameMapLayer.h"
#include "game/play/GameScene.h"
#include "game/play/GameUILayer.h"
#include "game/play/MapTileSprite.h"
#include "game/play/SearchCursor.h"
#include "game/scenes/ChooseMapLayer.h"
#include "game/scenes/ChooseMapScene.h"
#include "game/scenes/GuidLayer.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/PageLayer.h"
#include "game/widgets/ControlsLegend.h"
#include "game/widgets/FocusRing.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/host/GameHost.h"

using tarnwick::FocusNavigator;
using tw::Vec2;
using tw::testing::GameHost;
using Device = FocusNavigator::Device;

namespace {

bool haveAssetPack() { return std::filesystem::exists(tw::testing::assetPackDir() + "/ui-1024X768/controls.plist"); }

FocusNavigator& navigator() { return *FocusNavigator::current(); }
tw::Node* focused() { return navigator().getFocused(); }

tarnwick::FocusRing* ring() {
    tw::Scene* scene = tw::Engine::instance()->getRunningScene();
    return scene ? dynamic_cast<tarnwick::FocusRing*>(scene->getChildByTag(FocusNavigator::kRingTag)) : nullptr;
}
bool ringShown() { return ring() && ring()->isVisible(); }

tarnwick::SearchCursor* cursorOf(tarnwick::GameScene* game) {
    return dynamic_cast<tarnwick::SearchCursor*>(game->getGameMapLayer()->getChildByTag(tarnwick::SearchCursor::kTag));
}

// The picture point (background space) under a world point.
Vec2 pictureAt(tarnwick::GameScene* game, const Vec2& world) {
    return game->getGameMapLayer()->getBackground()->convertToNodeSpace(world);
}

// The sprite frames a node shows, itself and below.
bool showsFrame(tw::Node* root, const std::string& frame) {
    return tw::NodeQuery::findInDrawingOrder(root, [&](tw::Node* n) { return tw::NodeQuery::frameNameOf(n) == frame; });
}

void click(GameHost& g, int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        g.send(e);
    }
}

}  // namespace

TEST(KeyboardAndPad, TheFirstKeyShowsTheRingWhichTheKeysMoveAndATouchHides) {
    if (!haveAssetPack()) GTEST_SKIP() << "the generated asset pack is not built";
    GameHost g;
    ASSERT_TRUE(g.start());
    auto* home = g.screen<tarnwick::HomeScene>();
    ASSERT_NE(home, nullptr);
    const auto& buttons = home->getButtons();
    ASSERT_EQ(buttons.size(), 3u);  // play, settings, more games
    EXPECT_EQ(navigator().getDevice(), Device::Pointer);
    EXPECT_FALSE(ringShown());

    // Tab only shows where the focus is: on the first button, nothing pressed.
    g.tapKey(SDLK_TAB);
    g.host().step();
    EXPECT_EQ(navigator().getDevice(), Device::Keyboard);
    EXPECT_EQ(focused(), buttons[0]);
    EXPECT_TRUE(ringShown());
    // The ring lies around the button it marks.
    const tw::Rect button = tw::FocusNavigation::worldRectOf(buttons[0]);
    EXPECT_NEAR(ring()->getChildren().front()->getPositionX(), button.getMinX(), 20.f);

    const struct {
        SDL_Keycode key;
        Uint16 mod;
        size_t to;
    } steps[] = {
        {SDLK_DOWN, KMOD_NONE, 1},   // settings, below
        {SDLK_s, KMOD_NONE, 2},      // more games, lower right
        {SDLK_w, KMOD_NONE, 1},      // back up
        {SDLK_TAB, KMOD_NONE, 2},    // reading order: play, settings, more games
        {SDLK_TAB, KMOD_NONE, 0},    // and round again
        {SDLK_TAB, KMOD_LSHIFT, 2},  // Shift+Tab goes back
        {SDLK_UP, KMOD_NONE, 1},     // nothing above more games but settings
        {SDLK_LEFT, KMOD_NONE, 1},   // nothing to the left: stays
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(SDL_GetKeyName(s.key));
        g.tapKey(s.key, s.mod);
        EXPECT_EQ(focused(), buttons[s.to]);
    }
    EXPECT_EQ(home->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr) << "no key pressed a button";

    // A click on nothing: the player touches now, the ring goes.
    click(g, 900, 300);
    g.host().step();
    EXPECT_EQ(navigator().getDevice(), Device::Pointer);
    EXPECT_FALSE(ringShown());
}

TEST(KeyboardAndPad, EnterTapsTheFocusedButtonAndTheFocusComesBackWhenItsDialogCloses) {
    if (!haveAssetPack()) GTEST_SKIP() << "the generated asset pack is not built";
    GameHost g;
    ASSERT_TRUE(g.start());
    auto* home = g.screen<tarnwick::HomeScene>();
    ASSERT_NE(home, nullptr);
    tw::Node* settings = home->getButtons()[1];
    g.tapKey(SDLK_TAB);
    g.tapKey(SDLK_DOWN);
    g.tapKey(SDLK_RETURN);
    // As a tap: the bounce, then the action 0.2 s after.
    EXPECT_EQ(home->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);
    g.host().advance(0.5f);
    auto* dialog = dynamic_cast<tarnwick::SettingDialog*>(home->getChildByTag(tarnwick::Dialog::kDialogTag));
    ASSERT_NE(dialog, nullptr);
    g.host().advance(1.f);
    // The focus is in the dialog now, and only there.
    tw::Node* inDialog = focused();
    ASSERT_NE(inDialog, nullptr);
    EXPECT_EQ(inDialog->getParent(), dialog->getMenu());
    for (SDL_Keycode key : {SDLK_TAB, SDLK_TAB, SDLK_TAB, SDLK_DOWN, SDLK_RIGHT}) {
        g.tapKey(key);
        EXPECT_EQ(focused()->getParent(), dialog->getMenu());
    }

    // Escape is the back key, which closes the settings; the focus returns to their button.
    g.tapKey(SDLK_ESCAPE);
    g.host().step();
    EXPECT_EQ(home->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);
    EXPECT_EQ(focused(), settings);
    // Space presses too.
    g.tapKey(SDLK_SPACE);
    g.host().advance(0.5f);
    EXPECT_NE(home->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);
}

TEST(KeyboardAndPad, TheChooserFocusesTheLevelToPlayAndTurnsItsPageAtTheSides) {
    if (!haveAssetPack()) GTEST_SKIP() << "the generated asset pack is not built";
    GameHost g;
    ASSERT_TRUE(g.start());
    g.tapKey(SDLK_TAB);
    g.tapKey(SDLK_RETURN);
    g.host().advance(1.5f);
    auto* chooser = g.screen<tarnwick::ChooseMapScene>();
    ASSERT_NE(chooser, nullptr);
    tarnwick::ChooseMapLayer* pages = chooser->getChooseMapLayer();
    ASSERT_GE(pages->getPages().size(), 2u);
    const auto& first = pages->getPages()[0]->getBoxes();
    const auto& second = pages->getPages()[1]->getBoxes();
    // A fresh game: the first level is the one open.
    EXPECT_EQ(focused(), first[0]);
    g.tapKey(SDLK_RIGHT);
    EXPECT_EQ(focused(), first[1]);
    g.tapKey(SDLK_DOWN);
    EXPECT_EQ(focused(), first[4]);
    g.tapKey(SDLK_RIGHT);
    EXPECT_EQ(focused(), first[5]);
    // Off the right side: the next page, same row, from its left.
    g.tapKey(SDLK_RIGHT);
    EXPECT_EQ(pages->getCurrentPage(), 2);
    EXPECT_EQ(focused(), second[3]);
    g.host().advance(0.6f);  // the pages' move
    g.tapKey(SDLK_LEFT);
    EXPECT_EQ(pages->getCurrentPage(), 1);
    EXPECT_EQ(focused(), first[5]);
    g.host().advance(0.6f);
    // Up to the back button, and Tab walks the boxes before it.
    g.tapKey(SDLK_UP);
    g.tapKey(SDLK_UP);
    EXPECT_EQ(focused(), chooser->getMenu()->getChildByTag(tarnwick::ChooseMapScene::kBackTag));
    g.tapKey(SDLK_TAB);
    EXPECT_EQ(focused(), first[0]);

    // A locked level's notice takes the focus; Enter on its button closes it.
    g.tapKey(SDLK_RIGHT);
    g.tapKey(SDLK_RETURN);
    g.host().advance(0.3f);
    ASSERT_NE(dynamic_cast<tarnwick::OrmAlertDialog*>(chooser->getChildByTag(tarnwick::Dialog::kDialogTag)), nullptr);
    g.host().advance(1.f);
    g.tapKey(SDLK_RETURN);
    g.host().advance(0.5f);
    EXPECT_EQ(chooser->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);
    EXPECT_EQ(focused(), first[1]);
}

TEST(KeyboardAndPad, InALevelTheCursorMovesZoomsAboutItselfPansAtTheEdgesAndTapsWhereItPoints) {
    if (!haveAssetPack()) GTEST_SKIP() << "the generated asset pack is not built";
    GameHost g;
    ASSERT_TRUE(g.start());
    tarnwick::GameScene* game = g.playLevel();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(cursorOf(game), nullptr) << "no cursor while the player touches";

    g.tapKey(SDLK_RIGHT);  // shows the cursor, where it starts
    tarnwick::SearchCursor* cursor = cursorOf(game);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(focused(), cursor);
    EXPECT_TRUE(cursor->isVisible());
    const tw::Rect area = cursor->getArea();
    const Vec2 start = cursor->getPoint();
    EXPECT_NEAR(start.x, area.getMidX(), 0.01f);
    EXPECT_NEAR(start.y, area.getMidY(), 0.01f);
    // The area is the screen above the tray.
    EXPECT_NEAR(area.getMinY(), tw::FocusNavigation::worldRectOf(game->getGameUILayer()->getBar()).getMaxY(), 0.5f);

    g.tapKey(SDLK_RIGHT);
    EXPECT_NEAR(cursor->getPoint().x, start.x + FocusNavigator::kCursorNudge, 0.01f);
    g.tapKey(SDLK_w);
    EXPECT_NEAR(cursor->getPoint().y, start.y + FocusNavigator::kCursorNudge, 0.01f);
    // Held, it glides.
    const Vec2 before = cursor->getPoint();
    g.holdKey(SDLK_LEFT, 0.5f);
    EXPECT_LT(cursor->getPoint().x, before.x - 150.f);
    EXPECT_EQ(cursor->getPoint().y, before.y);

    // + and - zoom about the cursor: the picture point under it stays there.
    tw::Sprite* bg = game->getGameMapLayer()->getBackground();
    const float base = bg->getScale();
    const Vec2 under = pictureAt(game, cursor->getPoint());
    g.tapKey(SDLK_EQUALS);
    g.tapKey(SDLK_KP_PLUS);
    EXPECT_NEAR(bg->getScale(), base * FocusNavigator::kZoomStep * FocusNavigator::kZoomStep, 1e-4f);
    EXPECT_TRUE(pictureAt(game, cursor->getPoint()).fuzzyEquals(under, 0.5f));
    g.tapKey(SDLK_MINUS);
    EXPECT_NEAR(bg->getScale(), base * FocusNavigator::kZoomStep, 1e-4f);

    // Towards an edge the picture pans, as far as it goes; then the cursor goes on to the edge.
    const float bgX = bg->getPositionX();
    g.holdKey(SDLK_d, 3.f);
    EXPECT_LT(bg->getPositionX(), bgX - 10.f);
    EXPECT_NEAR(bg->getPositionX(), game->getGameMapLayer()->getMoveRect().getMinX(), 0.01f);
    EXPECT_NEAR(cursor->getPoint().x, area.getMaxX(), 0.01f);

    // Enter taps at the cursor: on a target, it is found.
    const size_t targets = game->getGameMapLayer()->getTargets().size();
    tarnwick::MapTileSprite* target = game->getGameMapLayer()->getTargets().front();
    const std::string id = target->getName();
    cursor->setPosition(
        cursor->getParent()->convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition())));
    ASSERT_TRUE(area.containsPoint(cursor->getPoint())) << "the first target is on screen";
    g.tapKey(SDLK_RETURN);
    EXPECT_EQ(game->getGameMapLayer()->getTargets().size(), targets - 1);
    EXPECT_EQ(std::count_if(game->getGameMapLayer()->getTargets().begin(), game->getGameMapLayer()->getTargets().end(),
                            [&](auto* t) { return t->getName() == id; }),
              0);
}

TEST(KeyboardAndPad, InALevelHPAndTabReachTheTrayAndThePauseMenuResumesWithP) {
    if (!haveAssetPack()) GTEST_SKIP() << "the generated asset pack is not built";
    GameHost g;
    ASSERT_TRUE(g.start());
    tarnwick::GameScene* game = g.playLevel();
    ASSERT_NE(game, nullptr);
    tarnwick::GameUILayer* tray = game->getGameUILayer();
    tarnwick::_saveGameData_* saved = tarnwick::DataManager::getInstance()->shareSaveGameData();
    const int hints = saved->hintNumber;
    ASSERT_GT(hints, 0);
    g.tapKey(SDLK_h);
    g.host().advance(0.5f);
    EXPECT_EQ(saved->hintNumber, hints - 1);
    g.tapKey(SDLK_h);  // the hint rests: no second one
    g.host().advance(0.5f);
    EXPECT_EQ(saved->hintNumber, hints - 1);

    // Tab: the cursor, then the tray's buttons in reading order (the resting hint takes no focus).
    tarnwick::SearchCursor* cursor = cursorOf(game);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(focused(), cursor);
    g.tapKey(SDLK_TAB);
    EXPECT_EQ(focused(), tray->getButton(tarnwick::GameUILayer::kPauseTag));
    EXPECT_TRUE(ringShown());
    g.tapKey(SDLK_TAB);
    EXPECT_EQ(focused(), tray->getButton(tarnwick::GameUILayer::kNextTag));
    g.tapKey(SDLK_RETURN);  // the tray's next page
    g.host().advance(0.5f);
    EXPECT_EQ(tray->getCurrentPage(), 2);
    g.tapKey(SDLK_TAB);
    EXPECT_EQ(focused(), cursor);
    EXPECT_FALSE(ringShown()) << "the cursor is its own mark";

    // P pauses; the pause menu has the focus; P again resumes.
    g.tapKey(SDLK_p);
    g.host().advance(0.5f);
    tarnwick::GamePauseLayer* pause = game->getGamePauseLayer();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(focused(), pause->getMenu()->getChildByTag(tarnwick::GamePauseLayer::kResumeTag));
    EXPECT_FALSE(cursor->isVisible());
    g.tapKey(SDLK_DOWN);
    EXPECT_EQ(focused(), pause->getMenu()->getChildByTag(tarnwick::GamePauseLayer::kRestartTag));
    g.tapKey(SDLK_p);
    g.host().advance(1.f);
    EXPECT_EQ(game->getGamePauseLayer(), nullptr);
    EXPECT_TRUE(cursor->isVisible());
    EXPECT_EQ(focused(), cursor);
    // Space pauses while the cursor has the focus.
    g.tapKey(SDLK_SPACE);
    g.host().advance(0.5f);
    EXPECT_NE(game->getGamePauseLayer(), nullptr);
}

TEST(KeyboardAndPad, APadPlaysAsTheKeysDo) {
    if (!haveAssetPack()) GTEST_SKIP() << "the generated asset pack is not built";
    GameHost g;
    ASSERT_TRUE(g.start());
    auto* home = g.screen<tarnwick::HomeScene>();
    ASSERT_NE(home, nullptr);
    g.tapButton(SDL_CONTROLLER_BUTTON_A);  // shows the ring only
    EXPECT_EQ(navigator().getDevice(), Device::Controller);
    EXPECT_EQ(focused(), home->getButtons()[0]);
    g.tapButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focused(), home->getButtons()[1]);
    // The left stick moves the focus too, again while held.
    g.moveAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.9f);
    g.host().step();
    EXPECT_EQ(focused(), home->getButtons()[0]);
    g.moveAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.f);
    g.host().step();
    // B is the back key: the home screen asks to quit, with the focus on "no".
    g.tapButton(SDL_CONTROLLER_BUTTON_B);
    g.host().advance(1.f);
    auto* alert = dynamic_cast<tarnwick::OrmAlertDialog*>(home->getChildByTag(tarnwick::Dialog::kDialogTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(focused(), alert->getMenu()->getChildByTag(tarnwick::OrmAlertDialog::kRightButtonTag));
    g.tapButton(SDL_CONTROLLER_BUTTON_A);
    g.host().advance(0.5f);
    EXPECT_EQ(home->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);
    EXPECT_FALSE(tw::Engine::instance()->hasEnded());

    tarnwick::GameScene* game = g.playLevel();
    ASSERT_NE(game, nullptr);
    g.host().step();
    tarnwick::SearchCursor* cursor = cursorOf(game);
    ASSERT_NE(cursor, nullptr);
    const Vec2 start = cursor->getPoint();
    g.moveAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.f);
    g.host().advance(0.5f);
    g.moveAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.f);
    EXPECT_NEAR(cursor->getPoint().x - start.x, 0.5f * FocusNavigator::kStickCursorSpeed, 20.f);
    // The right trigger zooms in, the right stick looks around.
    tw::Sprite* bg = game->getGameMapLayer()->getBackground();
    const float base = bg->getScale();
    g.moveAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.f);
    g.host().advance(0.5f);
    g.moveAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.f);
    EXPECT_GT(bg->getScale(), base * 1.3f);
    const Vec2 at = bg->getPosition();
    g.moveAxis(SDL_CONTROLLER_AXIS_RIGHTX, -1.f);
    g.host().advance(0.2f);
    g.moveAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.f);
    EXPECT_GT(bg->getPositionX(), at.x) << "the view moves left: the picture right";
    EXPECT_NEAR(cursor->getPoint().x - start.x, 0.5f * FocusNavigator::kStickCursorSpeed, 20.f) << "the cursor stays";

    // Y is the hint, Start pauses and resumes.
    const int hints = tarnwick::DataManager::getInstance()->shareSaveGameData()->hintNumber;
    g.tapButton(SDL_CONTROLLER_BUTTON_Y);
    g.host().advance(0.5f);
    EXPECT_EQ(tarnwick::DataManager::getInstance()->shareSaveGameData()->hintNumber, hints - 1);
    g.tapButton(SDL_CONTROLLER_BUTTON_START);
    g.host().advance(0.5f);
    ASSERT_NE(game->getGamePauseLayer(), nullptr);
    g.tapButton(SDL_CONTROLLER_BUTTON_START);
    g.host().advance(1.f);
    EXPECT_EQ(game->getGamePauseLayer(), nullptr);
}

TEST(KeyboardAndPad, TheTutorialAndThePauseMenuShowTheKeysOrButtonsInUse) {
    if (!haveAssetPack()) GTEST_SKIP() << "the generated asset pack is not built";
    GameHost g;
    ASSERT_TRUE(g.start());
    tarnwick::GameScene* game = g.playLevel(false);
    ASSERT_NE(game, nullptr);
    auto* guide = dynamic_cast<tarnwick::GuidLayer*>(game->getChildByTag(tarnwick::GameScene::kGuideLayerTag));
    ASSERT_NE(guide, nullptr);
    tarnwick::ControlsLegend* legend = guide->getLegend();
    ASSERT_NE(legend, nullptr);
    EXPECT_FALSE(tw::NodeQuery::isVisibleWithAncestors(legend)) << "no keys shown to a player who touches";

    g.tapKey(SDLK_RETURN);  // shows the keys, turns no page
    EXPECT_EQ(guide->getCount(), 1);
    EXPECT_TRUE(tw::NodeQuery::isVisibleWithAncestors(legend));
    EXPECT_EQ(legend->getShownDevice(), Device::Keyboard);
    EXPECT_TRUE(showsFrame(legend, "ui11_key_arrows.png"));
    EXPECT_TRUE(showsFrame(legend, "ui11_key_enter.png"));
    g.tapKey(SDLK_RETURN);  // the tutorial takes the press anywhere
    EXPECT_EQ(guide->getCount(), 2);
    EXPECT_TRUE(showsFrame(legend, "ui11_key_plusminus.png"));
    g.host().advance(0.6f);
    // A pad now: its buttons.
    g.tapButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(guide->getCount(), 3);
    EXPECT_EQ(legend->getShownDevice(), Device::Controller);
    EXPECT_TRUE(showsFrame(legend, "ui11_pad_y.png"));
    EXPECT_TRUE(showsFrame(legend, "ui11_pad_start.png"));
    EXPECT_FALSE(showsFrame(legend, "ui11_key_h_cap.png"));
    g.host().advance(0.6f);
    g.tapButton(SDL_CONTROLLER_BUTTON_A);
    g.host().advance(1.f);
    EXPECT_EQ(game->getChildByTag(tarnwick::GameScene::kGuideLayerTag), nullptr);
    EXPECT_TRUE(game->getGameUILayer()->isClockTicking());

    g.tapButton(SDL_CONTROLLER_BUTTON_START);
    g.host().advance(0.5f);
    tarnwick::GamePauseLayer* pause = game->getGamePauseLayer();
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->getLegend(), nullptr);
    EXPECT_TRUE(tw::NodeQuery::isVisibleWithAncestors(pause->getLegend()));
    EXPECT_TRUE(showsFrame(pause->getLegend(), "ui11_pad_dpad.png"));
    EXPECT_TRUE(showsFrame(pause->getLegend(), "ui11_pad_a.png"));
    // A touch hides the strip (the tap lands on the dimmed screen beside the panel).
    click(g, 800, 300);
    g.host().step();
    EXPECT_FALSE(tw::NodeQuery::isVisibleWithAncestors(pause->getLegend()));
}

TEST(KeyboardAndPad, WhatIsHeldIsLetGoInTheBackground) {
    if (!haveAssetPack()) GTEST_SKIP() << "the generated asset pack is not built";
    GameHost g;
    ASSERT_TRUE(g.start());
    tarnwick::GameScene* game = g.playLevel();
    ASSERT_NE(game, nullptr);
    g.tapKey(SDLK_LEFT);
    tarnwick::SearchCursor* cursor = cursorOf(game);
    ASSERT_NE(cursor, nullptr);
    // Held when the window goes; its release is never heard.
    g.send(tw::testing::keyEvent(SDLK_LEFT));
    g.moveAxis(SDL_CONTROLLER_AXIS_LEFTY, 1.f);
    g.host().enterBackground();
    g.host().enterForeground();
    g.host().advance(0.2f);
    ASSERT_NE(game->getGamePauseLayer(), nullptr);
    g.tapKey(SDLK_p);  // resume
    g.host().advance(1.f);
    ASSERT_EQ(game->getGamePauseLayer(), nullptr);
    const Vec2 at = cursor->getPoint();
    g.host().advance(1.f);
    EXPECT_EQ(cursor->getPoint(), at);
}
