#pragma once

#include <vector>

#include "engine/nodes/FocusNavigation.h"

namespace tw {
class Node;
}  // namespace tw

namespace tarnwick {

class SearchCursor;

// What a screen or a dialog tells the keyboard's and game controller's focus (FocusNavigator)
// beyond its buttons, which take the focus by themselves. Everything has a default: a dialog
// whose buttons are all there is to it need not say anything.
class FocusScope {
public:
    // Nodes besides the buttons that take the focus, in the order Tab visits them (before the
    // buttons); pressing one taps its centre.
    virtual void addFocusTargets(std::vector<tw::Node*>& targets) const {}
    // The node focused first (one of its targets or buttons); nullptr: the first in reading order.
    virtual tw::Node* preferredFocus() const { return nullptr; }
    // An arrow from `from` led to nothing: what to focus once the scope has done something about
    // it (the level chooser turns its page), or nullptr.
    virtual tw::Node* focusBeyondEdge(tw::Node* from, tw::FocusNavigation::Direction direction) { return nullptr; }
    // The search cursor of a level being played, which takes the arrows while it has the focus;
    // nullptr when no level is played here now.
    virtual SearchCursor* searchCursor() { return nullptr; }

protected:
    FocusScope() = default;
    ~FocusScope() = default;
};

}  // namespace tarnwick
