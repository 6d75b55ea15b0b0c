/*
 * Builds window-filling root nodes, optionally with a first layer already added, and returns
 * nullptr when there is no layer to hold.
 */
#include "engine/nodes/Scene.h"

namespace tw {

Scene* Scene::create() { return autoreleaseAfterInit(new Scene(), &Scene::init); }

Scene* Scene::createWithLayer(Node* layer) {
    if (!layer) return nullptr;
    Scene* scene = create();
    if (scene) scene->addChild(layer);
    return scene;
}

bool Scene::init() {
    if (!Node::init()) return false;
    fillWindow();
    return true;
}

}  // namespace tw
