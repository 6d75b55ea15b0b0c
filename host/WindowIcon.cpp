#include "host/WindowIcon.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {

namespace {

struct Rgba {
    float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
};

Rgba rgb(int r, int g, int b) { return Rgba{r / 255.f, g / 255.f, b / 255.f, 1.f}; }

Rgba mix(const Rgba& a, const Rgba& b, float t) {
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Everything in units of the icon's side, origin top-left, y down.
constexpr float kMargin = 0.03f;
constexpr float kCorner = 0.2f;
constexpr float kLensX = 0.42f, kLensY = 0.41f;
constexpr float kLensInner = 0.22f, kLensOuter = 0.31f;
constexpr float kHandleFromX = 0.63f, kHandleFromY = 0.62f, kHandleToX = 0.86f, kHandleToY = 0.85f;
constexpr float kHandleHalfWidth = 0.085f;
constexpr float kMagnify = 1.7f;

// Signed distance to the rounded tile (negative inside).
float tileDistance(float x, float y) {
    const float half = 0.5f - kMargin;
    const float qx = std::fabs(x - 0.5f) - (half - kCorner);
    const float qy = std::fabs(y - 0.5f) - (half - kCorner);
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - kCorner;
}

float segmentDistance(float x, float y) {
    const float dx = kHandleToX - kHandleFromX, dy = kHandleToY - kHandleFromY;
    const float t = std::clamp(((x - kHandleFromX) * dx + (y - kHandleFromY) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(x - (kHandleFromX + t * dx), y - (kHandleFromY + t * dy));
}

// The landscape: sky, sun, a far and a near hill, a little red-roofed house.
Rgba scene(float x, float y) {
    const float farHill = 0.58f + 0.07f * std::cos(x * 5.f + 0.8f);
    const float nearHill = 0.70f + 0.05f * std::sin(x * 7.f + 0.3f);
    if (y > nearHill) return mix(rgb(86, 160, 60), rgb(52, 112, 40), std::clamp((y - nearHill) * 3.f, 0.f, 1.f));
    // The house stands on the far hill, where the lens looks.
    if (std::fabs(x - 0.45f) < 0.05f && y > 0.47f && y < 0.55f) return rgb(245, 232, 200);
    if (y <= 0.47f && y > 0.40f + std::fabs(x - 0.45f) * 1.1f && std::fabs(x - 0.45f) < 0.065f) return rgb(200, 60, 46);
    if (y > farHill) return rgb(58, 128, 92);
    if (std::hypot(x - 0.30f, y - 0.30f) < 0.075f) return rgb(255, 212, 70);
    return mix(rgb(120, 186, 236), rgb(200, 230, 250), std::clamp(y / 0.6f, 0.f, 1.f));
}

Rgba sample(float x, float y) {
    const float tile = tileDistance(x, y);
    if (tile > 0.f) return Rgba{};
    Rgba c = scene(x, y);
    // The lens shows the scene larger and a little brighter, with a glint.
    const float lens = std::hypot(x - kLensX, y - kLensY);
    if (lens < kLensInner) {
        c = mix(scene(kLensX + (x - kLensX) / kMagnify, kLensY + (y - kLensY) / kMagnify), rgb(255, 255, 255), 0.12f);
        const float glint = std::hypot((x - (kLensX - 0.09f)) / 1.6f, y - (kLensY - 0.10f));
        if (glint < 0.035f) c = mix(c, rgb(255, 255, 255), 0.8f);
    }
    const float handle = segmentDistance(x, y);
    if (handle < kHandleHalfWidth) c = handle > kHandleHalfWidth - 0.025f ? rgb(40, 24, 14) : rgb(104, 62, 32);
    if (lens >= kLensInner && lens < kLensOuter) {
        const bool edge = lens < kLensInner + 0.02f || lens > kLensOuter - 0.025f;
        const float down = (y - kLensY + kLensOuter) / (2 * kLensOuter);
        c = edge ? rgb(60, 40, 16) : mix(rgb(250, 196, 76), rgb(214, 146, 40), down);
    }
    // A dark rim keeps the tile's edge readable on light and dark panels alike.
    if (tile > -0.025f) c = mix(c, rgb(24, 42, 60), 0.85f);
    return c;
}

}  // namespace

std::vector<unsigned char> WindowIcon::draw(int side) {
    std::vector<unsigned char> pixels(size_t(std::max(side, 0)) * size_t(std::max(side, 0)) * 4, 0);
    constexpr int kSub = 4;  // samples per pixel along each axis
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const Rgba c = sample((float(px) + (float(sx) + 0.5f) / kSub) / float(side),
                                          (float(py) + (float(sy) + 0.5f) / kSub) / float(side));
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            unsigned char* out = &pixels[(size_t(py) * size_t(side) + size_t(px)) * 4];
            const auto byte = [](float v) {
                return static_cast<unsigned char>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
            };
            if (a > 0.f) {
                out[0] = byte(r / a);
                out[1] = byte(g / a);
                out[2] = byte(b / a);
            }
            out[3] = byte(a / float(kSub * kSub));
        }
    }
    return pixels;
}

}  // namespace tarnwick
