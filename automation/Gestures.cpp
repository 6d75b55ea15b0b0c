#include "automation/Gestures.h"

#include "host/SdlHost.h"

namespace tarnwick {

Gestures::Gestures(SdlHost& host, Pace pace, Step step) : host_(host), pace_(pace), step_(std::move(step)) {}

void Gestures::step() {
    if (step_) step_();
    else host_.step();
}

long Gestures::settle() {
    if (pace_ != Pace::Stepped) return 0;
    step();
    return 1;
}

long Gestures::tap(const tw::Vec2& point) {
    host_.touchDown(0, point);
    long steps = settle();
    host_.touchUp(0, point);
    return steps + settle();
}

long Gestures::drag(const tw::Vec2& from, const tw::Vec2& to, long moves) {
    host_.touchDown(0, from);
    long steps = settle();
    for (long i = 1; i <= moves; ++i) {
        // A script's drag lasts its seconds: a step before each move.
        if (pace_ == Pace::Instant) {
            step();
            ++steps;
        }
        host_.touchMove(0, from + (to - from) * (float(i) / float(moves)));
        steps += settle();
    }
    if (moves <= 0) {
        host_.touchMove(0, to);
        steps += settle();
    }
    host_.touchUp(0, to);
    return steps + settle();
}

}  // namespace tarnwick
