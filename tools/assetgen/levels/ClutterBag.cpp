#include "tools/assetgen/levels/ClutterBag.h"

#include <algorithm>
#include <set>

#include "tools/assetgen/levels/ObjectArt.h"
#include "tools/assetgen/levels/ObjectPlacement.h"

namespace assetgen::levels {

std::vector<std::string> clutterPool(const SceneArt& scene, const LevelDefinition& level,
                                     const std::vector<std::string>& fallback, const KindCatalogue* kinds) {
    // What a player would take for the same thing: the kind when the catalogue has a row.
    auto thing = [&](const std::string& emoji) {
        const KindEntry* entry = kinds ? kinds->find(emoji) : nullptr;
        return entry ? "kind:" + entry->kind : normalizedEmoji(emoji);
    };
    std::set<std::string> objects;
    for (const ObjectDefinition& o : level.objects) objects.insert(thing(o.emoji));
    std::vector<std::string> pool;
    std::set<std::string> seen;
    auto take = [&](const std::string& e) {
        if (!objects.count(thing(e)) && seen.insert(normalizedEmoji(e)).second) pool.push_back(e);
    };
    for (const std::string& e : scene.clutterEmoji) take(e);
    // Then the small things of the level's own place (its first place tag), so that a scene
    // strews many different things that belong there rather than a few over and over; nothing
    // larger than a person, which strewn at a tap's size would look like a toy.
    if (kinds && !level.places.empty()) {
        const std::string& place = level.places.front();
        for (const KindEntry& entry : kinds->entries()) {
            const bool belongs = std::find(entry.places.begin(), entry.places.end(), place) != entry.places.end();
            if (belongs && entry.size > 0 && entry.size <= 150) take(entry.emoji);
        }
    }
    // Scenes that name too few look-alikes borrow general ones.
    for (const std::string& e : fallback) {
        if (pool.size() >= 14) break;
        take(e);
    }
    return pool;
}

const std::vector<std::string>& fallbackClutter() {
    static const std::vector<std::string> pool = {"📎",    "🧷", "🪡", "🧵", "🔖",    "🏷️", "🪙", "🎀",
                                                  "🧸", "🪀", "🪁", "🧩", "🪆", "🎲",       "🧦", "🧤",
                                                  "🧣", "🎩",    "👒",    "🪶", "🌰",    "🍂",       "🍁",    "🌼"};
    return pool;
}

ClutterBag::ClutterBag(std::vector<std::string> pool, int wanted, std::vector<double> sizeFactor,
                       std::vector<std::string> rests)
    : pool_(std::move(pool)),
      uses_(pool_.size(), 0),
      sizeFactor_(std::move(sizeFactor)),
      rests_(std::move(rests)),
      means_(pool_.size()),
      cap_(std::max<int>(4, static_cast<int>(wanted / std::max<size_t>(1, pool_.size())) + 2)) {
    sizeFactor_.resize(pool_.size(), 1.0);
    rests_.resize(pool_.size());
}

const double* ClutterBag::meanOf(EmojiCache& cache, size_t which) {
    Mean& m = means_[which];
    if (!m.known) {
        const EmojiArt* art = cache.get(pool_[which]);
        m.drawable = art && meanColour(art->image, {}, m.rgb);
        m.known = true;
    }
    return m.drawable ? m.rgb : nullptr;
}

std::vector<size_t> ClutterBag::open() const {
    std::vector<size_t> out;
    for (size_t i = 0; i < pool_.size(); ++i)
        if (uses_[i] < cap_) out.push_back(i);
    return out;
}

bool ClutterBag::drawEmoji(EmojiCache& cache, size_t which, const Difficulty& difficulty, Rng& rng, RgbaImage* image,
                           double scale) {
    const EmojiArt* art = cache.get(pool_[which]);
    if (!art) return false;
    double box = 0;
    const double angle = rng.chance(0.25 + difficulty.turnedShare) ? rng.range(-difficulty.turnMax, difficulty.turnMax)
                                                                   : rng.range(-difficulty.jitter, difficulty.jitter);
    const double wanted = scale * difficulty.sideMedian * sizeFactor_[which] * rng.range(0.8, 1.1);
    const double lo = std::max(12.0, difficulty.sideLo * 0.6), hi = difficulty.sideHi * 1.15;
    *image = drawSized(*art, std::clamp(wanted, lo + 1, hi - 1), angle, lo, hi, &box, true);
    return image->width > 0;
}

bool ClutterBag::draw(EmojiCache& cache, const Difficulty& difficulty, Rng& rng, RgbaImage* image, size_t* which,
                      double scale) {
    const std::vector<size_t> choices = open();
    if (choices.empty()) return false;
    *which = rng.pick(choices);
    return drawEmoji(cache, *which, difficulty, rng, image, scale);
}

bool ClutterBag::drawLike(EmojiCache& cache, const double colour[3], const Difficulty& difficulty, Rng& rng,
                          RgbaImage* image, size_t* which, double scale) {
    const std::vector<size_t> choices = open();
    if (choices.empty()) return false;
    double best = 1e18;
    for (int tries = 0; tries < 8; ++tries) {
        const size_t candidate = rng.pick(choices);
        const double* mean = meanOf(cache, candidate);
        if (!mean) continue;
        const double d = (mean[0] - colour[0]) * (mean[0] - colour[0]) + (mean[1] - colour[1]) * (mean[1] - colour[1]) +
                         (mean[2] - colour[2]) * (mean[2] - colour[2]);
        if (d < best) {
            best = d;
            *which = candidate;
        }
    }
    return best < 1e18 && drawEmoji(cache, *which, difficulty, rng, image, scale);
}

}  // namespace assetgen::levels
