#include "tools/assetgen/levels/LevelGenerator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <set>
#include <thread>

#include <cairo.h>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/levels/ContentReport.h"
#include "tools/assetgen/levels/EmojiCache.h"
#include "tools/assetgen/levels/LevelDefinition.h"
#include "tools/assetgen/levels/ObjectArt.h"
#include "tools/assetgen/levels/ScenePainter.h"
#include "tools/assetgen/CsvWriter.h"
#include "tools/assetgen/DesignGeometry.h"
#include "tools/assetgen/GenContext.h"
#include "tools/assetgen/ImageFiles.h"
#include "tools/assetgen/SpriteSheetWriter.h"
#include "tools/assetgen/TmxWriter.h"
#include "tools/assetgen/WriterSupport.h"

namespace assetgen {
namespace levels {
namespace {

constexpr int kObjectGap = 3;  // between two hidden objects' frames, so a tap is never ambiguous

uint32_t levelSeed(unsigned seed, const std::string& resid) {
    uint32_t h = 2166136261u ^ seed;
    for (unsigned char c : resid) h = (h ^ c) * 16777619u;
    return h;
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// How hard a level is made, from its place in the catalogue: the first levels show large
// objects in the open among little clutter, the last ones small objects, mostly tucked
// behind scenery, among many look-alikes.
struct Difficulty {
    double sideMin = 44, sideMax = 60;  // shorter side of an object's frame, scene pixels
    double occludedShare = 0.2;         // of the objects, hidden in part behind the scenery
    double hideMin = 0.12, hideMax = 0.25;
    int clutter = 105;
    double light = 0.05;  // how far objects take on the colour around them
    double turnChance = 0.25, turnMax = 10;
};

Difficulty difficultyFor(size_t index, size_t count) {
    const double t = count > 1 ? static_cast<double>(index) / static_cast<double>(count - 1) : 0.0;
    Difficulty d;
    d.sideMin = lerp(40, 29, t);
    d.sideMax = lerp(56, 40, t);
    d.occludedShare = index < 5 ? lerp(0.15, 0.35, index / 4.0) : lerp(0.6, 0.85, t);
    d.hideMin = 0.13;
    d.hideMax = lerp(0.24, 0.38, t);
    d.clutter = static_cast<int>(std::lround(lerp(104, 175, t)));
    d.light = lerp(0.04, 0.12, t);
    d.turnChance = lerp(0.25, 0.6, t);
    d.turnMax = lerp(10, 26, t);
    return d;
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;  // scene pixels, y down
    int right() const { return x + w; }
    int bottom() const { return y + h; }
};

bool intersects(const Box& a, const Box& b, int gap) {
    return a.x < b.right() + gap && b.x < a.right() + gap && a.y < b.bottom() + gap && b.y < a.bottom() + gap;
}

int overlapArea(const Box& a, const Box& b) {
    const int w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const int h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The part of the picture that every supported screen shape shows at base scale above the
// tray: the picture is scaled by the larger ratio and centred, so wide screens crop rows,
// narrow ones columns; the tray lies along the bottom edge of the screen.
Box searchBand() {
    const double W = kSceneWidth, H = kSceneHeight;
    const double tray = trayBarDesignRect().height;
    const double shapes[] = {4.0 / 3.0, 16.0 / 10.0, 16.0 / 9.0, 5.0 / 4.0};
    double left = 0, right = W, top = 0, bottom = H;
    for (double aspect : shapes) {
        double shownW = W, shownH = H;
        if (aspect > W / H) shownH = W / aspect;
        else shownW = H * aspect;
        left = std::max(left, (W - shownW) / 2);
        right = std::min(right, (W + shownW) / 2);
        top = std::max(top, (H - shownH) / 2);
        bottom = std::min(bottom, (H + shownH) / 2 - tray);
    }
    const int margin = 6;
    return {static_cast<int>(std::ceil(left)) + margin, static_cast<int>(std::ceil(top)) + margin,
            static_cast<int>(std::floor(right - left)) - 2 * margin,
            static_cast<int>(std::floor(bottom - top)) - 2 * margin};
}

// The opacity of what lies in front of the objects, per scene pixel (0-1).
class FrontCover {
public:
    explicit FrontCover(const RgbaImage& painted) : alpha_(static_cast<size_t>(kSceneWidth) * kSceneHeight, 0.f) {
        if (painted.width == kSceneWidth && painted.height == kSceneHeight) {
            for (size_t i = 0; i < alpha_.size(); ++i) alpha_[i] = painted.rgba[i * 4 + 3] / 255.f;
        }
    }

    // Share of the image's opacity at (left, top) that the cover hides, with `extra` (an
    // image at (ex, ey)) laid over it as well when given.
    float hidden(const RgbaImage& image, int left, int top, const RgbaImage* extra = nullptr, int ex = 0,
                 int ey = 0) const {
        double total = 0, covered = 0;
        for (int y = 0; y < image.height; ++y) {
            const int sy = top + y;
            for (int x = 0; x < image.width; ++x) {
                const float a = image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] / 255.f;
                if (a <= 0) continue;
                const int sx = left + x;
                float f = at(sx, sy);
                if (extra) {
                    const int qx = sx - ex, qy = sy - ey;
                    if (qx >= 0 && qy >= 0 && qx < extra->width && qy < extra->height) {
                        const float e = extra->rgba[(static_cast<size_t>(qy) * extra->width + qx) * 4 + 3] / 255.f;
                        f = 1.f - (1.f - f) * (1.f - e);
                    }
                }
                total += a;
                covered += a * f;
            }
        }
        return total > 0 ? static_cast<float>(covered / total) : 0.f;
    }

    void add(const RgbaImage& image, int left, int top) {
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const int sx = left + x, sy = top + y;
                if (sx < 0 || sy < 0 || sx >= kSceneWidth || sy >= kSceneHeight) continue;
                const float e = image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] / 255.f;
                float& f = alpha_[static_cast<size_t>(sy) * kSceneWidth + sx];
                f = 1.f - (1.f - f) * (1.f - e);
            }
        }
    }

