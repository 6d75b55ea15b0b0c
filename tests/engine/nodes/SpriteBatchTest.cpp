#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/SpriteFrame.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "tests/support/DrawingTestSupport.h"
#include "tests/support/EngineHarness.h"

namespace tw {
namespace {

using testing::CaptureRenderer;
using testing::EngineHarness;

// One quad as a walk of the tree draws it: the texture it is drawn from and its corners.
struct Quad {
    Texture2D* texture;
    Vertex corners[4];
};

// What drawing `node` gives, worked out from each node's own transform: the visible sprites in
// drawing order (negative z, the node, the rest), each drawn from its own texture (a batch's
// when it is the batch's).
void expectedQuads(Node* node, const AffineTransform& parentToPixel, std::vector<Quad>& out) {
    if (!node->isVisible()) return;
    const AffineTransform nodeToPixel = node->getNodeToParentTransform().concat(parentToPixel);
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) expectedQuads(children[i], nodeToPixel, out);
    if (Sprite* sprite = node->asSprite(); sprite && sprite->getTexture()) {
        Quad quad{sprite->getTexture(), {}};
        sprite->buildQuad(nodeToPixel, quad.corners);
        out.push_back(quad);
    }
    for (; i < children.size(); ++i) expectedQuads(children[i], nodeToPixel, out);
}

// A batch under a parent that hands down its opacity and colour, after a sprite of the same
// texture outside it (whose call the batch's quads join): in the batch a loose sprite, one
// turned with a child and one behind (z -1), a plain node holding two, a hidden sprite holding
// one, and an upright one large enough for the software renderer to copy.
struct BatchScene {
    RefPtr<Node> root;
    SpriteBatch* batch = nullptr;
    Texture2D* sheet = nullptr;
    RefPtr<Texture2D> other;
    Sprite *loose = nullptr, *turned = nullptr, *child = nullptr, *behind = nullptr;
    Node* group = nullptr;
    Sprite *first = nullptr, *second = nullptr, *hidden = nullptr, *underHidden = nullptr, *upright = nullptr;
    AffineTransform view = AffineTransform::IDENTITY;
    CaptureRenderer renderer;

    BatchScene() {
        sheet = testing::solidTexture(64, 64, Color4B::WHITE, "sheet");
        other = testing::solidTexture(8, 8, Color4B::WHITE, "other");
        root = Node::create();
        root->setCascadeOpacityEnabled(true);
        root->setCascadeColorEnabled(true);
        batch = SpriteBatch::createWithTexture(sheet);
        batch->setCascadeOpacityEnabled(true);
        batch->setCascadeColorEnabled(true);
        root->addChild(batch);
        auto sprite = [&](Node* parent, float x, float y, int z = 0) {
            Sprite* s = Sprite::createWithTexture(sheet, Rect(0, 0, 16, 16));
            s->setPosition(x, y);
            parent->addChild(s, z);
            return s;
        };
        sprite(root.get(), 30, 30, -1);
        loose = sprite(batch, 100, 100);
        turned = sprite(batch, 200, 100);
        turned->setRotation(30);
        child = sprite(turned, 10, 10);
        behind = sprite(batch, 150, 150, -1);
        behind->setRotation(10);
        group = Node::create();
        group->setCascadeOpacityEnabled(true);
        group->setCascadeColorEnabled(true);
        group->setPosition(300, 300);
        batch->addChild(group);
        first = sprite(group, 0, 0);
        second = sprite(group, 20, 0);
        second->setRotation(60);
        hidden = sprite(batch, 400, 100);
        hidden->setVisible(false);
        underHidden = sprite(hidden, 5, 5);
        upright = Sprite::createWithTexture(sheet, Rect(0, 0, 32, 32));
        upright->setPosition(500, 500);
        batch->addChild(upright);
    }

    std::vector<CaptureRenderer::Call> draw() {
        renderer.beginFrame(Color4B::BLACK);
        renderer.setViewTransform(view);
        root->visit(renderer, AffineTransform::IDENTITY);
        renderer.endFrame();
        return renderer.calls;
    }

