/*
 * Checks a menu button built from separate pictures for its normal, pressed and disabled states,
 * and the helpers that create buttons and sprites from named frames. The normal picture sets the
 * button's size, and through it the touch area and the point on which the other pictures are
 * centred. Most tests inspect the button directly; one puts it in a running KMenu and taps around
 * its edges. The helper tests cover how tags, z orders and callbacks are passed on, and the null
 * result when a picture is missing.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/helper/ControlHelper.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFrames.h"

using tarnwick::OrmMenuItemSprite;
using tw::Vec2;

namespace {
// Creates a new sprite on each call, so one frame name can serve as two separate pictures of the
// same button. The frame must have been registered first.
tw::Sprite* frame(const char* name) { return tw::Sprite::createWithSpriteFrameName(name); }
}  // namespace

TEST(OrmMenuItemSprite, CentresEveryPictureOnTheNormalPictureAndTagsThem) {
    tw::testing::EngineHarness harness;
    tw::testing::addTestFrame("normal.png", 100, 50);
    tw::testing::addTestFrame("pressed.png", 140, 80);
    tw::testing::addTestFrame("disabled.png", 60, 30);
    OrmMenuItemSprite* button =
        OrmMenuItemSprite::create(frame("normal.png"), frame("pressed.png"), frame("disabled.png"), nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), tw::Size(100, 50));
    struct Role {
        tw::Node* picture;
        int tag;
    };
    // The tags 1, 2 and 3 are fixed per state, so a picture can also be fetched with
    // getChildByTag, as the replacement test does.
    for (const Role& role : {Role{button->getNormalImage(), 1}, Role{button->getSelectedImage(), 2},
                             Role{button->getDisabledImage(), 3}}) {
        ASSERT_NE(role.picture, nullptr);
        EXPECT_EQ(role.picture->getTag(), role.tag);
        EXPECT_EQ(role.picture->getParent(), button);
        EXPECT_EQ(role.picture->getAnchorPoint(), Vec2(0.5f, 0.5f)) << "tag " << role.tag;
        // Half of 100 x 50 for all three, whatever their own size. The 140 x 80 picture therefore
        // sticks out 20 units on the left and right and 15 above and below.
        EXPECT_EQ(role.picture->getPosition(), Vec2(50, 25)) << "tag " << role.tag;
    }
    // With cascading on, fading or tinting the button carries over to its pictures.
    EXPECT_TRUE(button->isCascadeOpacityEnabled());
    EXPECT_TRUE(button->isCascadeColorEnabled());
}

TEST(OrmMenuItemSprite, ReplacingAPictureRemovesTheOldOneAndSettingItAgainDoesNothing) {
    tw::testing::EngineHarness harness;
    tw::testing::addTestFrame("normal.png", 100, 50);
    tw::testing::addTestFrame("big.png", 200, 90);
    OrmMenuItemSprite* button = OrmMenuItemSprite::create(frame("normal.png"), frame("normal.png"));
    tw::Node* normal = button->getNormalImage();
    const size_t children = button->getChildrenCount();
    // Setting the picture already in use must not remove it or add it a second time.
    button->setNormalImage(normal);
    EXPECT_EQ(button->getChildrenCount(), children);
    EXPECT_EQ(normal->getParent(), button);

    tw::Sprite* bigger = frame("big.png");
    button->setNormalImage(bigger);
    // The old picture leaves as the new one enters, so the count stays the same and tag 1 now
    // finds the new one.
    EXPECT_EQ(button->getChildrenCount(), children);
    EXPECT_EQ(button->getChildByTag(1), bigger);
    EXPECT_EQ(button->getContentSize(), tw::Size(200, 90));
    // The size was taken from the new picture first, and half of 200 x 90 is (100, 45).
    EXPECT_EQ(bigger->getPosition(), Vec2(100, 45));
}

TEST(OrmMenuItemSprite, ShowsThePressedPictureOnlyWhileSelected) {
    tw::testing::EngineHarness harness;
    tw::testing::addTestFrame("normal.png", 100, 50);
    OrmMenuItemSprite* button = OrmMenuItemSprite::create(frame("normal.png"), frame("normal.png"));
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    EXPECT_FALSE(button->getSelectedImage()->isVisible());
    button->selected();
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    EXPECT_TRUE(button->getSelectedImage()->isVisible());
}

// Around (500, 400) the normal picture covers 450 to 550 across and 375 to 425 up, while the
// pressed one covers 400 to 600 and 325 to 475. The taps are chosen to fall between the two
// outlines and then inside the smaller one.
TEST(OrmMenuItemSprite, LargerPressedPictureDoesNotEnlargeTheTouchArea) {
    tw::testing::EngineHarness harness;
    tw::testing::addTestFrame("normal.png", 100, 50);
    tw::testing::addTestFrame("pressed.png", 200, 150);
    int presses = 0;
    OrmMenuItemSprite* button =
        OrmMenuItemSprite::create(frame("normal.png"), frame("pressed.png"), [&presses](tw::Ref*) { ++presses; });
    button->setPosition(500, 400);
    auto* scene = tw::Scene::create();
    tarnwick::KMenu* menu = tarnwick::KMenu::create(button);
    menu->setPosition(0, 0);
    scene->addChild(menu);
    harness.run(scene);

    harness.tap(Vec2(500 + 70, 400));  // on the pressed picture only
    harness.tap(Vec2(500, 400 + 40));
    // Waits longer than the menu defers an action, so a press wrongly accepted would have been
    // counted by now.
    harness.advance(0.5f);
    EXPECT_EQ(presses, 0);
    // (545, 380) is 5 units inside the right and bottom edges of the normal picture.
    harness.tap(Vec2(500 + 45, 400 - 20));  // inside the normal picture
    harness.advance(0.5f);
    EXPECT_EQ(presses, 1);
}

TEST(ControlHelper, FrameButtonsCarryTagAndActionAndMissingFramesMakeNothing) {
    tw::testing::EngineHarness harness;
    tw::testing::addTestFrame("ui06_play.png", 80, 80);
    tw::testing::addTestFrame("ui06_play_h.png", 90, 90);
    int presses = 0;
    OrmMenuItemSprite* button = tarnwick::ControlHelper::getMenuItemWithFrameName_NoSameSize(
        "ui06_play.png", "ui06_play_h.png", 10, [&presses](tw::Ref*) { ++presses; });
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), 10);
    // The pressed frame is 90 x 90, yet the size stays that of the normal one.
    EXPECT_EQ(button->getContentSize(), tw::Size(80, 80));
    // Calls the action directly, with no menu, touch or deferral involved, so the count changes at
    // once.
    button->activate();
    EXPECT_EQ(presses, 1);

    // This variant returns a different button type, and a null callback does not stop it from
    // being made.
    tw::PictureButton* plain =
        tarnwick::ControlHelper::getMenuItemWithFrameName("ui06_play.png", "ui06_play_h.png", 11, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTag(), 11);

    // One missing frame is enough for null, whether it is the pressed one here or the normal one
    // below, so callers must check before adding the result to a menu.
    EXPECT_EQ(tarnwick::ControlHelper::getMenuItemWithFrameName_NoSameSize("ui06_play.png", "nope.png", 1, nullptr),
              nullptr);
    EXPECT_EQ(tarnwick::ControlHelper::menuItemSpriteWithFrameName("nope.png", "ui06_play.png"), nullptr);
}

TEST(ControlHelper, AddSpriteWithFrameAddsWithZAndTagOrLeavesTheParentAloneWhenMissing) {
    tw::testing::EngineHarness harness;
    tw::testing::addTestFrame("logo.png", 30, 20);
    tw::Node* parent = tw::Node::create();
    tw::Sprite* logo = tarnwick::ControlHelper::addSpriteWithFrame("logo.png", parent, 3, 7);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getParent(), parent);
    EXPECT_EQ(logo->getLocalZOrder(), 3);
    EXPECT_EQ(logo->getTag(), 7);
    // A missing frame must be noticed before the parent is touched. The child count stays at 1,
    // and the same holds for the variant below that loads from a file path.
    EXPECT_EQ(tarnwick::ControlHelper::addSpriteWithFrame("missing.png", parent, 0, 0), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(tarnwick::ControlHelper::AddSprite("no/such/file.png", parent, 0, 0), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}
