#include "tools/assetgen/levels/LevelLayout.h"

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/levels/ClutterBag.h"
#include "tools/assetgen/levels/Difficulty.h"
#include "tools/assetgen/levels/LevelAudit.h"
#include "tools/assetgen/levels/LookAlikeClutter.h"
#include "tools/assetgen/levels/ObjectAuditFigures.h"
#include "tools/assetgen/levels/ObjectPlacement.h"
#include "tools/assetgen/levels/SceneCompositing.h"

namespace assetgen::levels {

LayoutResult layOutLevel(const LayoutRequest& request, EmojiCache& cache) {
    LayoutResult result;
    const LevelDefinition& level = *request.entry.level;
    const std::string where = "level " + level.resid + " (" + level.title + ")";
    Rng rng(request.seed);
    const Difficulty difficulty = difficultyFor(request.entry.index, request.entry.count);
    const Box band = searchBand();

    LevelLayout layout{*request.scene, *request.withFront, {}, {}, {}, nullptr};
    FrontCover cover(layout.scene.foreground);
    layout.cover = &cover;

    if (!drawObjects(where, level, difficulty, cache, layout, rng, &result.error)) return result;
    if (!placeObjects(where, layout, band, difficulty, rng, &result.error)) return result;

    ClutterBag bag(clutterPool(layout.scene, level, fallbackClutter()), difficulty.clutter);
    if (bag.empty()) {
        result.error = where + ": no emoji left to strew as look-alikes";
        return result;
    }
    tuckObjects(layout, cache, bag, difficulty, rng);
    strewClutter(layout, cache, bag, difficulty, rng);

    RgbaImage background = composeBackground(layout);
    clearLookAlikesThatDimObjects(layout, &background);

    std::vector<Piece> cutObjects;
    std::vector<AuditObject> figures;
    cutAndMeasureObjects(layout, background, difficulty, &cutObjects, &figures);

    AuditLimits limits;
    limits.contrastFloor = kContrastFloor;
    limits.searchBand = {static_cast<float>(band.x), static_cast<float>(kSceneHeight - band.bottom()),
                         static_cast<float>(band.w), static_cast<float>(band.h)};
    limits.sceneryEmoji = layout.scene.sceneryEmoji;
    limits.occludedShareFloor = request.entry.index >= 5 ? 0.5f : 0.f;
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
            {layout.objects[i].definition, layout.objects[i].art, std::move(cutObjects[i])});
    result.ok = true;
    return result;
}

}  // namespace assetgen::levels