    float at(int x, int y) const {
        if (x < 0 || y < 0 || x >= kSceneWidth || y >= kSceneHeight) return 0.f;
        return alpha_[static_cast<size_t>(y) * kSceneWidth + x];
    }

private:
    std::vector<float> alpha_;
};

// A picture laid on the scene: a hidden object, or a painted look-alike behind or in front.
struct Piece {
    RgbaImage image;
    int left = 0, top = 0;
    bool rests = false;  // stands on a surface, so it gets a contact shadow
    Box box() const { return {left, top, image.width, image.height}; }
};

struct Placed {
    const ObjectDefinition* definition = nullptr;
    const EmojiArt* art = nullptr;
    RgbaImage frame;  // as drawn in the scene, before the cover is cut out
    double angle = 0, box = 0;
    int left = 0, top = 0;
    bool placed = false;
    bool mayFloat = false;
    bool supported = false;
    bool hide = false;  // chosen to be tucked behind the scenery
};

// Where something of w x h may go: standing on a surface, hung in a hang zone, or anywhere
// in the band for what floats. Every spot keeps the whole box inside the band.
class Spots {
public:
    // `groundTo`, when past the band, carries grounds that reach the band's bottom on down to it
    // (the near floor that only 4:3 screens show, where look-alikes may lie but no object).
    Spots(const SceneArt& scene, const Box& band, int w, int h, Zone zone, bool floating, int groundTo = 0)
        : band_(band), w_(w), h_(h) {
        if (floating) {
            add(1.0, nullptr, nullptr);
            return;
        }
        for (const RestSurface& s : scene.surfaces) {
            if (zone == Zone::Low && !s.ground) continue;
            if (s.headroom > 0 && h > s.headroom) continue;
            const double x0 = std::max<double>(s.x0, band.x), x1 = std::min<double>(s.x1, band.right());
            const double reach = (s.ground && groundTo > 0 && s.bottom >= 470) ? groundTo : s.bottom;
            const double top = std::max<double>(s.top, band.y + h), bottom = std::min<double>(reach, band.bottom());
            if (x1 - x0 < w * 0.9 || bottom < top) continue;
            surfaces_.push_back({static_cast<float>(x0), static_cast<float>(x1), static_cast<float>(top),
                                 static_cast<float>(bottom), s.ground, s.headroom});
        }
        for (const RestSurface& s : surfaces_) add((s.x1 - s.x0) * (1 + (s.bottom - s.top) / 60.0), &s, nullptr);
        if (zone == Zone::Low) return;
        for (const HangZone& z : scene.hangZones) {
            const int x0 = std::max<int>(static_cast<int>(z.x), band.x),
                      y0 = std::max<int>(static_cast<int>(z.y), band.y);
            const int x1 = std::min<int>(static_cast<int>(z.x + z.w), band.right());
            const int y1 = std::min<int>(static_cast<int>(z.y + z.h), band.bottom());
            if (x1 - x0 < w || y1 - y0 < h) continue;
            hangs_.push_back({static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                              static_cast<float>(y1 - y0)});
        }
        for (const HangZone& z : hangs_) add(z.w * z.h / 150.0, nullptr, &z);
    }

    bool empty() const { return spots_.empty(); }

