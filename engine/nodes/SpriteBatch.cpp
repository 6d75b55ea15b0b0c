/*
 * Replaces the normal traversal of its subtree: visit walks the descendants in drawing order and
 * appends each matching sprite's quad to shared vertex and index arrays. The arrays go to the
 * renderer when the walk ends, or earlier when a sprite with another texture has to be drawn in
 * between. They belong to the batch, so their storage is reused from frame to frame.
 */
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
    // Two distinct textures with empty keys never match, since an empty key identifies nothing.
    return a == b || (a && b && !a->getKey().empty() && a->getKey() == b->getKey());
}

struct BatchBuilder {
    Texture2D* texture;
    Renderer& renderer;
    std::vector<Vertex>& vertices;
    std::vector<int>& indices;

    void flush() {
        // Nothing collected means no draw call, as when two sprites with foreign textures follow
        // each other.
        if (indices.empty()) return;
        renderer.drawTriangles(texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()),
                               BlendMode::Alpha);
        vertices.clear();
        indices.clear();
    }

    void add(Sprite* sprite, const AffineTransform& nodeToWorld) {
        if (!sprite->getTexture()) return;
        // Flushing first keeps the drawing order: own, own, foreign, own comes to three draw
        // calls.
        if (!sameTexture(sprite->getTexture(), texture)) {
            // Drawn on its own so that it still shows, at the cost of a draw call.
            flush();
            sprite->draw(renderer, nodeToWorld);
            return;
        }
        // Indices count from the start of the shared array, so the third sprite has base 8 and
        // adds 8, 9, 10, 10, 9, 11. The address is taken after resize, which may move the storage.
        int base = int(vertices.size());
        vertices.resize(vertices.size() + 4);
        sprite->buildQuad(nodeToWorld, &vertices[base]);
        const int quad[6] = {0, 1, 2, 2, 1, 3};
        for (int i : quad) indices.push_back(base + i);
    }

    void walk(Node* node, const AffineTransform& parentToWorld) {
        if (!node->isVisible()) return;
        AffineTransform nodeToWorld = node->getNodeToParentTransform().concat(parentToWorld);
        const auto& children = node->getChildren();
        size_t i = 0;
        // Relies on children being sorted by local z order: with -2, -1, 0, 3 the first two are
        // drawn behind the node and the rest over it.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i], nodeToWorld);
        if (auto* sprite = dynamic_cast<Sprite*>(node)) add(sprite, nodeToWorld);
        for (; i < children.size(); ++i) walk(children[i], nodeToWorld);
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
    // The capacity counts sprites and is only a hint, as the arrays grow when needed; 29 reserves
    // 116 vertices and 174 indices.
    if (capacity > 0) {
        vertices_.reserve(size_t(capacity) * 4);
        indices_.reserve(size_t(capacity) * 6);
    }
    return true;
}

SpriteBatch::~SpriteBatch() = default;

void SpriteBatch::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    AffineTransform nodeToWorld = getNodeToParentTransform().concat(parentToWorld);
    vertices_.clear();
    indices_.clear();
    BatchBuilder builder{texture_.get(), renderer, vertices_, indices_};
    for (Node* child : getChildren()) builder.walk(child, nodeToWorld);
    builder.flush();
}

}  // namespace tw
