#include "tools/assetgen/levels/SceneLight.h"

#include <algorithm>
#include <cmath>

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

void applyLight(const SceneLight& light, RgbaImage& image, int left, int top) {
    if (light.isNeutral()) return;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            if (p[3] == 0) continue;
            double c[3] = {double(p[0]), double(p[1]), double(p[2])};
            lightColour(light, left + x + 0.5, top + y + 0.5, c);
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::lround(c[k]));
        }
    }
}

void applyLightAt(const SceneLight& light, RgbaImage& image, double x, double y) {
    if (light.isNeutral()) return;
    const double pool = poolFactor(light, x, y);
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        uint8_t* p = &image.rgba[i];
        if (p[3] == 0) continue;
        double c[3] = {double(p[0]), double(p[1]), double(p[2])};
        transform(light, pool, c);
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::lround(c[k]));
    }
}

}  // namespace assetgen::levels
