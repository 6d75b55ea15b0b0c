#include "engine/nodes/ProgressBar.h"

#include <algorithm>

#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"

namespace tw {

ProgressBar* ProgressBar::create(Sprite* sprite) {
    return autoreleaseAfterInit(new ProgressBar(), &ProgressBar::initWithSprite, sprite);
}

bool ProgressBar::initWithSprite(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    sprite_ = sprite;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(sprite->getContentSize());
    return true;
}

void ProgressBar::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.f, 100.f); }

Rect ProgressBar::getVisibleRect() const {
    const Size size = sprite_ ? sprite_->getContentSize() : getContentSize();
    const float alpha = percentage_ / 100.f;
    // On an axis with change rate 0 the whole extent shows; with 1 the percentage of it, grown
    // outwards from the midpoint (0 = from the low edge, 1 = from the high edge).
    auto axis = [alpha](float rate, float mid, float extent, float& start, float& length) {
        float fraction = std::clamp((1.f - rate) + rate * alpha, 0.f, 1.f);
        float m = std::clamp(mid, 0.f, 1.f);
        start = m * (1.f - fraction) * extent;
        length = fraction * extent;
    };
    float x, w, y, h;
    axis(changeRate_.x, midpoint_.x, size.width, x, w);
    axis(changeRate_.y, midpoint_.y, size.height, y, h);
    return Rect(x, y, w, h);
}

void ProgressBar::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!sprite_ || !sprite_->getTexture()) return;
    const Rect shown = getVisibleRect();
    if (shown.size.width <= 0.f || shown.size.height <= 0.f) return;

    // The sprite's quad in its own content space: bl, br, tl, tr.
    Vertex quad[4];
    sprite_->buildQuad(AffineTransform::IDENTITY, quad);
    const Vec2 bl = quad[0].position, br = quad[1].position, tl = quad[2].position;
    const float qx0 = std::min(bl.x, br.x), qx1 = std::max(bl.x, br.x);
    const float qy0 = std::min(bl.y, tl.y), qy1 = std::max(bl.y, tl.y);
    // A trimmed picture may cover only part of the shown rectangle.
    const float x0 = std::max(qx0, shown.getMinX()), x1 = std::min(qx1, shown.getMaxX());
    const float y0 = std::max(qy0, shown.getMinY()), y1 = std::min(qy1, shown.getMaxY());
    if (x1 <= x0 || y1 <= y0 || qx1 <= qx0 || qy1 <= qy0) return;

    // Texture coordinates are affine over the quad (also for rotated frames), so each clipped
    // corner interpolates them from the quad's corners.
    auto at = [&](float x, float y) {
        float s = (br.x != bl.x) ? (x - bl.x) / (br.x - bl.x) : 0.f;
        float t = (tl.y != bl.y) ? (y - bl.y) / (tl.y - bl.y) : 0.f;
        Vertex v;
        v.position = nodeToWorld.apply(Vec2(x, y));
        v.u = quad[0].u + (quad[1].u - quad[0].u) * s + (quad[2].u - quad[0].u) * t;
        v.v = quad[0].v + (quad[1].v - quad[0].v) * s + (quad[2].v - quad[0].v) * t;
        return v;
    };
    Vertex out[4] = {at(x0, y0), at(x1, y0), at(x0, y1), at(x1, y1)};
    const Color3B& own = getDisplayedColor();
    const Color3B& pic = sprite_->getColor();
    const Color4B color{uint8_t(own.r * pic.r / 255), uint8_t(own.g * pic.g / 255), uint8_t(own.b * pic.b / 255),
                        uint8_t(getDisplayedOpacity() * sprite_->getOpacity() / 255)};
    for (Vertex& v : out) v.color = color;
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(sprite_->getTexture(), out, 4, indices, 6, sprite_->getBlendMode());
}

}  // namespace tw
