#include "tools/assetgen/levels/LevelLayout.h"

#include <optional>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/levels/ClutterBag.h"
#include "tools/assetgen/levels/Difficulty.h"
#include "tools/assetgen/levels/KindCatalogue.h"
#include "tools/assetgen/levels/LevelAudit.h"
#include "tools/assetgen/levels/LookAlikeClutter.h"
#include "tools/assetgen/levels/ObjectAuditFigures.h"
#include "tools/assetgen/levels/ObjectPlacement.h"
#include "tools/assetgen/levels/SceneCompositing.h"

namespace assetgen::levels {

AuditLimits auditLimitsFor(const CatalogueEntry& entry, const SceneArt& scene) {
    AuditLimits limits;
    limits.contrastFloor = kContrastFloor;
    limits.sceneryEmoji = scene.sceneryEmoji;
    limits.occludedShareFloor = entry.index >= 5 ? 0.5f : 0.f;
    // The first level stays gentle; the last third (levels 19 on, in a catalogue of 27) hides
    // small, turned and half-covered things.
    const bool lastThird = entry.count >= 3 && entry.index * 3 >= entry.count * 2;
    if (entry.index == 0) limits.medianShorterSideMin = 40.f;
    if (lastThird) {
        limits.medianShorterSideMax = 28.f;
        limits.turnedShareFloor = 0.4f;
        limits.medianVisibleMax = 0.75f;
    }
    return limits;
}

LayoutResult layOutLevel(const LayoutRequest& request, EmojiCache& cache) {
    LayoutResult result;
    const LevelDefinition& level = *request.entry.level;
    const std::string where = "level " + level.resid + " (" + level.title + ")";
    Rng rng(request.seed);
    const Difficulty difficulty = easedBy(difficultyFor(request.entry.index, request.entry.count), request.ease);
    const Box band = reachBand();

    std::optional<ContrastGround> ownGround;
    if (!request.ground) ownGround.emplace(*request.withFront, difficulty.colourVisionFloors);
    LevelLayout layout{*request.scene, *request.withFront, request.ground ? *request.ground : *ownGround, {}, {}, {},
                       nullptr};
    FrontCover cover(layout.scene.foreground);
    layout.cover = &cover;

    if (!drawObjects(where, level, difficulty, cache, layout, rng, &result.error)) return result;
    if (!placeObjects(where, layout, band, difficulty, rng, &result.error)) return result;
    // An object that should rest on something but found no place to stand keeps nothing under
    // it (only what rests is tucked into a prop that holds it), so the audit will reject it.
    if (request.stopWhenDoomed) {
        for (const PlacedObject& o : layout.objects) {
            if (!o.support.empty()) continue;
            result.unfair = true;
            result.error = where + ", object \"" + o.definition->id + "\" (" + o.definition->name +
                           "): nothing holds it (no surface, hook or container, and it does not float)";
            return result;
        }
    }

    // Each look-alike at its real size and set as it can rest, as the kind catalogue tells.
    const std::vector<std::string> pool = clutterPool(layout.scene, level, fallbackClutter(), request.kinds);
    std::vector<double> sizes;
    std::vector<std::string> rests;
    for (const std::string& emoji : pool) {
        const KindEntry* entry = request.kinds ? request.kinds->find(emoji) : nullptr;
        sizes.push_back(realSizeFactor(entry ? static_cast<double>(entry->size) : 0.0));
        std::string how;
        // GCC 12 at -O3 sees an overlap in a literal + a temporary string that cannot happen
        // (a false -Wrestrict inside std::string's insert).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
        if (entry)
            for (Rest rest : entry->rests) how += (how.empty() ? "" : "|") + std::string(restName(rest));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        rests.push_back(how);
    }
    ClutterBag bag(pool, difficulty.clutter, sizes, rests);
    if (bag.empty()) {
        result.error = where + ": no emoji left to strew as look-alikes";
        return result;
    }
    tuckObjects(layout, cache, bag, difficulty, rng);
    strewClutter(layout, cache, bag, difficulty, rng);

    RgbaImage background = composeBackground(layout);
    clearLookAlikesThatDimObjects(layout, &background, difficulty.colourVisionFloors);

    std::vector<Piece> cutObjects;
    std::vector<RgbaImage> trays;
    std::vector<AuditObject> figures;
    cutAndMeasureObjects(layout, background, difficulty, request.kindOfEmoji, request.looks, &cutObjects, &trays,
                         &figures);

    AuditLimits limits = auditLimitsFor(request.entry, layout.scene);
    limits.colourVisionFloor = difficulty.colourVisionFloors ? kContrastFloor : 0.f;
    const int clutterCount = static_cast<int>(layout.backClutter.size() + layout.frontClutter.size());
    LevelSummary& summary = result.summary;
    summary.resid = level.resid;
    summary.title = level.title;
    summary.objects = figures;
    for (AuditObject& a : summary.objects) a.silhouette = {};
    const bool fair = auditLevel(level.resid + " (" + level.title + ")", figures, clutterCount, limits, &summary.audit,
                                 &result.error);
    result.audited = true;

    result.pictures.played = composePlayed(background, cutObjects);
    summary.contactThumb = thumbnailOf(result.pictures.played, {256, 192});
    if (!fair) {
        result.unfair = true;
        return result;
    }
    result.pictures.background = std::move(background);
    for (size_t i = 0; i < layout.objects.size(); ++i)
        result.pictures.objects.push_back(
            {layout.objects[i].definition, layout.objects[i].art, std::move(cutObjects[i]), std::move(trays[i])});
    result.ok = true;
    return result;
}

}  // namespace assetgen::levels
