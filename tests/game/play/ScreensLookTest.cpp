#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/dialogs/GameCompleteDialog.h"
#include "game/dialogs/GameOverDialog.h"
#include "game/dialogs/GamePauseLayer.h"
#include "game/dialogs/OrmAlertDialog.h"
#include "game/dialogs/SettingDialog.h"
#include "game/play/GameMapLayer.h"
#include "game/play/GameScene.h"
#include "game/scenes/GuidLayer.h"
#include "game/widgets/KMenu.h"
#include "tests/support/EndDialogsFixture.h"

using namespace tarnwick;

namespace {

// Draws each screen over a real play scene with the software renderer. Set
// TARNWICK_SCREENSHOT_DIR to keep the pictures for a look.
class ScreensLookTest : public tw::testing::EndDialogsTest {
protected:
    void SetUp() override {
        EndDialogsTest::SetUp();
        if (IsSkipped()) return;
        renderer = tw::SdlRenderer::createOffscreen(1024, 768);
        if (!renderer) GTEST_SKIP() << "no software renderer";
        tw::Engine::instance()->setRenderer(renderer.get());
        saved()->isAlradyShowTutorial = true;
    }
    void TearDown() override {
        tw::Engine::instance()->setRenderer(nullptr);
        EndDialogsTest::TearDown();
    }
    GameScene* play() { return startPlay(); }
    void shoot(const std::string& name) {
        harness.step();
        const char* dir = std::getenv("TARNWICK_SCREENSHOT_DIR");
        const std::string path = std::string(dir ? dir : harness.tempDir()) + "/" + name + ".png";
        EXPECT_TRUE(renderer->saveScreenshot(path)) << path;
    }
    // Whether the pixel differs clearly from the dimmed scene around it.
    bool drawnAt(int x, int y) {
        const tw::Color4B c = renderer->pixelAt(x, y);
        return c.r + c.g + c.b > 300;
    }
    // The share of `node`'s on-screen rectangle that changes when the node is hidden: whether
    // it is drawn over what lies beneath, whatever the generated art looks like. (A single
    // probe pixel can land on the outline of a letter in the art and flip with every
    // regeneration of the pack.)
    double shareDrawnBy(tw::Node* node) {
        const tw::Size size = node->getContentSize();
        const tw::Vec2 a = node->convertToWorldSpace(tw::Vec2(0.f, 0.f));
        const tw::Vec2 b = node->convertToWorldSpace(tw::Vec2(size.width, size.height));
        const int height = int(tw::Engine::instance()->getWinSize().height);
        std::vector<tw::Color4B> shown, hidden;
        auto sample = [&](std::vector<tw::Color4B>& out) {
            harness.step();
            for (int y = int(std::min(a.y, b.y)) + 1; y < int(std::max(a.y, b.y)); y += 3)
                for (int x = int(std::min(a.x, b.x)) + 1; x < int(std::max(a.x, b.x)); x += 3)
                    out.push_back(renderer->pixelAt(x, height - 1 - y));  // rows count from the top
        };
        sample(shown);
        node->setVisible(false);
        sample(hidden);
        node->setVisible(true);
        if (shown.empty()) return 0.0;
        size_t changed = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            changed += std::abs(int(shown[i].r) - hidden[i].r) + std::abs(int(shown[i].g) - hidden[i].g) +
                           std::abs(int(shown[i].b) - hidden[i].b) >
                       60;
        return double(changed) / double(shown.size());
    }
    // The picture of that frame on `box`.
    static tw::Node* pictureOn(tw::Node* box, const std::string& frame) {
        if (!box) return nullptr;
        for (tw::Node* child : box->getChildren())
            if (auto* sprite = dynamic_cast<tw::Sprite*>(child); sprite && sprite->getSpriteFrameName() == frame)
                return sprite;
        return nullptr;
    }

    std::unique_ptr<tw::SdlRenderer> renderer;
};

TEST_F(ScreensLookTest, EveryScreenDrawsItsPanelOverTheDimmedPlayScene) {
    GameScene* gameScene = play();
    ASSERT_NE(gameScene, nullptr);

    shoot("play");
    EXPECT_GT(shareDrawnBy(gameScene->getGameMapLayer()), 0.5);  // the scene's picture
    gameScene->pauseGame();
    harness.advance(1.2f);
    shoot("pause");
    GamePauseLayer* pause = gameScene->getGamePauseLayer();
    ASSERT_NE(pause, nullptr);
    EXPECT_GT(shareDrawnBy(pause->getPanel()), 0.5);  // the panel on the left
    EXPECT_FALSE(drawnAt(600, 30));                   // the dimmed wallpaper

    pause->doAction(pause->getMenu()->getChildByTag(GamePauseLayer::kSettingsTag));
    harness.advance(1.5f);
    shoot("pause_settings");
    auto* settings = dynamic_cast<SettingDialog*>(pause->getChildByTag(Dialog::kDialogTag));
    ASSERT_NE(settings, nullptr);
    EXPECT_GT(shareDrawnBy(settings->getPanel()), 0.5);  // the settings panel over the pause layer
    pause->removeDialog(pause->getChildByTag(Dialog::kDialogTag));
    pause->doAction(pause->getMenu()->getChildByTag(GamePauseLayer::kRestartTag));
    harness.advance(1.f);
    shoot("pause_restart");
    OrmAlertDialog* restart = nullptr;
    for (tw::Node* child : pause->getChildren())
        if (auto* alert = dynamic_cast<OrmAlertDialog*>(child)) restart = alert;
    ASSERT_NE(restart, nullptr);
    EXPECT_GT(shareDrawnBy(restart->getPopup()), 0.5);  // the question's popup

    harness.step();
    gameScene->getGamePauseLayer()->removeFromParentAndCleanup(true);
    gameScene->resumeGame();
    gameScene->loadGameCompleteDialog();
    harness.advance(2.5f);
    shoot("complete");
    auto* complete = dynamic_cast<GameCompleteDialog*>(gameScene->getChildByTag(Dialog::kDialogTag));
    ASSERT_NE(complete, nullptr);
    tw::Node* completeTitle = pictureOn(complete->getBox(), "ui05_game_complete.png");
    ASSERT_NE(completeTitle, nullptr);
    EXPECT_GT(shareDrawnBy(completeTitle), 0.5);  // the title banner
    EXPECT_FALSE(drawnAt(600, 30));
    gameScene->getChildByTag(Dialog::kDialogTag)->removeFromParentAndCleanup(true);

    gameScene->loadGameOverDialog();
    harness.advance(1.5f);
    shoot("gameover");
    auto* over = dynamic_cast<GameOverDialog*>(gameScene->getChildByTag(Dialog::kDialogTag));
    ASSERT_NE(over, nullptr);
    tw::Node* overTitle = pictureOn(over->getBox(), "ui05_game_over.png");
    ASSERT_NE(overTitle, nullptr);
    EXPECT_GT(shareDrawnBy(overTitle), 0.5);
    gameScene->getChildByTag(Dialog::kDialogTag)->removeFromParentAndCleanup(true);

    GuidLayer* guide = GuidLayer::create();
    ASSERT_NE(guide, nullptr);
    gameScene->addChild(guide, GameScene::kGuideLayerZ, GameScene::kGuideLayerTag);
    for (int page = 1; page <= 3; ++page) {
        shoot("tutorial_" + std::to_string(page));
        EXPECT_GT(shareDrawnBy(guide->getPicture()), 0.5) << "page " << page;  // the page's picture
        harness.tap({512, 384});
        harness.advance(0.6f);
    }
}

}  // namespace
