#include <gtest/gtest.h>

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Engine.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/render/NullRenderer.h"
#include "tests/support/DrawingTestSupport.h"
#include "tests/support/EngineHarness.h"

namespace tw {
namespace {

using testing::CaptureRenderer;
using testing::EngineHarness;

struct FrameCase {
    const char* what;
    Rect rect;  // texture pixels, y down, upright size
    bool rotated;
    // Distance from the centre of the original canvas to the centre of the trimmed part, y up. For
    // "trimmed", the left edge is (32 - 28) / 2 + 2 = 4 and the bottom edge is (32 - 26) / 2 - 2 =
    // 1.
    Vec2 offset;
    Size original;
    Rect quad;                 // expected in the sprite's content space (y up)
    Vec2 texBL, texBR, texTL;  // expected texture pixel of three corners
};

TEST(Sprite, PlacesTrimmedAndRotatedFramesUprightInsideTheOriginalSize) {
    EngineHarness harness;
    Texture2D* texture = testing::solidTexture(128, 128, Color4B::WHITE);
    // A rotated frame lies in the texture turned clockwise, with its sides swapped: the upright
    // 30x12 picture at (10, 20) takes up x 10 to 22 and y 20 to 50. Moving right along the sprite
    // therefore moves down the texture, from (10, 20) to (10, 50), and moving up the sprite moves
    // right, to (22, 20).
    const FrameCase cases[] = {
        {"plain", {0, 0, 16, 16}, false, {0, 0}, {16, 16}, {0, 0, 16, 16}, {0, 16}, {16, 16}, {0, 0}},
        // The sheet example: sourceColorRect origin (4, 5) in a 32x32 canvas, y down.
        {"trimmed", {2, 64, 28, 26}, false, {2, -2}, {32, 32}, {4, 1, 28, 26}, {2, 90}, {30, 90}, {2, 64}},
        {"rotated", {10, 20, 30, 12}, true, {0, 0}, {30, 12}, {0, 0, 30, 12}, {10, 20}, {10, 50}, {22, 20}},
        {"rotated and trimmed", {10, 20, 30, 12}, true, {1, 2}, {40, 20}, {6, 6, 30, 12}, {10, 20}, {10, 50}, {22, 20}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        Sprite* sprite =
            Sprite::createWithSpriteFrame(SpriteFrame::create(texture, c.rect, c.rotated, c.offset, c.original));
        ASSERT_NE(sprite, nullptr);
        // The content size is the untrimmed canvas, so trimming a picture does not shift its
        // anchor or layout.
        EXPECT_EQ(sprite->getContentSize(), c.original);
        Vertex quad[4];
        sprite->buildQuad(AffineTransform::IDENTITY, quad);
        EXPECT_TRUE(quad[0].position.fuzzyEquals(c.quad.origin, 1e-4f));
        EXPECT_TRUE(quad[3].position.fuzzyEquals(Vec2(c.quad.getMaxX(), c.quad.getMaxY()), 1e-4f));
        // Multiplying by the texture's side of 128 turns the normalised coordinates back into
        // pixels.
        EXPECT_TRUE(Vec2(quad[0].u * 128, quad[0].v * 128).fuzzyEquals(c.texBL, 1e-3f));
        EXPECT_TRUE(Vec2(quad[1].u * 128, quad[1].v * 128).fuzzyEquals(c.texBR, 1e-3f));
        EXPECT_TRUE(Vec2(quad[2].u * 128, quad[2].v * 128).fuzzyEquals(c.texTL, 1e-3f));
    }
}

TEST(Sprite, QuadFollowsPositionAnchorScaleAndRotation) {
    EngineHarness harness;
    Sprite* sprite = Sprite::createWithTexture(testing::solidTexture(20, 10, Color4B::WHITE));
    sprite->setPosition(100, 50);  // anchored at its centre by default
    Vertex quad[4];
    sprite->buildQuad(sprite->getNodeToWorldTransform(), quad);
    EXPECT_TRUE(quad[0].position.fuzzyEquals({90, 45}, 1e-4f));
    EXPECT_TRUE(quad[3].position.fuzzyEquals({110, 55}, 1e-4f));

    sprite->setScale(2.f);
    sprite->setRotation(90.f);  // clockwise: the top-left corner swings to the top-right
    // buildQuad works with the transform it is given, so the transform is fetched again after the
    // changes. The 20x10 sprite is now 40x20, its top-left corner at (-20, 10) from the centre; a
    // clockwise quarter turn takes that to (10, 20), hence (110, 70).
    sprite->buildQuad(sprite->getNodeToWorldTransform(), quad);
    EXPECT_TRUE(quad[2].position.fuzzyEquals({110, 70}, 1e-3f)) << quad[2].position.x << "," << quad[2].position.y;
}

TEST(Sprite, VertexColourIsTheDisplayedColourAndCascadedOpacity) {
    EngineHarness harness;
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    Sprite* sprite = Sprite::createWithTexture(testing::solidTexture(4, 4, Color4B::WHITE));
    parent->addChild(sprite);
    sprite->setColor(Color3B{200, 100, 50});
    sprite->setOpacity(128);
    Vertex quad[4];
    sprite->buildQuad(AffineTransform::IDENTITY, quad);
    // Opacities multiply: 128 * 128 / 255 is about 64. The colour channels checked below keep
    // their full values, so they are not premultiplied by alpha.
    EXPECT_NEAR(quad[0].color.a, 64, 1);
    for (const Vertex& v : quad) {
        EXPECT_EQ(v.color.r, 200);
        EXPECT_EQ(v.color.g, 100);
        EXPECT_EQ(v.color.b, 50);
    }
}

TEST(Sprite, ReplacingTheFrameKeepsPlacementAndTakesTheNewSize) {
    EngineHarness harness;
    Texture2D* texture = testing::solidTexture(64, 64, Color4B::WHITE);
    SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(texture, {0, 0, 10, 10}, false, {}, {10, 10}),
                                                "a.png");
    // The frame's rectangle is 30 wide but its original size is 40, which shows which of the two
    // the sprite takes over.
    SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(texture, {0, 0, 30, 20}, false, {}, {40, 20}),
                                                "b.png");
    Sprite* sprite = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(5, 6);
    sprite->setAnchorPoint({0, 1});
    sprite->setScale(3.f);

