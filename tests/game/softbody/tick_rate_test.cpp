// The collision tick's clock: how often it runs at a speed, when the speed has moved enough to set it again, and how
// a longer physics step divides the reaction forces.

#include <gtest/gtest.h>

#include "game/softbody/collision/tick_rate.h"

TEST(TickRate, TheTickRunsEverySeventhOfASecondPerMetrePerSecondBetweenTheFineAndTheCoarseStep) {
    struct Case {
        float speed, period;  // m/s, seconds
    };
    for (Case c : {Case{0, 0.02f}, Case{5, 0.02f}, Case{1000.0f / 140, 0.02f}, Case{20, 1.0f / 140},
                   Case{50, 1.0f / 350}, Case{1000.0f / 14, 0.002f}, Case{100, 0.002f}, Case{300, 0.002f}})
        EXPECT_NEAR(CollisionTickPeriod(c.speed), c.period, 1e-6f) << c.speed << " m/s";
}

TEST(TickRate, TheTickIsSetAgainOnlyWhenTheSpeedHasMovedMoreThanFiveMetresPerSecond) {
    struct Case {
        float setFor, now;
        bool moved;
    };
    for (Case c : {Case{0, 0, false}, Case{0, 5, false}, Case{0, 5.01f, true}, Case{30, 25, false},
                   Case{30, 24.9f, true}, Case{10, 40, true}})
        EXPECT_EQ(TickSpeedMoved(c.setFor, c.now), c.moved) << c.setFor << " -> " << c.now;
}

TEST(TickRate, ALongerPhysicsStepDividesTheReactionsAsManyTimesAsItIsLongerThanTheFineOne) {
    struct Case {
        float step, divisor;
    };
    for (Case c : {Case{0.002f, 1}, Case{0.004f, 2}, Case{0.01f, 5}, Case{0.02f, 10}})
        EXPECT_FLOAT_EQ(StepForceDivisor(c.step), c.divisor) << c.step << " s";
    EXPECT_EQ(StepForceDivisor(0.002f), 1.0f) << "exactly, so that the fine step changes no force";
}
