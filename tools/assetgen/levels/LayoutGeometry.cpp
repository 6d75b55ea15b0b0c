#include "tools/assetgen/levels/LayoutGeometry.h"

#include <algorithm>
#include <cmath>

#include "game/helper/ScreenShapes.h"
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
Box startBand() {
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

namespace {

constexpr int kReachMargin = 6;

// The part of the picture a shape shows at base scale, and how far it pans: at base scale the
// picture fills the shape along one axis and overflows along the other, over which it pans.
struct ShapeView {
    double shownW, shownH;
};

ShapeView viewOf(double aspect) {
    const double W = kSceneWidth, H = kSceneHeight;
    return aspect > W / H ? ShapeView{W, W / aspect} : ShapeView{H * aspect, H};
}

bool reachableOn(const Box& b, double aspect) {
    const double tray = trayBarDesignRect().height;
    const ShapeView v = viewOf(aspect);
    // Panned as far down as it goes, the picture's bottom rows lie under the tray; the box must fit
    // between the picture's top and the tray, and within one view's width and height above the tray.
    return b.x >= 0 && b.y >= 0 && b.right() <= kSceneWidth && b.bottom() <= kSceneHeight - tray && b.w <= v.shownW &&
           b.h <= v.shownH - tray;
}

}  // namespace

Box startViewOf16By9() {
    const ShapeView v = viewOf(16.0 / 9.0);
    const double tray = trayBarDesignRect().height;
    const int top = static_cast<int>(std::lround((kSceneHeight - v.shownH) / 2));
    return {0, top, kSceneWidth, static_cast<int>(std::lround(v.shownH - tray))};
}

Box reachBand() {
    const int tray = static_cast<int>(std::ceil(trayBarDesignRect().height));
    return {kReachMargin, kReachMargin, kSceneWidth - 2 * kReachMargin, kSceneHeight - tray - 2 * kReachMargin};
}

std::vector<std::pair<std::string, bool>> reachableOnShapes(const Box& box) {
    std::vector<std::pair<std::string, bool>> out;
    for (const tarnwick::ScreenShape& shape : tarnwick::kSupportedScreenShapes)
        out.emplace_back(shape.name, reachableOn(box, shape.aspect()));
    return out;
}

}  // namespace assetgen::levels
