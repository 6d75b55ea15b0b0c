#pragma once

// TMX maps that the game reads and Tiled opens.

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// One rectangle object of a TMX object group. x, y are Tiled's (top-left origin, y down).
struct TmxObject {
    int id = 0;
    std::string name;
    float x = 0, y = 0, width = 0, height = 0;
    // Custom properties: name, Tiled type ("string", "int", "float", "bool"), value text.
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> properties;
};
struct TmxGroup {
    std::string name;
    std::vector<TmxObject> objects;
};
// A picture shown under everything in Tiled, so that a designer sees the scene beneath the
// object rectangles; the game's reader skips image layers.
struct TmxImageLayer {
    std::string name;
    std::string source;  // relative to the map file
    int width = 0, height = 0;
};
// An orthogonal map of width x height tiles of tileWidth x tileHeight pixels, no tile layer
// content beyond one empty CSV layer, the given object groups in order, and the image layer
// under them all when given.
bool writeTmx(const std::string& path, int width, int height, int tileWidth, int tileHeight,
              const std::vector<TmxGroup>& groups, std::string* error, const TmxImageLayer* image = nullptr);

}  // namespace assetgen
