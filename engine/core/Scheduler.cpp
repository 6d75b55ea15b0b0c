#include "engine/core/Scheduler.h"

#include <algorithm>

namespace tw {

void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (paused) pauseTarget(target);
    if (Timer* existing = find(key, target)) {
        existing->interval = std::max(0.f, interval);
        return;
    }
    Timer timer;
    timer.callback = std::move(callback);
    timer.target = target;
    timer.key = key;
    timer.interval = std::max(0.f, interval);
    timer.delay = std::max(0.f, delay);
    timer.repeat = repeat;
    timer.useDelay = delay > 0.f;
    ++liveCount_[target];
    (updating_ ? added_ : timers_).push_back(std::move(timer));
}

void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.f, paused, key);
}

void Scheduler::scheduleOnce(SchedulerCallback callback, void* target, float delay,
                             const std::string& key) {
    schedule(std::move(callback), target, 0.f, 0, delay, false, key);
}

Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) {
    return const_cast<Timer*>(static_cast<const Scheduler*>(this)->find(key, target));
}

const Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) const {
    auto live = liveCount_.find(target);
    if (live == liveCount_.end() || live->second == 0) return nullptr;
    for (const auto* list : {&timers_, &added_})
        for (const Timer& t : *list)
            if (!t.removed && t.target == target && t.key == key) return &t;
    return nullptr;
}

void Scheduler::markRemoved(Timer& timer) {
    if (timer.removed) return;
    timer.removed = true;
    needsCompaction_ = true;
    auto live = liveCount_.find(timer.target);
    if (live != liveCount_.end() && --live->second == 0) liveCount_.erase(live);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* t = find(key, target)) markRemoved(*t);
    compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    if (!liveCount_.count(target)) return;
    for (auto* list : {&timers_, &added_})
        for (Timer& t : *list)
            if (t.target == target) markRemoved(t);
    compact();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&timers_, &added_})
        for (Timer& t : *list) markRemoved(t);
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return find(key, target) != nullptr;
}

void Scheduler::pauseTarget(void* target) { pausedTargets_.insert(target); }
void Scheduler::resumeTarget(void* target) { pausedTargets_.erase(target); }
bool Scheduler::isTargetPaused(const void* target) const { return pausedTargets_.count(target) > 0; }

// Removed timers stay in place while update walks the list (their callbacks may be running);
// they are dropped here once nothing walks it. Callbacks are destroyed outside the list so that
// whatever they release cannot reach back into a list being changed.
void Scheduler::compact() {
    if (updating_ || !needsCompaction_) return;
    needsCompaction_ = false;
    std::vector<SchedulerCallback> dropped;
    for (auto* list : {&timers_, &added_}) {
        auto keep = std::stable_partition(list->begin(), list->end(),
                                          [](const Timer& t) { return !t.removed; });
        for (auto it = keep; it != list->end(); ++it) dropped.push_back(std::move(it->callback));
        list->erase(keep, list->end());
    }
    dropped.clear();
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;
    const bool anyPaused = !pausedTargets_.empty();
    // Indexing (not iterators): nothing is appended to timers_ while updating, but the callback
    // of an element must stay where it is while it runs, which it does.
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.removed) continue;
        if (anyPaused && pausedTargets_.count(t.target)) continue;
        t.elapsed += dt;
        bool fire = false;
        if (t.useDelay) {
            if (t.elapsed >= t.delay - TIME_EPSILON) {
                t.elapsed -= t.delay;
                t.useDelay = false;
                fire = true;
            }
        } else if (t.elapsed >= t.interval - TIME_EPSILON) {
            t.elapsed = t.interval > 0.f ? std::min(t.elapsed - t.interval, t.interval) : 0.f;
            fire = true;
        }
        if (!fire) continue;
        ++t.timesFired;
        float elapsedArg = t.interval > 0.f ? t.interval : dt;
        if (t.repeat != REPEAT_FOREVER && t.timesFired > t.repeat) {
            // Last run: mark first so that the callback may schedule the same key afresh.
            markRemoved(t);
            SchedulerCallback callback = std::move(t.callback);
            callback(elapsedArg);
        } else {
            t.callback(elapsedArg);
        }
    }
    updating_ = false;
    for (Timer& t : added_) timers_.push_back(std::move(t));
    added_.clear();
    compact();
}

}  // namespace tw
