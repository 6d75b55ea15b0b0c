// The window's shape and the desktop's keys, through real SDL events fed to a headless host
// running the real game: a resize or a fullscreen toggle lays the running screen out again for
// the new shape and keeps its state; the keys act through the game's own gestures and buttons.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenRelayout.h"
#include "game/data/DataManager.h"
#include "game/dialogs/Dialog.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/helper/ScreenShapes.h"
#include "game/play/GameMapLayer.h"
#include "game/play/GameScene.h"
#include "game/play/GameUILayer.h"
#include "game/play/MapTileSprite.h"
#include "game/play/ScoreSystemNode.h"
#include "game/scenes/ChooseMapLayer.h"
#include "game/scenes/ChooseMapScene.h"
#include "game/scenes/HomeScene.h"
#include "game/widgets/KMenu.h"
#include "host/HostPlatformBridge.h"
#include "host/Letterbox.h"
#include "host/SdlHost.h"
#include "host/WindowSurface.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TempDir.h"
#include "tests/support/host/GameHost.h"

using tarnwick::Letterbox;
using tarnwick::ScreenAdapterHelper;
using tarnwick::ScreenRelayout;
using tarnwick::SdlHost;
using tarnwick::WindowSurface;
using tw::Size;
using tw::Vec2;
using tw::testing::GameHost;
using tw::testing::keyEvent;

namespace {

namespace fs = std::filesystem;

bool haveAssetPack() { return fs::exists(tw::testing::assetPackDir() + "/ui-1024X768/in-game.plist"); }

SDL_Event resizeEvent(int width, int height) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = width;
    e.window.data2 = height;
    return e;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A PNG file's width and height, from its header.
Size pngSize(const std::string& path) {
    const std::string bytes = readFile(path);
    if (bytes.size() < 24) return Size();
    const auto word = [&](size_t at) {
        return float((uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
                     (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3])));
    };
    return Size(word(16), word(20));
}

std::vector<std::string> targetIds(tarnwick::GameScene* game) {
    std::vector<std::string> ids;
    for (auto* target : game->getGameMapLayer()->getTargets()) ids.push_back(target->getName());
    return ids;
}

// The picture point (from its centre, unscaled) at the centre of the screen, and the zoom in
// units of the base scale: what must survive a new shape.
struct PictureView {
    float zoom;
    Vec2 centrePoint;
};
PictureView pictureView(tarnwick::GameScene* game) {
    tw::Sprite* bg = game->getGameMapLayer()->getBackground();
    const Vec2 c = ScreenAdapterHelper::getTargetPoint(Vec2(512, 384));
    return {bg->getScale() / ScreenAdapterHelper::getRealDesignScale(),
            Vec2((c.x - bg->getPositionX()) / bg->getScale(), (c.y - bg->getPositionY()) / bg->getScale())};
}

}  // namespace

TEST(WindowShape, FramesKeepSupportedShapesAndCentreTheRestInBars) {
    const struct {
        Size window, frame;
    } cases[] = {
        {{1024, 768}, {1024, 768}},    // the design's 4:3
        {{1920, 1080}, {1920, 1080}},  // 16:9
        {{1366, 768}, {1366, 768}},    // a little wider than 16:9
        {{1280, 1024}, {1280, 1024}},  // 5:4
        {{1688, 780}, {1688, 780}},    // a 19.5:9 phone held sideways
        {{2520, 1080}, {2520, 1080}},  // 21:9
        {{3840, 1644}, {3840, 1644}},  // a phone a few pixels wider than 21:9
        {{768, 1024}, {768, 614}},     // portrait: a 5:4 frame, bars above and below
        {{2530, 1080}, {2527, 1080}},  // just past the widest: bars left and right
        {{2560, 1080}, {2527, 1080}},  // ultra-wide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.window.width)) + "x" + std::to_string(int(c.window.height)));
        EXPECT_EQ(Letterbox::frameForWindow(c.window), c.frame);
    }
}

