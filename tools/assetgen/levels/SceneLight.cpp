#include "tools/assetgen/levels/SceneLight.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/assetgen/Rounding.h"

namespace assetgen::levels {
namespace {

double poolFactor(const SceneLight& light, double x, double y) {
    if (light.poolRadius <= 0 || light.falloff <= 0) return 1;
    const double dx = x - light.poolX, dy = y - light.poolY;
    const double d = std::sqrt(dx * dx + dy * dy) / light.poolRadius;
    // Full light inside the radius, easing down to the dim level at twice the radius.
    const double t = std::clamp(d - 1.0, 0.0, 1.0);
    const double eased = t * t * (3 - 2 * t);
    return 1 - light.falloff * eased;
}

void transform(const SceneLight& light, double pool, double c[3]) {
    const double luma = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
    for (int k = 0; k < 3; ++k) {
        double v = c[k] + (luma - c[k]) * light.desaturate;
        v += (v * light.tint[k] - v) * light.strength;
        v *= light.brightness * pool;
        c[k] = std::clamp(v, 0.0, 255.0);
    }
}

}  // namespace

void lightColour(const SceneLight& light, double x, double y, double rgb[3]) {
    transform(light, poolFactor(light, x, y), rgb);
}

namespace {

// Lights every pixel with the pool factor pool(x, y) gives for it; the last colour and factor
// are remembered, since emoji and painted scenes are mostly runs of one colour.
template <class Pool>
void lightPixels(const SceneLight& light, RgbaImage& image, const Pool& pool) {
    uint32_t lastKey = 0;
    double lastPool = 0;
    bool have = false;
    uint8_t lit[3] = {0, 0, 0};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            if (p[3] == 0) continue;
            const double factor = pool(x, y);
            const uint32_t key = p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
            if (!have || key != lastKey || factor != lastPool) {
                double c[3] = {double(p[0]), double(p[1]), double(p[2])};
                transform(light, factor, c);
                for (int k = 0; k < 3; ++k) lit[k] = static_cast<uint8_t>(roundNonNegative(c[k]));
                lastKey = key;
                lastPool = factor;
                have = true;
            }
            std::copy(lit, lit + 3, p);
        }
    }
}

}  // namespace

void applyLight(const SceneLight& light, RgbaImage& image, int left, int top) {
    if (light.isNeutral()) return;
    lightPixels(light, image, [&](int x, int y) { return poolFactor(light, left + x + 0.5, top + y + 0.5); });
}

bool evenLight(const SceneLight& light, int left, int top, int width, int height, double* pool) {
    if (light.poolRadius <= 0 || light.falloff <= 0) {
        *pool = 1;
        return true;
    }
    // The pixel centres' nearest and farthest distances from the pool's centre, in radii, with
    // a margin far above rounding, so that every pixel's own distance falls on the same side.
    const double x0 = left + 0.5 - light.poolX, x1 = left + width - 0.5 - light.poolX;
    const double y0 = top + 0.5 - light.poolY, y1 = top + height - 0.5 - light.poolY;
    const double nearX = x0 > 0 ? x0 : x1 < 0 ? -x1 : 0, nearY = y0 > 0 ? y0 : y1 < 0 ? -y1 : 0;
    const double farX = std::max(std::abs(x0), std::abs(x1)), farY = std::max(std::abs(y0), std::abs(y1));
    const double nearest = std::sqrt(nearX * nearX + nearY * nearY) / light.poolRadius;
    const double farthest = std::sqrt(farX * farX + farY * farY) / light.poolRadius;
    constexpr double kMargin = 1e-6;
    if (farthest < 1 - kMargin) {
        *pool = poolFactor(light, light.poolX, light.poolY);
        return true;
    }
    if (nearest > 2 + kMargin) {
        *pool = poolFactor(light, light.poolX + 3 * light.poolRadius, light.poolY);
        return true;
    }
    return false;
}

void applyEvenLight(const SceneLight& light, RgbaImage& image, double pool) {
    if (light.isNeutral()) return;
    lightPixels(light, image, [pool](int, int) { return pool; });
}

void applyLightAt(const SceneLight& light, RgbaImage& image, double x, double y) {
    applyEvenLight(light, image, poolFactor(light, x, y));
}

}  // namespace assetgen::levels
