#include "engine/nodes/Sprite.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"

namespace tw {

namespace {
constexpr const char* kTag = "Sprite";
}  // namespace

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& imageName) {
    return autoreleaseAfterInit(new Sprite(), &Sprite::initWithFile, imageName);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    Size size = texture->getContentSize();
    return createWithTexture(texture, Rect(0, 0, size.width, size.height), false);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return autoreleaseAfterInit(new Sprite(), &Sprite::initWithTexture, texture, rect, rotated);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return autoreleaseAfterInit(new Sprite(), &Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return autoreleaseAfterInit(new Sprite(), &Sprite::initWithSpriteFrameName, frameName);
}

Sprite* Sprite::createWithSheetFrame(const std::string& plistName, const std::string& frameName) {
    return autoreleaseAfterInit(new Sprite(), &Sprite::initWithSheetFrame, plistName, frameName);
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& imageName) {
    Texture2D* texture = TextureCache::instance().addImage(imageName);
    if (!texture) {
        TW_LOGE(kTag, "cannot make a sprite of \"%s\": the image is missing or unreadable", imageName.c_str());
        return false;
    }
    Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture || !init()) return false;
    // A zero offset and an original size equal to rect.size describe an untrimmed picture, so
    // buildQuad starts it at 0,0 and it fills the content size.
    SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, Vec2(), rect.size);
    if (!frame) return false;
    frame_ = frame;
    frameName_.clear();
    setContentSize(rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    frame_ = frame;
    frameName_.clear();
    setContentSize(frame->getOriginalSize());
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (!frame) {
        TW_LOGW(kTag, "no sprite frame named \"%s\" is loaded", frameName.c_str());
        return false;
    }
    if (!initWithSpriteFrame(frame)) return false;
    // Stored last, because initWithSpriteFrame clears frameName_.
    frameName_ = frameName;
    return true;
}

bool Sprite::initWithSheetFrame(const std::string& plistName, const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSheetFrame(plistName, frameName);
    if (!frame) {
        TW_LOGW(kTag, "the sheet \"%s\" holds no loaded frame named \"%s\"", plistName.c_str(), frameName.c_str());
        return false;
    }
    if (!initWithSpriteFrame(frame)) return false;
    frameName_ = frameName;
    return true;
}

// Defaulted here, where SpriteFrame is a complete type; the header only forward-declares it.
Sprite::~Sprite() = default;

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    frameName_.clear();
    setContentSize(frame->getOriginalSize());
    markDrawingChanged();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (!frame) {
        TW_LOGW(kTag, "setSpriteFrame: no sprite frame named \"%s\" is loaded", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
    frameName_ = frameName;
}

Texture2D* Sprite::getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

std::string Sprite::getTextureName() const {
    Texture2D* texture = getTexture();
    return texture ? texture->getKey() : std::string();
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    Texture2D* texture = getTexture();
    if (!texture) return;
    // The new rectangle keeps the picture centred in the untrimmed size.
    SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, Vec2(), untrimmedSize);
    if (!frame) return;
    frame_ = frame;
    frameName_.clear();
    setContentSize(untrimmedSize);
    markDrawingChanged();
}

void Sprite::updateQuadShape() const {
    quadFrame_ = frame_;
    quadFlippedX_ = flippedX_;
    quadFlippedY_ = flippedY_;
    const Rect& r = frame_->getRect();
    const Size& original = frame_->getOriginalSize();
    const Vec2& offset = frame_->getOffset();
    const float w = r.size.width, h = r.size.height;

    // The trimmed picture sits inside the untrimmed canvas, its centre moved by the offset (y up).
    float left = (original.width - w) * 0.5f + offset.x;
    float bottom = (original.height - h) * 0.5f + offset.y;
    float right = left + w, top = bottom + h;
    if (flippedX_) {
        left = original.width - left;
        right = original.width - right;
    }
    if (flippedY_) {
        bottom = original.height - bottom;
        top = original.height - top;
    }
    quadLeft_ = left;
    quadBottom_ = bottom;
    quadWidth_ = right - left;
    quadHeight_ = top - bottom;

    Texture2D* texture = frame_->getTexture();
    const float perWidth = texture ? 1.f / float(texture->getPixelsWide()) : 1.f;
    const float perHeight = texture ? 1.f / float(texture->getPixelsHigh()) : 1.f;
    const float x = r.origin.x, y = r.origin.y;
    // Texture positions of the corners bl, br, tl, tr (texture pixels, y down).
    Vec2 tex[4];
    if (frame_->isRotated()) {
        tex[0] = {x, y};
        tex[1] = {x, y + w};
        tex[2] = {x + h, y};
        tex[3] = {x + h, y + w};
    } else {
        tex[0] = {x, y + h};
        tex[1] = {x + w, y + h};
        tex[2] = {x, y};
        tex[3] = {x + w, y};
    }
    for (int i = 0; i < 4; ++i) quadUv_[i] = Vec2(tex[i].x * perWidth, tex[i].y * perHeight);
}

void Sprite::buildQuad(const AffineTransform& nodeToWorld, Vertex out[4]) const {
    if (!frame_) {
        for (int i = 0; i < 4; ++i) out[i] = Vertex{};
        return;
    }
    int indices[6];
    writeQuad(nodeToWorld, out, indices, 0);
}

void Sprite::appendQuad(Renderer& renderer, Texture2D* texture, BlendMode blend,
                        const AffineTransform& nodeToPixel) const {
    if (!frame_) return;
    // The corners and texture coordinates stay until the frame or a flip changes.
    if (quadFrame_ != frame_ || quadFlippedX_ != flippedX_ || quadFlippedY_ != flippedY_) updateQuadShape();
    // Whether the quad is turned is known from its sides before it is built.
    const AffineTransform& m = nodeToPixel;
    const Vec2 across(m.a * quadWidth_, m.b * quadWidth_), up(m.c * quadHeight_, m.d * quadHeight_);
    Renderer::TriangleRoom room = renderer.appendTriangles(texture, blend, 4, 6, Renderer::isTurnedQuad(across, up));
    writeQuad(m, room.vertices, room.indices, room.base);
}

bool Sprite::writeQuad(const AffineTransform& nodeToPixel, Vertex* out, int* indices, int base) const {
    if (quadFrame_ != frame_ || quadFlippedX_ != flippedX_ || quadFlippedY_ != flippedY_) updateQuadShape();
    const AffineTransform& m = nodeToPixel;
    // bl, br, tl, tr: the lower-left corner, then the two sides added.
    const Vec2 across(m.a * quadWidth_, m.b * quadWidth_), up(m.c * quadHeight_, m.d * quadHeight_);
    const Vec2 bl(m.a * quadLeft_ + m.c * quadBottom_ + m.tx, m.b * quadLeft_ + m.d * quadBottom_ + m.ty);
    out[0].position = bl;
    out[1].position = bl + across;
    out[2].position = bl + up;
    out[3].position = bl + across + up;
    const Color3B& c = getDisplayedColor();
    const Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    for (int i = 0; i < 4; ++i) {
        out[i].color = color;
        out[i].u = quadUv_[i].x;
        out[i].v = quadUv_[i].y;
    }
    Renderer::writeQuadIndices(indices, base);
    return Renderer::isTurnedQuad(across, up);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!frame_ || !frame_->getTexture()) return;
    // Built in output pixels where the renderer keeps it: one pass over the four corners.
    appendQuad(renderer, frame_->getTexture(), blend_, nodeToWorld.concat(renderer.getViewTransform()));
}

}  // namespace tw
