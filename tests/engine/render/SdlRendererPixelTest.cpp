#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrame.h"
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

// A texture of four coloured quadrants (rows top down), each `q` texels a side, or the same
// picture stored turned a quarter clockwise, as a sheet keeps a rotated frame.
Texture2D* quadrantTexture(int q, bool storedTurned = false) {
    const Color4B colours[4] = {kRed, kGreen, kBlue, kWhite};  // top-left, top-right, bottom-left, bottom-right
    Image image;
    image.width = image.height = 2 * q;
    image.rgba.resize(size_t(4 * q * q) * 4);
    for (int py = 0; py < 2 * q; ++py) {
        for (int px = 0; px < 2 * q; ++px) {
            const Color4B& c = colours[(py < q ? 0 : 2) + (px < q ? 0 : 1)];
            // Turned a quarter clockwise: the picture's (px, py) is stored at (2q - 1 - py, px).
            const int sx = storedTurned ? 2 * q - 1 - py : px, sy = storedTurned ? px : py;
            uint8_t* d = &image.rgba[(size_t(sy) * size_t(2 * q) + size_t(sx)) * 4];
            d[0] = c.r;
            d[1] = c.g;
            d[2] = c.b;
            d[3] = c.a;
        }
    }
    return Texture2D::createWithImage(std::move(image), "");
}

// Every way of drawing an upright picture on the software renderer shows each quadrant where
// the sprite's transform puts it, in the first frame (scaled as it comes) and in the next ones
// (from a copy scaled once); a frame stored turned in its sheet shows upright too. The same in
// a batch, which walks, walks and keeps its quads, then draws them as it kept them.
TEST_F(PixelFixture, EachQuadrantLandsWhereTheTransformPutsIt) {
    struct Case {
        const char* name;
        float scale, rotation;
        bool flipX, flipY, storedTurned;
        Color3B tint;
        uint8_t opacity;
    };
    const Color3B kNoTint{255, 255, 255};
    const Case cases[] = {
        {"upright", 1.f, 0.f, false, false, false, kNoTint, 255},
        {"twice", 2.f, 0.f, false, false, false, kNoTint, 255},
        {"larger than the output", 2.5f, 0.f, false, false, false, kNoTint, 255},
        {"smaller", 0.75f, 0.f, false, false, false, kNoTint, 255},
        {"flipped across", 1.5f, 0.f, true, false, false, kNoTint, 255},
        {"flipped upside down", 1.5f, 0.f, false, true, false, kNoTint, 255},
        {"flipped both ways", 1.f, 0.f, true, true, false, kNoTint, 255},
        {"turned a quarter", 1.5f, 90.f, false, false, false, kNoTint, 255},
        {"turned upside down", 1.5f, 180.f, false, false, false, kNoTint, 255},
        {"turned three quarters", 1.f, 270.f, false, false, false, kNoTint, 255},
        {"turned 30 degrees", 1.5f, 30.f, false, false, false, kNoTint, 255},
        {"stored turned in its sheet", 1.f, 0.f, false, false, true, kNoTint, 255},
        {"stored turned and scaled", 1.5f, 0.f, false, false, true, kNoTint, 255},
        {"tinted", 1.5f, 0.f, false, false, false, Color3B{255, 0, 255}, 255},
        {"half seen", 1.5f, 0.f, false, false, false, kNoTint, 128},
    };
    const Color4B colours[4] = {kRed, kGreen, kBlue, kWhite};
    constexpr int kQuarter = 16;
    // Each case loose, then in a batch.
    for (size_t run = 0; run < 2 * std::size(cases); ++run) {
        const Case& c = cases[run % std::size(cases)];
        const bool batched = run >= std::size(cases);
        SCOPED_TRACE(std::string(c.name) + (batched ? ", in a batch" : ""));
        scene->removeAllChildren();
        Texture2D* texture = quadrantTexture(kQuarter, c.storedTurned);
        Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 2 * kQuarter, 2 * kQuarter), c.storedTurned);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(32, 32);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        if (batched) {
            SpriteBatch* batch = SpriteBatch::createWithTexture(texture);
            scene->addChild(batch);
            batch->addChild(sprite);
        } else {
            scene->addChild(sprite);
        }
        for (int frameNumber = 0; frameNumber < 4; ++frameNumber) {
            frame();
            for (int quadrant = 0; quadrant < 4; ++quadrant) {
                // The quadrant's centre in the sprite's own points (y up), and the texture's
                // quadrant that the flips put there.
                const int column = quadrant % 2, row = quadrant / 2;
                const Vec2 local(float(column == 0 ? kQuarter / 2 : 3 * kQuarter / 2),
                                 float(row == 0 ? 3 * kQuarter / 2 : kQuarter / 2));
                const int shown = (c.flipY ? 1 - row : row) * 2 + (c.flipX ? 1 - column : column);
                const Vec2 at = sprite->convertToWorldSpace(local);
                if (at.x < 1 || at.y < 1 || at.x > 62 || at.y > 62) continue;
                const Color4B& t = colours[shown];
                const Color4B expected{uint8_t(t.r * c.tint.r / 255 * c.opacity / 255),
                                       uint8_t(t.g * c.tint.g / 255 * c.opacity / 255),
                                       uint8_t(t.b * c.tint.b / 255 * c.opacity / 255), 255};
                EXPECT_TRUE(near(world(at.x, at.y), expected))
                    << "frame " << frameNumber << ", quadrant " << quadrant << " at " << at.x << "," << at.y;
            }
        }
    }
}

