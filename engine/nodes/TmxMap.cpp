/*
 * Loads a TMX map and builds its node tree once, at initialisation. The text is read and parsed,
 * or taken from a small cache, then object groups are wrapped for lookup and each tile layer
 * becomes Sprites under one SpriteBatch per tileset it uses. info_ and fileName_ must be set
 * before buildLayer runs, because it reads the tilesets and tile size from the one and names the
 * other in its warnings.
 */
#include "engine/nodes/TmxMap.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"

namespace tw {

namespace {
constexpr const char* kTag = "TmxMap";
constexpr uint32_t kFlipH = 0x80000000u;
constexpr uint32_t kFlipV = 0x40000000u;
constexpr uint32_t kFlipD = 0x20000000u;
constexpr uint32_t kFlagMask = 0xF0000000u;
}  // namespace

// Entries that are not maps or have no "name" are passed over. The result is a copy, so changing
// it leaves the group as it was.
ValueMap TmxObjectGroup::getObject(const std::string& name) const {
    for (const Value& object : info_.objects) {
        if (object.getType() != Value::Type::Map) continue;
        const ValueMap& map = object.asValueMap();
        auto it = map.find("name");
        if (it != map.end() && it->second.asString() == name) return map;
    }
    return {};
}

Value TmxObjectGroup::getProperty(const std::string& name) const {
    auto it = info_.properties.find(name);
    return it == info_.properties.end() ? Value() : it->second;
}

namespace {

// A level's map is opened by several layers of its scene, and again on every replay: a map is
// parsed once per text. Only maps without tilesets are kept, since their text alone decides
// the result (a tileset may come from another file). A few entries cover the maps one scene
// opens; the cache simply starts over when it grows past that.
constexpr size_t kMostCachedMaps = 8;

Result<TmxMapInfo> parsedMap(const std::string& text, const std::string& tmxName) {
    static std::map<std::pair<std::string, std::string>, TmxMapInfo> cache;
    // With the text in the key, a file whose content has changed is parsed afresh instead of
    // matching its old entry.
    auto key = std::make_pair(tmxName, text);
    auto found = cache.find(key);
    // Returned as a copy, so initWithFile can move from its result without emptying the cached
    // entry.
    if (found != cache.end()) return found->second;
    auto parsed = parseTmx(text, tmxName);
    // Failures are not kept either, so a malformed map is parsed again on the next attempt.
    if (!parsed || !parsed->tilesets.empty()) return parsed;
    if (cache.size() >= kMostCachedMaps) cache.clear();
    cache.emplace(std::move(key), parsed.value());
    return parsed;
}

}  // namespace

TmxMap* TmxMap::create(const std::string& tmxName) {
    return autoreleaseAfterInit(new TmxMap(), &TmxMap::initWithFile, tmxName);
}

bool TmxMap::initWithFile(const std::string& tmxName) {
    if (!Node::init()) return false;
    auto text = FileUtils::instance().getStringFromFile(tmxName);
    if (!text) {
        TW_LOGE(kTag, "cannot read map \"%s\"", tmxName.c_str());
        return false;
    }
    auto parsed = parsedMap(*text, tmxName);
    if (!parsed) {
        TW_LOGE(kTag, "%s", parsed.error().c_str());
        return false;
    }
    info_ = std::move(parsed.value());
    fileName_ = tmxName;
    setContentSize(info_.pixelSize());

    for (const TmxObjectGroupInfo& groupInfo : info_.objectGroups) {
        auto* group = new TmxObjectGroup();
        group->info_ = groupInfo;
        groups_.emplace_back(group);
        // Gives back the reference that came with new; the one held by groups_ keeps the group
        // alive.
        group->release();
    }

    // z is the layer's index, and a layer that builds nothing still uses up its number.
    int z = 0;
    for (const TmxLayerInfo& layer : info_.layers) buildLayer(layer, z++);
    return true;
}

TmxMap::~TmxMap() = default;

TmxObjectGroup* TmxMap::getObjectGroup(const std::string& name) const {
    for (const auto& group : groups_) {
        if (group->getGroupName() == name) return group.get();
    }
    return nullptr;
}

void TmxMap::buildLayer(const TmxLayerInfo& layer, int z) {
    // A 4 by 3 layer needs at least 12 gids; with fewer, the whole layer is skipped instead of
    // reading past the end.
    if (layer.width <= 0 || layer.height <= 0 || layer.gids.size() < size_t(layer.width) * layer.height) return;
    // One batch per tileset the layer uses, in tileset order, so each draws in one call.
    std::vector<SpriteBatch*> batches(info_.tilesets.size(), nullptr);
    // Remembers a tileset without a usable image, so it is tried and logged once per layer, not
    // once per cell.
    std::vector<bool> failed(info_.tilesets.size(), false);
    const float tileW = info_.tileSize.width, tileH = info_.tileSize.height;

    for (int row = 0; row < layer.height; ++row) {
        for (int col = 0; col < layer.width; ++col) {
            const uint32_t raw = layer.gids[size_t(row) * layer.width + col];
            // The top bits carry flags, not part of the id: 0x80000005 is gid 5 flipped
            // horizontally.
            const uint32_t gid = raw & ~kFlagMask;
            if (gid == 0) continue;
            // The tileset with the largest first gid not above the gid.
            int index = -1;
            // Checks every tileset, so their order does not matter. With first gids 1, 101 and
            // 205, gid 150 belongs to the one at 101 and its local id is 49.
            for (size_t t = 0; t < info_.tilesets.size(); ++t) {
                if (info_.tilesets[t].firstGid <= gid &&
                    (index < 0 || info_.tilesets[t].firstGid >= info_.tilesets[size_t(index)].firstGid)) {
                    index = int(t);
                }
            }
            if (index < 0 || failed[size_t(index)]) continue;
            const TmxTilesetInfo& tileset = info_.tilesets[size_t(index)];
            // Made at the first cell that needs it, so an unused tileset loads no image for this
            // layer.
            if (!batches[size_t(index)]) {
                SpriteBatch* batch = tileset.imageSource.empty() ? nullptr : SpriteBatch::create(tileset.imageSource);
                if (!batch) {
                    TW_LOGW(kTag, "%s: layer \"%s\": tileset \"%s\" has no usable image", fileName_.c_str(),
                            layer.name.c_str(), tileset.name.c_str());
                    failed[size_t(index)] = true;
                    continue;
                }
                batch->setName(layer.name);
                batch->setVisible(layer.visible);
                // Clamping keeps the conversion within 0..255; the fraction is cut off, so 0.5
                // gives 127. Cascading is what carries this opacity to the tiles, as the batch has
                // no picture of its own.
                batch->setOpacity(uint8_t(std::clamp(layer.opacity, 0.f, 1.f) * 255.f));
                batch->setCascadeOpacityEnabled(true);
                batch->setPosition(layer.offset.x, -layer.offset.y);
                addChild(batch, z);
                batches[size_t(index)] = batch;
            }
            SpriteBatch* batch = batches[size_t(index)];
            const uint32_t local = gid - tileset.firstGid;
            const int columns = tileset.columns > 0 ? tileset.columns : 1;
            if (tileset.tileCount > 0 && local >= uint32_t(tileset.tileCount)) continue;
            const float tw = tileset.tileSize.width, th = tileset.tileSize.height;
            // With margin 1, spacing 2, 16 by 16 tiles and 8 columns, local id 10 is column 2, row
            // 1, so the rectangle starts at x = 1 + 2 * 18 = 37 and y = 1 + 18 = 19.
            Rect rect(float(tileset.margin) + float(local % uint32_t(columns)) * (tw + float(tileset.spacing)),
                      float(tileset.margin) + float(local / uint32_t(columns)) * (th + float(tileset.spacing)), tw, th);
            Texture2D* texture = batch->getTexture();
            if (rect.getMaxX() > float(texture->getPixelsWide()) || rect.getMaxY() > float(texture->getPixelsHigh())) {
                continue;
            }
            Sprite* tile = Sprite::createWithTexture(texture, rect, false);
            if (!tile) continue;
            // Tiles sit on the bottom-left of their cell (taller tiles reach upwards).
            const Vec2 cell(float(col) * tileW + tileset.tileOffset.x,
                            float(layer.height - 1 - row) * tileH - tileset.tileOffset.y);
            // Rows count down from the top while node y goes up: in a layer 10 rows high with 16
            // point tiles, row 0 is at y 144 and row 9 at 0.
            bool flipH = raw & kFlipH, flipV = raw & kFlipV;
            tile->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            tile->setPosition(cell + Vec2(tw * 0.5f, th * 0.5f));
            // The sprite flips its quad before the node's rotation applies. With kFlipD and kFlipH
            // both set, neither flip remains and the tile is simply turned by 90 degrees; kFlipD
            // alone leaves only the vertical flip.
            if (raw & kFlipD) {
                // The anti-diagonal flip comes first: it equals a quarter turn clockwise after a
                // vertical flip, and the later flips then swap axes.
                tile->setRotation(90.f);
                tile->setFlippedX(flipV);
                tile->setFlippedY(!flipH);
            } else {
                tile->setFlippedX(flipH);
                tile->setFlippedY(flipV);
            }
            batch->addChild(tile);
        }
    }
}

}  // namespace tw
