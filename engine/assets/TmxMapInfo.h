#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Result.h"
#include "engine/base/Value.h"

namespace tw {

struct TmxTilesetInfo {
    std::string name;
    uint32_t firstGid = 1;
    Size tileSize;
    int spacing = 0;
    int margin = 0;
    int columns = 0;
    int tileCount = 0;
    std::string imageSource;  // relative to the asset root (resolved against the TMX/TSX folder)
    Size imageSize;
    Vec2 tileOffset;
};

struct TmxLayerInfo {
    std::string name;
    int width = 0;  // in tiles
    int height = 0;
    std::vector<uint32_t> gids;  // row-major, top row first, flip flags kept in the high bits
    bool visible = true;
    float opacity = 1.f;
    Vec2 offset;  // pixels, y down as in the file; includes the enclosing <group>s' offsets
    ValueMap properties;
};

// One object group. Each object is a ValueMap holding "id", "name", "type", "x", "y",
// "width", "height", "rotation", "visible" and every custom property by its name (typed: int,
// float, bool, string; a string property's text may come from the element body).
// "x" and "y" are converted to the engine's convention: origin at the map's bottom-left, y up,
// (x, y) the rectangle's bottom-left corner: x = file x + group offset x,
// y = map pixel height - file y - height - group offset y. Tile objects ("gid") and points are
// anchored at their bottom-left in the file already, so their height is not subtracted.
// Objects without a size have width and height 0. Polygons and polylines add "points" /
// "polylinePoints": {x, y} offsets from the object's position, y up.
struct TmxObjectGroupInfo {
    std::string name;
    Vec2 offset;  // pixels, y down as in the file; the sum over the group and its enclosing <group>s
    ValueMap properties;
    ValueVector objects;
};

struct TmxMapInfo {
    std::string orientation = "orthogonal";
    int width = 0;  // in tiles
    int height = 0;
    Size tileSize;
    ValueMap properties;
    std::vector<TmxTilesetInfo> tilesets;
    std::vector<TmxLayerInfo> layers;
    std::vector<TmxObjectGroupInfo> objectGroups;  // file order (also inside <group>)

    Size pixelSize() const { return {width * tileSize.width, height * tileSize.height}; }
};

// Parses TMX text (CSV, base64 plain/zlib/gzip/zstd data, embedded and external tilesets;
// image layers skipped). `name` is the file's name relative to the asset root: external
// tilesets and images are resolved against its folder and read through FileUtils.
// Every count and size is bounded; a malformed file gives a message naming it.
Result<TmxMapInfo> parseTmx(const std::string& xml, const std::string& name);

}  // namespace tw
