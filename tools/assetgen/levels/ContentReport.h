#pragma once

// What the content audit leaves for people to read: a JSON file with every level's figures
// and every object's, and a contact sheet of all the scenes as played.

#include <string>
#include <vector>

#include "tools/assetgen/levels/LevelGenerator.h"

namespace assetgen::levels {

// `failure` is the first broken rule, or empty; it is written into the report as well.
bool writeAuditReport(const std::string& path, const std::vector<LevelSummary>& levels, const std::string& failure,
                      std::string* error);

// One line of the level's figures on standard output, as the pack's build prints them.
void printLevelReport(const LevelSummary& level);

bool writeContactSheet(const std::string& path, const std::vector<LevelSummary>& levels, std::string* error);

}  // namespace assetgen::levels