// What an opaque picture hides is left out or cut back, and what it does not hide still shows:
// the clear under a picture of the whole output, a picture under a bar across the bottom, the
// see-through border of a frame whose solid inside is copied without blending.
TEST_F(PixelFixture, OpaquePicturesHideWhatIsBelowThemAndNothingElse) {
    Sprite* back = Sprite::createWithTexture(testing::solidTexture(32, 32, kBlue));
    back->setAnchorPoint({0, 0});
    back->setScale(2.f);  // the whole output
    scene->addChild(back);
    Sprite* square = Sprite::createWithTexture(testing::solidTexture(32, 32, kGreen));
    square->setAnchorPoint({0, 0});  // 0..32, half of it under the bar
    scene->addChild(square);
    Sprite* bar = Sprite::createWithTexture(testing::solidTexture(64, 16, kWhite));
    bar->setAnchorPoint({0, 0});  // 0..16 across the bottom
    scene->addChild(bar);
    // A frame with a see-through border four texels wide around a solid red inside.
    Image framed;
    framed.width = framed.height = 24;
    framed.rgba.assign(24 * 24 * 4, 0);
    for (int y = 4; y < 20; ++y) {
        for (int x = 4; x < 20; ++x) {
            uint8_t* p = &framed.rgba[size_t(y * 24 + x) * 4];
            p[0] = 255;
            p[3] = 255;
        }
    }
    Sprite* frameSprite = Sprite::createWithTexture(Texture2D::createWithImage(std::move(framed), ""));
    frameSprite->setPosition(44, 40);
    frameSprite->setScale(1.5f);  // 36 wide: the border is 26..32 and 56..62
    scene->addChild(frameSprite);

    for (int frameNumber = 0; frameNumber < 3; ++frameNumber) {
        SCOPED_TRACE("frame " + std::to_string(frameNumber));
        frame();
        EXPECT_TRUE(near(world(8, 56), kBlue));
        EXPECT_TRUE(near(world(16, 24), kGreen)) << "the square above the bar";
        EXPECT_TRUE(near(world(16, 8), kWhite)) << "the bar over the square";
        EXPECT_TRUE(near(world(48, 8), kWhite));
        EXPECT_TRUE(near(world(44, 40), kRed)) << "the frame's inside";
        EXPECT_TRUE(near(world(29, 40), kBlue)) << "through the frame's border";
        EXPECT_TRUE(near(world(44, 24), kBlue));
        EXPECT_GE(renderer->getHiddenCallCount(), 1) << "the clear";
        // The back is cut too once it is drawn from its scaled copy.
        EXPECT_GE(renderer->getCutCallCount(), frameNumber == 0 ? 1 : 2) << "the square and the back";
    }
    EXPECT_GE(renderer->getScaledCopyCount(), 2u) << "the back and the frame";
}

// With a logical size SDL draws the frame's points into part of the output, between bars that
// only the clear reaches: a picture over the whole frame must not make the clear needless.
TEST_F(PixelFixture, ALogicalSizeKeepsItsBarsCleared) {
    Sprite* back = Sprite::createWithTexture(testing::solidTexture(64, 64, kRed));
    back->setAnchorPoint({0, 0});
    scene->addChild(back);
    frame();
    EXPECT_TRUE(near(renderer->pixelAt(4, 32), kRed));

    ASSERT_EQ(SDL_RenderSetLogicalSize(renderer->getSdlRenderer(), 32, 64), 0);  // bars 16 wide
    back->setSpriteFrame(SpriteFrame::createWithTexture(testing::solidTexture(64, 64, kBlue)));
    frame();
    SDL_RenderSetLogicalSize(renderer->getSdlRenderer(), 0, 0);  // pixels are read in the viewport
    EXPECT_TRUE(near(renderer->pixelAt(4, 32), kBlack)) << "the bar";
    EXPECT_TRUE(near(renderer->pixelAt(32, 32), kBlue));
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
