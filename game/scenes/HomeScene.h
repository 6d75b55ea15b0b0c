#pragma once

#include "engine/nodes/Layer.h"

namespace tw {
class Scene;
}

namespace tarnwick {

// The main menu. (Placeholder until the menu screens are built: an empty layer in a scene.)
class HomeScene : public tw::Layer {
public:
    // A new scene holding a new home layer; nullptr when the layer cannot be built.
    static tw::Scene* scene();
    static HomeScene* create();
    bool init() override;

    const char* getTypeName() const override { return "HomeScene"; }

protected:
    HomeScene() = default;
};

}  // namespace tarnwick
