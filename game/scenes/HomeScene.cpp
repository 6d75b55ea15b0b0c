#include "game/scenes/HomeScene.h"

#include "engine/nodes/Scene.h"

namespace tarnwick {

tw::Scene* HomeScene::scene() {
    HomeScene* layer = create();
    if (!layer) return nullptr;
    tw::Scene* scene = tw::Scene::create();
    scene->addChild(layer);
    return scene;
}

HomeScene* HomeScene::create() {
    auto* layer = new HomeScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool HomeScene::init() { return Layer::init(); }

}  // namespace tarnwick