    sprite->setSpriteFrame("b.png");
    EXPECT_EQ(sprite->getSpriteFrameName(), "b.png");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    EXPECT_EQ(sprite->getPosition(), Vec2(5, 6));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(sprite->getScale(), 3.f);

    sprite->setSpriteFrame("missing.png");  // logged, nothing changes
    EXPECT_EQ(sprite->getSpriteFrameName(), "b.png");
    // An unknown frame name or an unreadable picture file yields null instead of an empty sprite,
    // so callers have to check the result.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
}

TEST(Sprite, SpritesOfOneTextureInARowShareADrawCallAndABatchDrawsAllItsSpritesInOne) {
    EngineHarness harness;
    Texture2D* texture = testing::solidTexture(16, 16, Color4B::WHITE, "sheet");
    RefPtr<Texture2D> other(testing::solidTexture(16, 16, Color4B::WHITE, "other"));  // used after a step
    Scene* scene = Scene::create();
    for (int i = 0; i < 3; ++i) scene->addChild(Sprite::createWithTexture(texture));
    harness.run(scene);
    EXPECT_EQ(harness.renderer().getDrawCallCount(), 1);
    EXPECT_EQ(harness.renderer().getVertexCount(), 12);

    // Another texture, or another blend mode, between them starts a new call each time.
    scene->addChild(Sprite::createWithTexture(other.get()));
    scene->addChild(Sprite::createWithTexture(texture));
    Sprite* added = Sprite::createWithTexture(texture);
    added->setBlendMode(BlendMode::Additive);
    scene->addChild(added);
    harness.step();
    EXPECT_EQ(harness.renderer().getDrawCallCount(), 4);

    Scene* batched = Scene::create();
    SpriteBatch* batch = SpriteBatch::createWithTexture(texture);
    batched->addChild(batch);
    Sprite* outer = Sprite::createWithTexture(texture);
    batch->addChild(outer);
    outer->addChild(Sprite::createWithTexture(texture));  // nested sprites share the batch's call
    batch->addChild(Sprite::createWithTexture(texture));
    Sprite* hidden = Sprite::createWithTexture(texture);
    hidden->setVisible(false);
    batch->addChild(hidden);
    Engine::instance()->replaceScene(batched);
    harness.step();
    EXPECT_EQ(harness.renderer().getDrawCallCount(), 1);
    EXPECT_EQ(harness.renderer().getVertexCount() % 12, 0);
}

TEST(SpriteBatch, EmitsQuadsInDrawingOrder) {
    EngineHarness harness;
    Texture2D* texture = testing::solidTexture(16, 16, Color4B::WHITE);
    SpriteBatch* batch = SpriteBatch::createWithTexture(texture);
    Sprite* front = Sprite::createWithTexture(texture);
    front->setPosition(100, 0);
    Sprite* back = Sprite::createWithTexture(texture);
    back->setPosition(200, 0);
    Sprite* child = Sprite::createWithTexture(texture);
    child->setPosition(300, 0);  // in front's space
    front->addChild(child);
    batch->addChild(front, 1);
    batch->addChild(back, -1);

    CaptureRenderer renderer;
    batch->visit(renderer, AffineTransform::IDENTITY);
    renderer.flush();
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& v = renderer.calls[0].vertices;
    ASSERT_EQ(v.size(), 12u);
    EXPECT_NEAR(v[0].position.x, 192, 1e-3);  // back (z -1)
    EXPECT_NEAR(v[4].position.x, 92, 1e-3);   // front
    EXPECT_NEAR(v[8].position.x, 384, 1e-3);  // child: front's lower-left (92) + 300 - 8
    EXPECT_EQ(renderer.calls[0].indices.size(), 18u);
}

TEST(ColorLayer, CoversItsSizeWithItsColourAndAlpha) {
    EngineHarness harness;
    ColorLayer* full = ColorLayer::create(Color4B{10, 20, 30, 40});
    EXPECT_EQ(full->getContentSize(), Engine::instance()->getWinSize());
    // The layer's opacity starts as the alpha of the colour it was created with.
    EXPECT_EQ(full->getOpacity(), 40);

    ColorLayer* layer = ColorLayer::create(Color4B{10, 20, 30, 40}, 50, 60);
    layer->setPosition(5, 5);
    CaptureRenderer renderer;
    layer->visit(renderer, AffineTransform::IDENTITY);
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& v = renderer.calls[0].vertices;
    EXPECT_EQ(renderer.calls[0].texture, nullptr);
    // The layer is placed by its lower-left corner, unlike a sprite: centred on (5, 5), a 50x60
    // layer would start at (-20, -25).
    EXPECT_TRUE(v[0].position.fuzzyEquals({5, 5}, 1e-4f));
    EXPECT_TRUE(v[3].position.fuzzyEquals({55, 65}, 1e-4f));
    EXPECT_EQ(v[0].color, (Color4B{10, 20, 30, 40}));
}

}  // namespace
}  // namespace tw
