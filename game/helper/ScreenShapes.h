#pragma once

// The screen shapes the game's layouts support, in one table that the layout, the host and the
// asset generator all read: a level's targets must be reachable at every one of them, and a
// window of another shape is shown as the nearest of them between bars.

#include <array>

namespace tarnwick {

struct ScreenShape {
    const char* name;  // as reports and tests name it ("16:9")
    float width;       // the shape's sides in any unit; only their ratio counts
    float height;
    constexpr float aspect() const { return width / height; }
};

inline constexpr std::array<ScreenShape, 6> kSupportedScreenShapes{{
    {"5:4", 5.f, 4.f},
    {"4:3", 4.f, 3.f},
    {"16:10", 16.f, 10.f},
    {"16:9", 16.f, 9.f},
    {"19.5:9", 19.5f, 9.f},
    {"21:9", 21.f, 9.f},
}};

// The narrowest and the widest frame laid out without bars. The widest allows a little past
// 21:9 for phones a few pixels wider than it (3840 x 1644).
inline constexpr float kNarrowestScreenAspect = 5.f / 4.f;
inline constexpr float kWidestScreenAspect = 2.34f;

}  // namespace tarnwick
