#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/data/DataManager.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFrames.h"

using tarnwick::KMenu;
using tarnwick::OrmMenuItemSprite;
using tw::Vec2;

namespace {

// A scene with a touch catcher at the bottom (it sees what the menu does not claim) and a
// menu of two 100 x 60 buttons, A centred at (200, 300) and B at (600, 300).
struct MenuFixture {
    // Declared first, so it is constructed before the constructor body creates any node and
    // destroyed after the other members.
    tw::testing::EngineHarness harness;
    KMenu* menu = nullptr;
    OrmMenuItemSprite* a = nullptr;
    OrmMenuItemSprite* b = nullptr;
    std::vector<std::string> actions;
    int touchesBeneath = 0;

    const Vec2 onA{200, 300}, onB{600, 300}, offButtons{400, 600};

    MenuFixture() {
        tw::testing::addTestFrame("btn.png", 100, 60);
        tw::testing::addTestFrame("btn_h.png", 100, 60);
        auto* scene = tw::Scene::create();
        auto* beneath = tw::Layer::create();
        scene->addChild(beneath, 0);
        auto* catcher = tw::EventListenerTouchOneByOne::create();
        // Returning true claims whatever gets this far, and the count tells a test how many
        // touches the menu let through.
        catcher->onTouchBegan = [this](tw::Touch*, tw::Event*) {
            ++touchesBeneath;
            return true;
        };
        beneath->getEventDispatcher()->addEventListenerWithSceneGraphPriority(catcher, beneath);

        a = makeButton("A", onA);
        b = makeButton("B", onB);
        // The list of buttons is variadic, so the null pointer is needed to mark its end.
        menu = KMenu::create(a, b, nullptr);
        // With the menu at the origin, button positions are also the screen points that the tests
        // touch.
        menu->setPosition(0, 0);
        scene->addChild(menu, 1);
        harness.run(scene);
    }

    OrmMenuItemSprite* makeButton(const std::string& name, const Vec2& at) {
        auto* button = OrmMenuItemSprite::create(tw::Sprite::createWithSpriteFrameName("btn.png"),
                                                 tw::Sprite::createWithSpriteFrameName("btn_h.png"),
                                                 [this, name](tw::Ref*) { actions.push_back(name); });
        button->setPosition(at);
        return button;
    }
};

}  // namespace

TEST(KMenu, CreateKeepsTheButtonsInOrderUpToTheEndMarker) {
    tw::testing::EngineHarness harness;
    tw::testing::addTestFrame("btn.png", 10, 10);
    auto make = [] {
        return OrmMenuItemSprite::create(tw::Sprite::createWithSpriteFrameName("btn.png"),
                                         tw::Sprite::createWithSpriteFrameName("btn.png"));
    };
    OrmMenuItemSprite *first = make(), *second = make(), *ignored = make();
    // The button after the null marker must not become a child, which is why two children are
    // expected from three buttons.
    KMenu* menu = KMenu::create(first, second, nullptr, ignored);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 2u);
    EXPECT_EQ(menu->getChildren()[0], first);
    EXPECT_EQ(menu->getChildren()[1], second);
    // The z order follows the place in the list, counting from 0.
    EXPECT_EQ(second->getLocalZOrder(), 1);
    EXPECT_TRUE(menu->isReady());
}

TEST(KMenu, QuickTapBouncesAndRunsTheActionTwoTenthsOfASecondAfterTheRelease) {
    MenuFixture f;
    f.harness.touchDown(0, f.onA);
    // The bounce shrinks the button to 0.8 at 0.1 s and brings it back to full size by 0.2 s.
    f.harness.advance(0.1f);
    EXPECT_NEAR(f.a->getScale(), 0.8f, 0.01f) << "half-way through the bounce the button is smallest";
    f.harness.touchUp(0, f.onA);
    EXPECT_TRUE(f.actions.empty());
    EXPECT_FALSE(f.menu->isReady());
    // The wait counts from the release, not from the press: 0.18 s after lifting nothing has run,
    // although 0.28 s have passed since the press. The next 0.03 s bring it to 0.21 s and the
    // action runs.
    f.harness.advance(0.18f);
    EXPECT_TRUE(f.actions.empty());
    f.harness.advance(0.03f);
    EXPECT_EQ(f.actions, std::vector<std::string>{"A"});
    EXPECT_TRUE(f.menu->isReady());
    EXPECT_FLOAT_EQ(f.a->getScale(), 1.f);
}