// Every shape of the table the layouts are made for is drawn on the window's own pixels.
TEST(WindowShape, EverySupportedShapeIsShownWithoutBars) {
    for (const tarnwick::ScreenShape& shape : tarnwick::kSupportedScreenShapes) {
        for (float height : {768.f, 1080.f, 1440.f}) {
            const Size window(std::round(height * shape.aspect()), height);
            SCOPED_TRACE(std::string(shape.name) + " at " + std::to_string(int(window.width)) + "x" +
                         std::to_string(int(height)));
            EXPECT_EQ(Letterbox::frameForWindow(window), window);
        }
    }
}

TEST(WindowShape, TheFirstWindowFitsTheScreenAndIsNeverBelowTheMinimum) {
    const struct {
        Size requested, usable, window;
    } cases[] = {
        {{1024, 768}, {1920, 1050}, {1024, 768}},  // fits
        {{1024, 768}, {1280, 770}, {924, 693}},    // an 800-px screen's usable area: 90 % of it, 4:3
        {{1920, 1080}, {1366, 738}, {1180, 664}},  // --size larger than the screen, shape kept
        {{200, 150}, {1920, 1050}, {640, 480}},    // below the minimum
        {{1024, 768}, {0, 0}, {1024, 768}},        // the screen's size unknown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.requested.width)) + " in " + std::to_string(int(c.usable.width)));
        EXPECT_EQ(WindowSurface::fitWindow(c.requested, c.usable), c.window);
    }
}

TEST(WindowShape, AResizedMenuIsLaidOutAnewOnTheSameScreenAndPage) {
    if (!haveAssetPack()) GTEST_SKIP() << "the generated asset pack is not built";
    GameHost g;
    ASSERT_TRUE(g.start());
    ASSERT_NE(g.screen<tarnwick::HomeScene>(), nullptr);

    g.send(resizeEvent(1920, 1080));
    g.host().step();
    EXPECT_TRUE(g.host().isRelayoutPending()) << "the window has not settled yet";
    EXPECT_EQ(g.frame(), Size(1024, 768));
    g.settle();
    EXPECT_FALSE(g.host().isRelayoutPending());
    EXPECT_EQ(g.frame(), Size(1920, 1080));
    ASSERT_NE(g.screen<tarnwick::HomeScene>(), nullptr);
    // As a fresh start at 1920x1080 lays it out: the adapter, the view and the screenshot.
    EXPECT_NEAR(ScreenAdapterHelper::getRealDesignScale(), 4.f / 3.f, 1e-5f);
    EXPECT_NEAR(tw::Engine::instance()->getVisibleSize().width, 1365.33f, 0.01f);
    EXPECT_EQ(tw::Engine::instance()->getRunningScene()->getChildrenCount(), 1u) << "no advertising overlay";
    std::string error;
    const std::string shot = g.dir() + "/home.png";
    ASSERT_TRUE(g.host().screenshot(shot, error)) << error;
    EXPECT_EQ(pngSize(shot), Size(1920, 1080));

    // The chooser on its second page comes back on it.
    tw::Engine::instance()->replaceScene(tarnwick::ChooseMapScene::scene());
    g.host().advance(0.5f);
    auto* chooser = g.screen<tarnwick::ChooseMapScene>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_GE(tarnwick::ChooseMapLayer::getPageNum(), 2);
    chooser->getChooseMapLayer()->showPage(2);
    g.send(resizeEvent(1280, 1024));
    g.settle();
    EXPECT_EQ(g.frame(), Size(1280, 1024));
    chooser = g.screen<tarnwick::ChooseMapScene>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->getChooseMapLayer()->getCurrentPage(), 2);
    EXPECT_NEAR(ScreenAdapterHelper::getRealDesignSize().width, 1092.27f, 0.01f);
}

TEST(WindowShape, AnOpenDialogKeepsItsScreenUntilItCloses) {
    if (!haveAssetPack()) GTEST_SKIP() << "the generated asset pack is not built";
    GameHost g;
    ASSERT_TRUE(g.start());
    auto* home = g.screen<tarnwick::HomeScene>();
    ASSERT_NE(home, nullptr);
    g.host().pressBack();  // the quit question
    g.host().advance(0.5f);
    ASSERT_NE(home->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);

    g.send(resizeEvent(1280, 720));
    g.settle();
    EXPECT_EQ(g.screen<tarnwick::HomeScene>(), home) << "the question is still open on the same screen";
    EXPECT_EQ(g.frame(), Size(1024, 768));
    EXPECT_TRUE(g.host().isRelayoutPending());
    // Shown in bars meanwhile: a window point maps onto the 4:3 canvas in the middle.
    EXPECT_TRUE(g.host().windowToWorld(Vec2(640, 360)).fuzzyEquals(Vec2(512, 384), 0.01f));

    g.host().pressBack();  // the back key closes the question
    g.settle();
    EXPECT_FALSE(g.host().isRelayoutPending());
    EXPECT_EQ(g.frame(), Size(1280, 720));
    ASSERT_NE(g.screen<tarnwick::HomeScene>(), nullptr);
    EXPECT_NE(g.screen<tarnwick::HomeScene>(), home);
}

