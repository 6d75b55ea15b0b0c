#pragma once

#include <string>

#include "game/data/DataRecords.h"

namespace tarnwick {

// Where a level's files lie, in one place: in the level's folder (the catalogue's folderid),
// the map and the sheets named after the level's id (its resid), the pictures after what the
// catalogue or the map calls them. Paths are relative to the asset root.
class LevelFiles {
public:
    LevelFiles() = delete;

    // "FOLDER/NAME": a file of the level's folder by its own name (the thumbnail, the words).
    static std::string inFolder(const _levelInfo_& level, const std::string& name);
    // "FOLDER/ID.tmx": the level's map.
    static std::string map(const _levelInfo_& level);
    // "FOLDER/NAME.jpg": the background picture the map's background object names.
    static std::string background(const _levelInfo_& level, const std::string& name);
    // "FOLDER/ID_KIND.plist": the sheet of the level's pictures of one kind ("word", "picture",
    // "silhouette").
    static std::string sheet(const _levelInfo_& level, const std::string& kind);
    // "FOLDER/ID_KIND.pvr.ccz": that sheet's texture.
    static std::string texture(const _levelInfo_& level, const std::string& kind);
};

}  // namespace tarnwick
