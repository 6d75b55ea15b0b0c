#include "engine/nodes/Layer.h"

#include "engine/core/Engine.h"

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
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Engine::getInstance()->getWinSize());
    return true;
}

}  // namespace tw
