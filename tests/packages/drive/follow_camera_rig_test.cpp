/*
 * Tests the follow camera on cars whose motion is computed by formula, with no physics involved. A
 * rig is snapped to a starting target, updated once per frame, and its position, angles or offsets
 * are then checked. Several tests run a second rig through the same frames and compare the two, so
 * that the ordinary follow lag cancels and the effect under test remains. Snap comes first in each
 * run, so the camera starts settled and does not have to fly in from its default place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "packages/drive/follow_camera_rig.h"

using namespace drive;
using engine::Vec3;

namespace {
/// A car driving along +x at 20 m/s, at time t.
CameraTarget Driving(float t) { return {.position = {20 * t, 0.5f, 0}, .forward = {1, 0, 0}, .velocity = {20, 0, 0}}; }

// Frame i is shown at time i * frame, so the last update lands on `seconds`: 3 s at 1/60 makes 180
// frames. Orbit input goes in on the first frame alone, leaving the rest to show what becomes of
// it.
FollowCameraRig FollowFor(float seconds, float frame, OrbitInput orbitFirstFrame = {}) {
    FollowCameraRig rig;
    rig.Snap(Driving(0));
    int frames = static_cast<int>(std::lround(seconds / frame));
    for (int i = 1; i <= frames; ++i)
        rig.Update(Driving(static_cast<float>(i) * frame), i == 1 ? orbitFirstFrame : OrbitInput{}, frame);
    return rig;
}
}  // namespace

TEST(FollowCameraRig, TrailsBehindAndAboveTheCarLookingAtIt) {
    FollowCameraRig rig = FollowFor(3, 1.0f / 60);
    // The same instant as the rig's last update. A different time would add 20 m of error for each
    // second.
    CameraTarget car = Driving(3);
    Vec3 offset = rig.Position() - car.position;
    // The car travels along +x, so behind it is negative x. The 0.9 leaves room for lag and the
    // camera's tilt.
    EXPECT_LT(offset.x, -rig.settings.distance * 0.9f) << "behind";
    EXPECT_GT(offset.y, rig.settings.height * 0.9f) << "above";
    EXPECT_NEAR(offset.z, 0, 0.01f);
    Vec3 looking = rig.Rotation() * engine::kForward;
    EXPECT_GT(glm::dot(looking, engine::Normalised(car.position - rig.Position())), 0.99f);
    EXPECT_GT(rig.FieldOfView(), rig.settings.fieldOfView) << "widens with speed";
}

TEST(FollowCameraRig, FollowsTheSameWayAtAnyFrameRate) {
    // Both runs end at t = 1 s, after 30 and 144 frames, so any gap between them comes from how
    // the lag is split into frames.
    Vec3 slow = FollowFor(1, 1.0f / 30).Position();
    Vec3 fast = FollowFor(1, 1.0f / 144).Position();
    EXPECT_LT(glm::length(slow - fast), 0.05f);
}

TEST(FollowCameraRig, SwingsTowardsWhereASlidingCarTravels) {
    FollowCameraRig rig;
    // The nose points along +z while the car travels at 45 degrees between +x and +z. Its position
    // stays fixed, so a change in offset comes from the camera's swing alone.
    CameraTarget sliding{.position = {0, 0.5f, 0}, .forward = {0, 0, 1}, .velocity = {10, 0, 10}};
    // Snapped without velocity, the camera starts straight behind the nose with no x offset. The
    // negative x checked below must come from the sliding.
    rig.Snap({.position = {0, 0.5f, 0}, .forward = {0, 0, 1}});
    for (int i = 0; i < 120; ++i) rig.Update(sliding, {}, 1.0f / 60);
    Vec3 offset = rig.Position() - sliding.position;
    EXPECT_LT(offset.x, -1) << "the camera has moved round behind the travel";
    EXPECT_LT(offset.z, -1);
}

TEST(FollowCameraRig, OrbitsOnInputAndReturnsBehindAfterAPause) {
    FollowCameraRig rig;
    rig.Snap(Driving(0));
    // One frame of input, so the expected orbit is that input times the sensitivity, with no frame
    // time in it.
    rig.Update(Driving(0), {.yaw = 360}, 1.0f / 60);
    EXPECT_NEAR(rig.OrbitYaw(), 360 * rig.settings.orbitSensitivity, 0.01f);
    // One second without input is still within the pause, so the orbit must not have begun to
    // return. The five seconds after it cover the rest of the pause and the way back.
    for (int i = 0; i < 60; ++i) rig.Update(Driving(0), {}, 1.0f / 60);
    EXPECT_NEAR(rig.OrbitYaw(), 360 * rig.settings.orbitSensitivity, 0.01f) << "holds while the player looks";
    for (int i = 0; i < 300; ++i) rig.Update(Driving(0), {}, 1.0f / 60);
    EXPECT_NEAR(rig.OrbitYaw(), 0, 0.5f);
    // An input far beyond the range shows the clamp. The limit applies to the base pitch and the
    // orbit together, so the two are added before comparing.
    rig.Update(Driving(0), {.pitch = 10000}, 1.0f / 60);
    EXPECT_LE(rig.settings.pitch + rig.OrbitPitch(), rig.settings.maxPitch);
}

TEST(FollowCameraRig, ShakeStaysWithinItsAmplitudeAndDiesAway) {
    // Both rigs get identical targets and frames, so the distance between them is the shake alone.
    FollowCameraRig calm, shaken;
    calm.Snap(Driving(0));
    shaken.Snap(Driving(0));
    shaken.Shake(3);
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        calm.Update(Driving(0), {}, 1.0f / 60);
        shaken.Update(Driving(0), {}, 1.0f / 60);
        largest = std::max(largest, glm::length(shaken.Position() - calm.Position()));
    }
    EXPECT_GT(largest, 0.01f);
    // With each of the three axes shaken by at most shakeOffset, the vector can be √3 times as
    // long. The bound holds for a strength of 3 as well, so it does not grow with the strength
    // passed in.
    EXPECT_LE(largest, shaken.settings.shakeOffset * std::sqrt(3.0f));
    for (int i = 0; i < 300; ++i) {
        calm.Update(Driving(0), {}, 1.0f / 60);
        shaken.Update(Driving(0), {}, 1.0f / 60);
    }
    EXPECT_LT(glm::length(shaken.Position() - calm.Position()), 1e-4f);
}

TEST(FollowCameraRig, LagsAreFrameSplitIndependent) {
    // One step of 0.2 s must land where two steps of 0.1 s do. A plain lerp by dt / lag would fail
    // this, because its second step starts from a nearer value.
    float once = Approach(0.0f, 10.0f, 0.3f, 0.2f);
    float twice = Approach(Approach(0.0f, 10.0f, 0.3f, 0.1f), 10.0f, 0.3f, 0.1f);
    EXPECT_NEAR(once, twice, 1e-4f);
    // From 170 to -170 is 20 degrees across the 180 mark, not 340 back through zero. With no lag
    // the angle arrives at once, and with a huge one it stays at 170.
    EXPECT_NEAR(ApproachAngle(170, -170, 0.0f, 0.1f), -170, 1e-4f) << "the short way round";
    EXPECT_NEAR(std::fabs(ApproachAngle(170, -170, 1e9f, 0.1f)), 170, 1e-3f);
}

TEST(FollowCameraRig, ASharpStopSwingsTheCameraForwardByItsGForceShiftAndNotAtAllWithout) {
    auto distanceAfterBraking = [](float shift) {
        FollowCameraRig rig;
        rig.settings.gForceShift = shift;
        rig.Snap(Driving(0));
        constexpr float kFrame = 1.0f / 60;
        float x = 0, speed = 20;
        for (int i = 0; i < 30; ++i) {  // half a second of braking at 1 g
            // Thirty frames take off about 4.9 m/s, so the speed ends near 15.1 and the floor at
            // zero is not reached.
            speed = std::max(0.0f, speed - 9.81f * kFrame);
            x += speed * kFrame;
            rig.Update({.position = {x, 0.5f, 0}, .forward = {1, 0, 0}, .velocity = {speed, 0, 0}}, {}, kFrame);
        }
        return x - rig.Position().x;
    };
    // Both runs share the same braking and follow lag, so their difference is the shift: at 0.5 m
    // per g and 1 g, between 0.3 and 0.5 m closer.
    float still = distanceAfterBraking(0), swung = distanceAfterBraking(0.5f);
    EXPECT_LT(swung, still - 0.3f) << "braking throws the camera towards the car";
    EXPECT_GT(swung, still - 0.5f) << "no farther than the shift of the 1 g felt";
}

TEST(FollowCameraRig, WhatTheCarDoesPullsTheCameraBackInOrUpAndAGearChangeGivesItANudge) {
    struct Case {
        const char* name;
        CameraFlags flags;
        float pull, lift;
    };
    // Expected values come from the default settings, so retuning them does not break the table.
    FollowCameraSettings made;
    const Case cases[] = {
        {"cruising", {}, 0, 0},
        {"throttle", {.gas = true}, made.gasPullBack, 0},
        {"nitro", {.gas = true, .nitro = true}, made.gasPullBack + made.nitroPullBack, 0},
        {"braking", {.brake = false}, -made.brakePullIn, 0},
        {"flying", {.airborneAddition = true}, 0, made.airborneLift},
    };
    for (const Case& c : cases) {
        FollowCameraRig rig;
        rig.flags = c.flags;
        rig.Snap(Driving(0));
        // Five seconds let the eased pull and lift reach their final values to within the 1e-3
        // tolerance.
        for (int i = 1; i <= 300; ++i) rig.Update(Driving(static_cast<float>(i) / 60), {}, 1.0f / 60);
        EXPECT_NEAR(rig.Pull(), c.pull, 1e-3f) << c.name;
        EXPECT_NEAR(rig.Lift(), c.lift, 1e-3f) << c.name;
        FollowCameraRig still;
        still.Snap(Driving(0));
        for (int i = 1; i <= 300; ++i) still.Update(Driving(static_cast<float>(i) / 60), {}, 1.0f / 60);
        // The second rig drives the same path without flags, which cancels following distance and
        // speed effects. Backwards is -x, hence the sign flip on x below.
        Vec3 moved = rig.Position() - still.Position();
        // The pull is along the camera's line down to the car, a few degrees off level.
        EXPECT_NEAR(moved.y, c.lift, 0.02f + 0.2f * std::abs(c.pull)) << c.name;
        EXPECT_NEAR(-moved.x, c.pull, 0.02f + 0.05f * std::abs(c.pull)) << c.name;
    }
    FollowCameraRig rig;
    rig.Snap(Driving(0));
    rig.Update(Driving(1.0f / 60), {}, 1.0f / 60);
    // Raised after a frame with it down, so the second update sees the flag change from false to
    // true.
    rig.flags.gearChange = true;
    rig.Update(Driving(2.0f / 60), {}, 1.0f / 60);
    // The same two frames without the flag. Equal inputs give equal positions, so an exact
    // inequality is enough to prove the nudge.
    FollowCameraRig unshaken;
    unshaken.Snap(Driving(0));
    unshaken.Update(Driving(1.0f / 60), {}, 1.0f / 60);
    unshaken.Update(Driving(2.0f / 60), {}, 1.0f / 60);
    EXPECT_NE(rig.Position(), unshaken.Position()) << "the start of a gear change shakes the camera";
}
