#pragma once

#include "engine/nodes/Node.h"

namespace tw {

// The root of what the engine runs: takes the design size, ignores the anchor.
class Scene : public Node {
public:
    static Scene* create();
    // A new scene holding `layer` (a screen's root layer, just created), or nullptr when there
    // is no layer: what each screen's `scene()` returns.
    static Scene* createWithLayer(Node* layer);
    bool init() override;
    const char* getTypeName() const override { return "Scene"; }
};

}  // namespace tw
