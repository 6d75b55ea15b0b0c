#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/dialogs/OrmAlertDialog.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/scenes/HomeScene.h"
#include "game/widgets/KMenu.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFrames.h"

using tarnwick::OrmAlertDialog;
using tw::Vec2;

namespace {

// A 400 x 250 popup centred on the screen with 120 x 50 buttons; the two-button form puts
// the buttons at popup x 200 -/+ 96, popup y 62.5, i.e. world (416, 321.5) and (608, 321.5).
struct AlertFixture {
    tw::testing::EngineHarness harness;
    tw::Layer* screen = nullptr;
    int touchesBeneath = 0;
    std::vector<tw::Node*> left, right;

    // The popup's lower left corner is at (512 - 200, 384 - 125) = (312, 259). The left button is
    // therefore at 312 + 104 = 416 and 259 + 62.5 = 321.5; a single button sits at 312 + 200 =
    // 512.
    const Vec2 leftButton{416, 321.5f}, rightButton{608, 321.5f}, singleButton{512, 321.5f};

    AlertFixture() {
        tarnwick::ScreenAdapterHelper::setupScreenAdapter({1024, 768}, {1024, 768});
        tarnwick::AudioHelper::resetForTests();
        // The frames must be registered before an alert is created, since create() returns null
        // when the popup frame is missing.
        tw::testing::addTestFrame("ui10_popup.png", 400, 250);
        tw::testing::addTestFrame("ui10_popup_button.png", 120, 50);
        tw::testing::addTestFrame("ui10_popup_button_h.png", 130, 56);
        auto* scene = tw::Scene::create();
        screen = tw::Layer::create();
        scene->addChild(screen);
        auto* catcher = tw::EventListenerTouchOneByOne::create();
        catcher->onTouchBegan = [this](tw::Touch*, tw::Event*) {
            ++touchesBeneath;
            return true;
        };
        screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(catcher, screen);
        harness.run(scene);
    }
    // The adapter's settings are static and would otherwise carry over into the next test.
    ~AlertFixture() { tarnwick::ScreenAdapterHelper::resetForTests(); }

    OrmAlertDialog* open(const std::string& rightText, bool withListeners = true) {
        OrmAlertDialog* alert = OrmAlertDialog::create("Restart this level?", "Yes", rightText);
        if (!alert) return nullptr;
        if (withListeners) {
            alert->setLeftListener([this](tw::Node* n) { left.push_back(n); });
            alert->setRightListener([this](tw::Node* n) { right.push_back(n); });
        }
        screen->addChild(alert, 0, tarnwick::Dialog::kDialogTag);
        harness.step();
        return alert;
    }
};

tw::Node* button(OrmAlertDialog* alert, int tag) { return alert->getMenu()->getChildByTag(tag); }

}  // namespace

TEST(OrmAlertDialog, TwoButtonFormPlacesMessageAndButtonsOnThePopupAndDropsIntoPlace) {
    AlertFixture f;
    OrmAlertDialog* alert = f.open("No");
    ASSERT_NE(alert, nullptr);
    tw::Sprite* popup = alert->getPopup();
    EXPECT_GT(popup->getPositionY(), 384.f) << "the popup starts raised";
    f.harness.advance(0.5f);
    EXPECT_TRUE(popup->getPosition().fuzzyEquals(Vec2(512, 384), 0.01f));
    EXPECT_EQ(popup->getOpacity(), 255);

    ASSERT_NE(button(alert, 15), nullptr);
    ASSERT_NE(button(alert, 16), nullptr);
    EXPECT_EQ(alert->getMenu()->getChildrenCount(), 2u);
    EXPECT_EQ(alert->getMenu()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(button(alert, 15)->getPosition(), Vec2(200 - 96, 62.5f));
    EXPECT_EQ(button(alert, 16)->getPosition(), Vec2(200 + 96, 62.5f));
    tw::Label* message = alert->getContentLabel();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), "Restart this level?");
    EXPECT_EQ(message->getPosition(), Vec2(200, 187.5f));
    // Fitted into the popup's width and between the buttons and the popup's top edge, in any language.
    EXPECT_EQ(message->getFit().maxWidth, 360.f);
    EXPECT_LE(message->getPositionY() + message->getFit().maxHeight / 2.f, 250.f - 10.f);
    EXPECT_GE(message->getPositionY() - message->getFit().maxHeight / 2.f,
              62.5f + button(alert, 15)->getContentSize().height / 2.f);
    EXPECT_TRUE(message->getTextFit().fits);
}

TEST(OrmAlertDialog, EmptyRightTextGivesOneCentredButton) {
    AlertFixture f;
    OrmAlertDialog* alert = f.open("");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getMenu()->getChildrenCount(), 1u);
    ASSERT_NE(button(alert, 15), nullptr);
    EXPECT_EQ(button(alert, 15)->getPosition(), Vec2(200, 62.5f));
    f.harness.advance(0.5f);
    f.harness.tap(f.singleButton);
    f.harness.advance(0.25f);
    EXPECT_EQ(f.left, std::vector<tw::Node*>{alert});
}