TEST(KMenu, WithReducedMotionAButtonDoesNotBounceAndActsAtTheSameTime) {
    MenuFixture f;
    tarnwick::DataManager::getInstance()->setPlayOption(tarnwick::DataManager::kKeyReducedMotion, true);
    f.harness.touchDown(0, f.onA);
    f.harness.advance(0.1f);
    EXPECT_FLOAT_EQ(f.a->getScale(), 1.f);
    f.harness.touchUp(0, f.onA);
    f.harness.advance(0.18f);
    EXPECT_TRUE(f.actions.empty());
    f.harness.advance(0.03f);
    EXPECT_EQ(f.actions, std::vector<std::string>{"A"});
    tarnwick::DataManager::resetForTests();
}

TEST(KMenu, SecondTapWithinTheDeferralIsNotClaimedAndReachesWhatLiesBeneath) {
    MenuFixture f;
    f.harness.tap(f.onA);
    f.harness.step(5);
    f.harness.tap(f.onB);  // still inside the 0.2 s
    // The tap on A was claimed by the menu, so the single touch counted here is the refused one on
    // B.
    EXPECT_EQ(f.touchesBeneath, 1);
    f.harness.advance(0.5f);
    EXPECT_EQ(f.actions, std::vector<std::string>{"A"});
    EXPECT_FLOAT_EQ(f.b->getScale(), 1.f) << "the refused tap plays no bounce";
    f.harness.tap(f.onB);  // accepted again afterwards
    f.harness.advance(0.3f);
    EXPECT_EQ(f.actions, (std::vector<std::string>{"A", "B"}));
}

// Sliding onto another button does not hand the press over to it: B's action does not run either.
// The menu must also be ready again, or an abandoned press would block it for good.
TEST(KMenu, ReleaseOffThePressedButtonRunsNoAction) {
    struct Case {
        const char* what;
        Vec2 releaseAt;
    };
    for (const Case& c : {Case{"on the other button", {600, 300}}, Case{"off every button", {400, 600}}}) {
        MenuFixture f;
        f.harness.touchDown(0, f.onA);
        f.harness.touchMove(0, c.releaseAt);
        f.harness.touchUp(0, c.releaseAt);
        f.harness.advance(0.5f);
        EXPECT_TRUE(f.actions.empty()) << "released " << c.what;
        EXPECT_TRUE(f.menu->isReady()) << "released " << c.what;
        EXPECT_FALSE(f.a->isSelected());
    }
}

// With no move event in between, the menu last saw the finger on A. The release has to test its
// own point instead of relying on the selection left by the press.
TEST(KMenu, ReleasePointDecidesEvenWithoutAMoveEvent) {
    MenuFixture f;
    f.harness.touchDown(0, f.onA);
    f.harness.touchUp(0, f.onB);
    f.harness.advance(0.5f);
    EXPECT_TRUE(f.actions.empty());
}

TEST(KMenu, LeavingTheButtonAndComingBackBeforeLiftingRunsTheAction) {
    MenuFixture f;
    f.harness.touchDown(0, f.onA);
    f.harness.touchMove(0, f.offButtons);
    EXPECT_FALSE(f.a->isSelected());
    // (210, 305) lies within A, which spans 150 to 250 across and 270 to 330 up, so the press
    // becomes valid again.
    f.harness.touchMove(0, f.onA + Vec2(10, 5));
    f.harness.touchUp(0, f.onA + Vec2(10, 5));
    f.harness.advance(0.3f);
    EXPECT_EQ(f.actions, std::vector<std::string>{"A"});
}

