#include "game/scenes/LoadingScene.h"

#include "engine/nodes/Scene.h"
#include "game/data/DataManager.h"

namespace tarnwick {

tw::Scene* LoadingScene::scene() {
    auto* layer = create();
    if (!layer) return nullptr;
    auto* scene = tw::Scene::create();
    if (!scene) return nullptr;
    scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::create() {
    return tw::createAutoreleased<LoadingScene>();
}

bool LoadingScene::init() {
    if (!tw::Layer::init()) return false;
    DataManager::getInstance()->initload();
    return true;
}

}  // namespace tarnwick
