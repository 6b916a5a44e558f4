// The hands on a far-turning wheel: how far the wheel goes for the steering and speed, how the held controls move
// the steering, and where the hands are as the wheel turns past where one of them must let go.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "game/level/driver/hands.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kNear = 1e-4f;

class HandsTest : public testing_support::EngineTest {
protected:
    /// A wheel with both hands' targets under it, each pose at a place of its own.
    hands& Rig() {
        Object& wheel = NewObject("wheel");
        // Makes a hand target as a child of the wheel, so the poses are given in the wheel's space
        // and turn with it.
        auto at = [&](const char* name, Vec3 position, Vec3 euler = Vec3(0)) {
            Object& target = NewObject(name, &wheel);
            target.SetLocalPosition(position);
            target.SetLocalEulerAngles(euler);
            return Ref<Transform>(target);
        };
        hands& made = wheel.Add<hands>([&](hands& h) {
            h.steerWheel = wheel;
            // The first and third right poses carry different rotations, so a hand that took over
            // a pose's position but not its rotation would be noticed.
            h.rightIkTarget = at("right", {0.15f, 0, 0.09f}, {0, 0, 10});
            h.rightIkTarget2 = at("right 2", {0, 0.07f, 0.14f});
            h.rightIkTarget3 = at("right 3", {-0.14f, 0, 0.08f}, {0, 20, 0});
            h.rightIkTarget4 = at("right 4", {0, 0.07f, -0.14f});
            h.rightIkTarget5 = at("right 5", {-0.17f, 0, -0.05f});
            h.leftIkTarget = at("left", {-0.15f, 0, 0.09f});
            h.leftIkTarget2 = at("left 2", {0, 0.07f, 0.14f});
            h.leftIkTarget3 = at("left 3", {0.14f, 0, 0.08f});
            h.leftIkTarget4 = at("left 4", {0, 0.07f, -0.14f});
            h.leftIkTarget5 = at("left 5", {0.17f, 0, -0.05f});
        });
        // One frame runs before the rig is handed out, so the component has been through its start
        // before a test calls PlaceHands by hand.
        Frames(1, kFrame);
        return made;
    }
};

}  // namespace

TEST_F(HandsTest, TheWheelTurnsFarAtAStandstillAndLittleAtSpeed) {
    // No object or wheel is needed here, as WheelTarget is asked only for a number.
    hands h;
    struct Case {
        float axis, kmh, degrees;
    };
    // 45 m/s is 162 km/h; half of it blends the two ratios half way.
    for (Case c : {Case{1, 0, 320}, Case{-1, 0, -320}, Case{1, 162, 10}, Case{1, 300, 10}, Case{0.5f, 81, 82.5f}}) {
        SCOPED_TRACE(c.kmh);
        // In the last case the degrees at full lock are half way between 320 and 10, which is 165,
        // and half the steering gives 82.5. The 300 km/h case shows that the ratio stops falling
        // at 162 km/h.
        EXPECT_NEAR(h.WheelTarget(c.axis, c.kmh), c.degrees, 1e-3f);
    }
}

TEST_F(HandsTest, TheWheelClosesOnItsTargetAndTurnsAboutItsColumn) {
    hands& h = Rig();
    // A tilted column, normalised because it serves as a rotation axis, shows that the wheel turns
    // about it and not about a fixed axis.
    h.column = glm::normalize(Vec3(0, 1, -1));
    h.steerWheelRotateFactor = 50;
    // With held controls on, the steering would be moved by the buttons, and the axis value set
    // below would not stay put.
    h.heldControls = false;
    h.axis.y = 0.25f;
    Frames(60, kFrame);
    // At a standstill full steering is 320 degrees, so 0.25 asks for 80. One second of frames is
    // enough for the wheel to close on it.
    EXPECT_NEAR(h.steerWheelAngle, 80, 0.01f);
    Quat expected = AngleAxis(80, h.column);
    EXPECT_LT(Angle(h.steerWheel->LocalRotation(), expected), 0.01f);
}

TEST_F(HandsTest, HeldControlsMoveTheSteeringAndLettingGoBringsItBack) {
    struct Case {
        const char* what;
        float from;
        void (hands::*press)();
        void (hands::*release)();  ///< let go before the frame; none: still held
        float after;
    };
    // speedChange 2 over 0.1 s: 0.2 of steering, twice that against the way it points.
    const Case cases[] = {
        {"right from the middle", 0, &hands::onRight, nullptr, 0.2f},
        {"right against left", -0.5f, &hands::onRight, nullptr, -0.1f},
        {"right at full lock", 0.95f, &hands::onRight, nullptr, 1},
        {"left against right", 0.5f, &hands::onLeft, nullptr, 0.1f},
        {"left at full lock", -0.9f, &hands::onLeft, nullptr, -1},
        {"right let go", 0.5f, &hands::onRight, &hands::exitRight, 0.1f},
        {"right let go near the middle", 0.3f, &hands::onRight, &hands::exitRight, 0},
        {"left let go", -0.5f, &hands::onLeft, &hands::exitLeft, -0.1f},
        {"left let go near the middle", -0.1f, &hands::onLeft, &hands::exitLeft, 0},
    };
    // Traced: right against left goes from -0.5 by 2 * 0.2 to -0.1. Right at full lock would reach
    // 0.95 + 0.2 = 1.15 and is held at 1. Let go at 0.5 it returns by 0.4 to 0.1, while from 0.3
    // the same step would overshoot, so it stops at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new instance for each case, so a button held in one row is not still held in the next.
        hands h;
        h.speedChange = 2;
        h.axis.y = c.from;
        (h.*c.press)();
        if (c.release) (h.*c.release)();
        h.Steerso(0.1f);
        EXPECT_NEAR(h.axis.y, c.after, 1e-5f);
    }
}

