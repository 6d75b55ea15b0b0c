#pragma once

// Each emoji is rendered once, at a size larger than any use, and scaled down from there
// with cairo for the scene, the tray picture and the silhouette. Copies of it halved again and
// again are kept too: a scene draws it far smaller, and cairo's best filter takes time that
// grows with the square of the shrink, while a shrink of at most half from a good copy looks
// the same.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tools/assetgen/ImageFiles.h"

namespace assetgen::levels {

// The emoji's square at `size` pixels, cropped to its painted pixels, which start at (left,
// top) of that square.
struct EmojiCopy {
    int size = 0;
    cairo_surface_t* surface = nullptr;
    int left = 0, top = 0;
};

struct EmojiArt {
    RgbaImage image;                     // kBaseSize square, transparent around the emoji
    cairo_surface_t* surface = nullptr;  // the same pixels, premultiplied, for drawing
    // Tight box of the visible pixels inside the square.
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<EmojiCopy> halved;  // kBaseSize / 2, / 4, ... down to kSmallestCopy
};

class EmojiCache {
public:
    static constexpr int kBaseSize = 160;
    static constexpr int kSmallestCopy = 10;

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