TEST(OrmAlertDialog, ButtonsCallTheirListenerWithTheDialogAfterTheButtonSound) {
    for (int tag : {15, 16}) {
        // A new fixture for each button, because one press leaves both buttons inert.
        AlertFixture f;
        OrmAlertDialog* alert = f.open("No");
        f.harness.advance(0.5f);
        f.harness.tap(tag == 15 ? f.leftButton : f.rightButton);
        EXPECT_TRUE(f.left.empty() && f.right.empty()) << "the action waits for the bounce";
        f.harness.advance(0.25f);
        EXPECT_EQ(f.left, tag == 15 ? std::vector<tw::Node*>{alert} : std::vector<tw::Node*>{}) << tag;
        EXPECT_EQ(f.right, tag == 16 ? std::vector<tw::Node*>{alert} : std::vector<tw::Node*>{}) << tag;
        EXPECT_EQ(f.harness.audio().effectCount("sounds/tap_button.mp3"), 1) << tag;
    }
}

TEST(OrmAlertDialog, PressingBothButtonsQuicklyCallsOnlyTheFirstListener) {
    AlertFixture f;
    f.open("No");
    f.harness.advance(0.5f);
    f.harness.tap(f.leftButton);
    f.harness.step(3);
    f.harness.tap(f.rightButton);
    f.harness.advance(0.5f);
    f.harness.tap(f.rightButton);  // after the first press the buttons stay inert
    f.harness.advance(0.5f);
    EXPECT_EQ(f.left.size(), 1u);
    EXPECT_TRUE(f.right.empty());
    EXPECT_EQ(f.touchesBeneath, 0);
}

TEST(OrmAlertDialog, BackKeyCallsTheRightListenerUnlessADialogIsOpenOnTopOrNoneIsSet) {
    {
        AlertFixture f;
        OrmAlertDialog* alert = f.open("No");
        f.harness.pressBack();
        EXPECT_EQ(f.right, std::vector<tw::Node*>{alert});
        alert->addChild(tw::Layer::create(), 5, tarnwick::Dialog::kDialogTag);
        f.harness.pressBack();
        EXPECT_EQ(f.right.size(), 1u);
    }
    {
        AlertFixture f;
        OrmAlertDialog* alert = f.open("", false);
        f.harness.pressBack();  // nothing to call: nothing happens
        EXPECT_EQ(alert->getParent(), f.screen);
    }
}

TEST(OrmAlertDialog, NothingBeneathReceivesATouch) {
    AlertFixture f;
    OrmAlertDialog* alert = f.open("No");
    // Once at rest the popup covers x 312 to 712 and y 259 to 509, so the points lie outside it,
    // on its centre and just below its edge, and none hits a button.
    for (const Vec2& at : {Vec2(10, 10), Vec2(512, 384), Vec2(1000, 700), Vec2(416, 250)}) {
        f.harness.tap(at);
        f.harness.step();
    }
    f.harness.advance(0.5f);
    EXPECT_EQ(f.touchesBeneath, 0);
    EXPECT_TRUE(f.left.empty() && f.right.empty());
    // The catcher works once the alert is gone, which proves that the zero above came from the
    // alert and not from a dead listener.
    alert->removeFromParentAndCleanup(true);
    f.harness.tap(Vec2(10, 10));
    EXPECT_EQ(f.touchesBeneath, 1) << "the capture goes with the dialog";
}

TEST(OrmAlertDialog, ShadeReachesOneEightyOneSecondAfterCreation) {
    AlertFixture f;
    OrmAlertDialog* alert = f.open("No");
    tw::ColorLayer* shade = alert->getShade();
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(alert->getChildren().front(), shade);
    // The fade runs from 0 to 180 over one second, so halfway it is near 90, inside the 60 to 120
    // window; the last check shows that it stays at 180.
    EXPECT_LT(shade->getOpacity(), 20);
    f.harness.advance(0.5f);
    EXPECT_GT(shade->getOpacity(), 60);
    EXPECT_LT(shade->getOpacity(), 120);
    f.harness.advance(0.5f);
    EXPECT_EQ(shade->getOpacity(), 180);
    f.harness.advance(1.f);
    EXPECT_EQ(shade->getOpacity(), 180);
}

TEST(OrmAlertDialog, AfterRemoveDialogClosesAnAlertTheOpenerAnswersTheBackKeyAgain) {
    AlertFixture f;
    OrmAlertDialog* opener = f.open("No");
    // Silences the opener while the inner alert is up. The inner one is added without the child
    // dialog tag, so this call is what keeps the opener from answering the key too.
    opener->stopListener();
    tw::RefPtr<OrmAlertDialog> inner = OrmAlertDialog::create("Sure?", "Yes", "No");
    // removeDialog runs on the opener with the inner alert as its argument, takes that alert off
    // and makes the opener listen again.
    inner->setRightListener(opener, &tarnwick::TargetDialog::removeDialog);
    opener->addChild(inner.get(), 1);
    f.harness.step();

    f.harness.pressBack();
    EXPECT_EQ(inner->getParent(), nullptr);
    EXPECT_TRUE(opener->isListening());
    EXPECT_TRUE(f.right.empty()) << "only the top dialog answered";
    f.harness.step();
    f.harness.pressBack();
    EXPECT_EQ(f.right, std::vector<tw::Node*>{opener});
}

TEST(OrmAlertDialog, MissingPopupFrameMakesNoDialog) {
    AlertFixture f;
    tw::SpriteFrameCache::instance().removeSpriteFrameByName("ui10_popup.png");
    EXPECT_EQ(OrmAlertDialog::create("text", "Yes", "No"), nullptr);
}
