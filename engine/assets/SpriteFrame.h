#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace tw {

class Texture2D;

// A named picture inside a texture, as sprite sheets describe it.
// `rect` is in texture pixels (top-left origin, as sheets give it) and has the frame's
// untrimmed-on-screen width and height before rotation; when `rotated` the pixels lie in the
// texture turned 90 degrees clockwise (the rectangle's extent in the texture is h x w).
// `offset` moves the trimmed picture's centre from the centre of `originalSize` (y up).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace tw
