#pragma once

// The level pack generator behind assetgen::generateLevels, with the knobs the tests and the
// art review use.

#include <string>
#include <vector>

#include "tools/assetgen/GenContext.h"
#include "tools/assetgen/ImageFiles.h"
#include "tools/assetgen/levels/LevelAudit.h"

namespace assetgen::levels {

struct LevelPackOptions {
    std::vector<std::string> onlyLevels;  // resids to build; empty builds all
    std::string previewDirectory;         // when set, <resid>_preview.png: the scene as played
    std::string auditFile;                // when set, the audit's figures of every level as JSON
    std::string contactSheetFile;         // when set, a PNG with every level's scene as played
    bool printReport = true;
    unsigned threads = 0;  // levels built side by side; 0: one per core
};

struct LevelSummary {
    std::string resid;
    std::string title;
    std::vector<std::string> places;  // the level's place tags
    AuditReport audit;
    std::vector<AuditObject> objects;  // the audit's figures per object (silhouettes left out)
    RgbaImage contactThumb;            // the scene as played, small
    std::string failure;               // the first rule the level breaks, or empty
};

// The contrast floor every object must clear against the scene around it (measureContrast).
constexpr float kContrastFloor = 0.12f;

bool generateLevelPack(const GenContext& context, const LevelPackOptions& options, std::vector<LevelSummary>* summary,
                       std::string* error);

}  // namespace assetgen::levels

namespace assetgen {

// The level pack: every level's folder, files and "Description.csv" rows; runs the fairness
// audit and prints its report. false (with `error`) when a level breaks a rule.
bool generateLevels(const GenContext& context, std::string* error);

}  // namespace assetgen