    // The top-left corner at a random spot; `rests` tells whether it stands on a surface.
    void pick(Rng& rng, int* x, int* y, bool* rests) const {
        double r = rng.u() * total_;
        size_t i = 0;
        while (i + 1 < spots_.size() && r >= spots_[i].weight) r -= spots_[i++].weight;
        const Spot& spot = spots_[i];
        *rests = spot.surface != nullptr;
        if (spot.surface) {
            const RestSurface& s = *spot.surface;
            const double middle = rng.range(s.x0 + w_ * 0.45, std::max(s.x0 + w_ * 0.45, s.x1 - w_ * 0.45));
            // A little into the surface, so that the object looks set down rather than hovering.
            const double bottom =
                std::min<double>(rng.range(s.top, s.bottom) + rng.range(0.02, 0.1) * h_, band_.bottom());
            *x = static_cast<int>(std::lround(middle - w_ / 2.0));
            *y = static_cast<int>(std::lround(bottom)) - h_;
        } else if (spot.hang) {
            const HangZone& z = *spot.hang;
            *x = static_cast<int>(z.x) + rng.below(static_cast<int>(z.w) - w_ + 1);
            *y = static_cast<int>(z.y) + rng.below(static_cast<int>(z.h) - h_ + 1);
        } else {
            *x = band_.x + rng.below(std::max(1, band_.w - w_ + 1));
            *y = band_.y + rng.below(std::max(1, band_.h - h_ + 1));
        }
    }

private:
    struct Spot {
        double weight;
        const RestSurface* surface;
        const HangZone* hang;
    };
    void add(double weight, const RestSurface* surface, const HangZone* hang) {
        spots_.push_back({weight, surface, hang});
        total_ += weight;
    }
    Box band_;
    int w_, h_;
    std::vector<RestSurface> surfaces_;
    std::vector<HangZone> hangs_;
    std::vector<Spot> spots_;
    double total_ = 0;
};

bool insideBand(const Box& b, const Box& band) {
    return b.x >= band.x && b.y >= band.y && b.right() <= band.right() && b.bottom() <= band.bottom();
}

// The object drawn at a size whose shorter side lies in [lo, hi] scene pixels.
RgbaImage drawSized(const EmojiArt& art, double wanted, double angle, double lo, double hi, double* box) {
    const double shortFraction = std::min(art.width, art.height) / static_cast<double>(EmojiCache::kBaseSize);
    const double longFraction = std::max(art.width, art.height) / static_cast<double>(EmojiCache::kBaseSize);
    // A long thin emoji keeps its long side within reach of the short one.
    *box = std::min(wanted / shortFraction, wanted * 2.4 / longFraction);
    RgbaImage frame;
    for (int round = 0; round < 5; ++round) {
        frame = drawInScene(art, *box, angle);
        const int shorter = std::min(frame.width, frame.height);
        if (shorter >= lo && shorter <= hi) break;
        const double target = std::clamp(static_cast<double>(shorter), lo + 1, hi - 1);
        *box *= target / std::max(1, shorter);
    }
    return frame;
}

// One layout of a level over its painted scene, which every layout shares.
struct LevelBuild {
    const SceneArt& scene;
    const RgbaImage& withFront;  // the painted back and front, what an object's surroundings will mostly be
    std::vector<Placed> objects;
    std::vector<Piece> backClutter, frontClutter;
    FrontCover* cover = nullptr;
};

// Places the hidden objects: large ones first, each at the best of many tries (far from the
// others, clear of them by a gap, and hidden by the painted front as much as it should be).
bool placeObjects(const std::string& where, LevelBuild& build, const Box& band, const Difficulty& difficulty, Rng& rng,
                  std::string* error) {
    std::vector<size_t> order(build.objects.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // What may stand only on the floor goes first, so that the floor is not used up by things a
    // shelf would have held as well.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const bool lowA = build.objects[a].definition->zone == Zone::Low,
                   lowB = build.objects[b].definition->zone == Zone::Low;
        if (lowA != lowB) return lowA;
        return build.objects[a].frame.width * build.objects[a].frame.height >
               build.objects[b].frame.width * build.objects[b].frame.height;
    });
    std::vector<Box> taken;
    for (size_t index : order) {
        Placed& o = build.objects[index];
        double bestScore = -1e18;
        int bestX = 0, bestY = 0;
        bool bestFromSpots = false, found = false;
        // A crowded scene first gets a smaller object (down to the tap floor) on its surfaces;
        // only then does what should stand go where there is nothing to stand on.
        for (int shrink = 0; shrink < 3; ++shrink) {
            if (found && bestFromSpots) break;
            const int shorter = std::min(o.frame.width, o.frame.height);
            const bool canShrink = shorter * 0.86 >= 30;
            if (shrink > 0 && canShrink) {
                o.frame = drawSized(*o.art, shorter * 0.86, o.angle, 29, 63, &o.box);
                found = false;
                bestScore = -1e18;
            }
            const int w = o.frame.width, h = o.frame.height;
            const Spots spots(build.scene, band, w, h, o.definition->zone, o.mayFloat);
            const Spots anywhere(build.scene, band, w, h, Zone::Any, true);
            const bool lastTry = shrink == 2 || (shrink > 0 && !canShrink);
            for (int attempt = 0; attempt < 1400; ++attempt) {
                int x = 0, y = 0;
                bool rests = false;
                const bool loose = spots.empty() || (lastTry && attempt >= 1000);
                if (loose && !lastTry && !o.mayFloat) break;
                (loose ? anywhere : spots).pick(rng, &x, &y, &rests);
                const Box b{x, y, w, h};
                if (!insideBand(b, band)) continue;
                bool clear = true;
                for (const Box& t : taken) {
                    if (intersects(b, t, kObjectGap)) {
                        clear = false;
                        break;
                    }
                }
                if (!clear) continue;
                const float hidden = build.cover->hidden(o.frame, x, y);
                if (hidden > 0.42f) continue;
                // Look-alikes strewn later change the surroundings a little; keep a margin over the floor.
                // On the last try the margin shrinks before the object is let float.
                const float margin = lastTry ? 0.02f : 0.05f;
                if (measureContrast(o.frame, build.withFront, x, y, 8) < kContrastFloor + margin) continue;
                double spread = 400;
                for (const Box& t : taken) {
                    const double dx = (t.x + t.w / 2.0) - (x + w / 2.0), dy = (t.y + t.h / 2.0) - (y + h / 2.0);
                    spread = std::min(spread, std::sqrt(dx * dx + dy * dy));
                }
                // Spread counts only up to a point, so that later objects still find room on the
                // surfaces; less for what must stand on the floor, which packs along a few strips.
                double score = std::min(spread, o.definition->zone == Zone::Low ? 40.0 : 70.0);
                if (o.hide) score += (hidden >= difficulty.hideMin && hidden <= difficulty.hideMax) ? 80 : -40 * hidden;
                else score -= 200 * std::max(0.f, hidden - 0.05f);
                if (loose && !o.mayFloat) score -= 300;
                if (score > bestScore) {
                    bestScore = score;
                    bestX = x;
                    bestY = y;
                    bestFromSpots = !loose;
                    found = true;
                }
                if (found && attempt > 240 && bestScore > 100) break;
            }
        }
        if (!found) {
            return fail(error, where + ", object \"" + o.definition->id +
                                   "\": no free place in the part of the picture every screen shows");
        }
        o.left = bestX;
        o.top = bestY;
        o.placed = true;
        o.supported = bestFromSpots;
        taken.push_back({o.left, o.top, o.frame.width, o.frame.height});
    }
    return true;
}

