#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tools/assetgen/Rounding.h"
#include "tools/assetgen/levels/LevelAudit.h"
#include "tools/assetgen/levels/SceneLight.h"

using assetgen::RgbaImage;
using namespace assetgen::levels;

namespace {

// A picture of runs of a few colours (as painted scenes and emoji are), with some noise and,
// when asked, clear and half-clear pixels.
RgbaImage painted(int w, int h, unsigned seed, bool clearParts) {
    std::mt19937 rng(seed);
    RgbaImage image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    uint8_t colour[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        if (rng() % 9 == 0) {
            for (int k = 0; k < 3; ++k) colour[k] = static_cast<uint8_t>(rng());
            colour[3] = clearParts ? static_cast<uint8_t>(rng() % 3 == 0 ? 0 : rng() % 2 ? 255 : rng()) : 255;
        }
        for (int k = 0; k < 4; ++k) image.rgba[i + k] = colour[k];
    }
    return image;
}

}  // namespace

// The pixel loops round without the library's call; the results are lround's, halves and the
// values just below them included.
TEST(FastPaths, RoundingIsLroundsForNonNegativeValues) {
    const double doubles[] = {0.0,    0.49999999999999994,
                              0.5,    1.5,
                              2.5,    2.4999999999999996,
                              127.5,  254.49999999999997,
                              254.5,  255.0,
                              -0.0,   -0.25,
                              4095.5, 1e9 + 0.5};
    for (double v : doubles) EXPECT_EQ(assetgen::roundNonNegative(v), std::lround(v)) << v;
    const float floats[] = {0.f, 0.49999997f, 0.5f, 1.5f, 2.5f, 127.49999f, 254.5f, 4095.5f, 4096.f, -0.3f};
    for (float v : floats) EXPECT_EQ(assetgen::roundNonNegative(v), std::lround(v)) << v;
    std::mt19937 rng(7);
    for (int i = 0; i < 100000; ++i) {
        const double v = (rng() % 5110) / 20.0 + (rng() % 3) * 1e-12;
        ASSERT_EQ(assetgen::roundNonNegative(v), std::lround(v)) << v;
        const float f = static_cast<float>(v);
        ASSERT_EQ(assetgen::roundNonNegative(f), std::lround(f)) << f;
    }
}

// Summed from tables, a frame's contrast is the figure measured pixel by pixel, for every way of
// seeing, inside the scene, across its edges and wholly outside it; a vision the ground did not
// sum is measured pixel by pixel.
TEST(FastPaths, ContrastFromTheSummedGroundIsTheMeasuredOne) {
    const RgbaImage scene = painted(160, 120, 3, false);
    const ContrastGround ground(scene, true), normalOnly(scene, false);
    const RgbaImage object = painted(23, 17, 4, true);
    struct Spot {
        int left, top, ring;
    };
    const Spot spots[] = {{40, 30, 8},  {0, 0, 8},     {-10, -5, 6}, {150, 110, 8},
                          {137, 40, 3}, {200, 200, 8}, {-23, 10, 8}, {60, 103, 0}};
    for (const Spot& s : spots) {
        for (ColourVision vision : {ColourVision::Normal, ColourVision::Protanopia, ColourVision::Deuteranopia}) {
            SCOPED_TRACE("at " + std::to_string(s.left) + "," + std::to_string(s.top) + " vision " +
                         std::to_string(static_cast<int>(vision)));
            const float measured = measureContrast(object, scene, s.left, s.top, s.ring, vision);
            EXPECT_EQ(measureContrast(object, ground, s.left, s.top, s.ring, vision), measured);
            EXPECT_EQ(measureContrast(object, normalOnly, s.left, s.top, s.ring, vision), measured);
        }
        EXPECT_EQ(colourVisionContrast(object, ground, s.left, s.top, s.ring),
                  colourVisionContrast(object, scene, s.left, s.top, s.ring));
    }
    EXPECT_GT(measureContrast(object, ground, 40, 30, 8), 0.f);
}

// Where the light is even over a frame (inside the pool, far beyond it, or no pool at all), the
// frame lit once is the frame lit at the spot; a frame across the pool's rim is not even.
TEST(FastPaths, AFrameInEvenLightIsLitAsAtItsSpot) {
    SceneLight pooled;
    pooled.tint[0] = 1, pooled.tint[1] = 0.85, pooled.tint[2] = 0.6;
    pooled.strength = 0.4, pooled.desaturate = 0.2, pooled.brightness = 0.95;
    pooled.poolX = 300, pooled.poolY = 200, pooled.poolRadius = 150, pooled.falloff = 0.3;
    SceneLight plain = pooled;
    plain.poolRadius = 0;
    const RgbaImage frame = painted(40, 30, 9, true);
    struct Spot {
        const SceneLight* light;
        int left, top;
        bool even;
    };
    const Spot spots[] = {{&pooled, 280, 180, true},  {&pooled, 10, 700, true},   {&pooled, 600, 190, true},
                          {&pooled, 430, 190, false}, {&pooled, 200, 330, false}, {&plain, 430, 190, true}};
    for (const Spot& s : spots) {
        SCOPED_TRACE("at " + std::to_string(s.left) + "," + std::to_string(s.top));
        double pool = 0;
        ASSERT_EQ(evenLight(*s.light, s.left, s.top, frame.width, frame.height, &pool), s.even);
        RgbaImage atSpot = frame;
        applyLight(*s.light, atSpot, s.left, s.top);
        EXPECT_NE(atSpot.rgba, frame.rgba);
        if (!s.even) continue;
        RgbaImage once = frame;
        applyEvenLight(*s.light, once, pool);
        EXPECT_EQ(once.rgba, atSpot.rgba);
    }
}
