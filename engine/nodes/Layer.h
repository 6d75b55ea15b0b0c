#pragma once

#include "engine/nodes/Node.h"

namespace tw {

// A full-screen container: takes the design size, ignores the anchor for positioning.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getTypeName() const override { return "Layer"; }
};

}  // namespace tw
