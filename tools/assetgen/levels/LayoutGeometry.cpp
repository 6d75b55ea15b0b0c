#include "tools/assetgen/levels/LayoutGeometry.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/DesignGeometry.h"
#include "tools/assetgen/levels/ScenePainter.h"

namespace assetgen::levels {

bool intersects(const Box& a, const Box& b, int gap) {
    return a.x < b.right() + gap && b.x < a.right() + gap && a.y < b.bottom() + gap && b.y < a.bottom() + gap;
}

int overlapArea(const Box& a, const Box& b) {
    const int w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const int h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

bool insideBand(const Box& b, const Box& band) {
    return b.x >= band.x && b.y >= band.y && b.right() <= band.right() && b.bottom() <= band.bottom();
}

// The picture is scaled by the larger ratio and centred, so wide screens crop rows, narrow ones
// columns; the tray lies along the bottom edge of the screen.
Box searchBand() {
    const double W = kSceneWidth, H = kSceneHeight;
    const double tray = trayBarDesignRect().height;
    const double shapes[] = {4.0 / 3.0, 16.0 / 10.0, 16.0 / 9.0, 5.0 / 4.0};
    double left = 0, right = W, top = 0, bottom = H;
    for (double aspect : shapes) {
        double shownW = W, shownH = H;
        if (aspect > W / H) shownH = W / aspect;
        else shownW = H * aspect;
        left = std::max(left, (W - shownW) / 2);
        right = std::min(right, (W + shownW) / 2);
        top = std::max(top, (H - shownH) / 2);
        bottom = std::min(bottom, (H + shownH) / 2 - tray);
    }
    const int margin = 6;
    return {static_cast<int>(std::ceil(left)) + margin, static_cast<int>(std::ceil(top)) + margin,
            static_cast<int>(std::floor(right - left)) - 2 * margin,
            static_cast<int>(std::floor(bottom - top)) - 2 * margin};
}

}  // namespace assetgen::levels
