#pragma once

#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace tw {
class Node;
class View;
}  // namespace tw

namespace tarnwick {

// JSON pictures of the running game for scripts and tests.
//
// A node-tree dump is one object per node:
//   {"type": "Sprite", "tag": 3, "name": "", "z": 0, "visible": true, "opacity": 255,
//    "frame": "ui01_play.png", "texture": "load-home.pvr.ccz", "text": "",
//    "rect": {"x": 10, "y": 20, "w": 64, "h": 32}, "children": [...]}
// `texture` is the texture's file relative to the asset root, `visible` is the node's and all its ancestors' flag, `opacity` the displayed opacity, `rect`
// the content rectangle on screen (pixels, origin top-left, axis-aligned), children in drawing
// order. A label has one more field, "fontSize": the size its text is drawn at on the screen
// (pixels). A store dump is {"entries": [{"key": ..., "type": ..., "value": ...}, ...]} in key order,
// with ints and floats as JSON numbers, bools as true/false and strings as strings.
namespace NodeDump {

std::string dumpNodeTree(const tw::Node* root, const tw::View& view);
std::string dumpStore(const std::vector<tw::KeyValueStore::Entry>& entries);

}  // namespace NodeDump

}  // namespace tarnwick
