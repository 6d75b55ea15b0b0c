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
    auto entry = std::make_unique<Entry>();
    entry->action = action;
    entry->target = target;
    byTarget_[target].push_back(entry.get());
    (updating_ ? added_ : entries_).push_back(std::move(entry));
    action->startWithTarget(target);
}

// Marks the entry removed and takes it out of the index. Outside an update its references go
// at once; during one they stay until the walk is over (the action may be the one running).
void ActionManager::markRemoved(Entry* entry, bool unindex) {
    if (entry->removed) return;
    entry->removed = true;
    ++removedCount_;
    if (unindex) {
        auto it = byTarget_.find(entry->target.get());
        if (it != byTarget_.end()) {
            auto& list = it->second;
            list.erase(std::find(list.begin(), list.end(), entry));
            if (list.empty()) byTarget_.erase(it);
        }
    }
    // An action removed before it was done is told so; one that finished was stopped already.
    if (entry->action->getTarget()) entry->action->stop();
    if (!updating_) {
        // Released after the bookkeeping above: the target may die here and ask us to forget it.
        RefPtr<Action> action = std::move(entry->action);
        RefPtr<Node> target = std::move(entry->target);
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    auto it = byTarget_.find(action->getOriginalTarget());
    if (it == byTarget_.end()) return;
    for (Entry* e : it->second)
        if (e->action.get() == action) {
            markRemoved(e, true);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    std::vector<Entry*> entries = std::move(it->second);
    byTarget_.erase(it);
    for (Entry* e : entries) markRemoved(e, false);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Entry* e : it->second)
        if (e->action->getTag() == tag) {
            markRemoved(e, true);
            return;
        }
}

void ActionManager::removeAllActions() {
    std::unordered_map<const Node*, std::vector<Entry*>> all;
    all.swap(byTarget_);
    // In the order they were added, so that stop() calls come in a repeatable order.
    for (auto* list : {&entries_, &added_})
        for (size_t i = 0; i < list->size(); ++i) markRemoved((*list)[i].get(), false);
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    for (Entry* e : it->second)
        if (e->action->getTag() == tag) return e->action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? 0 : it->second.size();
}

void ActionManager::pauseTarget(Node* target) { pausedTargets_.insert(target); }
void ActionManager::resumeTarget(Node* target) { pausedTargets_.erase(target); }
bool ActionManager::isTargetPaused(const Node* target) const { return pausedTargets_.count(target) > 0; }

// Drops the shells of removed entries. References still held (entries removed during an
// update) are released after the list is consistent again, because releasing a target may
// destroy it and its destructor calls back into this manager.
void ActionManager::compact() {
    if (updating_ || removedCount_ == 0) return;
    removedCount_ = 0;
    std::vector<RefPtr<Action>> actions;
    std::vector<RefPtr<Node>> targets;
    for (auto* list : {&entries_, &added_}) {
        for (auto& e : *list)
            if (e->removed && (e->action || e->target)) {
                actions.push_back(std::move(e->action));
                targets.push_back(std::move(e->target));
            }
        list->erase(std::remove_if(list->begin(), list->end(), [](const auto& e) { return e->removed; }), list->end());
    }
    actions.clear();
    targets.clear();
}

void ActionManager::update(float dt) {
    updating_ = true;
    const bool anyPaused = !pausedTargets_.empty();
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* entry = entries_[i].get();
        if (entry->removed) continue;
        if (anyPaused && pausedTargets_.count(entry->target.get())) continue;
        // The entry keeps the action and its target alive for the whole walk, even if the step
        // removes it (a callback stopping the action or removing the node).
        Action* action = entry->action.get();
        action->step(dt);
        if (!entry->removed && action->isDone()) {
            action->stop();
            markRemoved(entry, true);
        }
    }
    updating_ = false;
    for (auto& e : added_) entries_.push_back(std::move(e));
    added_.clear();
    compact();
}

}  // namespace tw
