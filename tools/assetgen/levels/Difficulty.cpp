#include "tools/assetgen/levels/Difficulty.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/levels/LayoutGeometry.h"

namespace assetgen::levels {

Difficulty difficultyFor(size_t index, size_t count) {
    const double t = count > 1 ? static_cast<double>(index) / static_cast<double>(count - 1) : 0.0;
    // The last third of a 27-level catalogue (levels 19 on) is where objects are smallest; the
    // size falls to there and then only a little more.
    const double toLastThird = std::min(1.0, t / (2.0 / 3.0));
    // Size and turns harden early, so that the middle levels are already a search.
    const double early = std::sqrt(toLastThird);
    Difficulty d;
    d.keepInStartView = index == 0;
    d.sideMedian = t < 2.0 / 3.0 ? lerp(42, 21, early) : lerp(21, 19, (t - 2.0 / 3.0) * 3);
    d.sideLo = std::max(20.25, d.sideMedian * 0.76);
    d.sideHi = std::min(62.0, d.sideMedian * 1.4);
    d.occludedShare = index == 0 ? 0.3 : lerp(0.45, 0.95, early);
    d.hideMin = index == 0 ? 0.1 : lerp(0.14, 0.34, std::sqrt(t));
    d.hideMax = index == 0 ? 0.25 : lerp(0.32, 0.58, std::sqrt(t));
    d.propShare = index == 0 ? 0.1 : lerp(0.25, 0.5, t);
    d.clutter = static_cast<int>(std::lround(lerp(108, 235, t)));
    d.confuserShare = lerp(0.05, 0.65, std::sqrt(t));
    d.camouflage = index == 0 ? 0 : lerp(0.1, 1.0, t);
    d.light = lerp(0.04, 0.12, t);
    d.lightScale = lerp(0.6, 1.05, t);
    if (index >= 3) {
        d.turnedShare = lerp(0.2, 0.66, early);
        d.sidewaysShare = lerp(0.03, 0.12, t);
        d.upsideDownShare = t >= 2.0 / 3.0 ? 0.08 : 0.0;
    }
    d.jitter = index < 3 ? 5 : 8;
    // The first nine levels are fair to every player, whatever their colour vision.
    d.colourVisionFloors = index < kColourVisionLevels;
    return d;
}

double mostHiddenFor(const Difficulty& d, double angle, int shorterSide) {
    double most = std::min(0.6, d.hideMax + 0.05);
    if (std::abs(angle) >= 45) most = std::min(most, 0.42);
    if (shorterSide < 24) most -= 0.08;
    return std::max(most, d.hideMin + 0.02);
}

Difficulty easedBy(Difficulty d, double ease) {
    ease = std::clamp(ease, 0.0, 1.0);
    d.camouflage *= 1 - ease;
    d.confuserShare *= 1 - 0.7 * ease;
    d.clutter = static_cast<int>(std::lround(d.clutter * (1 - 0.25 * ease)));
    d.hideMax = lerp(d.hideMax, std::max(d.hideMin, d.hideMax - 0.1), ease);
    return d;
}

}  // namespace assetgen::levels
