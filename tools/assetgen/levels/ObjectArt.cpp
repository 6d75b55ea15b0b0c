#include "tools/assetgen/levels/ObjectArt.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <cairo.h>

namespace assetgen::levels {
namespace {
constexpr int kOutline = 3;
// Inner lines: drawn where neighbouring colours differ by more than kLineStepMin (full strength
// kLineStepRamp above it), at least kLineInset pixels inside the rim, kLineLightness of the way
// from the fill to the rim's colour.
constexpr int kLineInset = 2;
constexpr float kLineStepMin = 0.12f;
constexpr float kLineStepRamp = 0.15f;
constexpr double kLineLightness = 0.5;
}  // namespace

RgbaImage trimmed(const RgbaImage& image) {
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Alpha of 12 or less counts as empty, so a faint antialiased fringe does not widen
            // the box.
            if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 12) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // maxX stays -1 when no pixel passed the threshold; the caller then gets an empty image.
    if (maxX < 0) return {};
    minX = std::max(0, minX - 1);
    minY = std::max(0, minY - 1);
    maxX = std::min(image.width - 1, maxX + 1);
    maxY = std::min(image.height - 1, maxY + 1);
    RgbaImage out;
    out.width = maxX - minX + 1;
    out.height = maxY - minY + 1;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        std::copy_n(&image.rgba[(static_cast<size_t>(y + minY) * image.width + minX) * 4], out.width * 4,
                    &out.rgba[static_cast<size_t>(y) * out.width * 4]);
    }
    return out;
}

RgbaImage fitted(const EmojiArt& art, int canvas, int fit) {
    // The longer side decides: a 100 x 50 box with fit 84 scales by 0.84 to 84 x 42.
    const double scale = fit / static_cast<double>(std::max(art.width, art.height));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, canvas, canvas);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, canvas / 2.0, canvas / 2.0);
    cairo_scale(cr, scale, scale);
    // Offsets the source so that the centre of the visible box, not of the surface, lands on the
    // origin, which is now the canvas centre.
    cairo_set_source_surface(cr, art.surface, -(art.left + art.width / 2.0), -(art.top + art.height / 2.0));
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    RgbaImage out = imageFromCairo(surface);
    cairo_surface_destroy(surface);
    return out;
}

std::vector<float> innerLinesOf(const RgbaImage& shape) {
    const int w = shape.width, h = shape.height;
    std::vector<float> lines(static_cast<size_t>(w) * h, 0.f);
    auto at = [&](int x, int y) { return &shape.rgba[(static_cast<size_t>(y) * w + x) * 4]; };
    auto solid = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && at(x, y)[3] >= 160; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Only well inside the shape: its rim is the outline already.
            bool inside = true;
            for (int dy = -kLineInset; dy <= kLineInset && inside; ++dy)
                for (int dx = -kLineInset; dx <= kLineInset && inside; ++dx) inside = solid(x + dx, y + dy);
            if (!inside) continue;
            // A sharp step to the next pixel right or below: the border of two painted parts,
            // not the gentle slope of shading.
            float step = 0.f;
            for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                const uint8_t *p = at(x, y), *q = at(nx, ny);
                const float rm = (p[0] + q[0]) / 510.f;
                const float dr = (p[0] - q[0]) / 255.f, dg = (p[1] - q[1]) / 255.f, db = (p[2] - q[2]) / 255.f;
                step = std::max(step, std::sqrt(((2 + rm) * dr * dr + 4 * dg * dg + (3 - rm) * db * db) / 9.f));
            }
            lines[static_cast<size_t>(y) * w + x] = std::clamp((step - kLineStepMin) / kLineStepRamp, 0.f, 1.f);
        }
    }
    return lines;
}

