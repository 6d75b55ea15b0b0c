#pragma once

#include "engine/nodes/Node.h"

namespace tw {

// The root of what the engine runs: takes the design size, ignores the anchor.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* getTypeName() const override { return "Scene"; }
};

}  // namespace tw