std::vector<std::string> clutterPool(const SceneArt& scene, const LevelDefinition& level,
                                     const std::vector<std::string>& fallback) {
    std::set<std::string> objects;
    for (const ObjectDefinition& o : level.objects) objects.insert(normalizedEmoji(o.emoji));
    std::vector<std::string> pool;
    std::set<std::string> seen;
    auto take = [&](const std::string& e) {
        const std::string n = normalizedEmoji(e);
        if (!objects.count(n) && seen.insert(n).second) pool.push_back(e);
    };
    for (const std::string& e : scene.clutterEmoji) take(e);
    // Scenes that name too few look-alikes borrow general ones.
    for (const std::string& e : fallback) {
        if (pool.size() >= 14) break;
        take(e);
    }
    return pool;
}

// The look-alikes to strew, each emoji a few times at most, so that no one of them turns
// into a pattern the eye learns to skip.
class ClutterBag {
public:
    ClutterBag(std::vector<std::string> pool, int wanted)
        : pool_(std::move(pool)),
          uses_(pool_.size(), 0),
          cap_(std::max<int>(4, static_cast<int>(wanted / std::max<size_t>(1, pool_.size())) + 2)) {}

    bool empty() const { return pool_.empty(); }

    // A look-alike of the objects' size; false when the bag is spent or the emoji cannot be drawn.
    bool draw(EmojiCache& cache, const Difficulty& difficulty, Rng& rng, RgbaImage* image, size_t* which,
              double scale = 1.0) {
        std::vector<size_t> open;
        for (size_t i = 0; i < pool_.size(); ++i)
            if (uses_[i] < cap_) open.push_back(i);
        if (open.empty()) return false;
        *which = rng.pick(open);
        const EmojiArt* art = cache.get(pool_[*which]);
        if (!art) return false;
        double box = 0;
        const double angle = rng.chance(0.4) ? rng.range(-difficulty.turnMax, difficulty.turnMax) : 0;
        *image = drawSized(*art, scale * rng.range(difficulty.sideMin * 0.75, difficulty.sideMax * 0.95), angle, 18, 66,
                           &box);
        return image->width > 0;
    }
    void use(size_t which) { ++uses_[which]; }
    const std::string& emoji(size_t which) const { return pool_[which]; }

private:
    std::vector<std::string> pool_;
    std::vector<int> uses_;
    int cap_;
};

// Tucks each object chosen to hide behind a look-alike standing in front of it when the
// painted scenery does not hide it enough.
void tuckObjects(LevelBuild& build, EmojiCache& cache, ClutterBag& bag, const Difficulty& difficulty, Rng& rng) {
    for (Placed& o : build.objects) {
        if (!o.hide) continue;
        if (build.cover->hidden(o.frame, o.left, o.top) >= difficulty.hideMin) continue;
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
            const float hidden = build.cover->hidden(o.frame, o.left, o.top, &p.image, p.left, p.top);
            if (hidden < difficulty.hideMin || hidden > 0.45f) continue;
            // It must not bury another object.
            bool harmless = true;
            for (const Placed& other : build.objects) {
                if (&other == &o ||
                    !intersects(p.box(), {other.left, other.top, other.frame.width, other.frame.height}, 0))
                    continue;
                if (build.cover->hidden(other.frame, other.left, other.top, &p.image, p.left, p.top) > 0.4f) {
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
            build.cover->add(best.image, best.left, best.top);
            bag.use(bestEmoji);
            build.frontClutter.push_back(std::move(best));
        }
    }
}

// Fills the scene with look-alikes behind the objects (and a few in front, where they hide
// nothing), up to the difficulty's count.
void strewClutter(LevelBuild& build, EmojiCache& cache, ClutterBag& bag, const Difficulty& difficulty, Rng& rng) {
    std::vector<Box> objectBoxes;
    for (const Placed& o : build.objects) objectBoxes.push_back({o.left, o.top, o.frame.width, o.frame.height});
    std::vector<Box> clutterBoxes;
    for (const Piece& p : build.frontClutter) clutterBoxes.push_back(p.box());
    int placed = static_cast<int>(build.frontClutter.size());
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
        const Spots spots(build.scene, wide, p.image.width, p.image.height, Zone::Any, build.scene.floating, 632);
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
            build.cover->add(p.image, p.left, p.top);
            build.frontClutter.push_back(p);
        } else {
            build.backClutter.push_back(p);
        }
        clutterBoxes.push_back(b);
        bag.use(emoji);
        ++placed;
    }
}

