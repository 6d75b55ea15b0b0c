#include "host/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "game/helper/ScreenShapes.h"

namespace tarnwick {

tw::Size Letterbox::frameForWindow(const tw::Size& window) {
    if (window.width <= 0.f || window.height <= 0.f) return window;
    const float aspect = window.width / window.height;
    if (aspect < kNarrowestScreenAspect)
        return tw::Size(window.width, std::round(window.width / kNarrowestScreenAspect));
    if (aspect > kWidestScreenAspect) return tw::Size(std::round(window.height * kWidestScreenAspect), window.height);
    return window;
}

float Letterbox::scale() const {
    if (frame.width <= 0.f || frame.height <= 0.f || window.width <= 0.f || window.height <= 0.f) return 1.f;
    return std::min(window.width / frame.width, window.height / frame.height);
}

tw::Vec2 Letterbox::offset() const {
    const float s = scale();
    return tw::Vec2((window.width - frame.width * s) * 0.5f, (window.height - frame.height * s) * 0.5f);
}

tw::Vec2 Letterbox::windowToFrame(const tw::Vec2& p) const {
    const float s = scale();
    const tw::Vec2 o = offset();
    return tw::Vec2((p.x - o.x) / s, (p.y - o.y) / s);
}

tw::Vec2 Letterbox::frameToWindow(const tw::Vec2& p) const {
    const float s = scale();
    const tw::Vec2 o = offset();
    return tw::Vec2(p.x * s + o.x, p.y * s + o.y);
}

}  // namespace tarnwick
