#include "engine/nodes/SpriteBatch.h"

#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace tw {

namespace {

// A sprite belongs to the batch's draw call when it shows the same pixels: the same texture
// object, or the same cache key (a sheet's texture may be loaded under its file name twice).
bool sameTexture(const Texture2D* a, const Texture2D* b) {
    return a == b || (a && b && !a->getKey().empty() && a->getKey() == b->getKey());
}

// Walks in output pixels, the view transform taken in once at the batch: a sprite's quad goes
// straight into the renderer's waiting call, so the batch's quads join one call however many
// there are.
struct BatchBuilder {
    Texture2D* texture;
    Renderer& renderer;

    void add(Sprite* sprite, const AffineTransform& nodeToPixel) {
        Texture2D* own = sprite->getTexture();
        if (!own) return;
        if (!sameTexture(own, texture)) {
            // Drawn on its own so that it still shows, at the cost of a draw call.
            sprite->draw(renderer, nodeToPixel.concat(renderer.getViewTransform().inverted()));
            return;
        }
        sprite->appendQuad(renderer, texture, BlendMode::Alpha, nodeToPixel);
    }

    void walk(Node* node, const AffineTransform& parentToPixel) {
        if (!node->isVisible()) return;
        AffineTransform nodeToPixel = node->getNodeToParentTransform().concat(parentToPixel);
        const auto& children = node->getChildren();
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i], nodeToPixel);
        if (Sprite* sprite = node->asSprite()) add(sprite, nodeToPixel);
        for (; i < children.size(); ++i) walk(children[i], nodeToPixel);
    }
};

}  // namespace

SpriteBatch* SpriteBatch::create(const std::string& textureName, int capacity) {
    Texture2D* texture = TextureCache::instance().addImage(textureName);
    if (!texture) {
        TW_LOGE("SpriteBatch", "cannot make a sprite batch on \"%s\": the texture cannot be loaded",
                textureName.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

SpriteBatch* SpriteBatch::createWithTexture(Texture2D* texture, int capacity) {
    return autoreleaseAfterInit(new SpriteBatch(), &SpriteBatch::initWithTexture, texture, capacity);
}

bool SpriteBatch::initWithTexture(Texture2D* texture, int capacity) {
    if (!texture || !Node::init()) return false;
    texture_ = texture;
    return true;
}

SpriteBatch::~SpriteBatch() = default;

void SpriteBatch::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    AffineTransform nodeToWorld = getNodeToParentTransform().concat(parentToWorld);
    BatchBuilder builder{texture_.get(), renderer};
    const AffineTransform nodeToPixel = nodeToWorld.concat(renderer.getViewTransform());
    for (Node* child : getChildren()) builder.walk(child, nodeToPixel);
}

}  // namespace tw
