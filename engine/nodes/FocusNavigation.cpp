#include "engine/nodes/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/nodes/ButtonGroup.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeQuery.h"
#include "engine/nodes/PictureButton.h"

namespace tw::FocusNavigation {

namespace {

// Middles closer than this (points) count as level with each other.
constexpr float kLevel = 0.5f;
// How much a gap across the arrow weighs against the distance along it.
constexpr float kAcrossWeight = 2.f;

// The gap between two spans [a0, a1] and [b0, b1]; 0 when they overlap.
float gap(float a0, float a1, float b0, float b1) { return std::max({0.f, b0 - a1, a0 - b1}); }

}  // namespace

std::vector<size_t> readingOrder(const std::vector<Rect>& rects) {
    std::vector<size_t> byHeight(rects.size());
    std::iota(byHeight.begin(), byHeight.end(), size_t(0));
    // Highest middle first; equal ones keep their given order.
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [&](size_t a, size_t b) { return rects[a].getMidY() > rects[b].getMidY() + kLevel; });
    std::vector<bool> placed(rects.size(), false);
    std::vector<size_t> order;
    order.reserve(rects.size());
    for (size_t first : byHeight) {
        if (placed[first]) continue;
        const Rect& band = rects[first];
        std::vector<size_t> row;
        for (size_t i : byHeight) {
            if (placed[i]) continue;
            const float mid = rects[i].getMidY();
            if (i == first || (mid >= band.getMinY() && mid <= band.getMaxY())) {
                row.push_back(i);
                placed[i] = true;
            }
        }
        std::stable_sort(row.begin(), row.end(),
                         [&](size_t a, size_t b) { return rects[a].getMidX() < rects[b].getMidX() - kLevel; });
        order.insert(order.end(), row.begin(), row.end());
    }
    return order;
}

std::optional<size_t> neighbour(const std::vector<Rect>& rects, size_t from, Direction direction, Reach reach) {
    if (from >= rects.size()) return std::nullopt;
    const Rect& f = rects[from];
    const bool across = direction == Direction::Left || direction == Direction::Right;
    const float sign = direction == Direction::Right || direction == Direction::Up ? 1.f : -1.f;
    std::optional<size_t> best;
    float bestScore = 0.f;
    for (size_t i = 0; i < rects.size(); ++i) {
        if (i == from) continue;
        const Rect& c = rects[i];
        const float along = sign * (across ? c.getMidX() - f.getMidX() : c.getMidY() - f.getMidY());
        if (along <= kLevel) continue;
        const float sideways = across ? gap(f.getMinY(), f.getMaxY(), c.getMinY(), c.getMaxY())
                                      : gap(f.getMinX(), f.getMaxX(), c.getMinX(), c.getMaxX());
        if (reach == Reach::InLine && sideways > 0.f) continue;
        const float score = along + kAcrossWeight * sideways;
        if (!best || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

std::vector<PictureButton*> pressableButtons(Node* root) {
    std::vector<PictureButton*> buttons;
    NodeQuery::findInDrawingOrder(root, [&](Node* node) {
        auto* button = dynamic_cast<PictureButton*>(node);
        if (!button || !button->isEnabled() || !button->isRunning()) return false;
        auto* group = dynamic_cast<ButtonGroup*>(button->getParent());
        if (group && group->isEnabled() && NodeQuery::isVisibleWithAncestors(button)) buttons.push_back(button);
        return false;
    });
    return buttons;
}

Rect worldRectOf(const Node* node) {
    const Size& size = node->getContentSize();
    return node->getNodeToWorldTransform().apply(Rect(0.f, 0.f, size.width, size.height));
}

}  // namespace tw::FocusNavigation
