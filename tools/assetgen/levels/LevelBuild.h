#pragma once

// One level of the pack: its scene painted, laid out from one seed after another until a
// layout is fair (and, if it can be had, leaves nothing in mid-air), and its files written.

#include <string>
#include <vector>

#include "tools/assetgen/GenContext.h"
#include "tools/assetgen/ParallelWork.h"
#include "tools/assetgen/levels/EmojiCache.h"
#include "tools/assetgen/levels/LevelGenerator.h"
#include "tools/assetgen/levels/LevelLayout.h"

namespace assetgen::levels {

struct LevelOutcome {
    bool ok = false;
    std::string error;                        // when not ok
    LevelSummary summary;                     // the audit's figures of the layout kept (or of the first try)
    std::vector<std::string> descriptionRow;  // the level's "Description.csv" row, when ok
    // What its painted scene shows besides the objects, for the rules on kinds.
    std::vector<std::string> clutterEmoji, sceneryEmoji, paintedKinds;
};

// `kinds`, when set, keeps every look-alike off the objects' kinds. With a `budget`, once a try
// has failed the next few tries run side by side on the threads it has idle; the outcome is the
// one trying them one by one gives.
LevelOutcome buildLevel(const GenContext& context, const CatalogueEntry& entry, const LevelPackOptions& options,
                        EmojiCache& cache, const KindCatalogue* kinds = nullptr, ThreadBudget* budget = nullptr);

}  // namespace assetgen::levels
