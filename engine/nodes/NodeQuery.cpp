#include "engine/nodes/NodeQuery.h"

#include "engine/core/View.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/PictureButton.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"

namespace tw::NodeQuery {

bool isVisibleWithAncestors(const Node* node) {
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

std::string frameNameOf(const Node* node) {
    if (auto* sprite = dynamic_cast<const Sprite*>(node)) return sprite->getSpriteFrameName();
    if (auto* button = dynamic_cast<const PictureButton*>(node)) {
        if (auto* normal = dynamic_cast<const Sprite*>(button->getNormalImage())) return normal->getSpriteFrameName();
        return "";
    }
    if (auto* bar = dynamic_cast<const ProgressBar*>(node)) {
        return bar->getSprite() ? bar->getSprite()->getSpriteFrameName() : "";
    }
    return "";
}

Rect screenRectOf(const Node* node, const View& view) {
    const Size& size = node->getContentSize();
    Rect world = node->getNodeToWorldTransform().apply(Rect(0.f, 0.f, size.width, size.height));
    return view.convertWorldRectToScreen(world);
}

Node* findInDrawingOrder(Node* root, const std::function<bool(Node*)>& visit) {
    if (!root) return nullptr;
    // The tree is not changed while it is walked: `visit` only looks.
    const auto& children = root->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        if (Node* found = findInDrawingOrder(children[i], visit)) return found;
    }
    if (visit(root)) return root;
    for (; i < children.size(); ++i) {
        if (Node* found = findInDrawingOrder(children[i], visit)) return found;
    }
    return nullptr;
}

}  // namespace tw::NodeQuery
