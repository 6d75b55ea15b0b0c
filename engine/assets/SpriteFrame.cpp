/*
 * Creates frames that hold a counted reference to their texture and are autoreleased, so a caller
 * that keeps one takes its own reference.
 */
#include "engine/assets/SpriteFrame.h"

#include "engine/assets/Texture2D.h"

namespace tw {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    frame->autorelease();
    return frame;
}

// The frame covers the whole texture: unrotated, untrimmed and without an offset.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    Size size = texture->getContentSize();
    return create(texture, Rect(0, 0, size.width, size.height), false, Vec2(), size);
}

// Defined here because destroying texture_ needs the complete Texture2D, which the header only
// declares.
SpriteFrame::~SpriteFrame() = default;

}  // namespace tw
