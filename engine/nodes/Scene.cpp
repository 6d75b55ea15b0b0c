#include "engine/nodes/Scene.h"

#include "engine/core/Engine.h"

namespace tw {

Scene* Scene::create() {
    auto* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Engine::getInstance()->getWinSize());
    return true;
}

}  // namespace tw