RgbaImage silhouetteOf(const EmojiArt& art) {
    const RgbaImage shape = fitted(art, kTrayCanvas, kSilhouetteFit);
    const std::vector<float> lines = innerLinesOf(shape);
    RgbaImage out;
    out.width = shape.width;
    out.height = shape.height;
    out.rgba.assign(shape.rgba.size(), 0);
    const uint8_t dark[3] = {0x33, 0x2C, 0x4A}, light[3] = {0xFF, 0xF6, 0xE0};
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int grown = 0;
            for (int dy = -kOutline; dy <= kOutline; ++dy) {
                for (int dx = -kOutline; dx <= kOutline; ++dx) {
                    if (dx * dx + dy * dy > kOutline * kOutline + 1) continue;
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= out.width || sy >= out.height) continue;
                    grown = std::max<int>(grown, shape.rgba[(static_cast<size_t>(sy) * out.width + sx) * 4 + 3]);
                }
            }
            const int a = shape.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + 3];
            uint8_t* p = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
            const double fa = a / 255.0, ga = grown / 255.0;
            const double oa = fa + ga * (1 - fa);
            // Inner lines only lighten the fill part way, so that the whole still reads as one shape.
            const double line = kLineLightness * lines[static_cast<size_t>(y) * out.width + x];
            for (int k = 0; k < 3; ++k) {
                const double fill = dark[k] + (light[k] - dark[k]) * line;
                p[k] = oa > 0 ? static_cast<uint8_t>(std::lround((fill * fa + light[k] * ga * (1 - fa)) / oa)) : 0;
            }
            p[3] = static_cast<uint8_t>(std::lround(oa * 255));
        }
    }
    return out;
}

ShapeMask silhouetteShapeOf(const EmojiArt& art) {
    const RgbaImage shape = fitted(art, kTrayCanvas, kSilhouetteFit);
    ShapeMask mask = shapeOf(shape);
    mask.lines = innerLinesOf(shape);
    return mask;
}

RgbaImage drawInScene(const EmojiArt& art, double box, double angle, bool quick) {
    const int side = static_cast<int>(std::ceil(box * 1.5)) + 4;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, side / 2.0, side / 2.0);
    cairo_rotate(cr, angle * kPi / 180);
    // From the smallest copy at least `box` across, so that the last shrink is by half at most.
    const EmojiCopy* from = nullptr;
    for (const EmojiCopy& copy : art.halved)
        if (quick && copy.size >= box) from = &copy;
    if (from) {
        const double toCopy = from->size / static_cast<double>(EmojiCache::kBaseSize);
        cairo_scale(cr, box / from->size, box / from->size);
        cairo_set_source_surface(cr, from->surface, from->left - (art.left + art.width / 2.0) * toCopy,
                                 from->top - (art.top + art.height / 2.0) * toCopy);
    } else {
        cairo_scale(cr, box / EmojiCache::kBaseSize, box / EmojiCache::kBaseSize);
        cairo_set_source_surface(cr, art.surface, -(art.left + art.width / 2.0), -(art.top + art.height / 2.0));
    }
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    RgbaImage image = trimmed(imageFromCairo(surface));
    cairo_surface_destroy(surface);
    return image;
}

void castLight(RgbaImage& image, const double light[3], double amount) {
    amount = std::clamp(amount, 0.0, 1.0);
    // Alpha is left alone, so the object's outline does not change.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        for (int k = 0; k < 3; ++k) {
            const double c = image.rgba[i + k];
            image.rgba[i + k] = static_cast<uint8_t>(std::clamp(std::lround(c + (light[k] - c) * amount), 0L, 255L));
        }
    }
}

bool meanColour(const RgbaImage& image, const std::vector<float>& weight, double out[3]) {
    double sum[3] = {0, 0, 0}, total = 0;
    const size_t pixels = static_cast<size_t>(image.width) * image.height;
    for (size_t i = 0; i < pixels; ++i) {
        // A non-empty weight needs one entry per pixel, row by row, as it is indexed without a
        // size check.
        const double w = image.rgba[i * 4 + 3] / 255.0 * (weight.empty() ? 1.0 : weight[i]);
        if (w <= 0) continue;
        for (int k = 0; k < 3; ++k) sum[k] += image.rgba[i * 4 + k] * w;
        total += w;
    }
    // On false, out keeps whatever the caller had in it.
    if (total <= 0) return false;
    for (int k = 0; k < 3; ++k) out[k] = sum[k] / total;
    return true;
}

}  // namespace assetgen::levels
