/*
 * Builds a node sized to the window once, during its init.
 */
#include "engine/nodes/Layer.h"

namespace tw {

Layer* Layer::create() { return autoreleaseAfterInit(new Layer(), &Layer::init); }

bool Layer::init() {
    if (!Node::init()) return false;
    fillWindow();
    return true;
}

}  // namespace tw
