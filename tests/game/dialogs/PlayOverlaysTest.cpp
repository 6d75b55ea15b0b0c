// The pause layer and the tutorial over a real play scene of the pack's first level: what they
// do with presses and taps that come too late.

#include <gtest/gtest.h>

#include <string>

#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "game/dialogs/GamePauseLayer.h"
#include "game/play/GameMapLayer.h"
#include "game/play/GameScene.h"
#include "game/play/GameUILayer.h"
#include "game/scenes/GuidLayer.h"
#include "game/widgets/KMenu.h"
#include "tests/support/EndDialogsFixture.h"

using namespace tarnwick;

namespace {

class PlayOverlaysTest : public tw::testing::EndDialogsTest {
protected:
    GameScene* play(bool tutorialSeen) {
        GameScene* layer = startPlay(tutorialSeen);
        playScene_ = layer ? dynamic_cast<tw::Scene*>(layer->getParent()) : nullptr;
        return layer;
    }
    tw::Scene* playScene_ = nullptr;
};

// Once the resume slide has begun the layer is on its way out: restart, settings, home and a
// second resume do nothing (no alert, no settings dialog, no save, no trip home), and the game
// resumes once, when the slide ends.
TEST_F(PlayOverlaysTest, ThePauseLayerTakesNoChoiceOnceItsResumeSlideHasBegun) {
    GameScene* scene = play(true);
    ASSERT_NE(scene, nullptr);
    scene->pauseGame();
    GamePauseLayer* pause = scene->getGamePauseLayer();
    ASSERT_NE(pause, nullptr);
    harness.advance(0.5f);
    auto press = [pause](int tag) { pause->doAction(pause->getMenu()->getChildByTag(tag)); };
    int saves = 0;
    tw::NotificationCenter::instance().addObserver(this, GameUILayer::kSaveResumeNotification,
                                                   [&saves](tw::Ref*) { ++saves; });

    press(GamePauseLayer::kResumeTag);
    const size_t children = pause->getChildren().size();
    harness.advance(0.1f);
    for (int tag : {GamePauseLayer::kRestartTag, GamePauseLayer::kSettingsTag, GamePauseLayer::kHomeTag,
                    GamePauseLayer::kResumeTag})
        press(tag);
    EXPECT_EQ(pause->getChildren().size(), children) << "no alert and no settings dialog";
    harness.step();
    EXPECT_EQ(tw::Engine::instance()->getRunningScene(), playScene_) << "no trip home";
    tw::NotificationCenter::instance().removeAllObservers(this);
    EXPECT_EQ(saves, 0);

    harness.advance(0.25f);
    EXPECT_EQ(scene->getGamePauseLayer(), nullptr);
    EXPECT_TRUE(scene->getGameMapLayer()->isToucEnable());
    const int seconds = scene->getGameUILayer()->getTime();
    harness.advance(1.f);
    EXPECT_EQ(scene->getGameUILayer()->getTime(), seconds - 1) << "the clock runs again, once a second";
}

// The tap that ends the tutorial starts the level once; a late tap on the overlay while it fades
// starts nothing more (a second start would set the clock's first tick back).
TEST_F(PlayOverlaysTest, TheTutorialStartsTheLevelOnlyOnce) {
    GameScene* scene = play(false);
    ASSERT_NE(scene, nullptr);
    auto* guide = dynamic_cast<GuidLayer*>(scene->getChildByTag(GameScene::kGuideLayerTag));
    ASSERT_NE(guide, nullptr);
    tw::RefPtr<GuidLayer> keep(guide);
    for (int tap = 0; tap < 2; ++tap) {
        harness.tap({512, 384});
        harness.advance(0.6f);
    }
    harness.tap({512, 384});  // the third: the overlay fades and the level starts
    EXPECT_TRUE(scene->getGameMapLayer()->isToucEnable());
    harness.advance(0.3f);
    guide->nextFrame();  // a late tap on the fading overlay
    GameUILayer* tray = scene->getGameUILayer();
    harness.advance(1.15f);
    EXPECT_EQ(tray->getClockLabel()->getString(), "02:00");
    harness.advance(0.1f);
    EXPECT_EQ(tray->getClockLabel()->getString(), "01:59") << "the first tick 1.5 s after the third tap";
    EXPECT_EQ(scene->getChildByTag(GameScene::kGuideLayerTag), nullptr);
}

}  // namespace