TEST(WindowShape, TheTutorialAndTheEndOfALevelKeepTheirScreenUntilTheyAreDone) {
    if (!haveAssetPack()) GTEST_SKIP() << "the generated asset pack is not built";
    GameHost g;
    ASSERT_TRUE(g.start());
    tarnwick::GameScene* game = g.playLevel(false);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->getChildByTag(tarnwick::GameScene::kGuideLayerTag), nullptr);
    g.send(resizeEvent(1920, 1080));
    g.settle();
    EXPECT_EQ(g.screen<tarnwick::GameScene>(), game);
    EXPECT_EQ(g.frame(), Size(1024, 768));
    EXPECT_TRUE(g.host().isRelayoutPending());

    // Past the tutorial, the level ends as when its clock runs out: the dialog holds the screen too.
    game->getChildByTag(tarnwick::GameScene::kGuideLayerTag)->removeFromParentAndCleanup(true);
    game->getGameUILayer()->startGame();
    game->loadGameOverDialog();
    g.settle();
    EXPECT_EQ(g.screen<tarnwick::GameScene>(), game);
    EXPECT_TRUE(g.host().isRelayoutPending());
    game->getChildByTag(tarnwick::Dialog::kDialogTag)->removeFromParentAndCleanup(true);
    g.settle();
    EXPECT_FALSE(g.host().isRelayoutPending());
    EXPECT_EQ(g.frame(), Size(1920, 1080));
}

TEST(WindowShape, ALevelKeepsItsTargetsScoreClockHintsPanAndZoomAcrossShapes) {
    if (!haveAssetPack()) GTEST_SKIP() << "the generated asset pack is not built";
    GameHost g;
    ASSERT_TRUE(g.start());
    tarnwick::GameScene* game = g.playLevel();
    ASSERT_NE(game, nullptr);
    // A find, a hint used, a zoom and a pan through the keys, a few seconds played.
    const std::string found = targetIds(game).front();
    game->getGameMapLayer()->removeTile(found);
    g.host().advance(1.f);
    tarnwick::GameUILayer* tray = game->getGameUILayer();
    tray->doAction(tray->getMenu()->getChildByTag(tarnwick::GameUILayer::kHintTag));
    g.host().advance(3.f);
    g.tapKey(SDLK_PLUS);
    g.tapKey(SDLK_KP_PLUS);
    // The search cursor glides to the edges, where the picture pans.
    g.holdKey(SDLK_RIGHT, 1.5f);
    g.holdKey(SDLK_s, 1.f);
    g.host().step();

    const std::vector<std::string> targets = targetIds(game);
    const int score = tray->getScoreSystem()->getGameScore();
    const int seconds = tray->getTime();
    const int hints = tarnwick::DataManager::getInstance()->shareSaveGameData()->hintNumber;
    const PictureView before = pictureView(game);
    ASSERT_GT(before.zoom, 1.1f) << "the keys zoomed in";
    EXPECT_EQ(std::find(targets.begin(), targets.end(), found), targets.end());

    for (const Size window : {Size(1280, 1024), Size(1920, 1080), Size(2520, 1080), Size(1024, 768)}) {
        SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
        g.send(resizeEvent(int(window.width), int(window.height)));
        g.settle();
        ASSERT_EQ(g.frame(), window);
        tarnwick::GameScene* rebuilt = g.screen<tarnwick::GameScene>();
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_NE(rebuilt, game);
        game = rebuilt;
        EXPECT_NE(game->getGamePauseLayer(), nullptr) << "it comes back paused";
        EXPECT_EQ(targetIds(game), targets);
        EXPECT_EQ(game->getGameUILayer()->getScoreSystem()->getGameScore(), score);
        EXPECT_EQ(game->getGameUILayer()->getTime(), seconds);
        EXPECT_EQ(tarnwick::DataManager::getInstance()->shareSaveGameData()->hintNumber, hints);
        const PictureView after = pictureView(game);
        EXPECT_NEAR(after.zoom, before.zoom, 1e-4f);
        // The same picture point at the centre, unless the new shape's bounds hold it back.
        const tw::Rect& bounds = game->getGameMapLayer()->getMoveRect();
        const tw::Vec2 pos = game->getGameMapLayer()->getBackground()->getPosition();
        const bool clamped = pos.x <= bounds.getMinX() + 0.01f || pos.x >= bounds.getMaxX() - 0.01f ||
                             pos.y <= bounds.getMinY() + 0.01f || pos.y >= bounds.getMaxY() - 0.01f;
        if (!clamped) {
            EXPECT_TRUE(after.centrePoint.fuzzyEquals(before.centrePoint, 0.05f));
        }
        // The clock stays stopped behind the pause layer.
        g.host().advance(2.f);
        EXPECT_EQ(game->getGameUILayer()->getTime(), seconds);
    }
}

