#pragma once

#include "engine/nodes/Layer.h"

namespace tw {
class Scene;
}

namespace tarnwick {

// Placeholder first screen until the real loading screen lands: runs the start-up load of the
// saved state and shows nothing.
class LoadingScene : public tw::Layer {
public:
    // A new scene holding a loading layer; nullptr when the layer fails to initialise.
    static tw::Scene* scene();
    static LoadingScene* create();
    bool init() override;
};

}  // namespace tarnwick
