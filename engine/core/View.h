#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace tw {

enum class ResolutionPolicy {
    // Uniform scale by the larger ratio frame/design: the screen is covered, overflow is
    // cropped equally on both sides.
    NoBorder,
    // Uniform scale by the smaller ratio: everything is shown, with bars.
    ShowAll,
};

// The window or screen the engine draws into: its size in pixels and the mapping between
// pixels (origin top-left, y down) and world points (origin bottom-left, y up).
class View {
public:
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Pixels per world point on each axis.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The part of the design space that is on screen.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Window pixel (top-left origin) to world point, and back.
    Vec2 convertScreenToWorld(const Vec2& pixel) const;
    Vec2 convertWorldToScreen(const Vec2& world) const;
    // World rectangle to pixel rectangle (x, y top-left, w, h).
    Rect convertWorldRectToScreen(const Rect& world) const;
    // The same mapping as an affine transform (world point -> window pixel), for renderers.
    AffineTransform getWorldToScreenTransform() const;

    void setTitle(const std::string& title) { title_ = title; }
    const std::string& getTitle() const { return title_; }

private:
    void updateScale();
    // Pixel offset of the design area's lower-left corner from the frame's lower-left corner
    // (negative on an axis that overflows under the no-border policy).
    Vec2 viewportOffset() const;

    Size frameSize_{1024.f, 768.f};
    Size designSize_{1024.f, 768.f};
    ResolutionPolicy policy_ = ResolutionPolicy::NoBorder;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    std::string title_;
};

}  // namespace tw
