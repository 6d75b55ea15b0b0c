#include "tools/assetgen/levels/ObjectPlacement.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Rounding.h"
#include "tools/assetgen/WriterSupport.h"
#include "tools/assetgen/levels/LevelAudit.h"
#include "tools/assetgen/levels/ObjectArt.h"
#include "tools/assetgen/levels/SceneLight.h"
#include "tools/assetgen/levels/SpotFinder.h"

namespace assetgen::levels {

RgbaImage drawSized(const EmojiArt& art, double wanted, double angle, double lo, double hi, double* box, bool quick) {
    const double shortFraction = std::min(art.width, art.height) / static_cast<double>(EmojiCache::kBaseSize);
    const double longFraction = std::max(art.width, art.height) / static_cast<double>(EmojiCache::kBaseSize);
    // A long thin emoji keeps its long side within reach of the short one.
    *box = std::min(wanted / shortFraction, wanted * 2.4 / longFraction);
    RgbaImage frame;
    for (int round = 0; round < 5; ++round) {
        frame = drawInScene(art, *box, angle, quick);
        const int shorter = std::min(frame.width, frame.height);
        if (shorter >= lo && shorter <= hi) break;
        const double target = std::clamp(static_cast<double>(shorter), lo + 1, hi - 1);
        *box *= target / std::max(1, shorter);
    }
    return frame;
}

double realSizeFactor(double cm) {
    if (cm <= 0) return 1.0;
    return std::clamp(std::pow(cm / 25.0, 0.25), 0.72, 1.45);
}

namespace {

double objectSizeFactor(const ObjectDefinition& definition) {
    double cm = definition.sizeCm;
    if (cm <= 0) {
        switch (definition.size) {
            case SizeHint::Small:
                cm = 8;
                break;
            case SizeHint::Large:
                cm = 80;
                break;
            case SizeHint::Medium:
            case SizeHint::Any:
                cm = 25;
                break;
        }
    }
    return realSizeFactor(cm);
}

// Turns for the level's objects: a share turned well over, some on their side (flat and long
// things first), a few upside down; the rest only a little off upright.
void chooseTurns(const Difficulty& difficulty, LevelLayout& layout, Rng& rng) {
    const size_t n = layout.objects.size();
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    for (size_t i = n; i > 1; --i) std::swap(order[i - 1], order[rng.below(static_cast<int>(i))]);
    const size_t sideways = static_cast<size_t>(std::lround(difficulty.sidewaysShare * n));
    const size_t upside = static_cast<size_t>(std::lround(difficulty.upsideDownShare * n));
    const size_t turned = static_cast<size_t>(std::lround(difficulty.turnedShare * n));
    // What lies flat by nature lies on its side first.
    std::stable_partition(order.begin(), order.end(), [&](size_t i) {
        return layout.objects[i].definition->rests.find("lie") != std::string::npos;
    });
    size_t k = 0;
    for (; k < sideways && k < n; ++k) {
        PlacedObject& o = layout.objects[order[k]];
        o.angle = (rng.chance(0.5) ? 90 : -90) + rng.range(-8, 8);
    }
    for (size_t m = 0; m < upside && k < n; ++m, ++k) {
        PlacedObject& o = layout.objects[order[k]];
        o.angle = 180 + rng.range(-20, 20);
        if (o.angle > 180) o.angle -= 360;
    }
    for (size_t m = 0; m < turned && k < n; ++m, ++k) {
        PlacedObject& o = layout.objects[order[k]];
        o.angle = (rng.chance(0.5) ? 1 : -1) * rng.range(16, difficulty.turnMax);
    }
    for (; k < n; ++k) {
        PlacedObject& o = layout.objects[order[k]];
        o.angle = rng.chance(0.5) ? rng.range(-difficulty.jitter, difficulty.jitter) : 0;
    }
}

// The object as far as the scenery in front lets it show: its opacity less the cover's.
RgbaImage visiblePart(const RgbaImage& object, const FrontCover& cover, int left, int top) {
    RgbaImage seen = object;
    for (int y = 0; y < seen.height; ++y) {
        for (int x = 0; x < seen.width; ++x) {
            uint8_t& a = seen.rgba[(static_cast<size_t>(y) * seen.width + x) * 4 + 3];
            a = static_cast<uint8_t>(roundNonNegative(a * (1.f - cover.at(left + x, top + y))));
        }
    }
    return seen;
}

}  // namespace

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
        p.mayFloat = definition.zone == Zone::High || layout.scene.floating ||
                     definition.rests.find("float") != std::string::npos ||
                     definition.rests.find("fly") != std::string::npos;
        layout.objects.push_back(std::move(p));
    }
    chooseTurns(difficulty, layout, rng);
    for (PlacedObject& p : layout.objects) {
        const double wanted = difficulty.sideMedian * objectSizeFactor(*p.definition) * rng.range(0.9, 1.1);
        p.frame = drawSized(*p.art, std::clamp(wanted, difficulty.sideLo + 1, difficulty.sideHi - 1), p.angle,
                            difficulty.sideLo, difficulty.sideHi, &p.box);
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
    const Box start = startBand();
    for (size_t index : order) {
        PlacedObject& o = layout.objects[index];
        double bestScore = -1e18;
        int bestX = 0, bestY = 0;
        bool bestFromSpots = false, found = false;
        // What the best spot stands on, kept by value: the spot finders that hold the surfaces
        // are gone once the tries are over.
        bool bestOnSurface = false, bestOnGround = false;
        // A crowded scene first gets a smaller object (down to the tap floor) on its surfaces;
        // only then does what should stand go where there is nothing to stand on.
        for (int shrink = 0; shrink < 4; ++shrink) {
            if (found && bestFromSpots) break;
            const int shorter = std::min(o.frame.width, o.frame.height);
            const bool canShrink = shorter * 0.86 >= difficulty.sideLo + 1;
            if (shrink > 0 && canShrink) {
                o.frame = drawSized(*o.art, shorter * 0.86, o.angle, difficulty.sideLo, difficulty.sideHi, &o.box);
                found = false;
                bestScore = -1e18;
            }
            const int w = o.frame.width, h = o.frame.height;
            // Only what hangs by nature (a clock, a coat, a bell) goes in a hang zone.
            const bool mayHang = o.definition->rests.empty() || o.definition->rests.find("hang") != std::string::npos;
            const SpotFinder spots(layout.scene, band, w, h, o.definition->zone, o.mayFloat, 0, mayHang);
            const SpotFinder anywhere(layout.scene, band, w, h, Zone::Any, true);
            // What should stand on the floor may, on the last try, stand on any surface rather
            // than in mid-air.
            const SpotFinder anySurface(layout.scene, band, w, h, Zone::Any, o.mayFloat, 0, mayHang);
            const bool lastTry = shrink == 3 || (shrink > 0 && !canShrink);
            // The frame lit as it would be at a spot, made once for each even light the spots
            // share (all of them, in a scene without a pool of light).
            std::vector<std::pair<double, RgbaImage>> evenlyLit;
            evenlyLit.reserve(2);  // a pool of light makes two even lights: inside it and far out
            RgbaImage litHere;
            auto litAt = [&](int x, int y) -> const RgbaImage& {
                double pool = 0;
                if (!evenLight(layout.scene.light, x, y, w, h, &pool)) {
                    litHere = o.frame;
                    applyLight(layout.scene.light, litHere, x, y);
                    return litHere;
                }
                for (const auto& [factor, image] : evenlyLit)
                    if (factor == pool) return image;
                evenlyLit.emplace_back(pool, o.frame);
                applyEvenLight(layout.scene.light, evenlyLit.back().second, pool);
                return evenlyLit.back().second;
            };
            for (int attempt = 0; attempt < 1600; ++attempt) {
                int x = 0, y = 0;
                bool rests = false;
                const RestSurface* on = nullptr;
                const bool loose = (spots.empty() && anySurface.empty()) || (lastTry && attempt >= 1300);
                if (loose && !lastTry && !o.mayFloat) break;
                const bool elsewhere = !loose && lastTry && !anySurface.empty() && (spots.empty() || attempt >= 700);
                (loose ? anywhere : elsewhere ? anySurface : spots).pick(rng, &x, &y, &rests, &on);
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
                const bool relaxed = lastTry && attempt >= 700;
                const double most = mostHiddenFor(difficulty, o.angle, std::min(w, h));
                if (hidden > (relaxed ? std::max(most, 0.58) : most)) continue;
                // Look-alikes strewn later change the surroundings a little; keep a margin over the floor.
                // On the last try the margin shrinks before the object is let float.
                const float margin = relaxed ? 0.02f : lastTry ? 0.03f : 0.06f;
                // The contrast it will have is the lit object's against the lit scene.
                const RgbaImage& lit = litAt(x, y);
                const float contrast = measureContrast(lit, layout.ground, x, y, 8);
                if (contrast < kContrastFloor + margin) continue;
                // Seen with either colour vision deficiency its visible part must clear the floor
                // too, with a third of the margin: the whole margin there leaves too few places on
                // busy grounds.
                if (difficulty.colourVisionFloors &&
                    colourVisionContrast(visiblePart(lit, *layout.cover, x, y), layout.ground, x, y, 8) <
                        kContrastFloor + margin / 3)
                    continue;
                double spread = 400;
                for (const Box& t : taken) {
                    const double dx = (t.x + t.w / 2.0) - (x + w / 2.0), dy = (t.y + t.h / 2.0) - (y + h / 2.0);
                    spread = std::min(spread, std::sqrt(dx * dx + dy * dy));
                }
                // Spread counts only up to a point, so that later objects still find room on the
                // surfaces; less for what must stand on the floor, which packs along a few strips.
                double score = std::min(spread, o.definition->zone == Zone::Low ? 40.0 : 70.0);
                if (o.hide)
                    score += (hidden >= difficulty.hideMin && hidden <= std::min(difficulty.hideMax, most))
                                 ? 80
                                 : -40 * hidden;
                else score -= 200 * std::max(0.f, hidden - 0.05f);
                if (loose && !o.mayFloat) score -= 300;
                // Harder levels set objects where the ground has their colours.
                score -= difficulty.camouflage * 300 * std::max(0.f, contrast - (kContrastFloor + 0.12f));
                // The first level keeps its objects where the start shows them, where it can.
                if (difficulty.keepInStartView && !insideBand(b, start)) score -= 150;
                if (score > bestScore) {
                    bestScore = score;
                    bestX = x;
                    bestY = y;
                    bestFromSpots = !loose;
                    bestOnSurface = !loose && on != nullptr;
                    bestOnGround = bestOnSurface && on->ground;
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
        if (o.mayFloat && (!bestFromSpots || layout.scene.floating)) o.support = "floats";
        else if (!bestFromSpots) o.support.clear();
        else if (!bestOnSurface) o.support = "hangs on the wall";
        else o.support = bestOnGround ? "the floor" : "a shelf";
        // In the light of where it lies, as everything else laid on the scene.
        applyLight(layout.scene.light, o.frame, o.left, o.top);
        taken.push_back(o.frameBox());
    }
    return true;
}

}  // namespace assetgen::levels
