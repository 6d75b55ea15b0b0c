/*
 * Fits a fixed design area into a frame of any size and converts points both ways. Each change of
 * frame, design size or policy recomputes one uniform scale, and the visible area, the offset and
 * the conversions are derived from it on demand.
 */
#include "engine/core/View.h"

#include <algorithm>

namespace tw {

void View::setFrameSize(const Size& pixels) {
    frameSize_ = pixels;
    updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = Size(width, height);
    policy_ = policy;
    updateScale();
}

void View::updateScale() {
    // An empty or negative size falls back to scale 1, which keeps the divisions by the scale
    // finite.
    if (designSize_.width <= 0.f || designSize_.height <= 0.f || frameSize_.width <= 0.f || frameSize_.height <= 0.f) {
        scaleX_ = scaleY_ = 1.f;
        return;
    }
    float rx = frameSize_.width / designSize_.width;
    float ry = frameSize_.height / designSize_.height;
    // Design 1024x768 in a 1920x1080 frame gives ratios 1.875 and 1.40625. NoBorder takes 1.875:
    // 1024x576 points are visible from origin (0, 96). ShowAll takes 1.40625: the picture is 1440
    // pixels wide with bars of 240.
    float s = policy_ == ResolutionPolicy::NoBorder ? std::max(rx, ry) : std::min(rx, ry);
    scaleX_ = scaleY_ = s;
}

Size View::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::ShowAll) return designSize_;
    return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
}

Vec2 View::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::ShowAll) return Vec2::ZERO;
    Size visible = getVisibleSize();
    return Vec2((designSize_.width - visible.width) * 0.5f, (designSize_.height - visible.height) * 0.5f);
}

Vec2 View::viewportOffset() const {
    return Vec2((frameSize_.width - designSize_.width * scaleX_) * 0.5f,
                (frameSize_.height - designSize_.height * scaleY_) * 0.5f);
}

Vec2 View::convertScreenToWorld(const Vec2& pixel) const {
    Vec2 offset = viewportOffset();
    return Vec2((pixel.x - offset.x) / scaleX_, (frameSize_.height - pixel.y - offset.y) / scaleY_);
}

Vec2 View::convertWorldToScreen(const Vec2& world) const {
    Vec2 offset = viewportOffset();
    return Vec2(world.x * scaleX_ + offset.x, frameSize_.height - (world.y * scaleY_ + offset.y));
}

Rect View::convertWorldRectToScreen(const Rect& world) const {
    // World y grows upwards, so the top edge on screen is the rectangle's maximum y.
    Vec2 topLeft = convertWorldToScreen(Vec2(world.getMinX(), world.getMaxY()));
    return Rect(topLeft.x, topLeft.y, world.size.width * scaleX_, world.size.height * scaleY_);
}

AffineTransform View::getWorldToScreenTransform() const {
    Vec2 offset = viewportOffset();
    return AffineTransform{scaleX_, 0.f, 0.f, -scaleY_, offset.x, frameSize_.height - offset.y};
}

}  // namespace tw
