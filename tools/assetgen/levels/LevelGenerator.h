#pragma once

// The level pack generator behind assetgen::generateLevels, with the knobs the tests and the
// art review use.

#include <string>
#include <vector>

#include "tools/assetgen/AssetWriters.h"
#include "tools/assetgen/levels/LevelAudit.h"

namespace assetgen::levels {

struct LevelPackOptions {
    std::vector<std::string> onlyLevels;  // resids to build; empty builds all
    std::string previewDirectory;         // when set, <resid>_preview.png: the scene as played
    bool printReport = true;
};

struct LevelSummary {
    std::string resid;
    std::string title;
    AuditReport audit;
};

// The contrast floor every object must clear against the scene around it (measureContrast).
constexpr float kContrastFloor = 0.18f;

bool generateLevelPack(const GenContext& context, const LevelPackOptions& options, std::vector<LevelSummary>* summary,
                       std::string* error);

}  // namespace assetgen::levels
