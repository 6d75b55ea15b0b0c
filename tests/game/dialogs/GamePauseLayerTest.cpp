#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "game/dialogs/GamePauseLayer.h"
#include "game/dialogs/OrmAlertDialog.h"
#include "game/dialogs/SettingDialog.h"
#include "game/play/GameScene.h"
#include "game/widgets/KMenu.h"
#include "tests/support/EndDialogsFixture.h"

using namespace tarnwick;

namespace {

class GamePauseLayerTest : public tw::testing::EndDialogsTest {
protected:
    // Returns the layer with its entrance still to run, so tests that press a button advance the
    // clock first.
    GamePauseLayer* open() {
        GamePauseLayer* layer = GamePauseLayer::create();
        if (layer) host->addChild(layer, GameScene::kPauseLayerZ, GameScene::kPauseLayerTag);
        return layer;
    }
    tw::Node* button(GamePauseLayer* layer, int tag) { return layer->getMenu()->getChildByTag(tag); }
    // Taps the centre of `node` and lets the button group's deferred action run.
    void press(tw::Node* node) {
        harness.tap(centreOf(node));
        harness.advance(0.3f);
    }
    // Finds the alert by type, not by tag. Null means that no alert is open, which the tests use
    // to see that it closed.
    OrmAlertDialog* alertOf(GamePauseLayer* layer) {
        for (tw::Node* child : layer->getChildren())
            if (auto* alert = dynamic_cast<OrmAlertDialog*>(child)) return alert;
        return nullptr;
    }
};

TEST_F(GamePauseLayerTest, PanelSlidesInFromTheLeftAndButtonsSettleWithOvershoot) {
    GamePauseLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    tw::Sprite* panel = layer->getPanel();
    tw::Node* resume = button(layer, GamePauseLayer::kResumeTag);
    const float panelX = layer->getLayout().at("ui06_pause_bg.png").point.x;
    const float startX = resume->getPositionX();
    // The panel starts one full width to the left of its layout position and has reached that
    // position after 0.2 s.
    EXPECT_FLOAT_EQ(panel->getPositionX(), panelX - panel->getContentSize().width);
    harness.advance(0.2f);
    EXPECT_FLOAT_EQ(panel->getPositionX(), panelX);

    // Samples the position on each of 20 frames, because the overshoot is gone by the time the
    // button rests: the end is 60 to the right of the start, yet the furthest point lies beyond
    // it.
    float furthest = startX;
    for (int i = 0; i < 20; ++i) {
        harness.step();
        furthest = std::max(furthest, resume->getPositionX());
    }
    const float endX = resume->getPositionX();
    EXPECT_FLOAT_EQ(endX - startX, 60.f);
    EXPECT_GT(furthest, endX + 0.5f);  // back-in-out overshoots before settling
    EXPECT_NEAR(centreOf(resume).x, layer->getLayout().at("ui06_play.png").point.x, 0.5f);
}

// With reduced motion the panel and its buttons stand in their places from the start: the
// panel fades in, and out again on resume, in the slides' times.
TEST_F(GamePauseLayerTest, WithReducedMotionThePanelFadesInAndOutWhereItStands) {
    DataManager::getInstance()->setPlayOption(DataManager::kKeyReducedMotion, true);
    GamePauseLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    tw::Sprite* panel = layer->getPanel();
    tw::Node* resume = button(layer, GamePauseLayer::kResumeTag);
    const tw::Vec2 panelAt = panel->getPosition(), resumeAt = resume->getPosition();
    EXPECT_EQ(panel->getOpacity(), 0);
    harness.advance(0.1f);
    EXPECT_GT(panel->getOpacity(), 0);
    EXPECT_LT(panel->getOpacity(), 255);
    harness.advance(0.5f);
    EXPECT_EQ(panel->getOpacity(), 255);
    EXPECT_EQ(panel->getPosition(), panelAt);
    EXPECT_EQ(resume->getPosition(), resumeAt);
    EXPECT_NEAR(centreOf(resume).x, layer->getLayout().at("ui06_play.png").point.x, 0.5f);

    tw::RefPtr<GamePauseLayer> keep(layer);
    press(resume);
    EXPECT_EQ(panel->getPosition(), panelAt);
    EXPECT_LT(panel->getOpacity(), 255);
    harness.advance(0.3f);
    EXPECT_EQ(layer->getParent(), nullptr) << "gone when the fade ends";
}

TEST_F(GamePauseLayerTest, ShowsTheBannerWhileInTheSceneAndRemovesItOnResume) {
    tw::RefPtr<GamePauseLayer> layer(open());
    ASSERT_NE(layer, nullptr);
    harness.step();
    EXPECT_EQ(countCalls(kBanner), 1u);
    harness.advance(0.5f);
    press(button(layer.get(), GamePauseLayer::kResumeTag));
    EXPECT_EQ(countCalls(kBannerRemoved), 1u);  // at once, before the slide ends
    // press() has run 0.3 s and the layer is still attached; it takes the next 0.3 s to slide out
    // and be removed.
    EXPECT_EQ(layer->getParent(), host);
    harness.advance(0.3f);
    EXPECT_EQ(layer->getParent(), nullptr);
    // At least one, since leaving the scene may remove the banner a second time.
    EXPECT_GE(countCalls(kBannerRemoved), 1u);
}

TEST_F(GamePauseLayerTest, RestartAsksFirstAndNoKeepsThePauseLayer) {
    GamePauseLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    harness.advance(0.5f);
    press(button(layer, GamePauseLayer::kRestartTag));
    OrmAlertDialog* alert = alertOf(layer);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getContentLabel()->getString(), DataManager::getInstance()->getMessages()["restart_content"]);
    // Taken while the alert is open, so the difference counts just the banner shown on closing it.
    const size_t bannersBefore = countCalls(kBanner);
    harness.advance(0.5f);
    // The right button is the No answer; the left one, pressed in the next test, is Yes.
    press(alert->getMenu()->getChildByTag(OrmAlertDialog::kRightButtonTag));
    EXPECT_EQ(alertOf(layer), nullptr);
    EXPECT_EQ(countCalls(kBanner), bannersBefore + 1);
    EXPECT_EQ(layer->getParent(), host);
}

