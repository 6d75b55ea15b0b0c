#include "game/platform/AdLoadingLayerDoll.h"

namespace tarnwick {

AdLoadingLayerDoll* AdLoadingLayerDoll::create() {
    return tw::createAutoreleased<AdLoadingLayerDoll>();
}

bool AdLoadingLayerDoll::init() {
    return AdLoadingLayerBase::init();
}

void AdLoadingLayerDoll::updateLayer(int kind) {}

}  // namespace tarnwick
