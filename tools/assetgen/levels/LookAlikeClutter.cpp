#include "tools/assetgen/levels/LookAlikeClutter.h"

#include <cmath>
#include <cstdint>

#include <algorithm>

#include "tools/assetgen/levels/CoverProps.h"
#include "tools/assetgen/levels/LevelAudit.h"
#include "tools/assetgen/levels/ObjectArt.h"
#include "tools/assetgen/levels/SceneLight.h"
#include "tools/assetgen/levels/SceneCompositing.h"
#include "tools/assetgen/levels/SpotFinder.h"

namespace assetgen::levels {

namespace {

// Whether a piece laid in front would leave every other object at least this much in view.
constexpr float kMostHiddenByAPiece = 0.5f;

bool buriesAnother(const LevelLayout& layout, const PlacedObject& o, const RgbaImage& image, int left, int top) {
    const Box box{left, top, image.width, image.height};
    for (const PlacedObject& other : layout.objects) {
        if (&other == &o || !intersects(box, other.frameBox(), 0)) continue;
        if (layout.cover->hidden(other.frame, other.left, other.top, &image, left, top) > kMostHiddenByAPiece)
            return true;
    }
    return false;
}

void groundColour(const RgbaImage& picture, const Box& b, double out[3]) {
    double sum[3] = {0, 0, 0};
    long n = 0;
    for (int y = std::max(0, b.y); y < std::min(picture.height, b.bottom() + 6); y += 2) {
        for (int x = std::max(0, b.x - 6); x < std::min(picture.width, b.right() + 6); x += 2) {
            const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            for (int k = 0; k < 3; ++k) sum[k] += p[k];
            ++n;
        }
    }
    for (int k = 0; k < 3; ++k) out[k] = n ? sum[k] / n : 128;
}

// Tucks the object into or under a prop that fits where it lies; false when none fits.
bool tuckInProp(LevelLayout& layout, PlacedObject& o, const Difficulty& difficulty, float wanted, Rng& rng) {
    const bool onFloor = o.support == "the floor";
    std::vector<CoverKind> kinds = {CoverKind::Basket, CoverKind::Crate, CoverKind::Cloth};
    // A jar holds only a small thing on a shelf or a table.
    if (!onFloor && std::max(o.frame.width, o.frame.height) <= 32) kinds.push_back(CoverKind::Jar);
    double ground[3];
    groundColour(layout.withFront, o.frameBox(), ground);
    const float most = static_cast<float>(mostHiddenFor(difficulty, o.angle, std::min(o.frame.width, o.frame.height)));
    CoverProp best;
    double bestMiss = 1e9;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const CoverKind kind = rng.pick(kinds);
        CoverProp prop = makeCoverProp(kind, o.left, o.top, o.frame.width, o.frame.height,
                                       wanted * rng.range(0.9, 1.25), ground, rng);
        if (prop.left < 0 || prop.top < 0 || prop.left + prop.image.width > kSceneWidth ||
            prop.top + prop.image.height > kSceneHeight)
            continue;
        const float hidden = layout.cover->hidden(o.frame, o.left, o.top, &prop.image, prop.left, prop.top);
        if (hidden < difficulty.hideMin || hidden > most) continue;
        if (buriesAnother(layout, o, prop.image, prop.left, prop.top)) continue;
        const double miss = std::abs(hidden - wanted);
        if (miss < bestMiss) {
            bestMiss = miss;
            best = std::move(prop);
        }
        if (bestMiss < 0.04) break;
    }
    if (best.image.width == 0) return false;
    applyLight(layout.scene.light, best.image, best.left, best.top);
    layout.cover->add(best.image, best.left, best.top);
    if (coverHolds(best.kind)) o.support = coverSupportName(best.kind);
    layout.frontClutter.push_back(Piece{std::move(best.image), best.left, best.top, true, {}});
    return true;
}

}  // namespace

