// The live car state's arithmetic: disc glow, pop-up lamps, dirt, neon and wetness, stepped with chosen times.

#include <gtest/gtest.h>

#include "game/level/car_state/car_state_steps.h"

namespace {

using namespace carState;

TEST(DiscGlow, FrontDiscsHeatFourTimesFasterThanRearOnesAndAllCoolSlowly) {
    // At this step a front disc gains 0.01 a frame and is full after about 100 frames. The
    // tolerance of two frames leaves room for rounding in the sum.
    constexpr float kFrame = 1.0f / 600;
    float front = 0, rear = 0;
    int frames = 0;
    // The frame cap ends the loop even if the glow never reaches 1, so a broken step fails the
    // check below and does not hang the test.
    while (front < 1 && frames < 10000) {
        front = DiscGlow(front, true, true, kFrame);
        rear = DiscGlow(rear, true, false, kFrame);
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 1.0f / 6, 2 * kFrame) << "full glow after a sixth of a second";
    // The rear disc goes on from the frame where the front one filled up, so it has heated for 300
    // frames in all: 300 / 600 = 0.5 s at 1.5 a second gives 0.75.
    for (int i = frames; i < 300; ++i) rear = DiscGlow(rear, true, false, kFrame);
    EXPECT_NEAR(rear, 0.75f, 1e-3f) << "rear discs after half a second";
    float cooled = DiscGlow(1, false, true, 1);
    EXPECT_NEAR(cooled, 0.8f, 1e-6f);
    // A second of cooling takes off 0.2, which would leave -0.1 here; the glow stops at 0.
    EXPECT_EQ(DiscGlow(0.1f, false, false, 1), 0);
    EXPECT_EQ(DiscGlow(0.99f, true, true, 1), 1);
}

TEST(DiscGlow, WhiteHeatShowsOnlyAboveHalfGlow) {
    struct Case {
        float glow;
        engine::Vec4 previous, colour;
    };
    // Red is twice the glow. From half glow up, green and blue are twice the glow less one, so
    // 0.75 gives 1.5 and 0.5; below half they keep their previous values, as the 0.3 in the second
    // case shows. At exactly 0.5 they are already overwritten with 0. The last case starts from
    // alpha 0 and still ends at 1.
    const Case cases[] = {{0, {0, 0, 0, 1}, {0, 0, 0, 1}},
                          {0.25f, {0, 0.3f, 0.3f, 1}, {0.5f, 0.3f, 0.3f, 1}},
                          {0.5f, {0, 0.3f, 0.3f, 1}, {1, 0, 0, 1}},
                          {0.75f, {0, 0, 0, 1}, {1.5f, 0.5f, 0.5f, 1}},
                          {1, {0, 0, 0, 0}, {2, 1, 1, 1}}};
    for (const Case& c : cases) EXPECT_EQ(DiscGlowColour(c.glow, c.previous), c.colour) << c.glow;
}

TEST(PopUpLamps, TurnToTheOpenAngleAndBackWithoutOvershoot) {
    struct Case {
        float angle;
        bool open, raisesUp;
        float after;
    };
    // 40 degrees open, 175 degrees a second, a 0.1 s frame: 17.5 degrees a frame.
    const Case cases[] = {{0, true, true, 17.5f},   {30, true, true, 40},    {40, true, true, 40},
                          {40, false, true, 22.5f}, {10, false, true, 0},    {0, false, true, 0},
                          {0, true, false, -17.5f}, {-30, true, false, -40}, {-10, false, false, 0}};
    for (const Case& c : cases) {
        // A lamp that opens the other way has a negative open angle, so the stops are mirrored:
        // -30 - 17.5 would pass -40 and is held there.
        float openAngle = c.raisesUp ? 40.0f : -40.0f;
        EXPECT_FLOAT_EQ(PopUpLampAngle(c.angle, c.open, c.raisesUp, openAngle, 175, 0.1f), c.after)
            << c.angle << (c.open ? " opening" : " closing");
    }
}

TEST(Dirt, GathersWithSkiddingTimeAndStopsAtFull) {
    // Both steps come to 0.015 a second: 0.002 s gives 0.00003, and 0.02 s gives ten times that.
    EXPECT_FLOAT_EQ(DirtAfterSkid(0, 0.002f), 0.00003f);
    EXPECT_FLOAT_EQ(DirtAfterSkid(0, 0.02f), 0.0003f) << "a longer step gathers as much as its 0.002 s steps";
    EXPECT_EQ(DirtAfterSkid(1, 0.002f), 1);
    EXPECT_EQ(DirtAfterSkid(0.99999f, 0.02f), 1);
}

TEST(Neon, FlaresUpInADriftAndFadesAfter) {
    // The glow moves by 80 a second either way, 40 in this half second. From 90 it would reach 130
    // and is held at 100; from 10 it would fall to -30 and is held at 0.
    EXPECT_FLOAT_EQ(NeonIntensity(0, true, 0.5f), 40);
    EXPECT_EQ(NeonIntensity(90, true, 0.5f), 100);
    EXPECT_FLOAT_EQ(NeonIntensity(100, false, 0.5f), 60);
    EXPECT_EQ(NeonIntensity(10, false, 0.5f), 0);
}

TEST(Wetness, TheDriversViewShowsRainOnTheWindscreenAndHardlyOnTheSideGlass) {
    Wetness outside = WetnessOf(1, false, false, 1, 1);
    EXPECT_NEAR(outside.windscreen, 1 / 1.428f, 1e-6f);
    EXPECT_FLOAT_EQ(outside.bodyGlass, 0.5f);
    EXPECT_FLOAT_EQ(outside.paint, 1);
    EXPECT_FLOAT_EQ(outside.glassHighlight, 0.6f);
    Wetness inside = WetnessOf(1, true, false, 1, 1);
    EXPECT_NEAR(inside.windscreen, 2 / 1.428f, 1e-6f);
    EXPECT_FLOAT_EQ(inside.bodyGlass, 0.005f);
    EXPECT_EQ(inside.glassHighlight, 0);
    // The drone call still has the driver's view flag set. Halving the windscreen and raising the
    // body glass a hundredfold, 0.005 to 0.5, brings both back to the outside values.
    Wetness drone = WetnessOf(1, true, true, 1, 1);
    EXPECT_NEAR(drone.windscreen, inside.windscreen / 2, 1e-6f) << "a drone looks from outside: half the windscreen";
    EXPECT_FLOAT_EQ(drone.bodyGlass, inside.bodyGlass * 100);
    EXPECT_EQ(WetnessOf(1, false, false, 0, 0).windscreen, 0) << "a pane without reflection shows no rain";
    EXPECT_EQ(WetnessOf(0, false, false, 1, 1).glassHighlight, 1);
}

TEST(SmoothDamp, ReachesTheTargetWithoutOvershootInAboutItsTime) {
    float value = 0, velocity = 0;
    // Sixty frames make one second, ten smoothing times. `velocity` is updated by each call and
    // must be passed on to the next.
    for (int i = 0; i < 60; ++i) {
        value = SmoothDamp(value, 1, velocity, 0.1f, 1.0f / 60);
        EXPECT_LE(value, 1);
    }
    EXPECT_GT(value, 0.99f);
    float early = 0;
    // The speed left from the first run would carry over into this one, so it starts from rest
    // again.
    velocity = 0;
    for (int i = 0; i < 6; ++i) early = SmoothDamp(early, 1, velocity, 0.1f, 1.0f / 60);
    EXPECT_GT(early, 0.5f) << "most of the way after its smoothing time";
    EXPECT_LT(early, 0.9f);
}

}  // namespace
