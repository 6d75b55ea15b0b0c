#include "engine/nodes/Scene.h"

namespace tw {

Scene* Scene::create() {
    return autoreleaseAfterInit(new Scene(), &Scene::init);
}

bool Scene::init() {
    if (!Node::init()) return false;
    fillWindow();
    return true;
}

}  // namespace tw
