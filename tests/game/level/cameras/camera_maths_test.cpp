// The plain arithmetic under the cameras: the view cycle, the slope adaptation, the obstacle distance, the game
// speed of the slow-motion slider and the look-around limits of the driver's view.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/object.h"
#include "game/level/cameras/camera_change_view_controller.h"
#include "game/level/cameras/camera_state.h"
#include "game/level/cameras/hood_camera_rig.h"
#include "game/level/cameras/obsticle_detector.h"
#include "game/level/slow_motion/force_time.h"
#include "support/engine_test.h"

using CameraRig::ObstacleDistance;
using CameraRig::SlopeDegrees;
using CameraRig::SlopeGoalFor;

TEST(CameraViews, FourRequestsPassFarHoodAndDriverAndComeBackClose) {
    const CameraState expected[] = {CameraState::FarCamera, CameraState::HoodCamera, CameraState::DriverCamera,
                                    CameraState::CloseCamera};
    CameraState state = CameraState::CloseCamera;
    for (CameraState next : expected) {
        state = NextCameraState(state);
        EXPECT_EQ(state, next);
    }
    EXPECT_EQ(CameraStateFromCount(3), CameraState::DriverCamera);
    EXPECT_EQ(CameraStateFromCount(7), CameraState::DriverCamera);
    // Counts wrap at four, so 7 gives the same view as 3. Negative counts do not: wrapped, -5
    // would also land on 3, yet it gives the close view.
    EXPECT_EQ(CameraStateFromCount(-5), CameraState::CloseCamera);
}

TEST(CameraViews, WithoutAControllerTheViewIsNone) {
    // This test has no fixture to clean up for it, and a view controller left by an earlier test
    // would answer in place of None.
    engine::Loop::Reset();
    EXPECT_EQ(CameraChangeViewController::GetCameraState(), CameraState::None);
}

TEST(CameraObstacles, SlopesBelowFiveDegreesKeepTheBaseAndSteeperOnesRaiseAndTilt) {
    constexpr float kBaseHeight = 1.75f, kBasePitch = 9, kPerDegree = 0.1f;
    struct Case {
        float slope, height, pitch;
    };
    // Past five degrees the whole slope counts, not just the part above five. At 20 degrees the
    // height gains 20 * 0.1 = 2 and the pitch half the slope, 10. Five itself still keeps the
    // base.
    const Case cases[] = {{4, kBaseHeight, kBasePitch},
                          {5, kBaseHeight, kBasePitch},
                          {20, kBaseHeight + 2, kBasePitch + 10},
                          {45, kBaseHeight + 4.5f, kBasePitch + 22.5f}};
    for (const Case& c : cases) {
        CameraRig::SlopeGoal goal = SlopeGoalFor(c.slope, kBaseHeight, kBasePitch, kPerDegree);
        EXPECT_NEAR(goal.height, c.height, 1e-5f) << c.slope;
        EXPECT_NEAR(goal.pitch, c.pitch, 1e-5f) << c.slope;
    }
    // Up and down hill alike: the angle is unsigned.
    const float rise = std::tan(20 * 3.14159265f / 180);
    EXPECT_NEAR(SlopeDegrees({0, rise, 1}), 20, 1e-3f);
    EXPECT_NEAR(SlopeDegrees({0, -rise, 1}), 20, 1e-3f);
    EXPECT_EQ(SlopeDegrees({0, 0, 0}), 0);
    EXPECT_EQ(SlopeDegrees({0, 1, 0}), 0) << "straight up has no horizontal direction to measure from";
}

TEST(CameraObstacles, AnObstacleCloseBehindPullsTheCameraInButNeverNearerThanTheMinimum) {
    constexpr float kRadius = 1, kMin = 2, kMax = 5;
    // The distance is the hit less twice the radius, held between the limits: 3 - 2 = 1 rises to
    // 2, 5.5 - 2 = 3.5 stays, and 40 - 2 = 38 drops to 5.
    EXPECT_EQ(ObstacleDistance(3, kRadius, kMin, kMax), kMin) << "1 m after the sphere's diameter";
    EXPECT_EQ(ObstacleDistance(0.5f, kRadius, kMin, kMax), kMin);
    EXPECT_FLOAT_EQ(ObstacleDistance(5.5f, kRadius, kMin, kMax), 3.5f);
    EXPECT_EQ(ObstacleDistance(40, kRadius, kMin, kMax), kMax);
}

TEST(SlowMotion, TheSliderSpansAHundredthToAFifthOfRealSpeed) {
    EXPECT_FLOAT_EQ(forceTime::SlowScale(0), 0.01f);
    // The scale runs in a straight line, 0.01 + 0.5 * 0.19 = 0.105 at the middle, and a slider
    // value past 1 counts as 1.
    EXPECT_FLOAT_EQ(forceTime::SlowScale(0.5f), 0.105f);
    EXPECT_FLOAT_EQ(forceTime::SlowScale(1), 0.2f);
    EXPECT_FLOAT_EQ(forceTime::SlowScale(3), 0.2f);
}

class HoodCameraRigTest : public testing_support::EngineTest {};

TEST_F(HoodCameraRigTest, LookingAroundStopsAtStraightUpAndDownButTurnsRoundFreely) {
    engine::Object& anchor = engine::NewObject("driverCam");
    engine::Object& look = engine::NewObject("look", &anchor);
    // Without driveCam the rig would remove itself, as the last test shows, and the reference kept
    // here would be left dangling.
    HoodCameraRig& rig = anchor.Add<HoodCameraRig>([](HoodCameraRig& made) { made.driveCam = true; });
    // Sideways drags add up without wrapping at a full turn, 50 * 30 = 1500. The vertical part is
    // subtracted, so -10 drives the pitch up to its positive limit.
    for (int i = 0; i < 50; ++i) rig.OnDrag(30, -10);
    EXPECT_EQ(rig.rotationX, HoodCameraRig::kPitchLimit);
    EXPECT_FLOAT_EQ(rig.rotationY, 1500);
    for (int i = 0; i < 50; ++i) rig.OnDrag(0, 10);
    EXPECT_EQ(rig.rotationX, -HoodCameraRig::kPitchLimit);
    // Outside the driver's view (no view controller at all here) the look is reset and faces forward.
    Frames(1, 1.0 / 60);
    EXPECT_EQ(rig.rotationX, 0);
    EXPECT_EQ(rig.rotationY, 0);
    EXPECT_NEAR(glm::dot(look.Forward(), engine::Vec3(0, 0, 1)), 1, 1e-5f);
}

TEST_F(HoodCameraRigTest, ARigThatIsNotTheDriversRemovesItself) {
    engine::Object& stray = engine::NewObject("stray");
    // The plain reference to the object is no use once it is destroyed. This handle can still be
    // asked and turns false when the object is gone.
    engine::Ref<engine::Object> held = stray;
    stray.Add<HoodCameraRig>();
    Frames(1, 1.0 / 60);
    EXPECT_FALSE(held);
}
