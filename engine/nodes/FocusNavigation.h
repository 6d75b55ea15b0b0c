#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"

namespace tw {

class Node;
class PictureButton;

// Moving a keyboard or controller focus between the things on a screen that take it, given
// their rectangles in one space with y up (world points): the order Tab walks them in, the one
// an arrow leads to, and the buttons of a node tree that a tap could press now. It only looks.
namespace FocusNavigation {

enum class Direction { Left, Right, Up, Down };
// Which rectangles an arrow may lead to: those in line with the one it leaves (overlapping it
// across the arrow), or any that lies that way.
enum class Reach { InLine, Anywhere };

// The rectangles' indices in reading order: rows from the top down, each row from the left.
// A row starts with the highest rectangle left over and takes every other one whose vertical
// middle lies within that rectangle's height.
std::vector<size_t> readingOrder(const std::vector<Rect>& rects);

// Where an arrow leads from rects[from]: of the rectangles whose middle lies beyond its middle
// that way (and in line with it, for Reach::InLine), the nearest by the distance along the arrow
// between the middles plus twice the gap across it (no gap when the two overlap across the
// arrow); nullopt when none lies that way.
std::optional<size_t> neighbour(const std::vector<Rect>& rects, size_t from, Direction direction,
                                Reach reach = Reach::Anywhere);

// The buttons under `root` (itself included) that a tap could press now, in drawing order: each
// in a button group, running, visible with every ancestor, enabled, and its group enabled.
std::vector<PictureButton*> pressableButtons(Node* root);

// The node's content rectangle in world points (axis-aligned around it when it is turned).
Rect worldRectOf(const Node* node);

}  // namespace FocusNavigation

}  // namespace tw
