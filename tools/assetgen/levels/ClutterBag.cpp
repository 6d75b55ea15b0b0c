#include "tools/assetgen/levels/ClutterBag.h"

#include <algorithm>
#include <set>

#include "tools/assetgen/levels/ObjectPlacement.h"

namespace assetgen::levels {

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

const std::vector<std::string>& fallbackClutter() {
    static const std::vector<std::string> pool = {"📎",    "🧷", "🪡", "🧵", "🔖",    "🏷️", "🪙", "🎀",
                                                  "🧸", "🪀", "🪁", "🧩", "🪆", "🎲",       "🧦", "🧤",
                                                  "🧣", "🎩",    "👒",    "🪶", "🌰",    "🍂",       "🍁",    "🌼"};
    return pool;
}

ClutterBag::ClutterBag(std::vector<std::string> pool, int wanted)
    : pool_(std::move(pool)),
      uses_(pool_.size(), 0),
      cap_(std::max<int>(4, static_cast<int>(wanted / std::max<size_t>(1, pool_.size())) + 2)) {}

bool ClutterBag::draw(EmojiCache& cache, const Difficulty& difficulty, Rng& rng, RgbaImage* image, size_t* which,
                      double scale) {
    std::vector<size_t> open;
    for (size_t i = 0; i < pool_.size(); ++i)
        if (uses_[i] < cap_) open.push_back(i);
    if (open.empty()) return false;
    *which = rng.pick(open);
    const EmojiArt* art = cache.get(pool_[*which]);
    if (!art) return false;
    double box = 0;
    const double angle = rng.chance(0.4) ? rng.range(-difficulty.turnMax, difficulty.turnMax) : 0;
    *image =
        drawSized(*art, scale * rng.range(difficulty.sideMin * 0.75, difficulty.sideMax * 0.95), angle, 18, 66, &box);
    return image->width > 0;
}

}  // namespace assetgen::levels
