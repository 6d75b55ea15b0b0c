#include <gtest/gtest.h>

#include <string>

#include "host/FixedStepClock.h"

using tarnwick::FixedStepClock;

namespace {
constexpr double kStep = double(FixedStepClock::kStep);
}  // namespace

// The ticks' real time comes out as whole steps, the part of a step left over is carried to the
// next tick, and a gap longer than the catch-up limit is cut to it.
TEST(FixedStepClock, OwesWholeStepsCarriesTheRestAndCapsALongGap) {
    const struct {
        const char* what;
        double elapsed;  // seconds between start and tick
        int steps;       // whole steps owed
    } cases[] = {
        {"less than a step", 0.5 * kStep, 0},
        {"one step and a half", 1.5 * kStep, 1},
        {"ten steps", 10.0 * kStep + 1e-9, 10},
        {"a stalled tab: only the catch-up limit", 10.0, int(FixedStepClock::kMaxCatchUpSeconds / kStep)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixedStepClock clock;
        clock.start(100.0);
        clock.tick(100.0 + c.elapsed);
        EXPECT_EQ(clock.takeSteps(), c.steps);
        EXPECT_LT(clock.owedSeconds(), kStep);
        EXPECT_GE(clock.owedSeconds(), 0.0);
    }
}

TEST(FixedStepClock, StepsOneAtATimeAndKeepsTheRemainderForTheNextTick) {
    FixedStepClock clock;
    clock.start(0.0);
    clock.tick(2.5 * kStep);
    EXPECT_TRUE(clock.takeStep());
    EXPECT_TRUE(clock.takeStep());
    EXPECT_FALSE(clock.takeStep());
    EXPECT_NEAR(clock.secondsToNextStep(), 0.5 * kStep, 1e-9);
    // The half step left over and another half make one more.
    clock.tick(3.0 * kStep);
    EXPECT_TRUE(clock.takeStep());
    EXPECT_FALSE(clock.takeStep());
}

TEST(FixedStepClock, AStartForgetsTheTimeOwed) {
    FixedStepClock clock;
    clock.start(0.0);
    clock.tick(0.2);
    clock.start(5.0);  // a script ran, the page was shown again: its real time is not made up
    clock.tick(5.0 + 0.5 * kStep);
    EXPECT_EQ(clock.takeSteps(), 0);
}
