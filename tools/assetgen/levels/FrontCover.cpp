#include "tools/assetgen/levels/FrontCover.h"

#include "tools/assetgen/levels/ScenePainter.h"

namespace assetgen::levels {

FrontCover::FrontCover(const RgbaImage& painted) : alpha_(static_cast<size_t>(kSceneWidth) * kSceneHeight, 0.f) {
    if (painted.width == kSceneWidth && painted.height == kSceneHeight) {
        for (size_t i = 0; i < alpha_.size(); ++i) alpha_[i] = painted.rgba[i * 4 + 3] / 255.f;
    }
}

float FrontCover::hidden(const RgbaImage& image, int left, int top, const RgbaImage* extra, int ex, int ey) const {
    double total = 0, covered = 0;
    for (int y = 0; y < image.height; ++y) {
        const int sy = top + y;
        for (int x = 0; x < image.width; ++x) {
            const float a = image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] / 255.f;
            if (a <= 0) continue;
            const int sx = left + x;
            float f = at(sx, sy);
            if (extra) {
                const int qx = sx - ex, qy = sy - ey;
                if (qx >= 0 && qy >= 0 && qx < extra->width && qy < extra->height) {
                    const float e = extra->rgba[(static_cast<size_t>(qy) * extra->width + qx) * 4 + 3] / 255.f;
                    f = 1.f - (1.f - f) * (1.f - e);
                }
            }
            total += a;
            covered += a * f;
        }
    }
    return total > 0 ? static_cast<float>(covered / total) : 0.f;
}

void FrontCover::add(const RgbaImage& image, int left, int top) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int sx = left + x, sy = top + y;
            if (sx < 0 || sy < 0 || sx >= kSceneWidth || sy >= kSceneHeight) continue;
            const float e = image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] / 255.f;
            float& f = alpha_[static_cast<size_t>(sy) * kSceneWidth + sx];
            f = 1.f - (1.f - f) * (1.f - e);
        }
    }
}

float FrontCover::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= kSceneWidth || y >= kSceneHeight) return 0.f;
    return alpha_[static_cast<size_t>(y) * kSceneWidth + x];
}

}  // namespace assetgen::levels
