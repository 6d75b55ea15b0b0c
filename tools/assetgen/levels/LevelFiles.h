#pragma once

// A level's files in the pack: its background picture, map, the three sprite sheets of its
// objects (scene frames, tray pictures, silhouettes), display names and chooser thumbnail.

#include <string>
#include <vector>

#include "tools/assetgen/GenContext.h"
#include "tools/assetgen/levels/LevelLayout.h"

namespace assetgen::levels {

// Writes the files into the level's folder; `descriptionRow` gets its "Description.csv" row.
bool writeLevelFiles(const GenContext& context, const LevelDefinition& level, const LevelPictures& pictures,
                     std::vector<std::string>* descriptionRow, std::string* error);

}  // namespace assetgen::levels