void tuckObjects(LevelLayout& layout, EmojiCache& cache, ClutterBag& bag, const Difficulty& difficulty, Rng& rng) {
    for (PlacedObject& o : layout.objects) {
        if (!o.hide) continue;
        if (layout.cover->hidden(o.frame, o.left, o.top) >= difficulty.hideMin) continue;
        const double most = mostHiddenFor(difficulty, o.angle, std::min(o.frame.width, o.frame.height));
        const float wanted =
            static_cast<float>(rng.range(difficulty.hideMin + 0.03, std::min(difficulty.hideMax, most)));
        const bool rests = o.supported && o.support != "floats" && o.support != "hangs on the wall";
        if (rests && rng.chance(difficulty.propShare) && tuckInProp(layout, o, difficulty, wanted, rng)) continue;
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
            if (hidden < difficulty.hideMin || hidden > most) continue;
            if (buriesAnother(layout, o, p.image, p.left, p.top)) continue;
            const double miss = std::abs(hidden - wanted);
            if (miss < bestMiss) {
                bestMiss = miss;
                best = std::move(p);
                bestEmoji = emoji;
            }
            if (bestMiss < 0.03) break;
        }
        if (best.image.width > 0) {
            applyLight(layout.scene.light, best.image, best.left, best.top);
            layout.cover->add(best.image, best.left, best.top);
            bag.use(bestEmoji);
            best.emoji = bag.emoji(bestEmoji);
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
    // Each object's mean colour, worked out the first time a look-alike is set beside it.
    struct ObjectMean {
        bool known = false, drawable = false;
        double rgb[3] = {0, 0, 0};
    };
    std::vector<ObjectMean> objectMeans(layout.objects.size());
    const int attempts = difficulty.clutter * 40;
    for (int attempt = 0; placed < difficulty.clutter && attempt < 3 * attempts; ++attempt) {
        // A scene with little room gets smaller look-alikes in deeper piles.
        const bool crowded = attempt >= attempts;
        Piece p;
        size_t emoji = 0;
        const bool packed = attempt >= 2 * attempts;
        const double scale = packed ? 0.68 : crowded ? 0.8 : 1.0;
        // A share of the look-alikes go beside an object, in its colours, where the eye must tell them apart.
        const PlacedObject* beside = rng.chance(difficulty.confuserShare)
                                         ? &layout.objects[rng.below(static_cast<int>(layout.objects.size()))]
                                         : nullptr;
        double colour[3];
        if (beside) {
            ObjectMean& mean = objectMeans[static_cast<size_t>(beside - layout.objects.data())];
            if (!mean.known) {
                mean.drawable = meanColour(beside->frame, {}, mean.rgb);
                mean.known = true;
            }
            if (mean.drawable) std::copy(mean.rgb, mean.rgb + 3, colour);
            else beside = nullptr;
        }
        if (!(beside ? bag.drawLike(cache, colour, difficulty, rng, &p.image, &emoji, scale)
                     : bag.draw(cache, difficulty, rng, &p.image, &emoji, scale)))
            continue;
        // Look-alikes may also lie where only a 4:3 screen looks: the near floor and the edges.
        const Box wide{4, 4, kSceneWidth - 8, 636};
        Box area = wide;
        if (beside) {
            const int reach = 2 * std::max(beside->frame.width, beside->frame.height);
            const Box near{beside->left - reach, beside->top - reach, beside->frame.width + 2 * reach,
                           beside->frame.height + 2 * reach};
            const int x0 = std::max(near.x, wide.x), y0 = std::max(near.y, wide.y);
            area = {x0, y0, std::min(near.right(), wide.right()) - x0, std::min(near.bottom(), wide.bottom()) - y0};
            if (area.w < p.image.width || area.h < p.image.height) continue;
        }
        // What flies may be in the air now and then; what only stands or lies never hangs on a wall.
        const bool inAir = layout.scene.floating || (bag.mayFly(emoji) && rng.chance(0.5));
        const SpotFinder spots(layout.scene, area, p.image.width, p.image.height, Zone::Any, inAir, beside ? 0 : 632,
                               bag.mayHang(emoji));
        if (spots.empty()) {
            if (beside) continue;
            break;
        }
        const RestSurface* on = nullptr;
        spots.pick(rng, &p.left, &p.top, &p.rests, &on);
        // On a floor seen in depth, what lies farther back is drawn smaller.
        if (on && on->ground && on->bottom > on->top + 20) {
            const double depth =
                std::clamp(static_cast<double>(p.top + p.image.height - on->top) / (on->bottom - on->top), 0.0, 1.0);
            const double factor = lerp(0.78, 1.12, depth);
            if (std::abs(factor - 1) > 0.04) {
                const int bottom = p.top + p.image.height, middle = p.left + p.image.width / 2;
                p.image = scaledImage(p.image, factor);
                p.left = middle - p.image.width / 2;
                p.top = bottom - p.image.height;
            }
        }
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
        applyLight(layout.scene.light, p.image, p.left, p.top);
        p.emoji = bag.emoji(emoji);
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
    // Painted from the back to the front, so that nearer things overlap farther ones.
    std::stable_sort(layout.backClutter.begin(), layout.backClutter.end(),
                     [](const Piece& a, const Piece& b) { return a.top + a.image.height < b.top + b.image.height; });
}

void clearLookAlikesThatDimObjects(LevelLayout& layout, RgbaImage* background, bool colourVision) {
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
            if (worstContrast(seen, *background, o.left, o.top, 8, colourVision) >= kContrastFloor + 0.01f) continue;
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
