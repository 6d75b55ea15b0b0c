#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "game/data/DataRecords.h"

namespace tw {
struct TmxMapInfo;
}

namespace tarnwick {

// Reads a screen's TMX layout into a table from picture name to centre point and size.
class MapHelper {
public:
    MapHelper() = delete;

    // Every object of every group except "BGObject", in file order: name = "ID" + ".png",
    // point = (x + ResWidth / 2, y + ResHeight / 2), size = (ResWidth, ResHeight); the first
    // object with a given name wins. A missing or malformed file gives an empty table, a
    // logged message and, when `error` is given, the message naming the file.
    static NameVecTable getNameVec(const std::string& tmxFileName, std::string* error = nullptr);
    // The same from a map already parsed.
    static NameVecTable getNameVec(const tw::TmxMapInfo& map);

    // Writes "x=%f y=%f" to the debug log.
    static void printPoint(const tw::Vec2& point);
};

}  // namespace tarnwick
