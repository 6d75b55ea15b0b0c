#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tw {

using SchedulerCallback = std::function<void(float elapsed)>;

// Per-target timers driven by Engine::step. Targets are plain pointers (usually nodes); a
// target must unschedule itself before it dies (Node::cleanup and ~Node do).
//
// Timing is exact for fixed steps: a timer of interval i fires in the step in which its
// accumulated time reaches i (within 1e-4 s, so 60 steps of 1/60 s make one second). A timer
// fires at most once per step. Unscheduling (itself or any other timer) from inside a callback
// is safe; timers added during an update start in the next step.
class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;
    // Slack allowed when accumulated float time is compared with an interval.
    static constexpr float TIME_EPSILON = 1e-4f;

    // Calls `callback` every `interval` seconds (0 = every step), after a first `delay`,
    // `repeat` + 1 times in all (REPEAT_FOREVER for ever). Re-scheduling an existing key of
    // the same target only changes its interval. `paused` true pauses the whole target (as a
    // node that is not running yet does); false leaves the target's state alone.
    void schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(SchedulerCallback callback, void* target, float interval, bool paused, const std::string& key);
    void scheduleOnce(SchedulerCallback callback, void* target, float delay, const std::string& key);

    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    // A paused target's timers neither fire nor accumulate time.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Time scale applied to dt (1 by default).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

private:
    struct Timer {
        SchedulerCallback callback;
        void* target = nullptr;
        std::string key;
        float interval = 0.f;
        float delay = 0.f;
        double elapsed = 0.0;  // double: long delays summed from float steps must not drift
        unsigned repeat = 0;
        unsigned timesFired = 0;
        bool useDelay = false;
        bool removed = false;
    };
    Timer* find(const std::string& key, const void* target) const;
    void markRemoved(Timer* timer, bool unindex);
    void compact();

    // Timers live on the heap so that the per-target index can point at them; a removed
    // timer's shell stays in the list (its callback dropped at once when no update is walking
    // the list) until compact() runs once per update.
    std::vector<std::unique_ptr<Timer>> timers_;
    // Timers scheduled while update runs; they join timers_ when it returns.
    std::vector<std::unique_ptr<Timer>> added_;
    // Live timers per target, so that per-target calls never walk every timer.
    std::unordered_map<const void*, std::vector<Timer*>> byTarget_;
    std::unordered_set<const void*> pausedTargets_;
    size_t removedCount_ = 0;
    float timeScale_ = 1.f;
    bool updating_ = false;
};

}  // namespace tw
