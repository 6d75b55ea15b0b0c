/*
 * Walks one play scene through the pause layer, its settings and restart dialogs, both end dialogs
 * and the tutorial, saving a picture of each. Rendering goes to an offscreen surface, and a few
 * pixels are sampled to tell a drawn panel from the dimmed background. Each overlay is removed
 * before the next is loaded, because the steps share a single scene.
 */
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/sdl/SdlRenderer.h"
#include "game/dialogs/GameCompleteDialog.h"
#include "game/dialogs/GameOverDialog.h"
#include "game/dialogs/GamePauseLayer.h"
#include "game/play/GameScene.h"
#include "game/scenes/GuidLayer.h"
#include "game/widgets/KMenu.h"
#include "tests/game/enddialogs/EndDialogsFixture.h"

using namespace tarnwick;

namespace {

// Draws each screen over a real play scene with the software renderer. Set
// TARNWICK_SCREENSHOT_DIR to keep the pictures for a look.
class ScreensLookTest : public tarnwick::testing::EndDialogsTest {
protected:
    void SetUp() override {
        EndDialogsTest::SetUp();
        // A skip inside the base SetUp returns from that function alone, so it has to be noticed
        // here.
        if (IsSkipped()) return;
        renderer = tw::SdlRenderer::createOffscreen(1024, 768);
        if (!renderer) GTEST_SKIP() << "no software renderer";
        tw::Engine::getInstance()->setRenderer(renderer.get());
        // Keeps the tutorial from opening with the scene; the test adds it by hand at the end.
        saved()->isAlradyShowTutorial = true;
    }
    void TearDown() override {
        // The engine was given a plain pointer, so it must let go before the fixture destroys the
        // renderer.
        tw::Engine::getInstance()->setRenderer(nullptr);
        EndDialogsTest::TearDown();
    }
    GameScene* play() {
        tw::Scene* playScene = GameScene::scene();
        if (!playScene) return nullptr;
        harness.run(playScene);
        harness.advance(1.f);
        return dynamic_cast<GameScene*>(playScene->getChildren().front());
    }
    void shoot(const std::string& name) {
        // One more frame, so that the picture shows the current state.
        harness.step();
        const char* dir = std::getenv("TARNWICK_SCREENSHOT_DIR");
        const std::string path = std::string(dir ? dir : harness.tempDir()) + "/" + name + ".png";
        EXPECT_TRUE(renderer->saveScreenshot(path)) << path;
    }
    // Whether the pixel differs clearly from the dimmed scene around it.
    bool drawnAt(int x, int y) {
        // The sum can reach 765; above 300 means an average of more than 100 per channel.
        const tw::Color4B c = renderer->pixelAt(x, y);
        return c.r + c.g + c.b > 300;
    }

    std::unique_ptr<tw::SdlRenderer> renderer;
};

TEST_F(ScreensLookTest, EveryScreenDrawsItsPanelOverTheDimmedPlayScene) {
    GameScene* gameScene = play();
    ASSERT_NE(gameScene, nullptr);

    shoot("play");
    gameScene->pauseGame();
    harness.advance(1.2f);
    shoot("pause");
    EXPECT_TRUE(drawnAt(190, 384));  // the panel on the left
    EXPECT_FALSE(drawnAt(600, 30));    // the dimmed wallpaper

    GamePauseLayer* pause = gameScene->getGamePauseLayer();
    pause->doAction(pause->getMenu()->getChildByTag(GamePauseLayer::kSettingsTag));
    harness.advance(1.5f);
    shoot("pause_settings");
    // Tag 999 is the settings dialog here and the end dialogs further down, so each must go before
    // the next lookup by that tag.
    pause->removeDialog(pause->getChildByTag(999));
    pause->doAction(pause->getMenu()->getChildByTag(GamePauseLayer::kRestartTag));
    harness.advance(1.f);
    shoot("pause_restart");

    harness.step();
    gameScene->getGamePauseLayer()->removeFromParentAndCleanup(true);
    gameScene->resumeGame();
    gameScene->loadGameCompleteDialog();
    harness.advance(2.5f);
    shoot("complete");
    EXPECT_TRUE(drawnAt(512, 150));  // the title banner
    EXPECT_FALSE(drawnAt(600, 30));
    gameScene->getChildByTag(999)->removeFromParentAndCleanup(true);

    gameScene->loadGameOverDialog();
    harness.advance(1.5f);
    shoot("gameover");
    EXPECT_TRUE(drawnAt(512, 150));
    gameScene->getChildByTag(999)->removeFromParentAndCleanup(true);

    GuidLayer* guide = GuidLayer::create();
    ASSERT_NE(guide, nullptr);
    gameScene->addChild(guide, GameScene::kGuideLayerZ, GameScene::kGuideLayerTag);
    // Shoots before tapping, so picture 1 shows the first page; the third tap ends the tutorial.
    for (int page = 1; page <= 3; ++page) {
        shoot("tutorial_" + std::to_string(page));
        harness.tap({512, 384});
        harness.advance(0.6f);
    }
}

}  // namespace
