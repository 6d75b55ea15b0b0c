// The asset generator's innermost work while it lays out a level: drawing a look-alike (from the
// full emoji and, as the layouts do, from its halved copies), and measuring a spot's contrast
// against the painted scene (pixel by pixel and from the scene's summed tables, with and
// without the colour vision sums). The whole pack's time is measured from outside, by timing
// `assetgen --content content --out DIR --seed 1` (with /usr/bin/time -v, pinned with taskset).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/assetgen/levels/EmojiCache.h"
#include "tools/assetgen/levels/LevelAudit.h"
#include "tools/assetgen/levels/ObjectArt.h"

namespace {

using assetgen::RgbaImage;
using namespace assetgen::levels;

EmojiCache& cache() {
    static EmojiCache emoji;
    return emoji;
}

// A look-alike's square `box` pixels wide (range(0)), turned 12 degrees; range(1) 1: quick.
void BM_DrawLookAlike(benchmark::State& state) {
    const EmojiArt* art = cache().get("\U0001F98A");
    if (!art) {
        state.SkipWithError("the emoji font has no fox");
        return;
    }
    const double box = static_cast<double>(state.range(0));
    const bool quick = state.range(1) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(drawInScene(*art, box, 12.0, quick));
}
BENCHMARK(BM_DrawLookAlike)->ArgsProduct({{30, 50, 75}, {0, 1}})->Unit(benchmark::kMicrosecond);

RgbaImage scenePicture() {
    RgbaImage scene;
    scene.width = 1024;
    scene.height = 768;
    scene.rgba.resize(static_cast<size_t>(scene.width) * scene.height * 4);
    for (int y = 0; y < scene.height; ++y)
        for (int x = 0; x < scene.width; ++x) {
            uint8_t* p = &scene.rgba[(static_cast<size_t>(y) * scene.width + x) * 4];
            p[0] = static_cast<uint8_t>(x / 8 * 7), p[1] = static_cast<uint8_t>(y / 6 * 5), p[2] = 90, p[3] = 255;
        }
    return scene;
}

// A 40 x 40 frame measured at spots across the scene: range(0) 0 pixel by pixel, 1 from the
// summed ground; range(1) 1 as seen with both colour vision deficiencies too.
void BM_SpotContrast(benchmark::State& state) {
    static const RgbaImage scene = scenePicture();
    const EmojiArt* art = cache().get("\U0001F98A");
    if (!art) {
        state.SkipWithError("the emoji font has no fox");
        return;
    }
    const RgbaImage frame = drawInScene(*art, 48, 0);
    const bool summed = state.range(0) != 0, colourVision = state.range(1) != 0;
    const ContrastGround ground(scene, colourVision);
    int spot = 0;
    for (auto _ : state) {
        const int x = (spot * 97) % 960, y = (spot * 61) % 700;
        ++spot;
        float c = summed ? measureContrast(frame, ground, x, y, 8) : measureContrast(frame, scene, x, y, 8);
        if (colourVision)
            c = std::min(
                c, summed ? colourVisionContrast(frame, ground, x, y, 8) : colourVisionContrast(frame, scene, x, y, 8));
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_SpotContrast)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
