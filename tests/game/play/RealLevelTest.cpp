#include <gtest/gtest.h>

#include <filesystem>

#include "engine/events/NotificationCenter.h"
#include "game/dialogs/GameCompleteDialog.h"
#include "game/play/GameScene.h"
#include "game/scenes/GuidLayer.h"
#include "tests/support/PlayTestSupport.h"

using tarnwick::GameScene;
using tw::testing::PlayWorld;

namespace {

// One map file stands for the whole pack; when it is absent the tests are skipped, not failed.
bool packPresent() { return std::filesystem::exists(tw::testing::assetPackDir() + "/ui-1024X768/maps/level01/01.tmx"); }

}  // namespace

// The first level of the generated pack, found by finger taps in every mode on a 16:9 screen.
TEST(RealLevel, TheFirstLevelOfThePackPlaysToTheEndByTaps) {
    if (!packPresent()) GTEST_SKIP() << "no generated asset pack";
    for (auto mode : {tarnwick::GAME_MODE_PICTURE, tarnwick::GAME_MODE_SILHOUETTE, tarnwick::GAME_MODE_WORD}) {
        PlayWorld w(mode, {1280, 720}, tw::testing::assetPackDir());
        ASSERT_NE(w.start(), nullptr);
        ASSERT_EQ(w.game()->getLoadError(), "");
        EXPECT_LE(w.targetIds().size(), 16u);
        EXPECT_EQ(w.targetIds().size() + w.picture()->getDecoys().size(),
                  w.picture()->getMap()->getObjectGroup("Objects")->getObjects().size());
        for (const std::string& id : w.targetIds()) {
            // Bring each object to the centre first: some lie where the bar covers them.
            w.picture()->excuteHint(id);
            w.tapTarget(id);
            w.harness.advance(0.2f);
        }
        w.harness.advance(0.6f);
        EXPECT_NE(dynamic_cast<tarnwick::GameCompleteDialog*>(w.game()->getChildByTag(tarnwick::Dialog::kDialogTag)),
                  nullptr);
        EXPECT_EQ(w.audio().effectCount("sounds/tap_error.mp3"), 0) << "every tap found its object";
    }
}

TEST(RealLevel, TheFirstPlayShowsTheTutorialAndNothingPausesIt) {
    if (!packPresent()) GTEST_SKIP() << "no generated asset pack";
    PlayWorld w(tarnwick::GAME_MODE_PICTURE, {1024, 768}, tw::testing::assetPackDir());
    // Cleared before start(), because the scene decides while starting whether to show the
    // tutorial.
    w.data().shareSaveGameData()->isAlradyShowTutorial = false;
    ASSERT_NE(w.start(false), nullptr);
    auto* guide = dynamic_cast<tarnwick::GuidLayer*>(w.game()->getChildByTag(13));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getLocalZOrder(), 3);
    EXPECT_FALSE(w.picture()->isToucEnable());
    // The tray's buttons are locked along with the picture, so taps reach neither until the
    // tutorial ends.
    EXPECT_FALSE(w.tray()->getMenu()->isEnabled());
    tw::NotificationCenter::instance().postNotification(GameScene::kPauseNotification);
    EXPECT_EQ(w.game()->getChildByTag(tarnwick::GameScene::kPauseLayerTag), nullptr)
        << "the background does not pause the tutorial";
    for (int i = 0; i < 3; ++i) {
        w.harness.tap(tw::Vec2(512, 384));
        w.harness.advance(0.6f);
    }
    EXPECT_TRUE(w.picture()->isToucEnable()) << "the third tap starts the level";
    w.harness.advance(1.f);
    EXPECT_EQ(w.game()->getChildByTag(13), nullptr);
    // 1.6 s have passed since the third tap, so one whole second is gone from 02:00. Had the clock
    // run from the first tap, 2.8 s would show 01:58.
    EXPECT_EQ(w.clock(), "01:59");
}
