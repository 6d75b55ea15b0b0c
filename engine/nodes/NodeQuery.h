#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace tw {

class Node;
class View;

// Questions about a node tree that whatever looks at a running scene from outside asks: the
// script runner, the dumps, the automatic players and the host's keys. They only look.
namespace NodeQuery {

// Visible itself and every ancestor.
bool isVisibleWithAncestors(const Node* node);
// The sprite-frame name a node shows ("" when none): a Sprite's frame, a PictureButton's
// normal picture's frame, a ProgressBar's sprite's frame.
std::string frameNameOf(const Node* node);
// The node's content rectangle on screen, axis-aligned, in pixels with the origin top-left.
Rect screenRectOf(const Node* node, const View& view);
// Calls `visit` for `root` and its descendants in drawing order (children with negative z,
// the node, the rest); stops as soon as `visit` returns true and returns that node.
Node* findInDrawingOrder(Node* root, const std::function<bool(Node*)>& visit);

}  // namespace NodeQuery

}  // namespace tw
