#include "tools/assetgen/levels/EmojiCache.h"
#include "tools/assetgen/EmojiRenderer.h"
#include "tools/assetgen/ImageFiles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <cairo.h>

namespace assetgen::levels {

namespace {

// The square scaled to `size` with cairo's best filter, cropped to its pixels that are not
// wholly transparent.
EmojiCopy copyAt(cairo_surface_t* square, int size) {
    EmojiCopy copy;
    copy.size = size;
    cairo_surface_t* scaled = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(scaled);
    cairo_scale(cr, size / static_cast<double>(EmojiCache::kBaseSize),
                size / static_cast<double>(EmojiCache::kBaseSize));
    cairo_set_source_surface(cr, square, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(scaled);
    const unsigned char* data = cairo_image_surface_get_data(scaled);
    const int stride = cairo_image_surface_get_stride(scaled);
    int minX = size, minY = size, maxX = -1, maxY = -1;
    for (int y = 0; y < size; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < size; ++x) {
            if ((row[x] >> 24) == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) {
        copy.surface = scaled;
        return copy;
    }
    const int w = maxX - minX + 1, h = maxY - minY + 1;
    copy.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(copy.surface);
    unsigned char* out = cairo_image_surface_get_data(copy.surface);
    const int outStride = cairo_image_surface_get_stride(copy.surface);
    for (int y = 0; y < h; ++y)
        std::memcpy(out + static_cast<ptrdiff_t>(y) * outStride,
                    data + static_cast<ptrdiff_t>(y + minY) * stride + static_cast<ptrdiff_t>(minX) * 4,
                    static_cast<size_t>(w) * 4);
    cairo_surface_mark_dirty(copy.surface);
    cairo_surface_destroy(scaled);
    copy.left = minX;
    copy.top = minY;
    return copy;
}

}  // namespace

EmojiCache::~EmojiCache() {
    for (auto& entry : art_) {
        if (entry.second.surface) cairo_surface_destroy(entry.second.surface);
        for (EmojiCopy& copy : entry.second.halved) cairo_surface_destroy(copy.surface);
    }
}

const EmojiArt* EmojiCache::get(const std::string& utf8) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = art_.find(utf8);
    if (found != art_.end()) return found->second.surface ? &found->second : nullptr;
    EmojiArt art;
    art.image = renderEmoji(utf8, kBaseSize);
    if (art.image.width > 0 && art.image.height > 0) {
        int minX = art.image.width, minY = art.image.height, maxX = -1, maxY = -1;
        for (int y = 0; y < art.image.height; ++y) {
            for (int x = 0; x < art.image.width; ++x) {
                if (art.image.rgba[(static_cast<size_t>(y) * art.image.width + x) * 4 + 3] > 16) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        if (maxX >= 0) {
            art.left = minX;
            art.top = minY;
            art.width = maxX - minX + 1;
            art.height = maxY - minY + 1;
            art.surface = cairoFromImage(art.image);
            for (int size = kBaseSize / 2; size >= kSmallestCopy; size /= 2)
                art.halved.push_back(copyAt(art.surface, size));
        }
    }
    auto inserted = art_.emplace(utf8, std::move(art));
    return inserted.first->second.surface ? &inserted.first->second : nullptr;
}

}  // namespace assetgen::levels
