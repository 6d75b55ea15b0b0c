/*
 * Presses, drags and releases simulated fingers on a ButtonGroup and checks selection, pictures,
 * callbacks and which touches get past it. The fixture builds two buttons in a group under a
 * holder node, and adds a listener behind them that counts the touches the group leaves alone. A
 * touch goes from the harness through the dispatcher to the group, which selects the button under
 * the finger and activates it on release. The last test looks at the geometry and pictures of a
 * PictureButton by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/ButtonGroup.h"
#include "engine/nodes/PictureButton.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/DrawingTestSupport.h"
#include "tests/support/EngineHarness.h"

namespace tw {
namespace {

using testing::EngineHarness;

// Two 40x40 buttons, A centred at (100, 100) and B at (300, 100), in a group moved to (0, 0)
// of a scene; a listener below the group records the touches that reach it.
class ButtonGroupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        holder = Node::create();
        scene->addChild(holder);
        // All pictures share one texture, as the tests look at size and visibility and not at the
        // image.
        Texture2D* texture = testing::solidTexture(40, 40, Color4B::WHITE);
        // A gets no disabled picture while B has one, and the test of disabled buttons relies on
        // this difference.
        a = PictureButton::create(Sprite::createWithTexture(texture), Sprite::createWithTexture(texture), nullptr,
                                  [this](Ref*) { activated.push_back("A"); });
        b = PictureButton::create(Sprite::createWithTexture(texture), Sprite::createWithTexture(texture),
                                  Sprite::createWithTexture(texture), [this](Ref*) { activated.push_back("B"); });
        a->setPosition(100, 100);
        b->setPosition(300, 100);
        group = ButtonGroup::createWithArray({a, b});
        // A new group sits at the centre of the screen. Moving it to the origin makes button
        // positions equal to scene positions, so touches can be given in the same numbers.
        group->setPosition(0, 0);
        holder->addChild(group);

        auto* below = EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](Touch*, Event*) {
            ++reachedBelow;
            return false;
        };
        // The positive priority places this listener after the scene graph ones, so it is asked
        // only about touches the group did not swallow. It answers false and therefore counts each
        // such touch once, at its beginning.
        Engine::instance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 10);
        harness.run(scene);
    }

    EngineHarness harness;
    Scene* scene = nullptr;
    Node* holder = nullptr;
    PictureButton* a = nullptr;
    PictureButton* b = nullptr;
    ButtonGroup* group = nullptr;
    std::vector<std::string> activated;
    int reachedBelow = 0;
};

TEST_F(ButtonGroupFixture, StartsCentredOnTheScreenWithButtonsInOrder) {
    // The fixture's own group has already been moved, so the default position needs a new one.
    ButtonGroup* fresh = ButtonGroup::createWithArray({});
    Size win = Engine::instance()->getWinSize();
    EXPECT_EQ(fresh->getPosition(), Vec2(win.width / 2, win.height / 2));
    EXPECT_EQ(fresh->getContentSize(), win);
    // The z order follows the index in the array passed at creation.
    EXPECT_EQ(a->getLocalZOrder(), 0);
    EXPECT_EQ(b->getLocalZOrder(), 1);
    EXPECT_EQ(a->getContentSize(), Size(40, 40));
}

TEST_F(ButtonGroupFixture, PressAndReleaseOnAButtonActivatesIt) {
    // Off centre but inside A, which covers 80 to 120 on both axes.
    harness.touchDown(0, {110, 90});
    EXPECT_EQ(group->getState(), ButtonGroup::State::TrackingTouch);
    EXPECT_EQ(group->getSelectedItem(), a);
    EXPECT_TRUE(a->isSelected());
    // Selection shows as a swap: the normal picture is hidden while the pressed one is visible,
    // and release swaps them back.
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    harness.touchUp(0, {110, 90});
    EXPECT_EQ(activated, std::vector<std::string>{"A"});
    EXPECT_EQ(group->getState(), ButtonGroup::State::Waiting);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    EXPECT_EQ(reachedBelow, 0);  // claimed touches are swallowed
}

TEST_F(ButtonGroupFixture, MovingOffUnselectsAndMovingBackSelectsAgain) {
    harness.touchDown(0, {100, 100});
    // This point lies on neither button. The group keeps following the finger, which is why moving
    // back can select A again.
    harness.touchMove(0, {200, 300});
    EXPECT_EQ(group->getSelectedItem(), nullptr);
    EXPECT_FALSE(a->isSelected());
    harness.touchMove(0, {95, 105});
    EXPECT_EQ(group->getSelectedItem(), a);
    harness.touchUp(0, {95, 105});
    EXPECT_EQ(activated, std::vector<std::string>{"A"});
}

TEST_F(ButtonGroupFixture, ReleasingOffEveryButtonActivatesNothing) {
    harness.touchDown(0, {100, 100});
    harness.touchMove(0, {200, 300});
    harness.touchUp(0, {200, 300});
    // Released elsewhere without a move in between: the release point decides.
    harness.touchDown(0, {100, 100});
    harness.touchUp(0, {600, 600});
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(group->getState(), ButtonGroup::State::Waiting);
}

TEST_F(ButtonGroupFixture, MovingOntoAnotherButtonSelectsThatOne) {
    harness.touchDown(0, {100, 100});
    // Selection follows the finger and is not bound to the button first pressed, so the release
    // activates B alone.
    harness.touchMove(0, {300, 100});
    EXPECT_EQ(group->getSelectedItem(), b);
    EXPECT_FALSE(a->isSelected());
    harness.touchUp(0, {300, 100});
    EXPECT_EQ(activated, std::vector<std::string>{"B"});
}

TEST_F(ButtonGroupFixture, TouchesAreLeftAloneWhenNothingCanBePressed) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        Vec2 at;
    };
    const Case cases[] = {
        {"no button under the touch", [] {}, {200, 200}},
        {"group disabled", [this] { group->setEnabled(false); }, {100, 100}},
        {"group hidden", [this] { group->setVisible(false); }, {100, 100}},
        {"ancestor hidden", [this] { holder->setVisible(false); }, {100, 100}},
        {"button disabled", [this] { a->setEnabled(false); }, {100, 100}},
        {"button hidden", [this] { a->setVisible(false); }, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts from a group, holder and button that are all enabled and visible.
        // Without this reset the change made by one row would still be in force and could hide a
        // failure in the next.
        group->setEnabled(true);
        group->setVisible(true);
        holder->setVisible(true);
        a->setEnabled(true);
        a->setVisible(true);
        c.arrange();
        // The counter runs on through all rows, so each one compares with its own starting value.
        int before = reachedBelow;
        harness.touchDown(0, c.at);
        EXPECT_EQ(group->getState(), ButtonGroup::State::Waiting);
        EXPECT_FALSE(a->isSelected());
        EXPECT_EQ(reachedBelow, before + 1);
        // The finger has to come up again, because a second down for an id that is still down is
        // ignored.
        harness.touchUp(0, c.at);
    }
    EXPECT_TRUE(activated.empty());
}

TEST_F(ButtonGroupFixture, DisabledButtonShowsItsDisabledPictureAndDoesNotActivate) {
    b->setEnabled(false);
    EXPECT_TRUE(b->getDisabledImage()->isVisible());
    EXPECT_FALSE(b->getNormalImage()->isVisible());
    // Called directly, past the group, to show that the button itself refuses while disabled.
    b->activate();
    a->setEnabled(false);  // no disabled picture: the normal one stays
    EXPECT_TRUE(a->getNormalImage()->isVisible());
    EXPECT_TRUE(activated.empty());
}

TEST_F(ButtonGroupFixture, ASecondFingerIsNotClaimedWhileOneIsTracked) {
    harness.touchDown(0, {100, 100});
    harness.touchDown(1, {300, 100});
    EXPECT_EQ(group->getSelectedItem(), a);
    // The one touch that got through is finger 1. The group refused it although it landed on B,
    // because finger 0 was being tracked.
    EXPECT_EQ(reachedBelow, 1);
    // Lifting the refused finger must neither activate B nor end the tracking of finger 0.
    harness.touchUp(1, {300, 100});
    harness.touchUp(0, {100, 100});
    EXPECT_EQ(activated, std::vector<std::string>{"A"});
}

TEST_F(ButtonGroupFixture, CancellingReturnsToWaitingWithoutActivating) {
    harness.touchDown(0, {100, 100});
    // The finger is still over A, where a normal release would have activated it.
    harness.touchCancel(0, {100, 100});
    EXPECT_EQ(group->getState(), ButtonGroup::State::Waiting);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(activated.empty());
}

TEST_F(ButtonGroupFixture, ListenerLivesWhileTheGroupIsInTheRunningScene) {
    EventDispatcher* dispatcher = Engine::instance()->getEventDispatcher();
    EXPECT_EQ(dispatcher->countListenersForTarget(group), 1u);
    // Leaving the holder gives up the parent's hold on the group, so this reference keeps it for
    // the return.
    RefPtr<ButtonGroup> keep(group);
    group->removeFromParentAndCleanup(false);
    // The listener goes even though cleanup was not asked for, so it depends on being in the
    // running scene. Coming back must add exactly one again.
    EXPECT_EQ(dispatcher->countListenersForTarget(group), 0u);
    holder->addChild(group);
    EXPECT_EQ(dispatcher->countListenersForTarget(group), 1u);
}

TEST_F(ButtonGroupFixture, AButtonMayRemoveItsGroupFromItsOwnAction) {
    // Replaces the callback given in SetUp. The group is removed while it is still handling the
    // release that led here, so it has to survive until that handling is over.
    a->setCallback([this](Ref*) {
        activated.push_back("A");
        group->removeFromParentAndCleanup(true);
    });
    harness.touchDown(0, {100, 100});
    harness.touchUp(0, {100, 100});
    // Runs a frame after the removal, so that a release put off until the frame's end happens
    // within the test.
    harness.step();
    EXPECT_EQ(activated, std::vector<std::string>{"A"});
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST(PictureButton, TouchAreaIsTheNormalPictureWhateverThePressedPictureSize) {
    EngineHarness harness;
    Texture2D* small = testing::solidTexture(20, 10, Color4B::WHITE);
    Texture2D* big = testing::solidTexture(60, 60, Color4B::WHITE);
    PictureButton* button = PictureButton::create(Sprite::createWithTexture(small), Sprite::createWithTexture(big));
    button->setPosition(50, 50);
    EXPECT_EQ(button->getContentSize(), Size(20, 10));
    // Centred at (50, 50) with size 20x10, the area starts at 50 - 10 = 40 and 50 - 5 = 45. The
    // 60x60 pressed picture has no effect on it.
    EXPECT_EQ(button->rect(), Rect(40, 45, 20, 10));
    EXPECT_EQ(button->getNormalImage()->getTag(), 1);
    EXPECT_EQ(button->getSelectedImage()->getTag(), 2);
    EXPECT_EQ(button->getNormalImage()->getAnchorPoint(), Vec2(0, 0));

    Sprite* replacement = Sprite::createWithTexture(big);
    // Keeps the old picture alive after it is replaced, so that its parent can still be checked.
    RefPtr<Node> old(button->getNormalImage());
    button->setNormalImage(replacement);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(button->getContentSize(), Size(60, 60));
    button->setNormalImage(replacement);  // the same picture again changes nothing
    // The children are the new normal picture and the pressed one. Setting the same picture again
    // must neither add it twice nor lose it.
    EXPECT_EQ(button->getChildrenCount(), 2u);
}

}  // namespace
}  // namespace tw
