#include "engine/core/Scheduler.h"

#include <algorithm>

namespace tw {

void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (paused) pauseTarget(target);
    if (Timer* existing = find(key, target)) {
        existing->interval = std::max(0.f, interval);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->repeat = repeat;
    timer->useDelay = delay > 0.f;
    byTarget_[target].push_back(timer.get());
    (updating_ ? added_ : timers_).push_back(std::move(timer));
}

void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.f, paused, key);
}

void Scheduler::scheduleOnce(SchedulerCallback callback, void* target, float delay, const std::string& key) {
    schedule(std::move(callback), target, 0.f, 0, delay, false, key);
}

Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    for (Timer* t : it->second)
        if (t->key == key) return t;
    return nullptr;
}

// Marks the timer removed and takes it out of the index. Outside an update its callback goes
// at once; during one it stays until the walk is over (it may be the one running).
void Scheduler::markRemoved(Timer* timer, bool unindex) {
    if (timer->removed) return;
    timer->removed = true;
    ++removedCount_;
    if (unindex) {
        auto it = byTarget_.find(timer->target);
        if (it != byTarget_.end()) {
            auto& list = it->second;
            list.erase(std::find(list.begin(), list.end(), timer));
            if (list.empty()) byTarget_.erase(it);
        }
    }
    if (!updating_) SchedulerCallback dropped = std::move(timer->callback);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* t = find(key, target)) markRemoved(t, true);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    std::vector<Timer*> timers = std::move(it->second);
    byTarget_.erase(it);
    for (Timer* t : timers) markRemoved(t, false);
}

void Scheduler::unscheduleAll() {
    byTarget_.clear();
    for (auto* list : {&timers_, &added_})
        for (size_t i = 0; i < list->size(); ++i) markRemoved((*list)[i].get(), false);
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const { return find(key, target) != nullptr; }

void Scheduler::pauseTarget(void* target) { pausedTargets_.insert(target); }
void Scheduler::resumeTarget(void* target) { pausedTargets_.erase(target); }
bool Scheduler::isTargetPaused(const void* target) const { return pausedTargets_.count(target) > 0; }

// Drops the shells of removed timers. Callbacks still held (timers removed during an update)
// are destroyed after the lists are consistent again, so that whatever they release cannot
// reach back into a list being changed.
void Scheduler::compact() {
    if (updating_ || removedCount_ == 0) return;
    removedCount_ = 0;
    std::vector<SchedulerCallback> dropped;
    for (auto* list : {&timers_, &added_}) {
        for (auto& t : *list)
            if (t->removed && t->callback) dropped.push_back(std::move(t->callback));
        list->erase(std::remove_if(list->begin(), list->end(), [](const auto& t) { return t->removed; }), list->end());
    }
    dropped.clear();
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;
    const bool anyPaused = !pausedTargets_.empty();
    // Nothing is appended to timers_ while updating (additions go to added_), and removed
    // timers keep their callbacks until compact(), so a running callback stays where it is.
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        if (t->removed) continue;
        if (anyPaused && pausedTargets_.count(t->target)) continue;
        t->elapsed += dt;
        bool fire = false;
        if (t->useDelay) {
            if (t->elapsed >= t->delay - TIME_EPSILON) {
                t->elapsed -= t->delay;
                t->useDelay = false;
                fire = true;
            }
        } else if (t->elapsed >= t->interval - TIME_EPSILON) {
            // At most one firing per step; a long step does not queue up a backlog.
            t->elapsed = t->interval > 0.f ? std::min(t->elapsed - t->interval, double(t->interval)) : 0.0;
            fire = true;
        }
        if (!fire) continue;
        ++t->timesFired;
        const float elapsedArg = t->interval > 0.f ? t->interval : dt;
        if (t->repeat != REPEAT_FOREVER && t->timesFired > t->repeat) {
            // Last run: removed first, so that the callback may schedule the same key afresh.
            markRemoved(t, true);
            SchedulerCallback callback = std::move(t->callback);
            callback(elapsedArg);
        } else {
            t->callback(elapsedArg);
        }
    }
    updating_ = false;
    for (auto& t : added_) timers_.push_back(std::move(t));
    added_.clear();
    compact();
}

}  // namespace tw
