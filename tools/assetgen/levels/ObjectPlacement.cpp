#include "tools/assetgen/levels/ObjectPlacement.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/WriterSupport.h"
#include "tools/assetgen/levels/LevelAudit.h"
#include "tools/assetgen/levels/ObjectArt.h"
#include "tools/assetgen/levels/SpotFinder.h"

namespace assetgen::levels {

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

bool drawObjects(const std::string& where, const LevelDefinition& level, const Difficulty& difficulty,
                 EmojiCache& cache, LevelLayout& layout, Rng& rng, std::string* error) {
    for (const ObjectDefinition& definition : level.objects) {
        const EmojiArt* art = cache.get(definition.emoji);
        if (!art)
            return fail(error, where + ", object \"" + definition.id + "\": the emoji font has no glyph for \"" +
                                   definition.emoji + "\"");
        PlacedObject p;
        p.definition = &definition;
        p.art = art;
        p.mayFloat = definition.zone == Zone::High || layout.scene.floating;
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
        layout.objects.push_back(std::move(p));
    }
    // Which objects hide behind the scenery: a share that grows along the catalogue.
    std::vector<size_t> order(layout.objects.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[rng.below(static_cast<int>(i))]);
    const size_t hidden = static_cast<size_t>(std::ceil(difficulty.occludedShare * order.size()));
    for (size_t i = 0; i < hidden && i < order.size(); ++i) layout.objects[order[i]].hide = true;
    return true;
}

bool placeObjects(const std::string& where, LevelLayout& layout, const Box& band, const Difficulty& difficulty,
                  Rng& rng, std::string* error) {
    std::vector<size_t> order(layout.objects.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // What may stand only on the floor goes first, so that the floor is not used up by things a
    // shelf would have held as well.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const bool lowA = layout.objects[a].definition->zone == Zone::Low,
                   lowB = layout.objects[b].definition->zone == Zone::Low;
        if (lowA != lowB) return lowA;
        return layout.objects[a].frame.width * layout.objects[a].frame.height >
               layout.objects[b].frame.width * layout.objects[b].frame.height;
    });
    std::vector<Box> taken;
    for (size_t index : order) {
        PlacedObject& o = layout.objects[index];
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
            const SpotFinder spots(layout.scene, band, w, h, o.definition->zone, o.mayFloat);
            const SpotFinder anywhere(layout.scene, band, w, h, Zone::Any, true);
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
                const float hidden = layout.cover->hidden(o.frame, x, y);
                if (hidden > 0.42f) continue;
                // Look-alikes strewn later change the surroundings a little; keep a margin over the floor.
                // On the last try the margin shrinks before the object is let float.
                const float margin = lastTry ? 0.02f : 0.05f;
                if (measureContrast(o.frame, layout.withFront, x, y, 8) < kContrastFloor + margin) continue;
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
        taken.push_back(o.frameBox());
    }
    return true;
}

}  // namespace assetgen::levels
