/*
 * Reads a Tiled map (TMX) from XML text into a TmxMapInfo, or yields one error message that names
 * the map and the reason. parseTmx builds a TmxReader, whose read parses the XML and hands the
 * root to readMap. Tilesets are read first, because the tile numbers in layers are checked against
 * them; readLayers then walks layers, object groups and nested groups, passing accumulated state
 * down. Helpers return false after recording a reason with fail, and callers pass that false
 * straight up.
 */
#include "engine/assets/TmxMapInfo.h"

#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "engine/assets/DataCodec.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace tw {

namespace {

constexpr const char* kTag = "TmxMapInfo";
constexpr int kMaxMapSide = 4096;
// Tighter than the side limit alone: 4096x1024 just fits with 4194304 cells, while 4096x2048 is
// refused although both sides are allowed.
constexpr int64_t kMaxCells = 2048 * 2048;
constexpr int kMaxTileSide = 65536;
// The map's own level is 0, so 16 groups may be nested and the 17th fails.
constexpr int kMaxGroupDepth = 16;
// Eight class properties may be nested inside one another; a ninth fails.
constexpr int kMaxPropertyDepth = 8;
constexpr size_t kMaxLayers = 256;
constexpr size_t kMaxTilesets = 256;
constexpr size_t kMaxObjectsPerGroup = 65536;
constexpr size_t kMaxPropertiesPerElement = 1024;
constexpr size_t kMaxPropertyText = 64 * 1024;
constexpr size_t kMaxPolygonPoints = 4096;
// The top four bits of a stored tile number carry flags, and the number itself is in the low 28.
// Layers keep the raw value, objects have the bits removed.
constexpr uint32_t kFlipFlags = 0xF0000000u;
constexpr double kMaxCoordinate = 1e7;

// The extra flag keeps text made of whitespace alone when it is its element's sole child, so a
// property whose text is just spaces keeps its value; the default options drop it.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// pugixml gives a null node an empty name, so a null node simply does not match.
bool is(const pugi::xml_node& node, const char* name) { return std::strcmp(node.name(), name) == 0; }

// Holds the state of one parse. read moves the finished map out, and error_, layerCount_ and the
// caches are not reset, so use a new reader for each document.
class TmxReader {
public:
    explicit TmxReader(const std::string& name) : name_(name), folder_(FileUtils::directoryOf(name)) {}

    Result<TmxMapInfo> read(const std::string& xml) {
        using R = Result<TmxMapInfo>;
        // Checked before parsing, so an oversized text does not cost the building of a tree.
        if (xml.size() > codec::kMaxTextFileBytes) return R::failure(name_ + ": file larger than 16 MiB");
        pugi::xml_document document;
        pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), kParseOptions);
        if (!parsed) {
            return R::failure(name_ + ": malformed XML at byte " + std::to_string(parsed.offset) + ": " +
                              parsed.description());
        }
        pugi::xml_node root = document.document_element();
        if (!is(root, "map")) return R::failure(name_ + ": the root element is not <map>");
        if (!readMap(root)) return R::failure(error_);
        return std::move(map_);
    }

