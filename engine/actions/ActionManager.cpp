#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

namespace tw {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        TW_LOGE("actions", "addAction needs an action and a target");
        return;
    }
    if (paused) pauseTarget(target);
    Entry entry;
    entry.action = action;
    entry.target = target;
    ++liveCount_[target];
    (updating_ ? added_ : entries_).push_back(std::move(entry));
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    needsCompaction_ = true;
    auto live = liveCount_.find(entry.target.get());
    if (live != liveCount_.end() && --live->second == 0) liveCount_.erase(live);
    // An action removed before it was done is told so; one that finished was stopped already.
    if (entry.action->getTarget()) entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto* list : {&entries_, &added_})
        for (Entry& e : *list)
            if (!e.removed && e.action.get() == action) {
                markRemoved(e);
                compact();
                return;
            }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!liveCount_.count(target)) return;
    for (auto* list : {&entries_, &added_})
        for (size_t i = 0; i < list->size(); ++i)
            if (!(*list)[i].removed && (*list)[i].target.get() == target) markRemoved((*list)[i]);
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!liveCount_.count(target)) return;
    for (auto* list : {&entries_, &added_})
        for (Entry& e : *list)
            if (!e.removed && e.target.get() == target && e.action->getTag() == tag) {
                markRemoved(e);
                compact();
                return;
            }
}

void ActionManager::removeAllActions() {
    for (auto* list : {&entries_, &added_})
        for (size_t i = 0; i < list->size(); ++i) markRemoved((*list)[i]);
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!liveCount_.count(target)) return nullptr;
    for (const auto* list : {&entries_, &added_})
        for (const Entry& e : *list)
            if (!e.removed && e.target.get() == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto live = liveCount_.find(target);
    return live == liveCount_.end() ? 0 : live->second;
}

void ActionManager::pauseTarget(Node* target) { pausedTargets_.insert(target); }
void ActionManager::resumeTarget(Node* target) { pausedTargets_.erase(target); }
bool ActionManager::isTargetPaused(const Node* target) const { return pausedTargets_.count(target) > 0; }

// Removed entries are dropped once nothing walks the list. Their references (the action and
// the target it held) are released after the list is consistent again, because releasing a
// target may destroy it and its destructor asks this manager to forget it.
void ActionManager::compact() {
    if (updating_ || !needsCompaction_) return;
    needsCompaction_ = false;
    std::vector<Entry> dropped;
    for (auto* list : {&entries_, &added_}) {
        auto keep = std::stable_partition(list->begin(), list->end(),
                                          [](const Entry& e) { return !e.removed; });
        std::move(keep, list->end(), std::back_inserter(dropped));
        list->erase(keep, list->end());
    }
    dropped.clear();
}

void ActionManager::update(float dt) {
    updating_ = true;
    const bool anyPaused = !pausedTargets_.empty();
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) continue;
        Node* target = entries_[i].target.get();
        if (anyPaused && pausedTargets_.count(target)) continue;
        // Held locally: the step may remove this very entry (a callback stopping the action or
        // removing the node).
        Action* action = entries_[i].action.get();
        action->step(dt);
        Entry& entry = entries_[i];
        if (!entry.removed && action->isDone()) {
            action->stop();
            markRemoved(entry);
        }
    }
    updating_ = false;
    for (Entry& e : added_) entries_.push_back(std::move(e));
    added_.clear();
    compact();
}

}  // namespace tw
