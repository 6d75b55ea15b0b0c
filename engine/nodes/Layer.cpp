#include "engine/nodes/Layer.h"

namespace tw {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    if (!Node::init()) return false;
    fillWindow();
    return true;
}

}  // namespace tw