TEST_F(HandsTest, TheNearHandLetsGoAndGripsAgainFurtherRound) {
    hands& h = Rig();
    Transform& right = *h.rightIkTarget;
    // The poses are copied before the first placement, because PlaceHands moves the right target
    // itself and the later expectations need its original grip.
    const Vec3 rim = right.Position(), pose2 = h.rightIkTarget2->Position();
    const Vec3 pose3 = h.rightIkTarget3->LocalPosition();
    const Quat pose3Rotation = h.rightIkTarget3->LocalRotation();

    h.steerWheelAngle = 30;
    h.PlaceHands();
    EXPECT_FALSE(h.rightOpen);
    EXPECT_NEAR(glm::length(right.Position() - rim), 0, kNear) << "a little way round, it holds on";

    // No frame runs between these placements, so the hand's place has to follow from the angle
    // alone, without easing over time.
    h.steerWheelAngle = 75;
    h.PlaceHands();
    EXPECT_TRUE(h.rightOpen);
    EXPECT_NEAR(glm::length(right.Position() - (rim + pose2) * 0.5f), 0, kNear) << "half way to letting go";

    h.steerWheelAngle = 120;
    h.PlaceHands();
    EXPECT_FALSE(h.rightOpen);
    // The hand now grips at pose 3, but shifted 0.078 along the wheel's z and with its wrist still
    // bent. By 300 degrees, checked below, the shift is gone and the hand is exactly at the pose.
    EXPECT_NEAR(glm::length(right.LocalPosition() - (pose3 + Vec3(0, 0, 0.078f))), 0, kNear);
    EXPECT_LT(Angle(right.LocalRotation(), pose3Rotation * FromEuler({-60, 0, 30})), 0.01f);

    h.steerWheelAngle = 300;
    h.PlaceHands();
    EXPECT_NEAR(glm::length(right.LocalPosition() - pose3), 0, kNear) << "far round, its wrist straight again";
}

TEST_F(HandsTest, TheFarHandCrossesOverAndTheHandsMirrorEachOther) {
    hands& h = Rig();
    // Pose 5 is copied for both hands because PlaceHands can move the pose target itself: near
    // full lock the right one is expected 0.096 away from where it was set up.
    const Vec3 rightPose5 = h.rightIkTarget5->LocalPosition();
    const Vec3 leftPose5 = h.leftIkTarget5->LocalPosition();
    struct Case {
        float angle;
        bool rightOpen, leftOpen;
    };
    // Each angle is paired with its negative, and the open hand must swap sides. At 75 the right
    // hand lets go, at 130 the left one is crossing over, and by 200 both are closed again.
    for (Case c : {Case{0, false, false}, Case{-75, false, true}, Case{75, true, false}, Case{130, false, true},
                   Case{-130, true, false}, Case{200, false, false}, Case{-200, false, false}}) {
        SCOPED_TRACE(c.angle);
        h.steerWheelAngle = c.angle;
        h.PlaceHands();
        EXPECT_EQ(h.rightOpen, c.rightOpen);
        EXPECT_EQ(h.leftOpen, c.leftOpen);
    }
    // Turned past 200 the far hand is at its pose 5; at full lock that grip has slid down the rim, rolling.
    h.steerWheelAngle = 250;
    h.PlaceHands();
    EXPECT_NEAR(glm::length(h.leftIkTarget->LocalPosition() - leftPose5), 0, kNear);
    h.steerWheelAngle = -340;
    h.PlaceHands();
    // Turning left makes the right hand the far one, so at -340 it is the right hand that rolls
    // and the right pose 5 that slides.
    EXPECT_NEAR(h.rightHandAngle, 60, kNear);
    EXPECT_NEAR(glm::length(h.rightIkTarget5->LocalPosition() - (rightPose5 + Vec3(0, 0, -0.096f))), 0, kNear);
    h.steerWheelAngle = -1000;
    h.PlaceHands();
    // An angle far beyond the lock is limited before the hands are placed, and the limit keeps its
    // sign.
    EXPECT_EQ(h.steerangle, -hands::kMaxSteerAngle);
}

TEST_F(HandsTest, TheDriversWanderStaysSmallAndLeavesTheGamesRandomNumbersAlone) {
    Random::Seed(7);
    // The first number after the seed is noted, then the seed is set again. If anything drew from
    // the shared generator during the 180 frames, the number read at the end would be a later one
    // and differ.
    const float expected = Random::Value();
    Random::Seed(7);
    hands& h = Rig();
    h.heldControls = false;
    h.steerWheelRotateFactor = 50;
    h.speed = 100;
    // At speed 100 this gives a reach of 100 * 0.03 = 3 degrees, the upper bound checked below.
    h.wanderPerKmh = 0.03f;
    float widest = 0;
    for (int i = 0; i < 180; ++i) {
        Frames(1, kFrame);
        // The widest angle is gathered frame by frame, since a wander may happen to be near zero
        // at the moment the run ends.
        widest = std::max(widest, std::abs(h.steerWheelAngle));
    }
    EXPECT_GT(widest, 0.1f) << "at speed the driver corrects a little";
    EXPECT_LE(widest, 3.0f) << "never more than the wander's reach";
    EXPECT_EQ(Random::Value(), expected);
}
