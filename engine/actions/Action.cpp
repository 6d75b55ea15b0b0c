#include "engine/actions/Action.h"

#include "engine/core/Scheduler.h"

namespace tw {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() { target_ = nullptr; }

bool Action::isDone() const { return true; }

bool ActionInterval::initWithDuration(float duration) {
    duration_ = duration > 0.f ? duration : 0.f;
    elapsed_ = 0.0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    firstTick_ = true;
}

// The time of the step that started the action counts: an action run between two steps of
// 1/60 s with a duration of 1 s ends in the 60th step after it.
void ActionInterval::step(float dt) {
    firstTick_ = false;
    elapsed_ += dt;
    float t = 1.f;
    if (duration_ > 0.f && elapsed_ < duration_ - Scheduler::TIME_EPSILON) t = float(elapsed_ / duration_);
    update(t < 0.f ? 0.f : t);
}

bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ >= duration_ - Scheduler::TIME_EPSILON; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    done_ = true;
    update(1.f);
}

}  // namespace tw