TEST(WindowShape, FullscreenTogglesWithF11OrAltEnterAndIsRestoredAtTheNextStart) {
    if (!haveAssetPack()) GTEST_SKIP() << "the generated asset pack is not built";
    GameHost g;
    ASSERT_TRUE(g.start());
    const std::string settings = g.dir() + "/save/settings.ini";
    g.send(keyEvent(SDLK_F11));
    EXPECT_TRUE(g.host().isFullscreen());
    g.settle();
    EXPECT_EQ(g.frame(), Size(1920, 1080)) << "the screen's own shape, no bars";
    EXPECT_NE(g.screen<tarnwick::HomeScene>(), nullptr);
    EXPECT_NE(readFile(settings).find("fullscreen=1\n"), std::string::npos);

    g.send(keyEvent(SDLK_RETURN, KMOD_LALT));
    EXPECT_FALSE(g.host().isFullscreen());
    g.settle();
    EXPECT_EQ(g.frame(), Size(1024, 768));
    EXPECT_NE(readFile(settings).find("fullscreen=0\n"), std::string::npos);
    g.send(keyEvent(SDLK_RETURN));  // Enter alone is no toggle
    EXPECT_FALSE(g.host().isFullscreen());

    g.send(keyEvent(SDLK_F11));
    g.settle();
    // The other settings survive the rewrite; the next start opens in fullscreen.
    { std::ofstream(settings, std::ios::app) << "# mine\nads_provider=none\n"; }
    g.send(keyEvent(SDLK_F11));
    g.send(keyEvent(SDLK_F11));
    const std::string text = readFile(settings);
    EXPECT_NE(text.find("# mine\nads_provider=none\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("fullscreen=0"), std::string::npos) << text;
    ASSERT_TRUE(g.start());
    EXPECT_TRUE(g.host().isFullscreen());
    EXPECT_EQ(g.frame(), Size(1920, 1080));
    EXPECT_NEAR(ScreenAdapterHelper::getRealDesignScale(), 4.f / 3.f, 1e-5f);
    // A size given on the command line asks for a window.
    ASSERT_TRUE(g.start(1280, 720, false, true));
    EXPECT_FALSE(g.host().isFullscreen());
    EXPECT_EQ(g.frame(), Size(1280, 720));
}

TEST(WindowShape, SpacePausesTheLevelAsThePauseButtonDoes) {
    if (!haveAssetPack()) GTEST_SKIP() << "the generated asset pack is not built";
    GameHost g;
    ASSERT_TRUE(g.start());
    tarnwick::GameScene* game = g.playLevel();
    ASSERT_NE(game, nullptr);
    SDL_Event space = keyEvent(SDLK_SPACE);
    space.key.repeat = 1;  // a held key's repeats are not presses
    g.send(space);
    g.host().advance(0.5f);
    EXPECT_EQ(game->getGamePauseLayer(), nullptr);
    g.send(keyEvent(SDLK_SPACE));
    g.host().advance(0.5f);
    EXPECT_NE(game->getGamePauseLayer(), nullptr);
}