TEST_F(GamePauseLayerTest, ConfirmedRestartClearsTheSavedGameAndResetsTheClock) {
    saved()->isHaveSavedGame = true;
    DataManager::getInstance()->excuteSaveGameData(DataManager::kKeyHaveSavedGame, true);
    DataManager::getInstance()->shareResumeGameInfo()->names = {"apple", "key"};
    game()->time = 42;
    tw::RefPtr<GamePauseLayer> layer(open());
    ASSERT_NE(layer, nullptr);
    harness.advance(0.5f);
    press(button(layer.get(), GamePauseLayer::kRestartTag));
    OrmAlertDialog* alert = alertOf(layer.get());
    ASSERT_NE(alert, nullptr);
    harness.advance(0.5f);
    press(alert->getMenu()->getChildByTag(OrmAlertDialog::kLeftButtonTag));
    EXPECT_FALSE(storedBool(DataManager::kKeyHaveSavedGame, true));
    EXPECT_EQ(game()->time, 120);
    EXPECT_TRUE(DataManager::getInstance()->shareResumeGameInfo()->names.empty());
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_GE(countCalls(kBannerRemoved), 1u);
}

TEST_F(GamePauseLayerTest, HomeSavesTheGameInProgressAndStaysResumable) {
    saved()->isHaveSavedGame = true;
    DataManager::getInstance()->excuteSaveGameData(DataManager::kKeyHaveSavedGame, true);
    int saves = 0;
    tw::NotificationCenter::instance().addObserver(this, "save_resumedata_notification", [&](tw::Ref*) { ++saves; });
    GamePauseLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    harness.advance(0.5f);
    press(button(layer, GamePauseLayer::kHomeTag));
    // The observer captures the local counter by reference, so it must be gone before the test
    // returns.
    tw::NotificationCenter::instance().removeAllObservers(this);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(runsHomeScene());
    // Leaving for home keeps the flag in memory and in the store, where a confirmed restart clears
    // the stored one.
    EXPECT_TRUE(saved()->isHaveSavedGame);
    EXPECT_TRUE(storedBool(DataManager::kKeyHaveSavedGame, false));
    EXPECT_GE(countCalls(kBannerRemoved), 1u);  // the layer left the running scene
}

TEST_F(GamePauseLayerTest, SettingsOpenWithoutTheDeleteButtonAndClosingShowsTheBanner) {
    GamePauseLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    harness.advance(0.5f);
    press(button(layer, GamePauseLayer::kSettingsTag));
    auto* settings = dynamic_cast<SettingDialog*>(layer->getChildByTag(Dialog::kDialogTag));
    ASSERT_NE(settings, nullptr);
    harness.advance(1.5f);
    EXPECT_FALSE(settings->getMenu()->getChildByTag(SettingDialog::kDeleteTag)->isVisible());
    EXPECT_TRUE(settings->getMenu()->getChildByTag(SettingDialog::kTellAFriendTag)->isVisible());

    const size_t bannersBefore = countCalls(kBanner);
    press(settings->getMenu()->getChildByTag(SettingDialog::kCloseTag));
    EXPECT_EQ(layer->getChildByTag(Dialog::kDialogTag), nullptr);
    EXPECT_EQ(countCalls(kBanner), bannersBefore + 1);
    EXPECT_EQ(layer->getParent(), host);

    // The back key closes the settings the same way.
    press(button(layer, GamePauseLayer::kSettingsTag));
    ASSERT_NE(layer->getChildByTag(Dialog::kDialogTag), nullptr);
    harness.pressBack();
    harness.step();
    EXPECT_EQ(layer->getChildByTag(Dialog::kDialogTag), nullptr);
}

TEST_F(GamePauseLayerTest, TouchesNeverReachThePausedScene) {
    int lowerTouches = 0;
    auto* listener = tw::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](tw::Touch*, tw::Event*) { return ++lowerTouches, true; };
    // The host is the layer's parent and its listener claims whatever reaches it, so a count of 0
    // shows that the layer stops the touch.
    host->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, host);
    ASSERT_NE(open(), nullptr);
    harness.advance(0.5f);
    harness.tap({800, 400});
    EXPECT_EQ(lowerTouches, 0);
}

}  // namespace
