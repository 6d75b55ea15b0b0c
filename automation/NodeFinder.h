#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tw {
class Node;
}

namespace tarnwick {

// Finds nodes of the running scene as the automatic players look for them: by type name and by
// the picture shown, in drawing order (what a player sees on top comes last). Every function
// takes a null root and then finds nothing.
namespace NodeFinder {

// The first node under `root` (itself included) that is shown (it and every ancestor visible)
// and that `match` accepts.
tw::Node* firstShown(tw::Node* root, const std::function<bool(tw::Node*)>& match);
// The first shown node of that type (getTypeName).
tw::Node* firstShownOfType(tw::Node* root, const std::string& type);
// The first shown node showing that sprite frame (NodeQuery::frameNameOf).
tw::Node* firstShownWithFrame(tw::Node* root, const std::string& frame);
// Every node under `root` (itself included) that `keep` accepts, shown or not.
std::vector<tw::Node*> all(tw::Node* root, const std::function<bool(tw::Node*)>& keep);
// Every node of that type, shown or not.
std::vector<tw::Node*> allOfType(tw::Node* root, const std::string& type);
// The names of the targets a level's tray still lists (its MapTileSprite and MapTile entries
// that have a name), shown or not.
std::vector<std::string> targetNamesListedIn(tw::Node* tray);

}  // namespace NodeFinder

}  // namespace tarnwick
