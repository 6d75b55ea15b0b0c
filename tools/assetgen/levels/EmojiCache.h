#pragma once

// Each emoji is rendered once, at a size larger than any use, and scaled down from there
// with cairo for the scene, the tray picture and the silhouette.

#include <map>
#include <mutex>
#include <string>

#include "tools/assetgen/ImageFiles.h"

namespace assetgen::levels {

struct EmojiArt {
    RgbaImage image;                     // kBaseSize square, transparent around the emoji
    cairo_surface_t* surface = nullptr;  // the same pixels, premultiplied, for drawing
    // Tight box of the visible pixels inside the square.
    int left = 0, top = 0, width = 0, height = 0;
};

class EmojiCache {
public:
    static constexpr int kBaseSize = 160;

    EmojiCache() = default;
    EmojiCache(const EmojiCache&) = delete;
    EmojiCache& operator=(const EmojiCache&) = delete;
    ~EmojiCache();

    // nullptr when the font has no single glyph for the text. Safe to call from several
    // threads; the entry stays valid as long as the cache.
    const EmojiArt* get(const std::string& utf8);

private:
    std::mutex mutex_;
    std::map<std::string, EmojiArt> art_;
};

}  // namespace assetgen::levels
