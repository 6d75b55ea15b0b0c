#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace tw {

class Action;
class Node;

// Runs every action of every node. Adding or removing actions (also of the target being
// updated, also from a completion callback) during update is safe.
class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target = nullptr;  // the action holds the target (retained while running)
        bool paused = false;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    std::vector<Node*> pausedTargets_;
    bool updating_ = false;
};

}  // namespace tw
