#include "tools/assetgen/levels/LevelBuild.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <thread>
#include <vector>

#include "tools/assetgen/ImageFiles.h"
#include "tools/assetgen/WriterSupport.h"
#include "tools/assetgen/levels/LevelFiles.h"
#include "tools/assetgen/levels/Difficulty.h"
#include "tools/assetgen/levels/ObjectAuditFigures.h"
#include "tools/assetgen/levels/SceneCompositing.h"

namespace assetgen::levels {
namespace {

uint32_t levelSeed(unsigned seed, const std::string& resid) {
    uint32_t h = 2166136261u ^ seed;
    for (unsigned char c : resid) h = (h ^ c) * 16777619u;
    return h;
}

void writePreview(const LevelPackOptions& options, const std::string& resid, const RgbaImage& played) {
    if (options.previewDirectory.empty()) return;
    std::string ignored;
    if (makeDirectories(options.previewDirectory, &ignored))
        writePng(options.previewDirectory + "/" + resid + "_preview.png", played, &ignored);
}

// How many tries at most run ahead of the one a level needs next, on idle threads.
constexpr size_t kTriesAhead = 3;

}  // namespace

// A layout that breaks a rule by a hair (an object a shade short of the contrast floor, a scene
// a few look-alikes short) is laid out again from the next seed; only when every try fails is
// the level reported, with the first try's faults. A fair layout that had to leave objects in
// mid-air (its surfaces filled up before the last ones came) gives way to the next seeds' too,
// and the fair one with the fewest such objects is kept.
LevelOutcome buildLevel(const GenContext& context, const CatalogueEntry& entry, const LevelPackOptions& options,
                        EmojiCache& cache, const KindCatalogue* kinds, ThreadBudget* budget) {
    // The levels held to the contrast floor under colour vision deficiencies too have fewer fair
    // places for each object, so more seeds are tried before they are given up.
    const int layouts = entry.index < kColourVisionLevels ? 10 : 6;
    const LevelDefinition& level = *entry.level;
    LevelOutcome outcome;
    SceneArt scene;
    if (!paintScene(level.theme, levelSeed(context.seed + 7919u, level.resid), cache, &scene, &outcome.error)) {
        outcome.error = "level " + level.resid + " (" + level.title + "): " + outcome.error;
        return outcome;
    }
    // The scene in its light, at the strength the level's place in the catalogue asks for; what is
    // laid on it later takes the same light where it lies.
    {
        const Difficulty difficulty = difficultyFor(entry.index, entry.count);
        SceneLight light = scene.light;
        light.strength = std::min(0.65, light.strength * difficulty.lightScale);
        light.desaturate = std::min(0.25, light.desaturate * difficulty.lightScale);
        light.falloff = std::min(0.45, light.falloff * difficulty.lightScale);
        light.brightness = 1 + (light.brightness - 1) * difficulty.lightScale;
        scene.light = light;
        applyLight(scene.light, scene.picture, 0, 0);
        applyLight(scene.light, scene.foreground, 0, 0);
    }
    const RgbaImage withFront = composePlayed(scene.picture, {Piece{scene.foreground, 0, 0, false, {}}});
    outcome.clutterEmoji = scene.clutterEmoji;
    outcome.sceneryEmoji = scene.sceneryEmoji;
    outcome.paintedKinds = scene.paintedKinds;
    // What every layout of the level measures the same way, made once.
    const ContrastGround ground(withFront, difficultyFor(entry.index, entry.count).colourVisionFloors);
    std::vector<ObjectLooks> looks;
    for (const ObjectDefinition& o : level.objects) {
        const EmojiArt* art = cache.get(o.emoji);
        if (!art) break;  // the font cannot draw it, which the first layout reports
        looks.push_back(objectLooksOf(*art));
    }
    LayoutRequest request{entry, &scene, &withFront, &ground, looks.size() == level.objects.size() ? &looks : nullptr,
                          0,     {},     kinds};
    if (kinds) {
        request.kindOfEmoji = [kinds](const std::string& emoji) {
            const KindEntry* entry = kinds->find(emoji);
            return entry ? entry->kind : std::string();
        };
    }
    // A try that can no longer be fair stops early; should its full figures be wanted for the
    // report after all, it is laid out again in full (a layout depends on its seed alone).
    // The last tries ease the difficulty a little, then fully, for a scene too crowded or dim to
    // lay out fairly at full difficulty.
    auto easeOf = [&](int layout) { return layout < layouts - 2 ? 0.0 : layout < layouts - 1 ? 0.5 : 1.0; };
    auto layOut = [&](int layout, bool stopWhenDoomed) {
        LayoutRequest tried = request;
        tried.seed = levelSeed(context.seed + static_cast<unsigned>(layout) * 104729u, level.resid);
        tried.ease = easeOf(layout);
        tried.stopWhenDoomed = stopWhenDoomed;
        return layOutLevel(tried, cache);
    };
    LayoutResult best, first;
    bool haveBest = false;
    LevelSummary lastAudited;
    int lastAuditedLayout = -1, lastStoppedLayout = -1;
    std::deque<LayoutResult> ahead;  // tries after `layout` already laid out side by side with it
    for (int layout = 0; layout < layouts; ++layout) {
        if (ahead.empty()) {
            // After a failed try, the next ones (a few, to waste little when one of them is fair)
            // on the threads that are idle.
            const size_t wanted = std::min<size_t>(kTriesAhead, static_cast<size_t>(layouts - layout - 1));
            const size_t extra = layout > 0 && budget ? budget->borrow(wanted) : 0;
            std::vector<LayoutResult> batch(extra + 1);
            std::vector<std::thread> helpers;
            for (size_t i = 1; i <= extra; ++i)
                helpers.emplace_back([&, i] { batch[i] = layOut(layout + static_cast<int>(i), true); });
            batch[0] = layOut(layout, true);
            for (std::thread& helper : helpers) helper.join();
            if (extra > 0) budget->giveBack(extra);
            for (LayoutResult& r : batch) ahead.push_back(std::move(r));
        }
        LayoutResult result = std::move(ahead.front());
        ahead.pop_front();
        if (result.audited) {
            lastAudited = result.summary;
            lastAuditedLayout = layout;
        } else if (result.unfair) {
            lastStoppedLayout = layout;
        }
        if (result.ok) {
            if (!haveBest || result.summary.audit.unsupported < best.summary.audit.unsupported) {
                best = std::move(result);
                haveBest = true;
                if (best.summary.audit.unsupported == 0) break;
            }
            continue;
        }
        if (!result.unfair) {
            // A fault in the inputs, which no other seed mends; the figures are the last audited try's.
            if (lastStoppedLayout > lastAuditedLayout) lastAudited = layOut(lastStoppedLayout, false).summary;
            outcome.error = result.error;
            outcome.summary = std::move(lastAudited);
            return outcome;
        }
        // Why each try failed, for whoever tunes a scene (--verbose).
        if (context.verbose)
            std::fprintf(stderr, "assetgen: level %s, layout %d (eased %.1f): %s\n", level.resid.c_str(), layout,
                         easeOf(layout), result.error.c_str());
        if (layout == 0) first = std::move(result);
    }
    if (!haveBest && !first.audited) first = layOut(0, false);
    if (!haveBest) {
        outcome.error = first.error;
        outcome.summary = std::move(first.summary);
        writePreview(options, level.resid, first.pictures.played);
        return outcome;
    }
    writePreview(options, level.resid, best.pictures.played);
    outcome.summary = std::move(best.summary);
    outcome.ok = writeLevelFiles(context, level, best.pictures, &outcome.descriptionRow, &outcome.error);
    return outcome;
}

}  // namespace assetgen::levels
