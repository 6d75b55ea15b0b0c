#pragma once

#include <string>
#include <vector>

#include "engine/assets/TmxMapInfo.h"
#include "engine/nodes/Node.h"

namespace tw {

// One object group of a loaded map (objects in the engine's y-up convention, see TmxMapInfo).
class TmxObjectGroup : public Ref {
public:
    const std::string& getGroupName() const { return info_.name; }
    const ValueVector& getObjects() const { return info_.objects; }
    // The first object whose "name" is `name`, or an empty map.
    ValueMap getObject(const std::string& name) const;
    Value getProperty(const std::string& name) const;
    const Vec2& getPositionOffset() const { return info_.offset; }

private:
    friend class TmxMap;
    TmxObjectGroupInfo info_;
};

// A loaded TMX map: its tile layers are drawn as children (one SpriteBatch each); its object
// groups are kept for lookup. The content size is the map's pixel size.
class TmxMap : public Node {
public:
    // nullptr with a logged message naming the file when it is missing or malformed.
    static TmxMap* create(const std::string& tmxName);
    bool initWithFile(const std::string& tmxName);
    ~TmxMap() override;

    // nullptr when there is no group of that name (the first of that name otherwise).
    TmxObjectGroup* getObjectGroup(const std::string& name) const;
    const std::vector<RefPtr<TmxObjectGroup>>& getObjectGroups() const { return groups_; }
    const TmxMapInfo& getInfo() const { return info_; }
    Size getMapSize() const { return {float(info_.width), float(info_.height)}; }
    const Size& getTileSize() const { return info_.tileSize; }
    const std::string& getFileName() const { return fileName_; }

    const char* getTypeName() const override { return "TmxMap"; }

private:
    void buildLayer(const TmxLayerInfo& layer, int z);

    TmxMapInfo info_;
    std::vector<RefPtr<TmxObjectGroup>> groups_;
    std::string fileName_;
};

}  // namespace tw
