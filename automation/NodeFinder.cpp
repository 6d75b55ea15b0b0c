#include "automation/NodeFinder.h"

#include "engine/nodes/Node.h"
#include "engine/nodes/NodeQuery.h"

namespace tarnwick::NodeFinder {

tw::Node* firstShown(tw::Node* root, const std::function<bool(tw::Node*)>& match) {
    if (!root) return nullptr;
    return tw::NodeQuery::findInDrawingOrder(
        root, [&match](tw::Node* node) { return match(node) && tw::NodeQuery::isVisibleWithAncestors(node); });
}

tw::Node* firstShownOfType(tw::Node* root, const std::string& type) {
    return firstShown(root, [&type](tw::Node* node) { return type == node->getTypeName(); });
}

tw::Node* firstShownWithFrame(tw::Node* root, const std::string& frame) {
    return firstShown(root, [&frame](tw::Node* node) { return tw::NodeQuery::frameNameOf(node) == frame; });
}

std::vector<tw::Node*> all(tw::Node* root, const std::function<bool(tw::Node*)>& keep) {
    std::vector<tw::Node*> found;
    if (!root) return found;
    tw::NodeQuery::findInDrawingOrder(root, [&](tw::Node* node) {
        if (keep(node)) found.push_back(node);
        return false;
    });
    return found;
}

std::vector<tw::Node*> allOfType(tw::Node* root, const std::string& type) {
    return all(root, [&type](tw::Node* node) { return type == node->getTypeName(); });
}

std::vector<std::string> targetNamesListedIn(tw::Node* tray) {
    std::vector<std::string> names;
    for (tw::Node* entry : all(tray, [](tw::Node* node) {
             const std::string type = node->getTypeName();
             return type == "MapTileSprite" || type == "MapTile";
         })) {
        if (!entry->getName().empty()) names.push_back(entry->getName());
    }
    return names;
}

}  // namespace tarnwick::NodeFinder
