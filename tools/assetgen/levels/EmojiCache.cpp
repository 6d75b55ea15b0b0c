/*
 * Renders an emoji on its first request and keeps the result, failures included, so that a missing
 * glyph is not tried again. A null surface marks such a failure and makes get return nullptr. The
 * lock is held while rendering, so threads asking for the same text never render it twice.
 */
#include "tools/assetgen/levels/EmojiCache.h"
#include "tools/assetgen/EmojiRenderer.h"
#include "tools/assetgen/ImageFiles.h"

#include <algorithm>

#include <cairo.h>

namespace assetgen::levels {

EmojiCache::~EmojiCache() {
    for (auto& entry : art_) {
        if (entry.second.surface) cairo_surface_destroy(entry.second.surface);
    }
}

const EmojiArt* EmojiCache::get(const std::string& utf8) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = art_.find(utf8);
    if (found != art_.end()) return found->second.surface ? &found->second : nullptr;
    EmojiArt art;
    art.image = renderEmoji(utf8, kBaseSize);
    if (art.image.width > 0 && art.image.height > 0) {
        // The box starts inside out; if no pixel has alpha above 16, maxX stays -1 and no surface
        // is made.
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
        }
    }
    // Map nodes do not move on later inserts, so pointers handed out earlier stay valid.
    auto inserted = art_.emplace(utf8, std::move(art));
    return inserted.first->second.surface ? &inserted.first->second : nullptr;
}

}  // namespace assetgen::levels