void paintShadow(cairo_t* cr, const Box& b) {
    const double cx = b.x + b.w / 2.0, cy = b.bottom() - b.h * 0.05;
    const double rx = b.w * 0.46, ry = std::max(2.5, b.h * 0.08);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.08, 0.05, 0.03, 0.34);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.08, 0.05, 0.03, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void paintPiece(cairo_t* cr, const RgbaImage& image, int left, int top) {
    cairo_surface_t* s = cairoFromImage(image);
    cairo_set_source_surface(cr, s, left, top);
    cairo_paint(cr);
    cairo_surface_destroy(s);
}

// The background as shipped: the back, contact shadows, look-alikes behind, then everything
// in front. Objects are not in it; the game draws them between the two.
RgbaImage composeBackground(const LevelBuild& build) {
    cairo_surface_t* surface = cairoFromImage(build.scene.picture);
    cairo_t* cr = cairo_create(surface);
    for (const Placed& o : build.objects) {
        if (o.supported && !o.mayFloat) paintShadow(cr, {o.left, o.top, o.frame.width, o.frame.height});
    }
    for (const Piece& p : build.backClutter) {
        if (p.rests) paintShadow(cr, p.box());
    }
    for (const Piece& p : build.backClutter) paintPiece(cr, p.image, p.left, p.top);
    if (build.scene.foreground.width == kSceneWidth) paintPiece(cr, build.scene.foreground, 0, 0);
    for (const Piece& p : build.frontClutter) {
        if (p.rests) paintShadow(cr, p.box());
        paintPiece(cr, p.image, p.left, p.top);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    RgbaImage out = imageFromCairo(surface);
    cairo_surface_destroy(surface);
    return out;
}

// The scene as the player sees it: the objects between the back and the front.
RgbaImage composePlayed(const RgbaImage& background, const std::vector<Piece>& cutObjects) {
    cairo_surface_t* surface = cairoFromImage(background);
    cairo_t* cr = cairo_create(surface);
    for (const Piece& p : cutObjects) paintPiece(cr, p.image, p.left, p.top);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    RgbaImage out = imageFromCairo(surface);
    cairo_surface_destroy(surface);
    return out;
}

RgbaImage thumbnailOf(const RgbaImage& picture, PixelSize size) {
    cairo_surface_t* source = cairoFromImage(picture);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
    cairo_t* cr = cairo_create(surface);
    const double scale = std::max(size.width / double(picture.width), size.height / double(picture.height));
    cairo_translate(cr, size.width / 2.0, size.height / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, source, -picture.width / 2.0, -picture.height / 2.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    RgbaImage out = imageFromCairo(surface);
    cairo_surface_destroy(surface);
    cairo_surface_destroy(source);
    return out;
}

// Mean colour of the picture in a band around a box, scene pixels.
void ringColour(const RgbaImage& picture, const Box& b, int width, double out[3]) {
    double sum[3] = {0, 0, 0};
    long count = 0;
    for (int y = std::max(0, b.y - width); y < std::min(picture.height, b.bottom() + width); ++y) {
        for (int x = std::max(0, b.x - width); x < std::min(picture.width, b.right() + width); ++x) {
            if (x >= b.x && x < b.right() && y >= b.y && y < b.bottom()) continue;
            const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            for (int k = 0; k < 3; ++k) sum[k] += p[k];
            ++count;
        }
    }
    for (int k = 0; k < 3; ++k) out[k] = count ? sum[k] / count : 128;
}

double largestChannelGap(const double a[3], const double b[3]) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

const std::vector<std::string>& fallbackClutter() {
    static const std::vector<std::string> pool = {"📎",    "🧷", "🪡", "🧵", "🔖",    "🏷️", "🪙", "🎀",
                                                  "🧸", "🪀", "🪁", "🧩", "🪆", "🎲",       "🧦", "🧤",
                                                  "🧣", "🎩",    "👒",    "🪶", "🌰",    "🍂",       "🍁",    "🌼"};
    return pool;
}

// One layout of a level from one seed; `unfair` tells an audit failure (another layout may pass)
// from a fault in the inputs.
bool buildLayout(const GenContext& context, const LevelDefinition& level, size_t index, size_t count,
                 const SceneArt& scene, const RgbaImage& withFront, uint32_t layoutSeed,
                 const LevelPackOptions& options, EmojiCache& cache, LevelSummary* summary,
                 std::vector<std::string>* descriptionRow, std::string* error, bool* unfair) {
    *unfair = false;
    const std::string where = "level " + level.resid + " (" + level.title + ")";
    Rng rng(layoutSeed);
    const Difficulty difficulty = difficultyFor(index, count);
    const Box band = searchBand();

    LevelBuild build{scene, withFront, {}, {}, {}, nullptr};
    FrontCover cover(build.scene.foreground);
    build.cover = &cover;

    for (const ObjectDefinition& definition : level.objects) {
        const EmojiArt* art = cache.get(definition.emoji);
        if (!art)
            return fail(error, where + ", object \"" + definition.id + "\": the emoji font has no glyph for \"" +
                                   definition.emoji + "\"");
        Placed p;
        p.definition = &definition;
        p.art = art;
        p.mayFloat = definition.zone == Zone::High || build.scene.floating;
        double lo = difficulty.sideMin, hi = difficulty.sideMax;
        switch (definition.size) {
            case SizeHint::Small:
                hi = lerp(lo, hi, 0.5);
                break;
            case SizeHint::Medium:
                break;
            case SizeHint::Large:
                lo = lerp(lo, hi, 0.5);
                break;
            case SizeHint::Any:
                break;
        }
        const double turn = p.mayFloat ? difficulty.turnMax * 1.5 : difficulty.turnMax;
        p.angle = rng.chance(difficulty.turnChance) ? rng.range(-turn, turn) : 0;
        p.frame = drawSized(*art, rng.range(lo, hi), p.angle, 29, 63, &p.box);
        build.objects.push_back(std::move(p));
    }
    // Which objects hide behind the scenery: a share that grows along the catalogue.
    {
        std::vector<size_t> order(build.objects.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[rng.below(static_cast<int>(i))]);
        const size_t hidden = static_cast<size_t>(std::ceil(difficulty.occludedShare * order.size()));
        for (size_t i = 0; i < hidden && i < order.size(); ++i) build.objects[order[i]].hide = true;
    }
    if (!placeObjects(where, build, band, difficulty, rng, error)) return false;

    ClutterBag bag(clutterPool(build.scene, level, fallbackClutter()), difficulty.clutter);
    if (bag.empty()) return fail(error, where + ": no emoji left to strew as look-alikes");
    tuckObjects(build, cache, bag, difficulty, rng);
    strewClutter(build, cache, bag, difficulty, rng);

    RgbaImage background = composeBackground(build);
    // A look-alike strewn right beside an object can take the colours that set it apart; such
    // neighbours make way (those behind first, then those in front) until every object clears
    // the contrast floor again.
    for (int round = 0; round < 4; ++round) {
        const bool front = round >= 2;
        std::vector<Piece>& pieces = front ? build.frontClutter : build.backClutter;
        std::vector<bool> drop(pieces.size(), false);
        bool any = false, low = false;
        for (const Placed& o : build.objects) {
            RgbaImage seen = o.frame;
            for (int y = 0; y < seen.height; ++y) {
                for (int x = 0; x < seen.width; ++x) {
                    uint8_t& a = seen.rgba[(static_cast<size_t>(y) * seen.width + x) * 4 + 3];
                    a = static_cast<uint8_t>(std::lround(a * (1.f - cover.at(o.left + x, o.top + y))));
                }
            }
            if (measureContrast(seen, background, o.left, o.top, 8) >= kContrastFloor + 0.01f) continue;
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
            cover = FrontCover(build.scene.foreground);
            for (const Piece& p : build.frontClutter) cover.add(p.image, p.left, p.top);
        }
        background = composeBackground(build);
    }

    // Each object's scene frame: cut where the front covers it, in the light around it.
    std::vector<Piece> cutObjects;
    std::vector<AuditObject> audited;
    for (Placed& o : build.objects) {
        Piece cut;
        cut.image = o.frame;
        cut.left = o.left;
        cut.top = o.top;
        const size_t pixels = static_cast<size_t>(o.frame.width) * o.frame.height;
        std::vector<float> visible(pixels, 1.f);
        for (int y = 0; y < o.frame.height; ++y) {
            for (int x = 0; x < o.frame.width; ++x)
                visible[static_cast<size_t>(y) * o.frame.width + x] = 1.f - cover.at(o.left + x, o.top + y);
        }
        double ring[3];
        const Box box{o.left, o.top, o.frame.width, o.frame.height};
        ringColour(background, box, 10, ring);
        double before[3] = {0, 0, 0};
        meanColour(o.frame, visible, before);
        // Mild enough that the tray's picture still shows the same colours.
        const double pull = largestChannelGap(ring, before);
        const double amount = std::min(difficulty.light, pull > 0 ? 8.0 / pull : difficulty.light);
        castLight(cut.image, ring, amount);
        double after[3] = {0, 0, 0};
        meanColour(cut.image, visible, after);
        for (size_t i = 0; i < pixels; ++i) {
            uint8_t& a = cut.image.rgba[i * 4 + 3];
            a = static_cast<uint8_t>(std::lround(a * visible[i]));
        }
        const RgbaImage tray = fitted(*o.art, kTrayCanvas, kPictureFit);
        double whole[3] = {0, 0, 0}, trayMean[3] = {0, 0, 0};
        meanColour(o.frame, {}, whole);
        meanColour(tray, {}, trayMean);

        AuditObject a;
        a.id = o.definition->id;
        a.name = o.definition->name;
        a.emoji = o.definition->emoji;
        a.rect = {static_cast<float>(o.left), static_cast<float>(kSceneHeight - o.top - o.frame.height),
                  static_cast<float>(o.frame.width), static_cast<float>(o.frame.height)};
        a.visibleFraction = 1.f - cover.hidden(o.frame, o.left, o.top);
        a.colourDifference = static_cast<float>(largestChannelGap(before, after) + largestChannelGap(whole, trayMean));
        a.contrast = measureContrast(cut.image, background, o.left, o.top, 8);
        const double reach = 2.5 * std::max(o.frame.width, o.frame.height);
        auto near = [&](const Box& b) {
            const double dx = (b.x + b.w / 2.0) - (o.left + o.frame.width / 2.0);
            const double dy = (b.y + b.h / 2.0) - (o.top + o.frame.height / 2.0);
            const double ratio = static_cast<double>(b.w * b.h) / std::max(1, o.frame.width * o.frame.height);
            return dx * dx + dy * dy < reach * reach && ratio > 0.4 && ratio < 2.5;
        };
        for (const Piece& p : build.backClutter) a.lookalikes += near(p.box());
        for (const Piece& p : build.frontClutter) a.lookalikes += near(p.box());
        for (const Placed& other : build.objects) {
            if (&other != &o) a.lookalikes += near({other.left, other.top, other.frame.width, other.frame.height});
        }
        a.findability = findability(a.contrast, a.lookalikes, a.visibleFraction, std::min(a.rect.width, a.rect.height));
        a.mayFloat = o.mayFloat;
        a.supported = o.supported;
        a.silhouette = shapeOf(fitted(*o.art, kTrayCanvas, kSilhouetteFit));
        audited.push_back(std::move(a));
        cutObjects.push_back(std::move(cut));
    }

    AuditLimits limits;
    limits.contrastFloor = kContrastFloor;
    limits.searchBand = {static_cast<float>(band.x), static_cast<float>(kSceneHeight - band.bottom()),
                         static_cast<float>(band.w), static_cast<float>(band.h)};
    limits.sceneryEmoji = build.scene.sceneryEmoji;
    limits.occludedShareFloor = index >= 5 ? 0.5f : 0.f;
    const int clutterCount = static_cast<int>(build.backClutter.size() + build.frontClutter.size());
    summary->resid = level.resid;
    summary->title = level.title;
    summary->objects = audited;
    for (AuditObject& a : summary->objects) a.silhouette = {};
    const bool fair =
        auditLevel(level.resid + " (" + level.title + ")", audited, clutterCount, limits, &summary->audit, error);

    const RgbaImage played = composePlayed(background, cutObjects);
    summary->contactThumb = thumbnailOf(played, {256, 192});
    if (!options.previewDirectory.empty()) {
        std::string ignored;
        if (makeDirectories(options.previewDirectory, &ignored))
            writePng(options.previewDirectory + "/" + level.resid + "_preview.png", played, &ignored);
    }
    if (!fair) {
        *unfair = true;
        return false;
    }

    // Files.
    const std::string folder = context.outRoot + "/ui-1024X768/maps/" + level.folderid;
    if (!makeDirectories(folder, error)) return false;
    if (!writeJpeg(folder + "/" + level.background + ".jpg", background, 90, error)) return false;

    std::vector<TmxGroup> groups(2);
    groups[0].name = "BGObject";
    TmxObject bgObject;
    bgObject.id = 1;
    bgObject.name = "background";
    bgObject.width = kSceneWidth;
    bgObject.height = kSceneHeight;
    bgObject.properties.push_back({"Name", {"string", level.background}});
    groups[0].objects.push_back(bgObject);
    groups[1].name = "Objects";
    std::vector<SheetFrame> word, picture, silhouette;
    std::vector<std::vector<std::string>> names = {{"id", "Name"}};
    int nextId = 2;
    for (size_t i = 0; i < build.objects.size(); ++i) {
        const Placed& o = build.objects[i];
        TmxObject t;
        t.id = nextId++;
        t.name = o.definition->id;
        t.x = static_cast<float>(o.left);
        t.y = static_cast<float>(o.top);
        t.width = static_cast<float>(o.frame.width);
        t.height = static_cast<float>(o.frame.height);
        t.properties.push_back({"ID", {"string", o.definition->id}});
        groups[1].objects.push_back(std::move(t));
        word.push_back({o.definition->id + "_w.png", cutObjects[i].image});
        picture.push_back({o.definition->id + "_p.png", fitted(*o.art, kTrayCanvas, kPictureFit)});
        silhouette.push_back({o.definition->id + "_s.png", silhouetteOf(*o.art)});
        names.push_back({o.definition->id, o.definition->name});
    }
    TmxImageLayer scenery{"scene", level.background + ".jpg", kSceneWidth, kSceneHeight};
    if (!writeTmx(folder + "/" + level.resid + ".tmx", kSceneWidth / 32, kSceneHeight / 32, 32, 32, groups, error,
                  &scenery))
        return false;
    if (!writeSpriteSheet(folder, level.resid + "_word", word, error)) return false;
    if (!writeSpriteSheet(folder, level.resid + "_picture", picture, error)) return false;
    if (!writeSpriteSheet(folder, level.resid + "_silhouette", silhouette, error)) return false;
    if (!writeCsv(folder + "/DisplayName.csv", names, error)) return false;
    if (!writePng(folder + "/" + level.thumbnail, thumbnailOf(played, levelThumbnailSize()), error)) return false;
    *descriptionRow = {level.resid, level.thumbnail, level.background + ".jpg", level.folderid};
    return true;
}

// A layout that breaks a rule by a hair (an object a shade short of the contrast floor, a scene
// a few look-alikes short) is laid out again from the next seed; only when every try fails is
// the level reported, with the first try's faults. A fair layout that had to leave objects in
// mid-air (its surfaces filled up before the last ones came) gives way to the next seeds' too,
// and the fair one with the fewest such objects is kept.
bool buildLevel(const GenContext& context, const LevelDefinition& level, size_t index, size_t count,
                const LevelPackOptions& options, EmojiCache& cache, LevelSummary* summary,
                std::vector<std::string>* descriptionRow, std::string* error) {
    constexpr int kLayouts = 4;
    SceneArt scene;
    if (!paintScene(level.theme, levelSeed(context.seed + 7919u, level.resid), cache, &scene, error)) {
        *error = "level " + level.resid + " (" + level.title + "): " + *error;
        return false;
    }
    const RgbaImage withFront = composePlayed(scene.picture, {Piece{scene.foreground, 0, 0, false}});
    std::string firstError;
    LevelSummary firstSummary;
    auto layoutSeed = [&](int layout) {
        return levelSeed(context.seed + static_cast<unsigned>(layout) * 104729u, level.resid);
    };
    int best = -1, bestLoose = 0;
    for (int layout = 0; layout < kLayouts; ++layout) {
        bool unfair = false;
        if (buildLayout(context, level, index, count, scene, withFront, layoutSeed(layout), options, cache, summary,
                        descriptionRow, error, &unfair)) {
            const int loose = summary->audit.unsupported;
            if (loose == 0) return true;
            if (best < 0 || loose < bestLoose) {
                best = layout;
                bestLoose = loose;
            }
            if (layout + 1 == kLayouts && best == layout) return true;
            continue;
        }
        if (!unfair) return false;
        if (layout == 0) {
            firstError = *error;
            firstSummary = *summary;
        }
    }
    // The files and the preview are the last layout's; the best one is laid out again (each
    // layout depends on its seed alone).
    if (best >= 0) {
        bool unfair = false;
        return buildLayout(context, level, index, count, scene, withFront, layoutSeed(best), options, cache, summary,
                           descriptionRow, error, &unfair);
    }
    *error = firstError;
    *summary = std::move(firstSummary);
    return false;
}

}  // namespace

bool generateLevelPack(const GenContext& context, const LevelPackOptions& options, std::vector<LevelSummary>* summary,
                       std::string* error) {
    std::vector<LevelDefinition> definitions;
    if (!loadLevelDefinitions(context.contentDir + "/levels", &definitions, error)) return false;
    struct Chosen {
        const LevelDefinition* level;
        size_t index;
    };
    std::vector<Chosen> chosen;
    for (size_t i = 0; i < definitions.size(); ++i) {
        const LevelDefinition& level = definitions[i];
        if (options.onlyLevels.empty() ||
            std::find(options.onlyLevels.begin(), options.onlyLevels.end(), level.resid) != options.onlyLevels.end())
            chosen.push_back({&level, i});
    }

    // Levels are independent (each has its own seeded random source), so they are built side
    // by side; the results are gathered in catalogue order.
    struct Outcome {
        bool ok = false;
        LevelSummary summary;
        std::vector<std::string> row;
        std::string error;
    };
    std::vector<Outcome> outcomes(chosen.size());
    EmojiCache cache;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < chosen.size(); i = next++) {
            Outcome& o = outcomes[i];
            o.ok = buildLevel(context, *chosen[i].level, chosen[i].index, definitions.size(), options, cache,
                              &o.summary, &o.row, &o.error);
        }
    };
    const size_t threads =
        std::max<size_t>(1, std::min<size_t>(chosen.size(), std::max(1u, std::thread::hardware_concurrency())));
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    std::vector<LevelSummary> done;
    std::string firstError;
    std::vector<std::vector<std::string>> description = {{"resid", "thumbnail", "background", "folderid"}};
    std::vector<PackLevel> pack;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        Outcome& o = outcomes[i];
        if (!o.ok && firstError.empty()) firstError = o.error;
        if (!o.ok) o.summary.failure = o.error;
        const LevelSummary& s = o.summary;
        if (options.printReport && !s.resid.empty()) {
            std::printf(
                "level %s %-15s %2d objects, %3d look-alikes, side >= %2.0f pt, contrast >= %.2f, visible >= %3.0f%%, "
                "%3.0f%% tucked, colour gap <= %4.1f, findability %.2f, %d loose\n",
                s.resid.c_str(), s.title.c_str(), s.audit.objects, s.audit.clutter, s.audit.minShorterSide,
                s.audit.minContrast, s.audit.minVisibleFraction * 100, s.audit.occludedShare * 100,
                s.audit.maxColourDifference, s.audit.meanFindability, s.audit.unsupported);
        }
        PackLevel p;
        p.resid = chosen[i].level->resid;
        for (const ObjectDefinition& d : chosen[i].level->objects) p.objectEmoji.push_back(d.emoji);
        p.meanFindability = s.audit.meanFindability;
        pack.push_back(std::move(p));
        description.push_back(o.row);
        done.push_back(std::move(o.summary));
    }
    // The pack-wide rules hold only over the whole catalogue.
    if (firstError.empty() && options.onlyLevels.empty() && !auditPack(pack, &firstError))
        firstError = "pack: " + firstError;
    std::string reportError;
    if (!options.auditFile.empty() && !writeAuditReport(options.auditFile, done, firstError, &reportError))
        return fail(error, reportError);
    if (!options.contactSheetFile.empty() && !writeContactSheet(options.contactSheetFile, done, &reportError))
        return fail(error, reportError);
    if (!firstError.empty()) return fail(error, firstError);
    if (!writeCsv(context.outRoot + "/Description.csv", description, error)) return false;
    if (summary) *summary = std::move(done);
    return true;
}

}  // namespace levels

bool generateLevels(const GenContext& context, std::string* error) {
    return levels::generateLevelPack(context, levels::LevelPackOptions{}, nullptr, error);
}

}  // namespace assetgen
