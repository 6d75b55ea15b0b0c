/*
 * Drives a Scheduler by hand with steps of 1/60 s, so that a firing can be pinned to a step number
 * instead of wall time. A timer is found by its target address together with its key string, which
 * lets two targets use the same key. Callbacks count into locals captured by reference, and
 * several of them change the scheduler while its own update() is running. The expectations cover
 * firing times, such changes, pausing, time scale and long delays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"

using namespace tw;

namespace {

// 1/60 has no exact float value, so sums of it need not land exactly on 1.0 after 60 steps. The
// tests still expect the firing on that step.
constexpr float kStep = 1.f / 60.f;

void steps(Scheduler& s, int n) {
    for (int i = 0; i < n; ++i) s.update(kStep);
}

int targetA, targetB;  // addresses used as targets

}  // namespace

TEST(Scheduler, FiresAOneSecondTimerOnTheSixtiethStepOfOneSixtieth) {
    Scheduler s;
    int fired = 0;
    float reported = 0.f;
    s.schedule(
        [&](float dt) {
            ++fired;
            reported = dt;
        },
        &targetA, 1.f, false, "tick");
    steps(s, 59);
    EXPECT_EQ(fired, 0);
    steps(s, 1);
    EXPECT_EQ(fired, 1);
    // The callback is told about the whole interval, 1 s, not the 1/60 s of the step that set it
    // off.
    EXPECT_FLOAT_EQ(reported, 1.f);
    // 60 * 119 = 7140 further steps make 7200 in all, or 120 s, so one firing per second gives 120
    // with the first included.
    steps(s, 60 * 119);
    EXPECT_EQ(fired, 120) << "no drift over two minutes of fixed steps";
}

TEST(Scheduler, HonoursDelayRepeatAndOnce) {
    Scheduler s;
    std::vector<int> firedAt;
    int step = 0;
    // delay 0.5 s, then every 1 s, 2 repeats = 3 calls in all.
    s.schedule([&](float) { firedAt.push_back(step); }, &targetA, 1.f, 2, 0.5f, false, "r");
    int once = 0;
    s.scheduleOnce([&](float) { ++once; }, &targetB, 0.25f, "once");
    // The callback captures step by reference, so it records the number of the update in progress.
    // The delay ends at step 30, and each further second adds 60: 90, then 150. Running on to 400
    // passes step 210, where a fourth call would show.
    for (step = 1; step <= 400; ++step) s.update(kStep);
    EXPECT_EQ(firedAt, (std::vector<int>{30, 90, 150}));
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(s.isScheduled("r", &targetA));
    EXPECT_FALSE(s.isScheduled("once", &targetB));
}

TEST(Scheduler, AZeroIntervalFiresEveryStepAtMostOnce) {
    Scheduler s;
    int fired = 0;
    s.schedule([&](float) { ++fired; }, &targetA, 0.f, false, "each");
    steps(s, 5);
    EXPECT_EQ(fired, 5);
    // A huge step still fires a one-second timer once.
    int slow = 0;
    s.schedule([&](float) { ++slow; }, &targetB, 1.f, false, "slow");
    // Ten intervals pass in one update, yet the missed ones are not replayed as extra calls.
    s.update(10.f);
    EXPECT_EQ(slow, 1);
}

TEST(Scheduler, ATimerMayUnscheduleItselfAndOthersWhileFiring) {
    Scheduler s;
    int self = 0, other = 0, later = 0;
    // This timer is registered first, so it runs before "other" in the first step and can remove
    // it ahead of its turn.
    s.schedule(
        [&](float) {
            ++self;
            s.unschedule("self", &targetA);
            s.unschedule("other", &targetB);
        },
        &targetA, 0.f, false, "self");
    s.schedule([&](float) { ++other; }, &targetB, 0.f, false, "other");
    s.schedule([&](float) { ++later; }, &targetB, 0.f, false, "later");
    steps(s, 3);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 0) << "unscheduled earlier in the same step, before its turn";
    EXPECT_EQ(later, 3);
}

TEST(Scheduler, UnscheduleAllFromInsideACallbackStopsEverything) {
    Scheduler s;
    int a = 0, b = 0;
    s.schedule(
        [&](float) {
            ++a;
            s.unscheduleAll();
        },
        &targetA, 0.f, false, "a");
    s.schedule([&](float) { ++b; }, &targetB, 0.f, false, "b");
    steps(s, 3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST(Scheduler, TimersAddedDuringAnUpdateStartInTheNextStep) {
    Scheduler s;
    int added = 0;
    // The inner timer has interval 0 and would fire in this very step if the running update picked
    // it up.
    s.scheduleOnce([&](float) { s.schedule([&](float) { ++added; }, &targetB, 0.f, false, "new"); }, &targetA, 0.f,
                   "adder");
    steps(s, 1);
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(s.isScheduled("new", &targetB));
    steps(s, 1);
    EXPECT_EQ(added, 1);
}

TEST(Scheduler, AOnceTimerMayScheduleItsOwnKeyAgain) {
    Scheduler s;
    int fired = 0;
    std::function<void(float)> again = [&](float) {
        ++fired;
        // The key must already be free when the callback runs, otherwise this call would meet the
        // timer that is just ending.
        if (fired < 3) s.scheduleOnce(again, &targetA, 0.f, "again");
    };
    s.scheduleOnce(again, &targetA, 0.f, "again");
    steps(s, 10);
    EXPECT_EQ(fired, 3);
}

TEST(Scheduler, ReschedulingAKeyOnlyChangesItsInterval) {
    Scheduler s;
    int first = 0, second = 0;
    s.schedule([&](float) { ++first; }, &targetA, 1.f, false, "k");
    // The pair of target and key already exists, so this callback is dropped and only the 0.5 s is
    // taken over. The first callback then fires at steps 30 and 60.
    s.schedule([&](float) { ++second; }, &targetA, 0.5f, false, "k");
    steps(s, 60);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}

TEST(Scheduler, APausedTargetNeitherFiresNorAccumulatesTime) {
    Scheduler s;
    int a = 0, b = 0;
    s.schedule([&](float) { ++a; }, &targetA, 1.f, false, "a");
    s.schedule([&](float) { ++b; }, &targetB, 1.f, false, "b");
    steps(s, 30);
    s.pauseTarget(&targetA);
    EXPECT_TRUE(s.isTargetPaused(&targetA));
    // Both timers stand at half a second here. B reaches its second after 30 of these steps, while
    // A stays frozen at 30 counted steps and needs 30 more after resuming.
    steps(s, 60);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    s.resumeTarget(&targetA);
    steps(s, 29);
    EXPECT_EQ(a, 0);
    steps(s, 1);
    EXPECT_EQ(a, 1) << "continues from the half second it had";
}

TEST(Scheduler, UnscheduleAllForTargetLeavesOtherTargetsAlone) {
    Scheduler s;
    int a = 0, b = 0;
    s.schedule([&](float) { ++a; }, &targetA, 0.f, false, "x");
    s.schedule([&](float) { ++a; }, &targetA, 0.f, false, "y");
    s.schedule([&](float) { ++b; }, &targetB, 0.f, false, "x");
    s.unscheduleAllForTarget(&targetA);
    steps(s, 2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(s.isScheduled("x", &targetA));
    EXPECT_TRUE(s.isScheduled("x", &targetB));
}

TEST(Scheduler, TimeScaleStretchesTime) {
    Scheduler s;
    s.setTimeScale(2.f);
    int fired = 0;
    s.schedule([&](float) { ++fired; }, &targetA, 1.f, false, "k");
    // At scale 2 each step counts as 1/30 s, so 30 steps make the full second.
    steps(s, 30);
    EXPECT_EQ(fired, 1);
}

// Float time summed over thousands of steps drifts by more than the tolerance; the level clock
// and the long delays must still land on their exact step.
TEST(Scheduler, ALongDelayFiresOnItsExactStepAfterThousandsOfSteps) {
    for (auto [delay, expectedStep] : {std::pair{30.f, 1800}, std::pair{120.f, 7200}}) {
        Scheduler s;
        int firedAt = 0, step = 0;
        s.scheduleOnce([&](float) { firedAt = step; }, &targetA, delay, "long");
        // The ten extra steps let a late firing show up as a wrong step number, while 0 would mean
        // it did not fire.
        for (step = 1; step <= expectedStep + 10; ++step) s.update(kStep);
        EXPECT_EQ(firedAt, expectedStep) << delay << " s";
    }
}
