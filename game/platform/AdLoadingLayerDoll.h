#pragma once

#include "game/platform/AdLoadingLayerBase.h"

namespace tarnwick {

// Placeholder for the game's advertising overlay until its real look lands: an empty
// full-screen layer that swallows touches while an advertisement loads.
class AdLoadingLayerDoll : public AdLoadingLayerBase {
public:
    static AdLoadingLayerDoll* create();
    bool init() override;
    void updateLayer(int kind) override;
};

}  // namespace tarnwick
