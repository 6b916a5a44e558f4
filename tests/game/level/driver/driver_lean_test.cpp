// The seated figure's sway: the lean a change of velocity asks for, the limits a belted body keeps, the hard
// crash's hold and recovery, and the right hand's way to the handbrake lever.

#include <gtest/gtest.h>

#include "game/level/driver/driver_lean.h"
#include "game/level/driver/lerp_pedal_ik.h"

using engine::Vec2;
using engine::Vec3;

TEST(DriverLean, ADecelerationLeansForwardHarderAtASlowerGameSpeed) {
    struct Case {
        Vec3 before, now;
        float timeScale, step;
        Vec2 lean;
    };
    const Case cases[] = {
        {{0, 0, 10}, {0, 0, 9}, 1, 0.02f, {-50, 0}},       // braking by 1 m/s in a step
        {{0, 0, 10}, {0, 0, 9}, 0.5f, 0.02f, {-100, 0}},   // the same change in slow motion pushes twice as hard
        {{0, 0, 10}, {0, 0, 9.5f}, 1, 0.01f, {-50, 0}},    // half the change in half the step: the same braking
        {{0, 0, 5}, {0.2f, 0, 5.4f}, 1, 0.02f, {20, 10}},  // speeding up and sliding right
        {{0, 0, 10}, {0, 0, 9}, 0, 0.02f, {0, 0}},         // a stopped clock pushes nobody
    };
    for (const Case& c : cases) {
        Vec2 lean = driver::LeanTarget(c.now, c.before, c.timeScale, c.step);
        EXPECT_NEAR(lean.x, c.lean.x, 1e-3f);
        EXPECT_NEAR(lean.y, c.lean.y, 1e-3f);
    }
}

TEST(DriverLean, TheChestBendsNoFurtherThanTheBeltAllowsWhateverTheTarget) {
    const Vec2 targets[] = {{-100, 0}, {300, -80}, {-40, 15}, {0, 0}, {NAN, 5}};
    for (Vec2 target : targets) {
        Vec3 euler = driver::ChestEuler(target, 7);
        EXPECT_GE(euler.x, -20);
        EXPECT_LE(euler.x, 40);
        EXPECT_GE(euler.y, -15);
        EXPECT_LE(euler.y, 15);
        EXPECT_EQ(euler.z, 7) << "the authored twist stays";
    }
    EXPECT_EQ(driver::ChestEuler({-100, 0}, 0).x, 40) << "thrown fully forward";
    EXPECT_EQ(driver::ChestEuler({100, 0}, 0).x, -20) << "pressed fully back";
}

TEST(DriverLean, AHardCrashHoldsForAFifthOfASecondThenRecoversSlowlyForEightTenths) {
    driver::CrashPhase crash;
    EXPECT_EQ(crash.Smoothing(), driver::kLeanSmoothing);
    crash.Start();
    const float frame = 0.01f;
    int held = 0, recovering = 0;
    for (int i = 0; i < 200; ++i) {
        if (crash.hardCrash) ++held;
        if (crash.afterHardCrash) {
            ++recovering;
            EXPECT_EQ(crash.Smoothing(), 0.4f);
        }
        crash.Advance(frame);
    }
    EXPECT_NEAR(held * frame, 0.2f, 0.011f);
    EXPECT_NEAR(recovering * frame, 0.8f, 0.011f);
    EXPECT_FALSE(crash.hardCrash || crash.afterHardCrash);
}

TEST(DriverLean, AnyPullOnTheHandbrakeTakesTheWholeHandToTheLever) {
    EXPECT_EQ(driver::HandbrakeReach(0.3f), 1);
    EXPECT_EQ(driver::HandbrakeReach(1), 1);
    EXPECT_EQ(driver::HandbrakeReach(0), 0);
    EXPECT_EQ(driver::HandbrakeReach(-0.5f), 0);
}

TEST(PedalTravel, APedalStandsAsFarDownAsItIsPressed) {
    const Vec3 rest{0, 0, 0}, pressed{0, -0.04f, 0.08f};
    struct Case {
        float press;
        Vec3 at;
    };
    const Case cases[] = {{0, rest}, {0.5f, {0, -0.02f, 0.04f}}, {1, pressed}, {2, pressed}, {-1, rest}, {NAN, rest}};
    for (const Case& c : cases) {
        Vec3 at = lerpPedalIK::PedalPosition(rest, pressed, c.press);
        EXPECT_NEAR(glm::length(at - c.at), 0, 1e-6f) << c.press;
    }
}
