#include "engine/nodes/Sprite.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"

namespace tw {

namespace {
constexpr const char* kTag = "Sprite";
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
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

Sprite::~Sprite() = default;

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    frameName_.clear();
    setContentSize(frame->getOriginalSize());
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
}

void Sprite::buildQuad(const AffineTransform& nodeToWorld, Vertex out[4]) const {
    if (!frame_) {
        for (int i = 0; i < 4; ++i) out[i] = Vertex{};
        return;
    }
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

    Texture2D* texture = frame_->getTexture();
    const float tw = texture ? float(texture->getPixelsWide()) : 1.f;
    const float th = texture ? float(texture->getPixelsHigh()) : 1.f;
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
    const Vec2 corners[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};

    const Color3B& c = getDisplayedColor();
    const Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    for (int i = 0; i < 4; ++i) {
        out[i].position = nodeToWorld.apply(corners[i]);
        out[i].color = color;
        out[i].u = tex[i].x / tw;
        out[i].v = tex[i].y / th;
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!frame_ || !frame_->getTexture()) return;
    Vertex quad[4];
    buildQuad(nodeToWorld, quad);
    renderer.drawTriangles(frame_->getTexture(), quad, 4, kQuadIndices, 6, blend_);
}

}  // namespace tw