private:
    // ---- errors and attributes ----

    bool fail(const pugi::xml_node& node, const std::string& reason) {
        // The first reason wins, so a failure reported later by an outer caller cannot hide the
        // original cause. The fixed return value lets callers report and leave in one statement.
        if (error_.empty()) {
            error_ = name_ + ": " + reason;
            if (node)
                error_ += " (<" + std::string(node.name()) + "> at byte " + std::to_string(node.offset_debug()) + ")";
        }
        return false;
    }

    // Leaves out untouched when an optional attribute is absent, so callers put the default there
    // first. The bounds must lie within int, because the accepted value is cast to it; 32-bit tile
    // numbers go to codec::parseInteger directly for that reason.
    bool intAttribute(const pugi::xml_node& node, const char* key, int& out, long long minimum, long long maximum,
                      bool required = false) {
        pugi::xml_attribute attribute = node.attribute(key);
        if (!attribute) return required ? fail(node, std::string("missing attribute \"") + key + "\"") : true;
        auto value = codec::parseInteger(attribute.value(), minimum, maximum);
        if (!value) {
            return fail(node, std::string("attribute \"") + key + "\" is not an integer in " + std::to_string(minimum) +
                                  ".." + std::to_string(maximum));
        }
        out = static_cast<int>(*value);
        return true;
    }

    // An absent attribute keeps the caller's default, as in intAttribute, but there is no required
    // form. Values beyond kMaxCoordinate in either direction are refused too.
    bool floatAttribute(const pugi::xml_node& node, const char* key, float& out) {
        pugi::xml_attribute attribute = node.attribute(key);
        if (!attribute) return true;
        auto value = codec::parseDouble(attribute.value());
        if (!value || std::fabs(*value) > kMaxCoordinate) {
            return fail(node, std::string("attribute \"") + key + "\" is not a finite number");
        }
        out = static_cast<float>(*value);
        return true;
    }

    // Spaces around the text are ignored, but the words must match exactly: "True" fails.
    bool boolAttribute(const pugi::xml_node& node, const char* key, bool& out) {
        pugi::xml_attribute attribute = node.attribute(key);
        if (!attribute) return true;
        std::string_view text = codec::trimWhitespace(attribute.value());
        if (text == "1" || text == "true") out = true;
        else if (text == "0" || text == "false") out = false;
        else return fail(node, std::string("attribute \"") + key + "\" is not 0 or 1");
        return true;
    }

    void skipUnknown(const pugi::xml_node& node) {
        if (node.type() != pugi::node_element) return;
        // insert tells whether the name is new, which limits the message to one per element name
        // for a whole map.
        if (loggedUnknown_.insert(node.name()).second) {
            TW_LOGD(kTag, "%s: <%s> ignored", name_.c_str(), node.name());
        }
    }

    // The folder is that of the file in which the path is written, the map or an external tileset.
    // On failure the error is already recorded, so callers return false without another message.
    std::optional<std::string> resolve(const pugi::xml_node& node, const std::string& folder, const char* source) {
        auto joined = codec::joinContentPath(folder, source);
        if (!joined) fail(node, "path \"" + std::string(source).substr(0, 200) + "\" leaves the asset folder");
        return joined;
    }

    // ---- properties ----

    bool readProperties(const pugi::xml_node& owner, ValueMap& out, int depth = 0) {
        // Class properties come back through this method, because their members sit in a
        // properties element of their own; they end up as a nested ValueMap.
        pugi::xml_node properties = owner.child("properties");
        // Having no properties is normal and leaves the caller's map as it was.
        if (!properties) return true;
        size_t count = 0;
        for (pugi::xml_node property : properties.children("property")) {
            if (++count > kMaxPropertiesPerElement) {
                return fail(properties, "more than " + std::to_string(kMaxPropertiesPerElement) + " properties");
            }
            std::string key = property.attribute("name").value();
            std::string type = property.attribute("type").as_string("string");
            pugi::xml_attribute valueAttribute = property.attribute("value");
            // Multi-line strings live in the element's text; a non-empty attribute wins.
            std::string text =
                valueAttribute && *valueAttribute.value() ? valueAttribute.value() : property.text().get();
            if (text.size() > kMaxPropertyText)
                return fail(property, "property \"" + key.substr(0, 80) + "\" too long");
            Value value;
            // Object properties hold an object's id, so they share the integer path. Empty text
            // reads as 0 here and for floats, and as false for booleans.
            if (type == "int" || type == "object") {
                std::string_view trimmed = codec::trimWhitespace(text);
                auto parsed =
                    trimmed.empty() ? std::optional<long long>(0) : codec::parseInteger(trimmed, INT_MIN, INT_MAX);
                if (!parsed) return fail(property, "property \"" + key.substr(0, 80) + "\" is not an integer");
                value = Value(static_cast<int>(*parsed));
            } else if (type == "float") {
                std::string_view trimmed = codec::trimWhitespace(text);
                auto parsed = trimmed.empty() ? std::optional<double>(0) : codec::parseDouble(trimmed);
                if (!parsed) return fail(property, "property \"" + key.substr(0, 80) + "\" is not a finite number");
                value = Value(*parsed);
            } else if (type == "bool") {
                std::string_view trimmed = codec::trimWhitespace(text);
                if (trimmed == "true" || trimmed == "1") value = Value(true);
                else if (trimmed.empty() || trimmed == "false" || trimmed == "0") value = Value(false);
                else return fail(property, "property \"" + key.substr(0, 80) + "\" is not true or false");
            } else if (type == "class") {
                if (depth >= kMaxPropertyDepth) return fail(property, "class properties nested too deeply");
                ValueMap members;
                // The members count against a limit of their own, since the counter is local to
                // each call.
                if (!readProperties(property, members, depth + 1)) return false;
                value = Value(std::move(members));
            } else if (type == "list") {
                skipUnknown(property);
                // The key is left out of the result, though the property has still counted towards
                // the limit.
                continue;
            } else {
                value = Value(text);  // string, color, file and types we do not interpret
            }
            // A repeated name overwrites the earlier value.
            out[key] = std::move(value);
        }
        return true;
    }

    // ---- map ----

    bool readMap(const pugi::xml_node& root) {
        std::string orientation = root.attribute("orientation").as_string("orthogonal");
        if (orientation != "orthogonal")
            return fail(root, "orientation \"" + orientation.substr(0, 40) + "\" is not supported");
        map_.orientation = orientation;
        bool infinite = false;
        int tileWidth = 0, tileHeight = 0;
        if (!intAttribute(root, "width", map_.width, 1, kMaxMapSide, true) ||
            !intAttribute(root, "height", map_.height, 1, kMaxMapSide, true) ||
            !intAttribute(root, "tilewidth", tileWidth, 1, kMaxTileSide, true) ||
            !intAttribute(root, "tileheight", tileHeight, 1, kMaxTileSide, true) ||
            !boolAttribute(root, "infinite", infinite)) {
            return false;
        }
        if (infinite) return fail(root, "infinite maps are not supported");
        // Checked before the layers are read, because their buffers are sized from this product.
        if (int64_t(map_.width) * map_.height > kMaxCells) {
            return fail(root, "map of " + std::to_string(map_.width) + "x" + std::to_string(map_.height) +
                                  " tiles has more than " + std::to_string(kMaxCells) + " cells");
        }
        map_.tileSize = Size(float(tileWidth), float(tileHeight));
        // readObject needs this height to turn y upwards, so it must be set before readLayers
        // runs.
        pixelHeight_ = float(map_.height) * float(tileHeight);
        if (!readProperties(root, map_.properties)) return false;
        // A separate pass ahead of the layers: checkGids needs the full list of tilesets, even
        // when a tileset element stands after a layer in the file.
        for (pugi::xml_node child : root.children()) {
            if (is(child, "tileset")) {
                if (!readTileset(child)) return false;
            }
        }
        return readLayers(root, Vec2(), true, 1.f, 0);
    }

    // ---- tilesets ----

    bool readTileset(const pugi::xml_node& node) {
        if (map_.tilesets.size() >= kMaxTilesets) return fail(node, "too many tilesets");
        int firstGid = 0;
        // The upper bound is the largest number that leaves the four flag bits clear.
        if (!intAttribute(node, "firstgid", firstGid, 1, 0x0FFFFFFF, true)) return false;
        // Strictly rising values let checkGids take the last tileset that starts at or below a
        // number as its owner.
        if (!map_.tilesets.empty() && uint32_t(firstGid) <= map_.tilesets.back().firstGid) {
            return fail(node, "tileset firstgid values must increase");
        }
        TmxTilesetInfo tileset;
        pugi::xml_attribute source = node.attribute("source");
        if (source) {
            auto path = resolve(node, folder_, source.value());
            if (!path) return false;
            // A file used by several tileset elements is read and parsed once per map. Its
            // firstgid belongs to the referring element, so it is set on the copy below and not in
            // the cached entry.
            auto cached = externalTilesets_.find(*path);
            if (cached == externalTilesets_.end()) {
                TmxTilesetInfo loaded;
                if (!readExternalTileset(node, *path, loaded)) return false;
                cached = externalTilesets_.emplace(*path, loaded).first;
            }
            tileset = cached->second;
        } else if (!readTilesetBody(node, folder_, tileset)) {
            return false;
        }
        tileset.firstGid = uint32_t(firstGid);
        map_.tilesets.push_back(tileset);
        return true;
    }

    bool readExternalTileset(const pugi::xml_node& reference, const std::string& path, TmxTilesetInfo& out) {
        auto text = FileUtils::instance().getStringFromFile(path, true);
        // Errors up to the root check are reported at the referring element in the map, as there
        // is no tileset element yet to point at.
        if (!text) return fail(reference, "external tileset \"" + path + "\" cannot be read");
        if (text->size() > codec::kMaxTextFileBytes)
            return fail(reference, "external tileset \"" + path + "\" too large");
        pugi::xml_document document;
        pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size(), kParseOptions);
        if (!parsed) {
            return fail(reference, "external tileset \"" + path + "\" is malformed XML at byte " +
                                       std::to_string(parsed.offset) + ": " + parsed.description());
        }
        pugi::xml_node root = document.document_element();
        if (!is(root, "tileset")) return fail(reference, "external tileset \"" + path + "\" has no <tileset> root");
        if (!readTilesetBody(root, FileUtils::directoryOf(path), out)) {
            // The message begins with the map's name while its byte position counts within the
            // tileset file, so the path is added to say which file is meant.
            error_ += " in \"" + path + "\"";
            return false;
        }
        return true;
    }

    // Image paths inside a tileset are relative to the file holding the tileset.
    bool readTilesetBody(const pugi::xml_node& node, const std::string& folder, TmxTilesetInfo& out) {
        out.name = node.attribute("name").value();
        int tileWidth = 0, tileHeight = 0;
        if (!intAttribute(node, "tilewidth", tileWidth, 1, kMaxTileSide, true) ||
            !intAttribute(node, "tileheight", tileHeight, 1, kMaxTileSide, true) ||
            !intAttribute(node, "spacing", out.spacing, 0, kMaxTileSide) ||
            !intAttribute(node, "margin", out.margin, 0, kMaxTileSide) ||
            !intAttribute(node, "tilecount", out.tileCount, 0, 0x0FFFFFFF) ||
            !intAttribute(node, "columns", out.columns, 0, 0x0FFFFFFF)) {
            return false;
        }
        out.tileSize = Size(float(tileWidth), float(tileHeight));
        if (pugi::xml_node image = node.child("image")) {
            pugi::xml_attribute source = image.attribute("source");
            if (source) {
                auto path = resolve(image, folder, source.value());
                if (!path) return false;
                out.imageSource = *path;
            }
            int width = 0, height = 0;
            if (!intAttribute(image, "width", width, 0, kMaxTileSide) ||
                !intAttribute(image, "height", height, 0, kMaxTileSide)) {
                return false;
            }
            out.imageSize = Size(float(width), float(height));
            // A column count stated in the file wins; the image is measured when it is 0 or
            // absent.
            if (out.columns == 0 && width > 0) {
                // Width 136, margin 1, spacing 2 and tiles of 32 give (136 - 2 + 2) / (32 + 2) = 4
                // columns. One spacing is added because the last tile has none after it. Margins
                // wider than the image would give a negative count, which becomes 0. The divisor
                // is at least 1, since tile sides start at 1.
                out.columns = std::max(0, (width - 2 * out.margin + out.spacing) / (tileWidth + out.spacing));
            }
            // Must follow the column step, whose result it multiplies. Height 68 with margin 1,
            // spacing 2 and tiles of 32 gives 68 / 34 = 2 rows, hence 8 tiles with 4 columns. The
            // product is taken in 64 bits and capped, as a column count from the file may reach
            // 0x0FFFFFFF. Without a height the count stays 0, which checkGids takes as unknown.
            if (out.tileCount == 0 && out.columns > 0 && height > 0) {
                int rows = std::max(0, (height - 2 * out.margin + out.spacing) / (tileHeight + out.spacing));
                out.tileCount = int(std::min<int64_t>(int64_t(rows) * out.columns, 0x0FFFFFFF));
            }
        }
        if (pugi::xml_node offset = node.child("tileoffset")) {
            if (!floatAttribute(offset, "x", out.tileOffset.x) || !floatAttribute(offset, "y", out.tileOffset.y))
                return false;
        }
        return true;
    }

    // ---- layers ----

    bool readLayers(const pugi::xml_node& container, Vec2 offset, bool visible, float opacity, int depth) {
        // Flattens the tree: a group leaves no entry in the map, just its effect on what it
        // contains. A group with offset 10 and opacity 0.5 around a layer with offset 5 and
        // opacity 0.5 yields a layer at offset 15 with opacity 0.25. Tile layers and object groups
        // go to separate lists, both in document order.
        for (pugi::xml_node child : container.children()) {
            if (child.type() != pugi::node_element) continue;
            if (is(child, "layer") || is(child, "objectgroup") || is(child, "group")) {
                // The counter spans the whole map and includes groups, so 200 groups leave room
                // for 56 layers and object groups.
                if (++layerCount_ > kMaxLayers)
                    return fail(child, "more than " + std::to_string(kMaxLayers) + " layers");
            }
            if (is(child, "layer")) {
                if (!readTileLayer(child, offset, visible, opacity)) return false;
            } else if (is(child, "objectgroup")) {
                if (!readObjectGroup(child, offset)) return false;
            } else if (is(child, "group")) {
                if (depth + 1 > kMaxGroupDepth)
                    return fail(child, "groups nested deeper than " + std::to_string(kMaxGroupDepth));
                Vec2 own;
                bool ownVisible = true;
                float ownOpacity = 1.f;
                if (!floatAttribute(child, "offsetx", own.x) || !floatAttribute(child, "offsety", own.y) ||
                    !boolAttribute(child, "visible", ownVisible) || !floatAttribute(child, "opacity", ownOpacity)) {
                    return false;
                }
                // The group's opacity is clamped before it multiplies, so the product handed down
                // stays between 0 and 1. One hidden group hides the tile layers at any depth below
                // it.
                if (!readLayers(child, offset + own, visible && ownVisible, opacity * std::clamp(ownOpacity, 0.f, 1.f),
                                depth + 1)) {
                    return false;
                }
            } else if (!is(child, "tileset") && !is(child, "properties")) {
                skipUnknown(child);  // image layers, editor settings, newer elements
            }
        }
        return true;
    }

    bool readTileLayer(const pugi::xml_node& node, const Vec2& parentOffset, bool parentVisible, float parentOpacity) {
        TmxLayerInfo layer;
        layer.name = node.attribute("name").value();
        // Defaults for a layer that states no size; intAttribute leaves them alone when the
        // attributes are absent.
        layer.width = map_.width;
        layer.height = map_.height;
        Vec2 own;
        if (!intAttribute(node, "width", layer.width, 1, kMaxMapSide) ||
            !intAttribute(node, "height", layer.height, 1, kMaxMapSide) ||
            !boolAttribute(node, "visible", layer.visible) || !floatAttribute(node, "opacity", layer.opacity) ||
            !floatAttribute(node, "offsetx", own.x) || !floatAttribute(node, "offsety", own.y)) {
            return false;
        }
        // Equal sizes also keep the layer within kMaxCells, which was tested for the map.
        if (layer.width != map_.width || layer.height != map_.height) {
            return fail(node, "layer \"" + layer.name.substr(0, 80) + "\" is not the map's size");
        }
        layer.visible = layer.visible && parentVisible;
        layer.opacity = std::clamp(layer.opacity, 0.f, 1.f) * parentOpacity;
        layer.offset = parentOffset + own;
        if (!readProperties(node, layer.properties)) return false;
        pugi::xml_node data = node.child("data");
        if (!data) return fail(node, "layer \"" + layer.name.substr(0, 80) + "\" has no <data>");
        size_t cells = size_t(layer.width) * size_t(layer.height);
        if (!readTileData(data, cells, layer.gids) || !checkGids(data, layer.gids)) return false;
        // Added as the last step, once the data and its tile numbers have passed.
        map_.layers.push_back(std::move(layer));
        return true;
    }

    bool readTileData(const pugi::xml_node& data, size_t cells, std::vector<uint32_t>& gids) {
        // Three forms are accepted: tile child elements when no encoding is named, csv text, and
        // base64 with optional compression. Whichever is used, success means that gids holds
        // exactly one number per cell.
        std::string encoding = data.attribute("encoding").value();
        std::string compression = data.attribute("compression").value();
        if (encoding.empty()) {
            if (!compression.empty()) return fail(data, "compression without an encoding");
            gids.reserve(cells);
            for (pugi::xml_node tile : data.children("tile")) {
                // Tested before the push, so reading stops at the first surplus tile and the
                // vector does not outgrow its reservation.
                if (gids.size() >= cells) return fail(data, "more tiles than the layer has cells");
                // A tile without a gid is an empty cell; it is stored as 0 so that later tiles
                // keep their positions.
                auto gid = codec::parseInteger(tile.attribute("gid").as_string("0"), 0, UINT32_MAX);
                if (!gid) return fail(tile, "gid is not a 32-bit number");
                gids.push_back(uint32_t(*gid));
            }
            if (gids.size() != cells) return fail(data, "fewer tiles than the layer has cells");
            return true;
        }
        if (encoding == "csv") {
            if (!compression.empty()) return fail(data, "csv data cannot be compressed");
            return readCsv(data, cells, gids);
        }
        if (encoding != "base64") return fail(data, "unknown encoding \"" + encoding.substr(0, 40) + "\"");
        size_t expected = cells * 4;
        // Uncompressed data has a known length, which is passed as the limit: a 10x10 layer takes
        // 400 bytes. The length of compressed data says nothing about the cell count, so the
        // general limit applies.
        auto decoded = codec::base64Decode(data.child_value(), compression.empty() ? expected : codec::kMaxBase64Bytes);
        if (!decoded) return fail(data, "layer data: " + decoded.error());
        std::vector<uint8_t> bytes;
        if (compression.empty()) {
            bytes = std::move(decoded.value());
        } else if (compression == "zlib" || compression == "gzip") {
            auto inflated = codec::inflateExact(decoded->data(), decoded->size(), expected);
            if (!inflated) return fail(data, "layer data: " + inflated.error());
            bytes = std::move(inflated.value());
        } else if (compression == "zstd") {
            auto unpacked = codec::zstdDecompressExact(decoded->data(), decoded->size(), expected);
            if (!unpacked) return fail(data, "layer data: " + unpacked.error());
            bytes = std::move(unpacked.value());
        } else {
            return fail(data, "unknown compression \"" + compression.substr(0, 40) + "\"");
        }
        // Catches, among others, uncompressed data that is too short; the loop below reads four
        // bytes per cell without further checks.
        if (bytes.size() != expected) {
            return fail(data, "layer data holds " + std::to_string(bytes.size()) + " bytes, expected " +
                                  std::to_string(expected));
        }
        gids.resize(cells);
        for (size_t i = 0; i < cells; ++i) {
            const uint8_t* p = bytes.data() + i * 4;
            // The bytes are least significant first whatever the machine's own order: 05 00 00 80
            // becomes 0x80000005, tile 5 with the top flag set. The last byte is widened to
            // unsigned before the shift, because as an int it could run into the sign bit.
            gids[i] = p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
        }
        return true;
    }

    // A scanner with two flags: inNumber says that digits are being gathered, afterComma that a
    // value may start. For the text 1,25 the comma stores 1 and allows a new value, the digits
    // build 2 and then 25, and the terminating zero byte stores 25.
    bool readCsv(const pugi::xml_node& data, size_t cells, std::vector<uint32_t>& gids) {
        gids.reserve(cells);
        const char* text = data.child_value();
        uint64_t current = 0;
        // afterComma starts out true so that the first value needs no comma before it.
        bool inNumber = false, afterComma = true;
        for (const char* p = text;; ++p) {
            char c = *p;
            if (c >= '0' && c <= '9') {
                // Rejects "1 2": the space has ended the first number, and no comma came before
                // the next digit.
                if (!afterComma && !inNumber) return fail(data, "csv values must be separated by commas");
                current = current * 10 + uint64_t(c - '0');
                // Tested after each digit, so current stays far below the 64-bit range however
                // long the run of digits is.
                if (current > UINT32_MAX) return fail(data, "csv value above 32 bits");
                inNumber = true;
                continue;
            }
            // The first character that is not a digit stores the pending number. The terminator
            // counts as one, so the exit test has to come after this block, or a final value
            // without a comma would be lost.
            if (inNumber) {
                if (gids.size() >= cells) return fail(data, "more csv values than the layer has cells");
                gids.push_back(uint32_t(current));
                current = 0;
                inNumber = false;
                afterComma = false;
            }
            if (c == '\0') break;
            if (c == ',') {
                // Refuses a leading comma and two in a row. A single trailing comma passes, since
                // the text may end with afterComma set.
                if (afterComma) return fail(data, "empty csv value");
                afterComma = true;
            } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                return fail(data, "csv data may hold only digits, commas and spaces");
            }
        }
        if (gids.size() != cells) {
            return fail(data,
                        "csv data holds " + std::to_string(gids.size()) + " values, expected " + std::to_string(cells));
        }
        return true;
    }

    bool checkGids(const pugi::xml_node& data, const std::vector<uint32_t>& gids) {
        // The flags are masked off for the check alone, and 0, an empty cell, belongs to no
        // tileset. With tilesets starting at 1 and 101, tile 120 falls to the second at index 19;
        // if that tileset holds 16 tiles, 19 >= 16 fails the layer.
        for (uint32_t raw : gids) {
            uint32_t gid = raw & ~kFlipFlags;
            if (gid == 0) continue;
            const TmxTilesetInfo* owner = nullptr;
            for (const TmxTilesetInfo& tileset : map_.tilesets) {
                // There is no early exit: a later match replaces an earlier one, and since
                // firstgid rises, the last match is the nearest start.
                if (tileset.firstGid <= gid) owner = &tileset;
            }
            // No owner means that the number lies before the first tileset or that there are no
            // tilesets. A tileCount of 0 stands for an unknown size, so then the upper end is not
            // checked.
            if (!owner || (owner->tileCount > 0 && gid - owner->firstGid >= uint32_t(owner->tileCount))) {
                return fail(data, "gid " + std::to_string(gid) + " belongs to no tileset");
            }
        }
        return true;
    }

    // ---- objects ----

    bool readObjectGroup(const pugi::xml_node& node, const Vec2& parentOffset) {
        TmxObjectGroupInfo group;
        group.name = node.attribute("name").value();
        Vec2 own;
        if (!floatAttribute(node, "offsetx", own.x) || !floatAttribute(node, "offsety", own.y)) return false;
        // readObject adds this sum to x and y, so the stored object positions already include it;
        // adding it again when placing objects would shift them twice.
        group.offset = parentOffset + own;
        if (!readProperties(node, group.properties)) return false;
        for (pugi::xml_node object : node.children("object")) {
            if (group.objects.size() >= kMaxObjectsPerGroup) {
                return fail(node, "more than " + std::to_string(kMaxObjectsPerGroup) + " objects in one group");
            }
            ValueMap values;
            if (!readObject(object, group.offset, values)) return false;
            group.objects.emplace_back(std::move(values));
        }
        map_.objectGroups.push_back(std::move(group));
        return true;
    }

    // Splits the text at spaces, skipping repeated ones, and then each piece at its first comma.
    // The pair 32,16 is stored as x 32 and y -16. A missing or empty attribute gives an empty
    // list, not an error. The view points into the document's own text, so the document must
    // outlive the call.
    bool readPoints(const pugi::xml_node& shape, ValueVector& out) {
        std::string_view text = shape.attribute("points").value();
        size_t at = 0;
        while (at < text.size()) {
            while (at < text.size() && text[at] == ' ') ++at;
            if (at >= text.size()) break;
            size_t end = text.find(' ', at);
            if (end == std::string_view::npos) end = text.size();
            std::string_view pair = text.substr(at, end - at);
            size_t comma = pair.find(',');
            // Without a comma both halves stay empty, so the one test below covers a missing half
            // as well as a bad number.
            auto px = comma == std::string_view::npos ? std::nullopt : codec::parseDouble(pair.substr(0, comma));
            auto py = comma == std::string_view::npos ? std::nullopt : codec::parseDouble(pair.substr(comma + 1));
            if (!px || !py) return fail(shape, "points are not \"x,y\" pairs");
            if (out.size() >= kMaxPolygonPoints)
                return fail(shape, "more than " + std::to_string(kMaxPolygonPoints) + " points");
            // Relative to the object's position, turned to y up like the position itself.
            out.emplace_back(ValueMap{{"x", Value(*px)}, {"y", Value(-*py)}});
            at = end;
        }
        return true;
    }

    bool readObject(const pugi::xml_node& node, const Vec2& offset, ValueMap& out) {
        int id = 0;
        float x = 0, y = 0, width = 0, height = 0, rotation = 0;
        bool visible = true;
        if (!intAttribute(node, "id", id, 0, INT_MAX) || !floatAttribute(node, "x", x) ||
            !floatAttribute(node, "y", y) || !floatAttribute(node, "width", width) ||
            !floatAttribute(node, "height", height) || !floatAttribute(node, "rotation", rotation) ||
            !boolAttribute(node, "visible", visible)) {
            return false;
        }
        // Repaired rather than refused, so the rest of the map still loads. This has to happen
        // before y is computed, because that step subtracts the height.
        if (width < 0 || height < 0) {
            TW_LOGW(kTag, "%s: object %d has a negative size, read as 0", name_.c_str(), id);
            width = std::max(width, 0.f);
            height = std::max(height, 0.f);
        }
        if (node.attribute("template")) TW_LOGW(kTag, "%s: object %d: templates are not supported", name_.c_str(), id);
        // Custom properties go into the result first; the built-in attributes are gathered apart
        // and laid over them at the end, so that a clash can be noticed and logged.
        if (!readProperties(node, out)) return false;

        // Tile objects and points are anchored at their bottom-left / their own position
        // already; every other kind at its top-left.
        bool bottomAnchored = node.attribute("gid") || node.child("point");
        ValueMap builtIn;
        builtIn["id"] = Value(id);
        builtIn["name"] = Value(std::string(node.attribute("name").value()));
        // The class attribute is preferred whenever it is present, even if empty; otherwise type
        // is used.
        builtIn["type"] = Value(
            std::string(node.attribute("class") ? node.attribute("class").value() : node.attribute("type").value()));
        builtIn["x"] = Value(x + offset.x);
        // Turns y from downwards to upwards. On a map 320 pixels high, a rectangle at y 64 with
        // height 32 gets 320 - 64 - 32 = 224, its lower edge. A tile object at y 64 gets 320 - 64
        // = 256, since its y is the lower edge already.
        builtIn["y"] = Value(pixelHeight_ - (y + offset.y) - (bottomAnchored ? 0.f : height));
        builtIn["width"] = Value(width);
        builtIn["height"] = Value(height);
        builtIn["rotation"] = Value(rotation);
        builtIn["visible"] = Value(visible);
        if (pugi::xml_attribute gid = node.attribute("gid")) {
            auto parsed = codec::parseInteger(gid.value(), 0, UINT32_MAX);
            if (!parsed) return fail(node, "object gid is not a 32-bit number");
            // Without the flags the number is below 0x10000000 and fits an int. The flag bits are
            // not kept for objects.
            builtIn["gid"] = Value(int(uint32_t(*parsed) & ~kFlipFlags));
        }
        // The keys differ by shape, so users of the map can tell a closed outline from an open
        // line.
        for (const char* shape : {"polygon", "polyline"}) {
            if (pugi::xml_node points = node.child(shape)) {
                ValueVector list;
                if (!readPoints(points, list)) return false;
                builtIn[std::string(shape) == "polygon" ? "points" : "polylinePoints"] = Value(std::move(list));
            }
        }
        for (auto& [key, value] : builtIn) {
            if (out.count(key)) {
                TW_LOGW(kTag, "%s: object %d: property \"%s\" hides the object's own attribute; the attribute wins",
                        name_.c_str(), id, key.c_str());
            }
            out[key] = std::move(value);
        }
        return true;
    }

    std::string name_;
    std::string folder_;
    std::string error_;
    // Filled piece by piece, so after a failure it may hold part of a map; read then returns the
    // error instead.
    TmxMapInfo map_;
    float pixelHeight_ = 0;
    // Shared by the whole recursion of readLayers, so nesting does not start a fresh count.
    size_t layerCount_ = 0;
    std::map<std::string, TmxTilesetInfo> externalTilesets_;
    std::set<std::string> loggedUnknown_;
};

}  // namespace

// The reader is a temporary, so nothing carries over from one map to the next; the finished map is
// moved into the result before the reader is destroyed.
Result<TmxMapInfo> parseTmx(const std::string& xml, const std::string& name) { return TmxReader(name).read(xml); }

}  // namespace tw
