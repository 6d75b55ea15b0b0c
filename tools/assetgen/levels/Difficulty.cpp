#include "tools/assetgen/levels/Difficulty.h"

#include <cmath>

#include "tools/assetgen/levels/LayoutGeometry.h"

namespace assetgen::levels {

Difficulty difficultyFor(size_t index, size_t count) {
    const double t = count > 1 ? static_cast<double>(index) / static_cast<double>(count - 1) : 0.0;
    Difficulty d;
    d.sideMin = lerp(40, 29, t);
    d.sideMax = lerp(56, 40, t);
    d.occludedShare = index < 5 ? lerp(0.15, 0.35, index / 4.0) : lerp(0.6, 0.85, t);
    d.hideMin = 0.13;
    d.hideMax = lerp(0.24, 0.38, t);
    d.clutter = static_cast<int>(std::lround(lerp(104, 175, t)));
    d.light = lerp(0.04, 0.12, t);
    d.turnChance = lerp(0.25, 0.6, t);
    d.turnMax = lerp(10, 26, t);
    return d;
}

}  // namespace assetgen::levels
