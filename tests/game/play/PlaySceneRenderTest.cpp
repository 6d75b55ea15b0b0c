#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/View.h"
#include "engine/nodes/Label.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/play/MapTile.h"
#include "tests/support/PlayTestSupport.h"

using tarnwick::_game_mode_;
using tw::testing::PlayWorld;

namespace {

bool packPresent() { return std::filesystem::exists(tw::testing::assetPackDir() + "/ui-1024X768/maps/level01/01.tmx"); }

// Where the pictures go: TARNWICK_SCREENSHOT_DIR when set (to look at them), else the test's
// own temporary folder.
std::string shotPath(const PlayWorld& w, const std::string& name) {
    const char* dir = std::getenv("TARNWICK_SCREENSHOT_DIR");
    return std::string(dir && *dir ? dir : w.harness.tempDir().c_str()) + "/" + name;
}

struct Case {
    _game_mode_ mode;
    tw::Size frame;
    const char* name;
};

}  // namespace

// Mid-level in every mode on a 4:3 and a 16:9 screen, and on a 5:4 and a 21:9 one: the tray
// bar spans the screen's width along its lower edge, the strip shows the entries of page 1
// inside the bar, and the frame renders without error.
TEST(PlaySceneRender, TheTrayLiesAlongTheLowerEdgeOnEveryScreenShape) {
    if (!packPresent()) GTEST_SKIP() << "no generated asset pack";
    const Case cases[] = {
        {tarnwick::GAME_MODE_PICTURE, {1024, 768}, "picture-4x3.png"},
        {tarnwick::GAME_MODE_SILHOUETTE, {1024, 768}, "silhouette-4x3.png"},
        {tarnwick::GAME_MODE_WORD, {1024, 768}, "word-4x3.png"},
        {tarnwick::GAME_MODE_PICTURE, {1280, 720}, "picture-16x9.png"},
        {tarnwick::GAME_MODE_WORD, {1280, 720}, "word-16x9.png"},
        {tarnwick::GAME_MODE_PICTURE, {1280, 1024}, "picture-5x4.png"},
        {tarnwick::GAME_MODE_WORD, {1680, 720}, "word-21x9.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayWorld w(c.mode, c.frame, tw::testing::assetPackDir());
        ASSERT_NE(w.start(), nullptr);
        ASSERT_EQ(w.game()->getLoadError(), "");
        // Two finds, so that the strip has moved up.
        const auto ids = w.targetIds();
        w.tapTarget(ids[0]);
        w.harness.advance(0.3f);
        w.tapTarget(ids[3]);
        w.harness.advance(1.0f);

        tw::Engine* engine = tw::Engine::instance();
        const tw::Vec2 origin = engine->getVisibleOrigin();
        const tw::Size visible = engine->getVisibleSize();
        tw::Sprite* bar = w.tray()->getBar();
        const tw::Rect box = bar->getBoundingBox();
        EXPECT_NEAR(box.getMinY(), origin.y, 1.f) << "the bar sits on the lower edge";
        EXPECT_LE(box.getMinX(), origin.x + 1.f) << "the bar spans the screen";
        EXPECT_GE(box.getMaxX(), origin.x + visible.width - 1.f) << "the bar spans the screen";

        const tw::Rect strip = w.tray()->getScrollView()->getViewRectInWorld();
        EXPECT_GE(strip.getMinY(), box.getMinY() - 0.5f);
        EXPECT_LE(strip.getMaxY(), box.getMaxY() + 0.5f) << "the strip lies inside the bar";

        auto renderer = tw::SdlRenderer::createOffscreen(int(c.frame.width), int(c.frame.height));
        ASSERT_NE(renderer, nullptr);
        engine->setRenderer(renderer.get());
        engine->drawScene();
        EXPECT_TRUE(renderer->saveScreenshot(shotPath(w, c.name)));
        engine->setRenderer(nullptr);
    }
}

// The play scene in a few draw calls: the tray's words share one texture, and pictures of one
// sheet drawn one after another (the tray's frames and buttons) go in one call; a found word
// leaves the others sharing it.
TEST(PlaySceneRender, EveryModeDrawsInAtMostTwelveCalls) {
    if (!packPresent()) GTEST_SKIP() << "no generated asset pack";
    for (_game_mode_ mode : {tarnwick::GAME_MODE_PICTURE, tarnwick::GAME_MODE_SILHOUETTE, tarnwick::GAME_MODE_WORD}) {
        SCOPED_TRACE(int(mode));
        PlayWorld w(mode, {1024, 768}, tw::testing::assetPackDir());
        ASSERT_NE(w.start(), nullptr);
        auto renderer = tw::SdlRenderer::createOffscreen(1024, 768);
        ASSERT_NE(renderer, nullptr);
        tw::Engine* engine = tw::Engine::instance();
        engine->setRenderer(renderer.get());
        engine->drawScene();
        EXPECT_LE(renderer->getDrawCallCount(), 12);
        if (mode == tarnwick::GAME_MODE_WORD) {
            const auto& words = w.tray()->getWordEntries();
            ASSERT_GE(words.size(), 7u);
            tw::Texture2D* shared = words.front()->getLabel()->getTexture();
            ASSERT_NE(shared, nullptr);
            for (tarnwick::MapTile* word : words) EXPECT_EQ(word->getLabel()->getTexture(), shared) << word->getName();
            w.tapTarget(w.targetIds()[1]);
            w.harness.advance(0.5f);
            engine->drawScene();
            EXPECT_LE(renderer->getDrawCallCount(), 12);
            for (tarnwick::MapTile* word : w.tray()->getWordEntries())
                EXPECT_EQ(word->getLabel()->getTexture(), shared) << word->getName();
        }
        engine->setRenderer(nullptr);
    }
}
