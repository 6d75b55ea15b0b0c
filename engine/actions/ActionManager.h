#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"

namespace tw {

class Action;
class Node;

// Runs every action of every node. Adding or removing actions (also of the target being
// updated, also from a completion callback) during update is safe: removals take effect at
// once, actions added during an update start stepping in the next one. A running action keeps
// its target alive (retained) until it is done or removed.
class ActionManager {
public:
    ~ActionManager();

    // Starts the action on the target. `paused` true pauses the whole target (as a node that
    // is not running yet does); false leaves the target's state alone.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // A paused target's actions do not advance.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;  // the running action holds its target
        bool removed = false;
    };
    void markRemoved(Entry* entry, bool unindex);
    void compact();

    // Entries live on the heap so that the per-target index can point at them; a removed
    // entry's shell stays in the list (its references dropped at once when no update is
    // walking the list) until compact() runs once per update.
    std::vector<std::unique_ptr<Entry>> entries_;
    // Actions added while update runs; they join entries_ when it returns.
    std::vector<std::unique_ptr<Entry>> added_;
    // Live entries per target, in the order they were added.
    std::unordered_map<const Node*, std::vector<Entry*>> byTarget_;
    std::unordered_set<const Node*> pausedTargets_;
    size_t removedCount_ = 0;
    bool updating_ = false;
};

}  // namespace tw
