#include "tools/assetgen/levels/LevelGenerator.h"

#include <algorithm>

#include "tools/assetgen/CsvWriter.h"
#include "tools/assetgen/ParallelWork.h"
#include "tools/assetgen/WriterSupport.h"
#include "tools/assetgen/levels/ContentReport.h"
#include "tools/assetgen/levels/EmojiCache.h"
#include "tools/assetgen/levels/LevelBuild.h"
#include "tools/assetgen/levels/LevelDefinition.h"

namespace assetgen {
namespace levels {

bool generateLevelPack(const GenContext& context, const LevelPackOptions& options, std::vector<LevelSummary>* summary,
                       std::string* error) {
    std::vector<LevelDefinition> definitions;
    if (!loadLevelDefinitions(context.contentDir + "/levels", &definitions, error)) return false;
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
    runSideBySide(chosen.size(), options.threads,
                  [&](size_t i) { outcomes[i] = buildLevel(context, chosen[i], options, cache); });

    std::vector<LevelSummary> done;
    std::string firstError;
    std::vector<std::vector<std::string>> description = {{"resid", "thumbnail", "background", "folderid"}};
    std::vector<PackLevel> pack;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        LevelOutcome& o = outcomes[i];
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
