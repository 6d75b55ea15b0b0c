#pragma once

namespace tarnwick {

// Turns real time into whole steps of game time, for a loop that shows frames as they come (a
// window's vsync, a browser's animation frames): the time since the last tick is owed, and
// steps are taken from it one at a time, the remainder carried to the next tick. A gap longer
// than kMaxCatchUpSeconds (a debugger stop, a dragged window, a stalled tab) is not caught up,
// so the game never races to make up for it.
class FixedStepClock {
public:
    // One engine step of game time.
    static constexpr float kStep = 1.f / 60.f;
    static constexpr double kMaxCatchUpSeconds = 0.25;

    // From `nowSeconds` on, nothing is owed (the start, or after time that is not to be made up).
    void start(double nowSeconds);
    // The real time since the last tick (or start) is owed, the whole debt capped at
    // kMaxCatchUpSeconds.
    void tick(double nowSeconds);
    // Takes one step from the time owed, when a whole step is owed.
    bool takeStep();
    // Takes every whole step owed and says how many.
    int takeSteps();
    // Real seconds until the next whole step is owed (0 or less when one already is).
    double secondsToNextStep() const { return double(kStep) - owed_; }
    double owedSeconds() const { return owed_; }

private:
    double last_ = 0.0;
    double owed_ = 0.0;
};

}  // namespace tarnwick