TEST(KMenu, ReleaseAfterTheBounceRunsTheActionAtOnce) {
    MenuFixture f;
    f.harness.touchDown(0, f.onA);
    // Past the 0.2 s bounce nothing is left to wait for, so the action is expected without
    // advancing the clock after the release.
    f.harness.advance(0.3f);
    EXPECT_FALSE(f.menu->isAnimating());
    f.harness.touchUp(0, f.onA);
    EXPECT_EQ(f.actions, std::vector<std::string>{"A"});
    EXPECT_TRUE(f.menu->isReady());
}

TEST(KMenu, SecondFingerNeitherRestartsTheBounceNorChangesWhatTheFirstActivates) {
    MenuFixture f;
    f.harness.touchDown(0, f.onA);
    f.harness.advance(0.15f);
    // Taken in mid-bounce and compared with no time passing, so a restarted bounce would show as a
    // jump in scale.
    const float scaleOfA = f.a->getScale();
    f.harness.touchDown(1, f.onB);
    EXPECT_EQ(f.touchesBeneath, 1) << "the group tracks one touch; the second finger passes";
    EXPECT_EQ(f.menu->getPressedItem(), f.a);
    EXPECT_FLOAT_EQ(f.a->getScale(), scaleOfA);
    EXPECT_EQ(f.b->getNumberOfRunningActions(), 0u);
    f.harness.touchUp(1, f.onB);
    // Lifting the second finger must not trigger A or end its press. By now A's bounce is over, so
    // lifting the first finger runs the action immediately.
    f.harness.advance(0.3f);
    EXPECT_TRUE(f.actions.empty());
    f.harness.touchUp(0, f.onA);
    EXPECT_EQ(f.actions, std::vector<std::string>{"A"});
}

TEST(KMenu, DisabledHiddenOrMissedTouchesPlayNoBounce) {
    struct Case {
        const char* what;
        bool enabled, visible;
        Vec2 at;
    };
    for (const Case& c : {Case{"disabled", false, true, {200, 300}}, Case{"hidden", true, false, {200, 300}},
                          Case{"on no button", true, true, {400, 600}}}) {
        MenuFixture f;
        f.menu->setEnabled(c.enabled);
        f.menu->setVisible(c.visible);
        f.harness.touchDown(0, c.at);
        f.harness.step(3);
        EXPECT_EQ(f.a->getNumberOfRunningActions(), 0u) << c.what;
        EXPECT_FLOAT_EQ(f.a->getScale(), 1.f) << c.what;
        // The menu must let these touches through and not swallow them, so the layer beneath
        // counts each case's press once.
        EXPECT_EQ(f.touchesBeneath, 1) << c.what;
        f.harness.touchUp(0, c.at);
        f.harness.advance(0.3f);
        EXPECT_TRUE(f.actions.empty()) << c.what;
    }
}

TEST(KMenu, ActionThatRemovesTheMenuIsSafe) {
    MenuFixture f;
    f.a->setCallback([&f](tw::Ref*) {
        f.actions.push_back("A");
        // The menu is removed while it is still running this callback, so it has to cope with
        // losing its parent, and possibly its last outside reference, before the call returns. The
        // test does not use f.menu afterwards.
        f.menu->removeFromParentAndCleanup(true);
    });
    f.harness.tap(f.onA);
    f.harness.advance(0.3f);
    EXPECT_EQ(f.actions, std::vector<std::string>{"A"});
}

TEST(KMenu, ButtonRemovedWhileItsActionWaitsStillRunsItSafely) {
    MenuFixture f;
    f.harness.tap(f.onA);
    // The deferred action must not depend on the button still being in the menu. The raw pointer
    // f.a does not keep the button alive, so it is not used after this.
    f.a->removeFromParentAndCleanup(true);
    f.harness.advance(0.3f);
    EXPECT_EQ(f.actions, std::vector<std::string>{"A"});
    EXPECT_TRUE(f.menu->isReady());
}