    // Draws a frame and checks it against what a walk gives: the quads, the calls they fall
    // into, and the parts that may hold upright quads.
    void drawAndCheck(const std::string& when) {
        SCOPED_TRACE(when);
        const std::vector<CaptureRenderer::Call> calls = draw();
        std::vector<Quad> expected;
        expectedQuads(root.get(), view, expected);
        size_t quad = 0;
        for (const CaptureRenderer::Call& call : calls) {
            ASSERT_EQ(call.vertices.size() % 4, 0u);
            ASSERT_EQ(call.indices.size(), call.vertices.size() / 4 * 6);
            std::vector<std::pair<int, int>> upright;
            for (size_t q = 0; q < call.vertices.size() / 4; ++q, ++quad) {
                ASSERT_LT(quad, expected.size()) << "more quads drawn than the tree holds";
                EXPECT_EQ(call.texture, expected[quad].texture) << "quad " << quad;
                for (int k = 0; k < 4; ++k) {
                    const Vertex& got = call.vertices[q * 4 + size_t(k)];
                    const Vertex& want = expected[quad].corners[k];
                    EXPECT_TRUE(got.position.fuzzyEquals(want.position, 1e-3f))
                        << "quad " << quad << " corner " << k << ": " << got.position.x << "," << got.position.y
                        << " instead of " << want.position.x << "," << want.position.y;
                    EXPECT_EQ(got.color, want.color) << "quad " << quad << " corner " << k;
                    EXPECT_NEAR(got.u, want.u, 1e-6f);
                    EXPECT_NEAR(got.v, want.v, 1e-6f);
                }
                const int base = int(q) * 4;
                const int six[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
                for (int k = 0; k < 6; ++k) EXPECT_EQ(call.indices[q * 6 + size_t(k)], six[k]);
                const Vertex* v = &call.vertices[q * 4];
                if (!Renderer::isTurnedQuad(v[1].position - v[0].position, v[2].position - v[0].position)) {
                    if (!upright.empty() && upright.back().first + upright.back().second == int(q) * 6) {
                        upright.back().second += 6;
                    } else {
                        upright.emplace_back(int(q) * 6, 6);
                    }
                }
            }
            if (!call.lookAtAll) {
                EXPECT_EQ(call.lookAt, upright);
            }
        }
        EXPECT_EQ(quad, expected.size());
        // One call for each run of quads drawn from one texture.
        size_t runs = 0;
        for (size_t q = 0; q < expected.size(); ++q) runs += q == 0 || expected[q].texture != expected[q - 1].texture;
        EXPECT_EQ(calls.size(), runs);
    }
};

struct ChangeCase {
    const char* what;
    std::function<void(BatchScene&)> change;
};

TEST(SpriteBatch, DrawsWhatAWalkGivesAfterEveryKindOfChangeWhetherItWalkedOrDrewTheQuadsItKept) {
    EngineHarness harness;
    const ChangeCase cases[] = {
        {"nothing", [](BatchScene&) {}},
        {"a sprite moves", [](BatchScene& s) { s.loose->setPosition(110, 90); }},
        {"a sprite turns", [](BatchScene& s) { s.turned->setRotation(45); }},
        {"a sprite scales", [](BatchScene& s) { s.loose->setScaleX(2); }},
        {"an anchor moves",
         [](BatchScene& s) {
             s.loose->setAnchorPoint({0, 0});
         }},
        {"a sprite is hidden", [](BatchScene& s) { s.loose->setVisible(false); }},
        {"a hidden sprite shows", [](BatchScene& s) { s.hidden->setVisible(true); }},
        {"a child of a hidden sprite moves, then it shows",
         [](BatchScene& s) {
             s.underHidden->setPosition(30, 30);
             s.drawAndCheck("after the move");
             s.underHidden->setPosition(35, 30);
             s.drawAndCheck("after the second move");
             s.hidden->setVisible(true);
         }},
        {"a sprite fades", [](BatchScene& s) { s.loose->setOpacity(100); }},
        {"the parent above the batch fades", [](BatchScene& s) { s.root->setOpacity(128); }},
        {"the parent above the batch is tinted",
         [](BatchScene& s) {
             s.root->setColor(Color3B{200, 100, 50});
         }},
        {"a plain node inside is tinted",
         [](BatchScene& s) {
             s.group->setColor(Color3B{10, 20, 30});
         }},
        {"a child of a sprite moves", [](BatchScene& s) { s.child->setPosition(0, 20); }},
        {"a sprite shows another part of the texture",
         [](BatchScene& s) { s.loose->setTextureRect(Rect(16, 16, 16, 8), false, Size(16, 8)); }},
        {"a sprite shows another frame",
         [](BatchScene& s) {
             s.loose->setSpriteFrame(SpriteFrame::create(s.sheet, Rect(0, 0, 8, 30), true, Vec2(1, 1), Size(32, 10)));
         }},
        {"a sprite is flipped", [](BatchScene& s) { s.turned->setFlippedX(true); }},
        {"a sprite is added",
         [](BatchScene& s) { s.batch->addChild(Sprite::createWithTexture(s.sheet, Rect(0, 0, 4, 4))); }},
        {"a sprite is added to the plain node",
         [](BatchScene& s) { s.group->addChild(Sprite::createWithTexture(s.sheet, Rect(0, 0, 4, 4)), -1); }},
        {"a sprite with a child is removed", [](BatchScene& s) { s.turned->removeFromParent(); }},
        {"the plain node's children are removed", [](BatchScene& s) { s.group->removeAllChildren(); }},
        {"a sprite moves to another parent inside",
         [](BatchScene& s) {
             RefPtr<Sprite> keep(s.second);
             s.second->removeFromParentAndCleanup(false);
             s.loose->addChild(s.second);
         }},
        {"a sprite goes behind the others", [](BatchScene& s) { s.upright->setLocalZOrder(-5); }},
        {"the batch moves", [](BatchScene& s) { s.batch->setPosition(7, 3); }},
        {"the parent above the batch moves and turns",
         [](BatchScene& s) {
             s.root->setPosition(-20, 40);
             s.root->setRotation(90);
         }},
        {"the view scales", [](BatchScene& s) { s.view = AffineTransform::scaling(2, 2); }},
        {"a sprite of another texture is added, then removed",
         [](BatchScene& s) {
             Sprite* stranger = Sprite::createWithTexture(s.other.get());
             s.group->addChild(stranger);
             s.drawAndCheck("with it");
             s.drawAndCheck("with it, again");
             s.drawAndCheck("with it, a third time");
             stranger->removeFromParent();
         }},
        {"an upright sprite turns a right angle and back",
         [](BatchScene& s) {
             s.upright->setRotation(90);
             s.drawAndCheck("turned");
             s.drawAndCheck("turned, again");
             s.upright->setRotation(0);
         }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        BatchScene scene;
        // The first frame walks, the second walks and keeps, the third draws what was kept.
        for (int frame = 1; frame <= 3; ++frame) scene.drawAndCheck("before, frame " + std::to_string(frame));
        c.change(scene);
        for (int frame = 1; frame <= 3; ++frame) scene.drawAndCheck("after, frame " + std::to_string(frame));
    }
}

TEST(SpriteBatch, ABatchThatAnotherOneDrewWalksAgainWhenItIsDrawnByItself) {
    EngineHarness harness;
    Texture2D* sheet = testing::solidTexture(32, 32, Color4B::WHITE, "sheet");
    RefPtr<Node> root(Node::create());
    SpriteBatch* inner = SpriteBatch::createWithTexture(sheet);
    Sprite* sprite = Sprite::createWithTexture(sheet);
    sprite->setPosition(50, 50);
    inner->addChild(sprite);
    Node* holder = Node::create();
    holder->addChild(inner);
    root->addChild(holder);
    CaptureRenderer renderer;
    auto firstCornerX = [&] {
        renderer.beginFrame(Color4B::BLACK);
        root->visit(renderer, AffineTransform::IDENTITY);
        renderer.endFrame();
        return renderer.calls.empty() ? -1.f : renderer.calls.back().vertices[0].position.x;
    };
    for (int frame = 0; frame < 3; ++frame) EXPECT_NEAR(firstCornerX(), 34, 1e-3);  // kept by now

    // Inside another batch, which walks it; the sprite moves meanwhile.
    SpriteBatch* outer = SpriteBatch::createWithTexture(sheet);
    root->addChild(outer);
    RefPtr<Node> keep(holder);
    holder->removeFromParentAndCleanup(false);
    outer->addChild(holder);
    for (int frame = 0; frame < 3; ++frame) EXPECT_NEAR(firstCornerX(), 34, 1e-3);
    sprite->setPosition(60, 50);
    for (int frame = 0; frame < 3; ++frame) EXPECT_NEAR(firstCornerX(), 44, 1e-3);

    // Back where it was, it draws the sprite where it is now.
    holder->removeFromParentAndCleanup(false);
    root->addChild(holder);
    for (int frame = 0; frame < 3; ++frame) EXPECT_NEAR(firstCornerX(), 44, 1e-3);
}

}  // namespace
}  // namespace tw
