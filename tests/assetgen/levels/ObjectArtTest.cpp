#include <gtest/gtest.h>

#include <functional>

#include "tools/assetgen/levels/ObjectArt.h"

using assetgen::RgbaImage;
using namespace assetgen::levels;

namespace {

// A 30 x 30 opaque square inside a clear 40 x 40 picture, painted by `colour(x, y)`.
RgbaImage square(const std::function<void(int, int, uint8_t*)>& colour) {
    RgbaImage image;
    image.width = image.height = 40;
    image.rgba.assign(40 * 40 * 4, 0);
    for (int y = 5; y < 35; ++y) {
        for (int x = 5; x < 35; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * 40 + x) * 4];
            colour(x, y, p);
            p[3] = 255;
        }
    }
    return image;
}

float lineAt(const std::vector<float>& lines, int x, int y) { return lines[static_cast<size_t>(y) * 40 + x]; }

}  // namespace

// Inner lines follow the border of two painted parts, keep off the rim, and ignore shading.
TEST(ObjectArt, InnerLinesLieWherePaintedPartsMeetNotOnShading) {
    const RgbaImage halves = square([](int x, int, uint8_t* p) {
        p[0] = x < 20 ? 220 : 40;
        p[1] = 60;
        p[2] = x < 20 ? 40 : 200;
    });
    const std::vector<float> lines = innerLinesOf(halves);
    EXPECT_FLOAT_EQ(lineAt(lines, 19, 20), 1.f) << "the border between the halves";
    EXPECT_FLOAT_EQ(lineAt(lines, 12, 20), 0.f) << "inside one half";
    EXPECT_FLOAT_EQ(lineAt(lines, 19, 5), 0.f) << "on the rim, which the outline draws already";
    EXPECT_FLOAT_EQ(lineAt(lines, 19, 6), 0.f) << "one pixel inside the rim";

    const RgbaImage shaded = square([](int x, int y, uint8_t* p) {
        p[0] = static_cast<uint8_t>(100 + 4 * x);
        p[1] = static_cast<uint8_t>(80 + 3 * y);
        p[2] = 90;
    });
    for (float v : innerLinesOf(shaded)) ASSERT_FLOAT_EQ(v, 0.f);
}
