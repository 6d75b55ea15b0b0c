#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "tools/assetgen/levels/EmojiCache.h"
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

// A look-alike drawn quickly, from a halved copy of its emoji, looks as the full drawing does:
// within a level per pixel on average, mostly the same size and never more than a pixel off at
// either edge, and never the wrong
// place or picture (which a copy's offset or scale off by a little would give).
TEST(ObjectArt, AQuickDrawingLooksAsTheFullOne) {
    EmojiCache cache;
    long pixels = 0, sameSize = 0, draws = 0;
    double difference = 0;
    for (const char* emoji : {"\U0001F98A", "\U0001F355", "\U0001F69A", "\U0001F511", "\U0001F4CE"}) {
        const EmojiArt* art = cache.get(emoji);
        ASSERT_NE(art, nullptr) << emoji;
        ASSERT_EQ(art->halved.size(), 4u);
        for (double box : {9.0, 24.0, 36.0, 55.0, 79.0, 95.0}) {
            for (double angle : {0.0, -5.5, 33.0, 90.0, 178.0}) {
                SCOPED_TRACE(std::string(emoji) + " at " + std::to_string(box) + " turned " + std::to_string(angle));
                const RgbaImage full = drawInScene(*art, box, angle), quick = drawInScene(*art, box, angle, true);
                ASSERT_GT(full.width, 0);
                EXPECT_LE(std::abs(quick.width - full.width), 2);
                EXPECT_LE(std::abs(quick.height - full.height), 2);
                ++draws;
                sameSize += quick.width == full.width && quick.height == full.height;
                if (box > EmojiCache::kBaseSize / 2) {
                    EXPECT_EQ(quick.rgba, full.rgba) << "larger than every copy: drawn from the emoji";
                }
                // Premultiplied, over the full drawing, with the quick one laid where it matches best
                // (trimming may have cut a pixel more or less at an edge).
                double best = 1e18;
                long bestPixels = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        double sum = 0;
                        long counted = 0;
                        for (int y = 0; y < full.height; ++y) {
                            for (int x = 0; x < full.width; ++x) {
                                static const uint8_t clear[4] = {0, 0, 0, 0};
                                const int qx = x + dx, qy = y + dy;
                                const uint8_t* a = &full.rgba[(static_cast<size_t>(y) * full.width + x) * 4];
                                const uint8_t* b = qx >= 0 && qy >= 0 && qx < quick.width && qy < quick.height
                                                       ? &quick.rgba[(static_cast<size_t>(qy) * quick.width + qx) * 4]
                                                       : clear;
                                if (a[3] == 0 && b[3] == 0) continue;
                                ++counted;
                                sum += std::abs(a[3] - b[3]);
                                for (int k = 0; k < 3; ++k) sum += std::abs(a[k] * a[3] / 255 - b[k] * b[3] / 255);
                            }
                        }
                        if (sum < best) best = sum, bestPixels = counted;
                    }
                }
                difference += best;
                pixels += bestPixels;
            }
        }
    }
    EXPECT_LT(difference / (4.0 * pixels), 2.0) << "mean difference per channel, of 255";
    EXPECT_GT(sameSize * 10, draws * 6) << sameSize << " of " << draws << " the same size";
}
