#include "tools/assetgen/levels/LookAlikeClutter.h"

#include <cmath>
#include <cstdint>

#include "tools/assetgen/levels/LevelAudit.h"
#include "tools/assetgen/levels/SceneCompositing.h"
#include "tools/assetgen/levels/SpotFinder.h"

namespace assetgen::levels {

void tuckObjects(LevelLayout& layout, EmojiCache& cache, ClutterBag& bag, const Difficulty& difficulty, Rng& rng) {
    for (PlacedObject& o : layout.objects) {
        if (!o.hide) continue;
        if (layout.cover->hidden(o.frame, o.left, o.top) >= difficulty.hideMin) continue;
        const float wanted = static_cast<float>(rng.range(difficulty.hideMin + 0.03, difficulty.hideMax));
        double bestMiss = 1e9;
        Piece best;
        size_t bestEmoji = 0;
        for (int attempt = 0; attempt < 26; ++attempt) {
            Piece p;
            size_t emoji = 0;
            if (!bag.draw(cache, difficulty, rng, &p.image, &emoji)) continue;
            // In front and a little lower, beside or below the middle, as things stand on a shelf.
            const int side = rng.chance(0.5) ? -1 : 1;
            const double shift = rng.range(0.35, 0.8);
            p.left = o.left + o.frame.width / 2 - p.image.width / 2 +
                     side * static_cast<int>(shift * (o.frame.width + p.image.width) / 2);
            p.top = o.top + o.frame.height - p.image.height + static_cast<int>(rng.range(0.0, 0.1) * o.frame.height);
            p.rests = !o.mayFloat;
            if (p.top + p.image.height > kSceneHeight || p.left < 0 || p.left + p.image.width > kSceneWidth) continue;
            const float hidden = layout.cover->hidden(o.frame, o.left, o.top, &p.image, p.left, p.top);
            if (hidden < difficulty.hideMin || hidden > 0.45f) continue;
            // It must not bury another object.
            bool harmless = true;
            for (const PlacedObject& other : layout.objects) {
                if (&other == &o || !intersects(p.box(), other.frameBox(), 0)) continue;
                if (layout.cover->hidden(other.frame, other.left, other.top, &p.image, p.left, p.top) > 0.4f) {
                    harmless = false;
                    break;
                }
            }
            if (!harmless) continue;
            const double miss = std::abs(hidden - wanted);
            if (miss < bestMiss) {
                bestMiss = miss;
                best = std::move(p);
                bestEmoji = emoji;
            }
            if (bestMiss < 0.03) break;
        }
        if (best.image.width > 0) {
            layout.cover->add(best.image, best.left, best.top);
            bag.use(bestEmoji);
            layout.frontClutter.push_back(std::move(best));
        }
    }
}

void strewClutter(LevelLayout& layout, EmojiCache& cache, ClutterBag& bag, const Difficulty& difficulty, Rng& rng) {
    std::vector<Box> objectBoxes;
    for (const PlacedObject& o : layout.objects) objectBoxes.push_back(o.frameBox());
    std::vector<Box> clutterBoxes;
    for (const Piece& p : layout.frontClutter) clutterBoxes.push_back(p.box());
    int placed = static_cast<int>(layout.frontClutter.size());
    const int attempts = difficulty.clutter * 40;
    for (int attempt = 0; placed < difficulty.clutter && attempt < 3 * attempts; ++attempt) {
        // A scene with little room gets smaller look-alikes in deeper piles.
        const bool crowded = attempt >= attempts;
        Piece p;
        size_t emoji = 0;
        const bool packed = attempt >= 2 * attempts;
        if (!bag.draw(cache, difficulty, rng, &p.image, &emoji, packed ? 0.68 : crowded ? 0.8 : 1.0)) continue;
        // Look-alikes may also lie where only a 4:3 screen looks: the near floor and the edges.
        const Box wide{4, 4, kSceneWidth - 8, 636};
        const SpotFinder spots(layout.scene, wide, p.image.width, p.image.height, Zone::Any, layout.scene.floating,
                               632);
        if (spots.empty()) break;
        spots.pick(rng, &p.left, &p.top, &p.rests);
        const Box b = p.box();
        if (!insideBand(b, wide)) continue;
        // Piles are fine, but each look-alike keeps most of itself in view.
        int underClutter = 0, underObjects = 0;
        for (const Box& c : clutterBoxes) underClutter += overlapArea(b, c);
        for (const Box& c : objectBoxes) underObjects += overlapArea(b, c);
        if (underClutter > b.w * b.h *
                               (packed    ? 0.8
                                : crowded ? 0.7
                                          : 0.55) ||
            underObjects > b.w * b.h * (packed ? 0.5 : 0.35))
            continue;
        const bool front = rng.chance(0.15);
        if (front) {
            bool hidesNothing = true;
            for (const Box& c : objectBoxes) hidesNothing = hidesNothing && !intersects(b, c, 0);
            if (!hidesNothing) continue;
            layout.cover->add(p.image, p.left, p.top);
            layout.frontClutter.push_back(p);
        } else {
            layout.backClutter.push_back(p);
        }
        clutterBoxes.push_back(b);
        bag.use(emoji);
        ++placed;
    }
}

void clearLookAlikesThatDimObjects(LevelLayout& layout, RgbaImage* background) {
    FrontCover& cover = *layout.cover;
    for (int round = 0; round < 4; ++round) {
        const bool front = round >= 2;
        std::vector<Piece>& pieces = front ? layout.frontClutter : layout.backClutter;
        std::vector<bool> drop(pieces.size(), false);
        bool any = false, low = false;
        for (const PlacedObject& o : layout.objects) {
            RgbaImage seen = o.frame;
            for (int y = 0; y < seen.height; ++y) {
                for (int x = 0; x < seen.width; ++x) {
                    uint8_t& a = seen.rgba[(static_cast<size_t>(y) * seen.width + x) * 4 + 3];
                    a = static_cast<uint8_t>(std::lround(a * (1.f - cover.at(o.left + x, o.top + y))));
                }
            }
            if (measureContrast(seen, *background, o.left, o.top, 8) >= kContrastFloor + 0.01f) continue;
            low = true;
            const Box ring{o.left - 9, o.top - 9, o.frame.width + 18, o.frame.height + 18};
            for (size_t i = 0; i < pieces.size(); ++i) {
                if (intersects(pieces[i].box(), ring, 0)) drop[i] = any = true;
            }
        }
        if (!low) break;
        if (!any) continue;
        std::vector<Piece> kept;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (!drop[i]) kept.push_back(std::move(pieces[i]));
        pieces = std::move(kept);
        if (front) {
            cover = FrontCover(layout.scene.foreground);
            for (const Piece& p : layout.frontClutter) cover.add(p.image, p.left, p.top);
        }
        *background = composeBackground(layout);
    }
}

}  // namespace assetgen::levels
