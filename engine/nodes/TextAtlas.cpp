#include "engine/nodes/TextAtlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/nodes/Label.h"

namespace tw {

namespace {
constexpr int kGap = 1;  // clear texels around each picture, so that filtering never mixes two
}

int TextAtlas::pack(const std::vector<Label*>& labels) {
    struct Picture {
        Label* label;
        Image image;
        int x = 0, y = 0;
        bool placed = false;
    };
    std::vector<Picture> pictures;
    pictures.reserve(labels.size());
    int widest = 0;
    long area = 0;
    for (Label* label : labels) {
        if (!label) continue;
        Picture picture{label, {}};
        if (!label->renderPicture(picture.image)) continue;
        if (picture.image.width + 2 * kGap > kMaxSide || picture.image.height + 2 * kGap > kMaxSide) continue;
        widest = std::max(widest, picture.image.width + 2 * kGap);
        area += long(picture.image.width + 2 * kGap) * long(picture.image.height + 2 * kGap);
        pictures.push_back(std::move(picture));
    }
    if (pictures.empty()) return 0;

    // Rows of pictures, tallest first, in a texture about as wide as it is high.
    int width = 64;
    while (width < kMaxSide && (width < widest || long(width) * long(width) < area)) width *= 2;
    std::vector<size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return pictures[a].image.height > pictures[b].image.height; });
    int x = 0, y = 0, rowHeight = 0;
    for (size_t i : order) {
        Picture& p = pictures[i];
        const int w = p.image.width + 2 * kGap, h = p.image.height + 2 * kGap;
        if (x + w > width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        if (y + h > kMaxSide) break;  // full: the rest keep their own textures
        p.x = x + kGap;
        p.y = y + kGap;
        p.placed = true;
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    const int height = y + rowHeight;

    Image atlas;
    atlas.width = width;
    atlas.height = std::max(1, height);
    atlas.rgba.assign(size_t(atlas.width) * size_t(atlas.height) * 4, 0);
    // White everywhere, as each label's own picture is: only alpha differs.
    for (size_t i = 0; i < atlas.rgba.size(); i += 4) atlas.rgba[i] = atlas.rgba[i + 1] = atlas.rgba[i + 2] = 255;
    for (const Picture& p : pictures) {
        if (!p.placed) continue;
        const size_t rowBytes = size_t(p.image.width) * 4;
        for (int row = 0; row < p.image.height; ++row) {
            std::memcpy(&atlas.rgba[(size_t(p.y + row) * size_t(width) + size_t(p.x)) * 4],
                        &p.image.rgba[size_t(row) * rowBytes], rowBytes);
        }
    }
    RefPtr<Texture2D> texture(Texture2D::createWithImage(std::move(atlas), ""));
    if (!texture) return 0;
    int shared = 0;
    for (const Picture& p : pictures) {
        if (p.placed && p.label->showSharedPicture(
                            texture.get(), Rect(float(p.x), float(p.y), float(p.image.width), float(p.image.height))))
            ++shared;
    }
    return shared;
}

}  // namespace tw
