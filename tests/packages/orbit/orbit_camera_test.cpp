// The orbit camera: it circles its target at its distance looking at it, follows turns and zoom smoothly, and keeps
// its tilt between its limits.

#include "packages/orbit/orbit_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/object.h"
#include "support/engine_test.h"

using namespace engine;
using orbit::OrbitCamera;

namespace {

constexpr double kFrame = 1.0 / 60;

class OrbitCameraTest : public testing_support::EngineTest {
protected:
    // Makes a new target and a new eye on each call, so one test can hold two cameras that share
    // nothing.
    OrbitCamera& Orbit(Vec3 targetAt) {
        Object& target = NewObject("target");
        target.SetPosition(targetAt);
        Object& eye = NewObject("eye");
        OrbitCamera& orbit = eye.Add<OrbitCamera>();
        orbit.target = &target;
        return orbit;
    }
};

}  // namespace

TEST_F(OrbitCameraTest, LooksAtTheTargetFromItsDistance) {
    OrbitCamera& orbit = Orbit({2, 0.5f, -1});
    orbit.distance = 4;
    orbit.Place(90, 30);  // from the target's left, looking right and down
    Vec3 at = orbit.Owner().Position();
    EXPECT_NEAR(glm::length(at - Vec3(2, 0.5f, -1)), 4, 1e-4);
    // A pitch of 30 at distance 4 lifts the eye 4 x sin 30 = 2 above the target.
    EXPECT_NEAR(at.y - 0.5f, 4 * std::sin(glm::radians(30.0f)), 1e-4);
    EXPECT_LT(at.x, 2);
    Vec3 looking = orbit.Owner().Forward();
    EXPECT_NEAR(glm::dot(looking, glm::normalize(Vec3(2, 0.5f, -1) - at)), 1, 1e-4);
}

TEST_F(OrbitCameraTest, FollowsTurnsAndZoomSmoothly) {
    OrbitCamera& orbit = Orbit({0, 0, 0});
    orbit.distance = 5;
    orbit.Place(0, 10);
    orbit.Look({60, 0});
    // Changed after Place, so the shown distance still starts from 5 and has to close in on 3.
    orbit.distance = 3;
    Frames(1, kFrame);
    EXPECT_GT(orbit.Yaw(), 0);
    EXPECT_LT(orbit.Yaw(), 30) << "one frame goes only part of the way";
    EXPECT_LT(orbit.ShownDistance(), 5);
    EXPECT_GT(orbit.ShownDistance(), 3);
    // Three seconds, enough for the smoothing to come within the tolerance.
    Frames(180, kFrame);
    EXPECT_NEAR(orbit.Yaw(), 60, 0.01);
    EXPECT_NEAR(orbit.ShownDistance(), 3, 0.01);
}

TEST_F(OrbitCameraTest, SnappierSmoothingGetsThereSooner) {
    OrbitCamera& slow = Orbit({0, 0, 0});
    OrbitCamera& quick = Orbit({0, 0, 0});
    quick.inputSmoothing = 14;
    for (OrbitCamera* orbit : {&slow, &quick}) {
        orbit->Place(0, 10);
        orbit->Look({90, 0});
    }
    // A tenth of a second catches both cameras on their way; given long enough they would both
    // stand at 90 and the comparison would fail.
    Frames(6, kFrame);
    EXPECT_GT(quick.Yaw(), slow.Yaw());
}

TEST_F(OrbitCameraTest, TiltStaysWithinItsLimits) {
    OrbitCamera& orbit = Orbit({0, 0, 0});
    orbit.Place(0, 10);
    // Far more than the range allows, so the tilt must come to rest on the limit.
    orbit.Look({0, 500});
    Frames(300, kFrame);
    EXPECT_NEAR(orbit.Pitch(), orbit.maxPitch, 0.01);
    orbit.Look({0, -1000});
    Frames(300, kFrame);
    EXPECT_NEAR(orbit.Pitch(), orbit.minPitch, 0.01);
    orbit.Place(0, -90);
    // Place applies the limit at once: no frame has run since, and the match is exact.
    EXPECT_EQ(orbit.Pitch(), orbit.minPitch);
}

TEST_F(OrbitCameraTest, WithoutATargetItCirclesTheOrigin) {
    Object& eye = NewObject("eye");
    OrbitCamera& orbit = eye.Add<OrbitCamera>();
    orbit.distance = 2;
    orbit.Place(180, 0);
    // Yaw 180 looks towards -z, so the eye stands on the +z side of the origin.
    EXPECT_NEAR(eye.Position().z, 2, 1e-4);
}

TEST_F(OrbitCameraTest, TurnedToAHeadingItGoesTheShortWayRound) {
    OrbitCamera& orbit = Orbit(Vec3(0));
    orbit.Place(350, 10);
    orbit.TurnTo(20, 30);  // thirty degrees on, not three hundred and thirty back
    for (int i = 0; i < 600; ++i) orbit.Follow(1.0f / 60);
    // Yaw is not wrapped into one turn: 350 plus the short way of 30 reads 380, not 20.
    EXPECT_NEAR(orbit.Yaw(), 380, 0.01f);
    EXPECT_NEAR(orbit.Pitch(), 30, 0.01f);
    // From 380 the nearest yaw with the heading of 60 is 60 + 360 = 420, forty degrees on, though
    // the number asked for is negative.
    orbit.TurnTo(-300, 200);  // the same heading as 60, and a tilt beyond the highest
    for (int i = 0; i < 600; ++i) orbit.Follow(1.0f / 60);
    EXPECT_NEAR(orbit.Yaw(), 420, 0.01f);
    EXPECT_NEAR(orbit.Pitch(), orbit.maxPitch, 0.01f);
}
