/*
 * Draws real frames with the SDL renderer into a small offscreen target and reads single pixels
 * back. The fixture installs the renderer in the engine and runs an empty scene; a test adds nodes
 * to it, calls frame() and compares points with near(), giving them in world coordinates. The
 * later tests also follow a texture's life: when its upload is released, when its pixels leave
 * memory, and how another renderer gets them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/DrawingTestSupport.h"
#include "tests/support/EngineHarness.h"

namespace tw {
namespace {

using testing::EngineHarness;

// The software rasteriser rounds blending and edges slightly differently from exact maths.
constexpr int kTolerance = 3;

::testing::AssertionResult near(Color4B actual, Color4B expected) {
    auto off = [](int a, int b) { return std::abs(a - b) > kTolerance; };
    // Alpha is not compared, so the 255 in the expected colours has no bearing on the result.
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure()
               << "pixel (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ") expected ("
               << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ") +-" << kTolerance;
    }
    return ::testing::AssertionSuccess();
}

const Color4B kBlack{0, 0, 0, 255};
const Color4B kRed{255, 0, 0, 255};
const Color4B kGreen{0, 255, 0, 255};
const Color4B kBlue{0, 0, 255, 255};
const Color4B kWhite{255, 255, 255, 255};

// A 64x64 offscreen frame with a 64x64 design: world (x, y) is pixel (x, 63 - y) rows from the top.
class PixelFixture : public ::testing::Test {
protected:
    // Frame and design size are equal, so one world unit is exactly one pixel and no scaling blurs
    // the edges.
    PixelFixture() : harness(Size(64, 64), Size(64, 64)) {
        // SDL reads this variable when its video part starts, so it has to be set before the
        // renderer is created. The dummy driver needs no display; the final 0 keeps a driver
        // already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        renderer = SdlRenderer::createOffscreen(64, 64);
        // The engine receives a plain pointer, and ownership stays with the fixture.
        Engine::instance()->setRenderer(renderer.get());
        scene = Scene::create();
        harness.run(scene);
    }
    // Members are destroyed in reverse order, the renderer before the harness. Detaching it first
    // keeps the engine from holding a dead pointer while the harness shuts down.
    ~PixelFixture() override { Engine::instance()->setRenderer(nullptr); }

    void frame() { Engine::instance()->drawScene(); }
    Color4B world(float x, float y) { return renderer->pixelAt(int(x), 63 - int(y)); }

    EngineHarness harness;
    std::unique_ptr<SdlRenderer> renderer;
    Scene* scene = nullptr;
};

TEST_F(PixelFixture, SpritesLandWhereTheirTransformPutsThem) {
    // googletest's fatal assertions cannot be used in a constructor, so a failed creation is
    // caught here, before world() dereferences the pointer.
    ASSERT_NE(renderer, nullptr);
    Sprite* bar = Sprite::createWithTexture(testing::solidTexture(32, 8, kWhite));
    bar->setPosition(32, 32);
    bar->setRotation(90.f);  // now 8 wide and 32 tall
    scene->addChild(bar);
    Sprite* small = Sprite::createWithTexture(testing::solidTexture(8, 8, kWhite));
    small->setAnchorPoint({0, 0});
    small->setPosition(2, 2);
    small->setScale(2.f);  // covers 2..18
    small->setColor(Color3B{0, 0, 255});
    scene->addChild(small);
    frame();

    // The turned bar covers x 28 to 36 and y 16 to 48. Unturned it would span y 28 to 36, so
    // neither this point nor the next would be white.
    EXPECT_TRUE(near(world(32, 45), kWhite));  // inside the turned bar
    EXPECT_TRUE(near(world(32, 18), kWhite));
    EXPECT_TRUE(near(world(45, 32), kBlack));  // where the unturned bar would have been
    // Without the scale the small sprite would end at 10, so this point checks size and tint
    // together.
    EXPECT_TRUE(near(world(16, 16), kBlue));   // scaled and tinted
    EXPECT_TRUE(near(world(20, 20), kBlack));
    EXPECT_EQ(renderer->getDrawCallCount(), 2);
}

TEST_F(PixelFixture, OpacityAndAdditiveBlendingMixWithWhatIsBelow) {
    ColorLayer* base = ColorLayer::create(Color4B{0, 0, 200, 255}, 64, 32);
    scene->addChild(base);
    Sprite* half = Sprite::createWithTexture(testing::solidTexture(16, 16, kWhite));
    half->setPosition(16, 16);
    half->setOpacity(128);
    scene->addChild(half);
    Sprite* glowA = Sprite::createWithTexture(testing::solidTexture(16, 16, Color4B{100, 0, 0, 255}));
    Sprite* glowB = Sprite::createWithTexture(testing::solidTexture(16, 16, Color4B{0, 100, 0, 255}));
    // Both glows lie on the same spot above the base layer, over black. Additive blending sums
    // them to (100, 100, 0); ordinary blending of opaque sprites would leave just the second one's
    // green.
    for (Sprite* s : {glowA, glowB}) {
        s->setPosition(48, 48);
        s->setBlendMode(BlendMode::Additive);
        scene->addChild(s);
    }
    frame();

    // Red and green come from the white alone, about 128; blue is 128 + 200 * 127 / 255, about
    // 228.
    EXPECT_TRUE(near(world(16, 16), Color4B{128, 128, 228, 255}));  // white at half over blue 200
    EXPECT_TRUE(near(world(48, 48), Color4B{100, 100, 0, 255}));
    EXPECT_TRUE(near(world(40, 8), Color4B{0, 0, 200, 255}));
}

TEST_F(PixelFixture, ScrollViewClipsItsContentToTheView) {
    ScrollView* view = ScrollView::create(Size(32, 32));
    view->setPosition(8, 8);
    // Unclipped, this layer would reach from 8 to 72 in both directions; the view lets through 8
    // to 40.
    view->addChild(ColorLayer::create(kGreen, 64, 64));
    scene->addChild(view);
    ColorLayer* after = ColorLayer::create(kRed, 4, 4);  // drawn after: the clip is gone again
    after->setPosition(56, 56);
    scene->addChild(after);
    frame();

    EXPECT_TRUE(near(world(20, 20), kGreen));
    EXPECT_TRUE(near(world(39, 39), kGreen));
    EXPECT_TRUE(near(world(44, 20), kBlack));
    EXPECT_TRUE(near(world(20, 44), kBlack));
    EXPECT_TRUE(near(world(4, 4), kBlack));
    EXPECT_TRUE(near(world(58, 58), kRed));

    view->setContentOffset(Vec2(-40, 0));  // the layer now ends left of the view's right part
    frame();
    // The layer now spans x -32 to 32, so 20 is still covered while 36 is inside the view but
    // empty.
    EXPECT_TRUE(near(world(20, 20), kGreen));
    EXPECT_TRUE(near(world(36, 20), kBlack));
}

TEST_F(PixelFixture, ABatchDrawsEachSpritesPartOfTheTextureInOneCall) {
    Texture2D* sheet = testing::twoColourTexture(16, 8, kRed, kBlue, "sheet");
    SpriteBatch* batch = SpriteBatch::createWithTexture(sheet);
    Sprite* left = Sprite::createWithTexture(sheet, Rect(0, 0, 8, 8));
    left->setPosition(12, 12);
    Sprite* right = Sprite::createWithTexture(sheet, Rect(8, 0, 8, 8));
    right->setPosition(40, 40);
    right->setScale(2.f);
    batch->addChild(left);
    batch->addChild(right);
    scene->addChild(batch);
    frame();

    EXPECT_EQ(renderer->getDrawCallCount(), 1);
    EXPECT_TRUE(near(world(12, 12), kRed));
    EXPECT_TRUE(near(world(40, 40), kBlue));
    // Scaled by two, the right sprite covers 32 to 48; unscaled it would stop at 44 and miss this
    // point.
    EXPECT_TRUE(near(world(46, 46), kBlue));
    EXPECT_TRUE(near(world(24, 24), kBlack));
}

TEST_F(PixelFixture, SavesTheFrameAsPngAndForgetsDeadTextures) {
    {
        // The test's own reference lasts until the end of this block. It keeps the texture alive
        // while the sprite goes, so the upload can be dropped only after both have let go.
        RefPtr<Texture2D> texture(testing::solidTexture(8, 8, kWhite));
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition(10, 10);
        scene->addChild(sprite);
        frame();
        EXPECT_EQ(renderer->getUploadedTextureCount(), 1u);
        sprite->removeFromParent();
        harness.step();  // the pool lets go of the sprite
    }
    harness.step();
    EXPECT_EQ(renderer->getUploadedTextureCount(), 0u);

    scene->addChild(ColorLayer::create(kRed, 10, 10));
    frame();
    const std::string path = harness.tempDir() + "/shot.png";
    ASSERT_TRUE(renderer->saveScreenshot(path));
    auto bytes = FileUtils::readWholeFile(path);
    ASSERT_TRUE(bytes.has_value());
    auto image = decodeImage(*bytes, "shot.png");
    ASSERT_TRUE(image.ok()) << image.error();
    EXPECT_EQ(image->width, 64);
    EXPECT_EQ(image->height, 64);
    // Rows are stored from the top with four bytes per pixel, so row 60, column 2 is world point
    // (2, 3), inside the red 10x10 layer at the origin.
    const uint8_t* bottomLeft = &image->rgba[size_t(60 * 64 + 2) * 4];
    EXPECT_EQ(bottomLeft[0], 255);
    EXPECT_EQ(bottomLeft[1], 0);
    // Missing directories are not created; the save reports failure through its return value.
    EXPECT_FALSE(renderer->saveScreenshot(harness.tempDir() + "/no/such/dir/shot.png"));
}

TEST_F(PixelFixture, AFileTextureGivesUpItsPixelsOnceUploadedAndDecodesThemAgainForAnotherRenderer) {
    Image green;
    green.width = green.height = 8;
    for (int i = 0; i < 64; ++i) green.rgba.insert(green.rgba.end(), {0, 255, 0, 255});
    const std::string path = harness.tempDir() + "/green.png";
    ASSERT_TRUE(writePng(green, path));
    // The path given here is what lets the texture drop its pixels after upload, since they can be
    // decoded again. The in-memory texture below has no such source and must keep its own.
    RefPtr<Texture2D> fromFile(Texture2D::createWithFileImage(green, path));
    RefPtr<Texture2D> inMemory(testing::solidTexture(8, 8, kBlue));
    Sprite* a = Sprite::createWithTexture(fromFile.get());
    a->setPosition(10, 10);
    Sprite* b = Sprite::createWithTexture(inMemory.get());
    b->setPosition(40, 40);
    scene->addChild(a);
    scene->addChild(b);
    frame();
    EXPECT_TRUE(near(world(10, 10), kGreen));
    EXPECT_FALSE(fromFile->hasPixelsInMemory()) << "the renderer holds the only copy";
    // The dimensions outlive the pixels, so layout does not depend on the image being in memory.
    EXPECT_EQ(fromFile->getPixelsWide(), 8);
    EXPECT_EQ(fromFile->getContentSize().height, 8.f);
    EXPECT_TRUE(inMemory->hasPixelsInMemory()) << "pixels that exist nowhere else stay";

    // A screenshot's renderer takes the texture over, and the window's takes it back.
    std::unique_ptr<SdlRenderer> other = SdlRenderer::createOffscreen(64, 64);
    Engine::instance()->setRenderer(other.get());
    frame();
    EXPECT_TRUE(near(other->pixelAt(10, 63 - 10), kGreen));
    EXPECT_TRUE(near(other->pixelAt(40, 63 - 40), kBlue));
    Engine::instance()->setRenderer(renderer.get());
    frame();
    EXPECT_TRUE(near(world(10, 10), kGreen));
    EXPECT_TRUE(near(world(40, 40), kBlue));

    // The file gone meanwhile: a new renderer cannot have the pixels; it says so, draws the rest
    // and nothing crashes.
    std::vector<std::string> errors;
    // The file has to last until here, because the switches above decode it again. The assertion
    // also confirms that there was a file to remove.
    ASSERT_TRUE(std::filesystem::remove(path));
    std::unique_ptr<SdlRenderer> third = SdlRenderer::createOffscreen(64, 64);
    {
        tw::testing::LogCapture capture;
        Engine::instance()->setRenderer(third.get());
        frame();
        // The messages are copied out before the capture ends with its block, so they can be
        // examined afterwards.
        errors = capture.messages(LogLevel::Error);
    }
    EXPECT_TRUE(near(third->pixelAt(10, 63 - 10), kBlack));
    // The blue sprite still appears: one texture that cannot be restored does not stop the rest of
    // the frame.
    EXPECT_TRUE(near(third->pixelAt(40, 63 - 40), kBlue));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(path), std::string::npos) << errors.front();
    // The third renderer is destroyed when the test body ends, before the fixture's destructor
    // runs, so the engine must be pointed back at the fixture's renderer first.
    Engine::instance()->setRenderer(renderer.get());
}

}  // namespace
}  // namespace tw
