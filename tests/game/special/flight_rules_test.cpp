// The flying car's climb, ceiling and heading arithmetic.

#include <gtest/gtest.h>

#include "game/special/flying/flight_rules.h"

namespace {

TEST(FlightRules, ClimbingStrengthRampsFromItsStartShareOverTheRamp) {
    EXPECT_FLOAT_EQ(flight::ClimbStrength(0, 1.2f, 0.2f), 0.2f);
    EXPECT_FLOAT_EQ(flight::ClimbStrength(0.6f, 1.2f, 0.2f), 0.6f);  // smoothstep's middle is a half
    EXPECT_FLOAT_EQ(flight::ClimbStrength(1.2f, 1.2f, 0.2f), 1);
    EXPECT_FLOAT_EQ(flight::ClimbStrength(5, 1.2f, 0.2f), 1);
    EXPECT_FLOAT_EQ(flight::ClimbStrength(0, 0, 0.2f), 1);  // no ramp: full strength at once
}

TEST(FlightRules, ClimbingFadesUnderTheCeilingAndSinkingNever) {
    struct Case {
        float throttle, brake, margin, expected;
    } cases[] = {
        {1, 0, 10, 1},        // 4 m or more below the ceiling: full climb
        {1, 0, 4, 1},         //
        {1, 0, 2, 0.5f},      // half way into the soft zone: half the climb
        {1, 0, 0, 0},         // at the ceiling: no climb
        {1, 0, -3, 0},        // above it
        {0, 1, 2, -1},        // sinking is never scaled
        {0.6f, 0.6f, 10, 0},  // throttle and brake together: level
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(flight::VerticalInput(c.throttle, c.brake, c.margin, 4), c.expected)
            << c.throttle << " " << c.brake << " " << c.margin;
}

TEST(FlightRules, AboveTheCeilingTheCarIsPulledDownAtALimitedRate) {
    // 2 m above a ceiling with a 4 m zone: toward -10 m/s at no more than 4 m/s² × the step.
    const engine::Vec3 v = flight::FlightVelocity({0, 0, 0}, {0, 0, 1}, -2, 4, 20, 8, 3, 0.02f);
    EXPECT_NEAR(v.y, -0.08f, 1e-6f);
    // Climbing faster than the limit is held to it.
    EXPECT_FLOAT_EQ(flight::FlightVelocity({0, 35, 0}, {0, 0, 1}, 50, 4, 20, 8, 3, 0.02f).y, 20);
}

TEST(FlightRules, TheVelocityTurnsTowardTheHeadingKeepingItsSpeed) {
    // Flying along +x while the nose points along +z: a share 3 × 0.1 of the way over.
    const engine::Vec3 v = flight::FlightVelocity({20, 0, 0}, {0, 0, 1}, 50, 4, 20, 8, 3, 0.1f);
    EXPECT_NEAR(v.x, 14, 1e-4f);
    EXPECT_NEAR(v.z, 6, 1e-4f);
    const engine::Vec3 still = flight::FlightVelocity({0.001f, 0, 0}, {0, 0, 1}, 50, 4, 20, 8, 3, 0.1f);
    EXPECT_FLOAT_EQ(still.x, 0.001f);  // too slow to turn
}

}  // namespace
