#include "engine/nodes/SpriteBatch.h"

#include <algorithm>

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

}  // namespace

// Walks in output pixels, the view transform taken in once at the batch: a sprite's quad goes
// straight into the renderer's waiting call, so the batch's quads join one call however many
// there are. Room for them is made a stretch at a time, so that a quad costs the renderer no
// more than its commit. Each node walked is marked unchanged; the quads are also kept when
// asked.
struct SpriteBatch::Builder {
    Texture2D* texture;
    Renderer& renderer;
    int stretch;                        // quads asked for at a time
    std::vector<Vertex>* keptVertices;  // nullptr: nothing is kept
    std::vector<std::pair<int, int>>* keptUpright;
    Renderer::TriangleRoom room{nullptr, nullptr, 0};
    int roomLeft = 0;  // quads
    int quads = 0;     // written so far
    bool drewOthers = false;

    void add(Sprite* sprite, const AffineTransform& nodeToPixel) {
        Texture2D* own = sprite->getTexture();
        if (!own) return;
        if (own != texture && !sameTexture(own, texture)) {
            // Drawn on its own so that it still shows, at the cost of a draw call; the room
            // went with the call it ended.
            drewOthers = true;
            roomLeft = 0;
            sprite->draw(renderer, nodeToPixel.concat(renderer.getViewTransform().inverted()));
            return;
        }
        if (roomLeft == 0) {
            room = renderer.reserveQuads(texture, BlendMode::Alpha, stretch);
            roomLeft = stretch;
        }
        const bool turned = sprite->writeQuad(nodeToPixel, room.vertices, room.indices, room.base);
        renderer.commitQuad(turned);
        if (keptVertices) keep(turned);
        room.vertices += 4;
        room.indices += 6;
        room.base += 4;
        --roomLeft;
        ++quads;
    }

    void keep(bool turned) {
        keptVertices->insert(keptVertices->end(), room.vertices, room.vertices + 4);
        if (turned) return;
        if (!keptUpright->empty() && keptUpright->back().first + keptUpright->back().second == quads) {
            ++keptUpright->back().second;
        } else {
            keptUpright->emplace_back(quads, 1);
        }
    }

    // Children in drawing order; most are sprites without children of their own.
    void walk(Node* const* child, Node* const* end, const AffineTransform& parentToPixel) {
        for (; child != end; ++child) {
            Node* node = *child;
            // Written only when set, so that a walk of nodes that stayed put leaves their memory clean.
            if (node->hasDrawingChanged()) node->clearDrawingChanged();
            if (!node->isVisible()) continue;
            const AffineTransform nodeToPixel = node->getNodeToParentTransform().concat(parentToPixel);
            const auto& children = node->getChildren();
            if (!children.empty()) {
                walkParent(node, children, nodeToPixel);
            } else if (Sprite* sprite = node->asSprite()) {
                add(sprite, nodeToPixel);
            }
        }
    }

    // A node with children: those with negative z, the node, the rest.
    void walkParent(Node* node, const std::vector<Node*>& children, const AffineTransform& nodeToPixel) {
        // A batch inside this one is drawn by this walk, which clears the marks its own kept
        // quads rely on: should it be drawn by itself again, it walks first.
        if (auto* inner = dynamic_cast<SpriteBatch*>(node)) inner->kept_ = false;
        Node* const* first = children.data();
        Node* const* end = first + children.size();
        Node* const* front = first;
        while (front != end && (*front)->getLocalZOrder() < 0) ++front;
        walk(first, front, nodeToPixel);
        if (Sprite* sprite = node->asSprite()) add(sprite, nodeToPixel);
        walk(front, end, nodeToPixel);
    }
};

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
    const AffineTransform nodeToPixel =
        getNodeToParentTransform().concat(parentToWorld).concat(renderer.getViewTransform());
    const bool unchanged = !hasDrawingChanged() && nodeToPixel == keptNodeToPixel_;
    if (unchanged && kept_) {
        drawKept(renderer);
        return;
    }
    // Kept only once a frame has found nothing changed since the walk before it.
    const bool keep = unchanged && !drewOthers_;
    keptVertices_.clear();
    keptUpright_.clear();
    const auto& children = getChildren();
    Builder builder{texture_.get(), renderer, std::max(int(children.size()), 16), keep ? &keptVertices_ : nullptr,
                    keep ? &keptUpright_ : nullptr};
    builder.walk(children.data(), children.data() + children.size(), nodeToPixel);
    clearDrawingChanged();
    keptNodeToPixel_ = nodeToPixel;
    drewOthers_ = builder.drewOthers;
    kept_ = keep && !drewOthers_;
    if (!kept_) keptVertices_.clear();
}

void SpriteBatch::drawKept(Renderer& renderer) const {
    const int quads = int(keptVertices_.size() / 4);
    if (quads == 0) return;
    const Renderer::TriangleRoom room = renderer.reserveQuads(texture_.get(), BlendMode::Alpha, quads);
    std::copy(keptVertices_.begin(), keptVertices_.end(), room.vertices);
    for (int q = 0; q < quads; ++q) Renderer::writeQuadIndices(room.indices + 6 * q, room.base + 4 * q);
    renderer.commitQuads(quads, keptUpright_);
}

}  // namespace tw
