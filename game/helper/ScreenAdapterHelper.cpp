/*
 * Computes once how far the design must grow to cover the frame, then shifts design points by the
 * stored result. The two pure functions do the arithmetic; the others apply them to the shared
 * gAdaptation, so setup has to come before any placing. Nodes placed earlier do not move when the
 * values change.
 */
#include "game/helper/ScreenAdapterHelper.h"

#include "engine/nodes/Node.h"

namespace tarnwick {

namespace {
ScreenAdapterHelper::Adaptation gAdaptation;
}

ScreenAdapterHelper::Adaptation ScreenAdapterHelper::computeAdaptation(const tw::Size& frame, const tw::Size& design) {
    Adaptation a;
    a.frameSize = frame;
    a.designSize = design;
    if (design.width <= 0.f || design.height <= 0.f || frame.width <= 0.f || frame.height <= 0.f) {
        // A degenerate size would divide by zero; keep the design as it is.
        a.realDesignScale = 1.f;
        a.realDesignSize = design;
        return a;
    }
    const float ratioW = frame.width / design.width;
    const float ratioH = frame.height / design.height;
    // Dividing the larger ratio by the smaller keeps the scale at 1 or above. A 2048 x 768 frame
    // with a 1024 x 768 design has ratios 2 and 1, hence scale 2, real design size 2048 x 1536 and
    // offset (512, 384).
    a.realDesignScale = ratioW > ratioH ? ratioW / ratioH : ratioH / ratioW;
    a.realDesignSize = tw::Size(design.width * a.realDesignScale, design.height * a.realDesignScale);
    a.offset = tw::Vec2((a.realDesignSize.width - design.width) / 2.f, (a.realDesignSize.height - design.height) / 2.f);
    return a;
}

tw::Vec2 ScreenAdapterHelper::placePoint(const Adaptation& a, const tw::Vec2& p, bool top, bool bottom, bool left,
                                         bool right) {
    // Centring adds one offset; a pin then adds a second or cancels the first. With offset (512,
    // 384), y 768 becomes 1152, or 1536 with top, and x 0 becomes 512, or 0 with left.
    tw::Vec2 out(p.x + a.offset.x, p.y + a.offset.y);
    if (top) out.y += a.offset.y;
    else if (bottom) out.y -= a.offset.y;
    if (left) out.x -= a.offset.x;
    else if (right) out.x += a.offset.x;
    return out;
}

void ScreenAdapterHelper::setupScreenAdapter(const tw::Size& frameSize, const tw::Size& designSize) {
    gAdaptation = computeAdaptation(frameSize, designSize);
}

const ScreenAdapterHelper::Adaptation& ScreenAdapterHelper::getAdaptation() { return gAdaptation; }

void ScreenAdapterHelper::setPosition(tw::Node* node, const tw::Vec2& designPoint, bool top, bool bottom, bool left,
                                      bool right) {
    if (!node) return;
    node->setPosition(placePoint(gAdaptation, designPoint, top, bottom, left, right));
}

tw::Vec2 ScreenAdapterHelper::getTargetPoint(const tw::Vec2& designPoint, bool top, bool bottom, bool left) {
    return placePoint(gAdaptation, designPoint, top, bottom, left, false);
}

void ScreenAdapterHelper::resetForTests() { gAdaptation = Adaptation(); }

}  // namespace tarnwick
