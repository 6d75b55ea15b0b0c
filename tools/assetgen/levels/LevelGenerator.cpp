#include "tools/assetgen/levels/LevelGenerator.h"

#include <algorithm>

#include "tools/assetgen/CsvWriter.h"
#include "tools/assetgen/ParallelWork.h"
#include "tools/assetgen/WriterSupport.h"
#include "tools/assetgen/levels/ContentReport.h"
#include "tools/assetgen/levels/EmojiCache.h"
#include "tools/assetgen/levels/KindCatalogue.h"
#include "tools/assetgen/levels/LevelBuild.h"
#include "tools/assetgen/levels/LevelDefinition.h"

namespace assetgen {
namespace levels {

bool generateLevelPack(const GenContext& context, const LevelPackOptions& options, std::vector<LevelSummary>* summary,
                       std::string* error) {
    std::vector<LevelDefinition> definitions;
    if (!loadLevelDefinitions(context.contentDir + "/levels", &definitions, error)) return false;
    KindCatalogue kinds;
    if (!kinds.load(context.contentDir + "/kinds.csv", "kinds.csv", error)) return false;
    // The catalogue tells each object what it is, how large it is in the world and how it rests.
    for (LevelDefinition& level : definitions) {
        for (ObjectDefinition& o : level.objects) {
            const KindEntry* entry = kinds.find(o.emoji);
            if (!entry) continue;  // the rules on kinds name it
            o.kind = entry->kind;
            o.sizeCm = static_cast<double>(entry->size);
            o.rests.clear();
            // GCC 12 at -O3 sees an overlap in a literal + a temporary string that cannot happen
            // (a false -Wrestrict inside std::string's insert).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
            for (Rest rest : entry->rests) o.rests += (o.rests.empty() ? "" : "|") + std::string(restName(rest));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        }
    }
    std::vector<CatalogueEntry> chosen;
    for (size_t i = 0; i < definitions.size(); ++i) {
        const LevelDefinition& level = definitions[i];
        if (options.onlyLevels.empty() ||
            std::find(options.onlyLevels.begin(), options.onlyLevels.end(), level.resid) != options.onlyLevels.end())
            chosen.push_back({&level, i, definitions.size()});
    }

    // Levels are independent (each has its own seeded random source), so they are built side
    // by side; the results are gathered in catalogue order.
    std::vector<LevelOutcome> outcomes(chosen.size());
    EmojiCache cache;
    // A level that needs several tries takes the threads that have no level left to build for
    // its next tries, so that the last levels still being built do not leave the rest idle.
    const size_t threads = options.threads ? options.threads : usableCores();
    ThreadBudget budget(threads);
    runSideBySide(chosen.size(), threads, [&](size_t i) {
        budget.start();
        outcomes[i] = buildLevel(context, chosen[i], options, cache, &kinds, &budget);
        budget.finish();
    });

    std::vector<LevelSummary> done;
    std::string firstError;
    std::vector<std::vector<std::string>> description = {{"resid", "thumbnail", "background", "folderid"}};
    std::vector<PackLevel> pack;
    std::vector<KindLevel> kindLevels;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        LevelOutcome& o = outcomes[i];
        const LevelDefinition& level = *chosen[i].level;
        KindLevel k{level.resid, level.title, level.places, {}, o.clutterEmoji, o.sceneryEmoji, o.paintedKinds};
        for (const ObjectDefinition& d : level.objects) k.objects.push_back({d.id, d.name, d.emoji});
        kindLevels.push_back(std::move(k));
        o.summary.places = level.places;
        for (AuditObject& a : o.summary.objects) {
            const KindEntry* entry = kinds.find(a.emoji);
            a.kind = entry ? entry->kind : "";
            a.inPlaces = entry && std::any_of(entry->places.begin(), entry->places.end(), [&](const std::string& tag) {
                             return std::find(level.places.begin(), level.places.end(), tag) != level.places.end();
                         });
        }
        if (!o.ok && firstError.empty()) firstError = o.error;
        if (!o.ok) o.summary.failure = o.error;
        const LevelSummary& s = o.summary;
        if (options.printReport && !s.resid.empty()) printLevelReport(s);
        PackLevel p;
        p.resid = chosen[i].level->resid;
        for (const ObjectDefinition& d : chosen[i].level->objects) p.objectEmoji.push_back(d.emoji);
        p.meanFindability = s.audit.meanFindability;
        pack.push_back(std::move(p));
        description.push_back(o.descriptionRow);
        done.push_back(std::move(o.summary));
    }
    // The rules on kinds hold over any set of levels: a kind in too many of them is in too many of the pack's.
    std::string kindFaults;
    if (!auditKinds(kinds, kindLevels, &kindFaults))
        firstError = kindFaults + (firstError.empty() ? "" : "\n" + firstError);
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
