/*
 * Turns a TMX layout into a lookup table of picture names, centres and sizes. The file-name form
 * finds, reads and parses the layout, then hands the parsed map to the other form, which walks its
 * object groups. Failures in the first form share one exit that logs, fills the optional error
 * text and returns an empty table, so an empty result alone does not tell a failure from a layout
 * without objects.
 */
#include "game/helper/MapHelper.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/TmxMapInfo.h"
#include "engine/base/Log.h"

namespace tarnwick {

namespace {
const char* const kTag = "MapHelper";
const char* const kSkippedGroup = "BGObject";

// The name of a found file relative to the asset root, so that the reader resolves the
// map's tilesets and images against the map's own folder.
std::string assetRelativeName(const std::string& fullPath) {
    std::string root = tw::FileUtils::instance().getAssetRoot();
    // The slash makes the prefix test stop at a folder boundary: with root "assets",
    // "assets/tmx/a.tmx" becomes "tmx/a.tmx", while "assets2/a.tmx" is left whole.
    if (!root.empty() && root.back() != '/') root += '/';
    if (!root.empty() && fullPath.compare(0, root.size(), root) == 0) return fullPath.substr(root.size());
    return fullPath;
}
}  // namespace

NameVecTable MapHelper::getNameVec(const std::string& tmxFileName, std::string* error) {
    auto fail = [&](const std::string& message) {
        TW_LOGE(kTag, "%s", message.c_str());
        if (error) *error = message;
        return NameVecTable();
    };
    auto& files = tw::FileUtils::instance();
    const std::string fullPath = files.fullPathForFilename(tmxFileName);
    if (fullPath.empty()) return fail("layout file " + tmxFileName + " is missing");
    auto text = files.getStringFromFile(tmxFileName, true);
    if (!text) return fail("layout file " + tmxFileName + " cannot be read");
    auto map = tw::parseTmx(*text, assetRelativeName(fullPath));
    if (!map) return fail("layout file " + tmxFileName + " is malformed: " + map.error());
    return getNameVec(map.value());
}

NameVecTable MapHelper::getNameVec(const tw::TmxMapInfo& map) {
    NameVecTable table;
    for (const auto& group : map.objectGroups) {
        if (group.name == kSkippedGroup) continue;
        for (const auto& object : group.objects) {
            const auto& properties = object.asValueMap();
            const float x = tw::valueForKey(properties, "x").asFloat();
            const float y = tw::valueForKey(properties, "y").asFloat();
            const float width = tw::valueForKey(properties, "ResWidth").asFloat();
            const float height = tw::valueForKey(properties, "ResHeight").asFloat();
            const tw::Value& id = tw::valueForKey(properties, "ID");
            _name_vec_ record;
            // An object with a null ID is still stored, under the bare name ".png".
            record.name = (id.isNull() ? std::string() : id.asString()) + ".png";
            // Shifts the point from the object's corner to its centre: x 100 with ResWidth 40
            // gives 120.
            record.point = tw::Vec2(x + width / 2.f, y + height / 2.f);
            record.size = tw::Size(width, height);
            table.emplace(record.name, record);  // the first object with a name wins
        }
    }
    return table;
}

void MapHelper::printPoint(const tw::Vec2& point) { TW_LOGD(kTag, "x=%f y=%f", point.x, point.y); }

}  // namespace tarnwick
