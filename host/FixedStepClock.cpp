#include "host/FixedStepClock.h"

#include <algorithm>

namespace tarnwick {

void FixedStepClock::start(double nowSeconds) {
    last_ = nowSeconds;
    owed_ = 0.0;
}

void FixedStepClock::tick(double nowSeconds) {
    owed_ = std::min(owed_ + (nowSeconds - last_), kMaxCatchUpSeconds);
    last_ = nowSeconds;
}

bool FixedStepClock::takeStep() {
    if (owed_ < double(kStep)) return false;
    owed_ -= double(kStep);
    return true;
}

int FixedStepClock::takeSteps() {
    const int steps = int(owed_ / double(kStep));
    owed_ -= double(steps) * double(kStep);
    return steps;
}

}  // namespace tarnwick
