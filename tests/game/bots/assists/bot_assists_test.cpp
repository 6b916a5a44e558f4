/*
 * Checks the two assists that turn a bot's car: one rights a rolled car, the other swings a stuck
 * one round. Both act through torque on the same kind of floating body, with gravity and angular
 * drag at zero, so any spin read after a frame comes from the assist. Each assist must be given
 * its body or controller through Initialize before it can act. The rules themselves, TorqueFor and
 * IsStuck, are also called directly with plain numbers, apart from the simulation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/bots/assists/auto_stabilizer.h"
#include "game/bots/assists/car_stuck_rotator.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "support/engine_test.h"

namespace {

using engine::Vec3;
using physics_test::kStep;

/// A car-sized body floating with no gravity, so that only the assist turns it.
struct FloatingCar {
    // The pointers refer to objects and components owned by the scene, so they hold only as long
    // as the test's scene does.
    engine::Object* root;
    engine::RigidBody* body;
    WheelColliderCarController* drive;
};

class BotAssistsTest : public physics_test::PhysicsTest {
protected:
    static FloatingCar Float() {
        engine::Physics::SetGravity({0, 0, 0});
        engine::Object& root = engine::NewObject("bot");
        root.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({1.8f, 1.2f, 4.2f}); });
        auto& body = root.Add<engine::RigidBody>([](engine::RigidBody& b) {
            b.SetMass(1500);
            // With no drag, spin is neither damped nor lost between steps, which the step by step
            // comparisons below rely on.
            b.SetAngularDrag(0);
        });
        auto& drive = root.Add<WheelColliderCarController>();
        return {&root, &body, &drive};
    }
};

TEST_F(BotAssistsTest, TheStabilizerLeavesAnUprightCarAloneAndRightsOneOnItsSide) {
    FloatingCar car = Float();
    auto& stabilizer = car.root->Add<AutoStabilizer>();
    stabilizer.Initialize(car.body, 5000);
    Frames(5, kStep);
    EXPECT_EQ(car.body->AngularVelocity(), Vec3(0)) << "upright: no torque";

    // The argument is the car's up direction. For up along +x the torque is about +z, which swings
    // up back towards +y; for up already along +y it is zero.
    EXPECT_EQ(stabilizer.TorqueFor({1, 0, 0}), Vec3(0, 0, 5000)) << "rolled 90 degrees: the full torque about roll";
    EXPECT_EQ(stabilizer.TorqueFor({0, 1, 0}), Vec3(0));
    car.root->SetEulerAngles({0, 0, 90});
    // On its side the car's up vector is level, so this starts at about 0 and any righting makes
    // it grow.
    float before = car.root->Up().y;
    Frames(10, kStep);
    EXPECT_GT(car.root->Up().y, before + 0.01f) << "turning back up";
    // The absolute value is taken because only the axis matters here: normalised, a spin purely
    // about z has a z part of 1 or -1.
    EXPECT_NEAR(std::fabs(glm::normalize(car.body->AngularVelocity()).z), 1, 1e-3f) << "about its roll axis";
}

TEST_F(BotAssistsTest, AStabilizerWithoutABodyDoesNothing) {
    FloatingCar car = Float();
    car.root->SetEulerAngles({0, 0, 90});
    // Initialize is left out on purpose: the car lies on its side, where a stabilizer with a body
    // would push, yet it must stay still.
    car.root->Add<AutoStabilizer>();
    Frames(5, kStep);
    EXPECT_EQ(car.body->AngularVelocity(), Vec3(0));
}

TEST_F(BotAssistsTest, OnlyThrottleAndSteeringBothPastHalfAtLowSpeedCountAsStuck) {
    // This rotator is not attached to a car and not initialised, so the test runs on its default
    // speed limit.
    CarStuckRotator rotator;
    struct Case {
        float speed, motor, steer;
        bool stuck;
    };
    // All the limits are strict and the signs of throttle and steering don't matter: -0.6 with
    // -0.6 is stuck, exactly 0.5 on either input is not, and 1.5 m/s is too fast while 1.49 m/s is
    // not.
    for (Case c : {Case{1, 1, 1, true}, Case{1, -0.6f, -0.6f, true}, Case{1, 0.5f, 1, false}, Case{1, 1, 0.5f, false},
                   Case{1, 1, -0.5f, false}, Case{1.5f, 1, 1, false}, Case{1.49f, 1, 1, true}, Case{0, 0, 0, false}})
        EXPECT_EQ(rotator.IsStuck(c.speed, c.motor, c.steer), c.stuck)
            << c.speed << " m/s, motor " << c.motor << ", steer " << c.steer;
}

TEST_F(BotAssistsTest, AStuckBotIsTurnedTheWayItSteersAfterHalfASecondAndAtEveryStepAfter) {
    FloatingCar car = Float();
    auto& rotator = car.root->Add<CarStuckRotator>();
    // In order: the controller to read inputs from, the torque, the speed limit in m/s and the
    // time in seconds the car must be stuck before the first push.
    rotator.Initialize(car.drive, 3000, 1.5f, 0.5f);
    car.drive->motorInput = 1;
    car.drive->steerInput = -1;
    int firstPush = -1;
    float lastSpin = 0;
    for (int step = 1; step <= 40; ++step) {
        // Set anew before each step so that the car stays at 1 m/s, under the 1.5 limit, and the
        // stuck time never starts over.
        car.body->SetVelocity({0, 0, 1});
        Frames(1, kStep);
        float spin = car.body->AngularVelocity().y;
        if (firstPush < 0 && spin != 0) firstPush = step;
        // From the step after the first push, the spin must grow more negative each time; a single
        // push would leave it constant and fail here.
        if (firstPush > 0 && step > firstPush) {
            EXPECT_LT(spin, lastSpin) << "pushed again at step " << step;
        }
        lastSpin = spin;
    }
    // 0.5 s of 0.02 s steps: the 25th (or, as the seconds add up, the 26th) step pushes first.
    EXPECT_GE(firstPush, 25);
    EXPECT_LE(firstPush, 26);
    EXPECT_LT(lastSpin, 0) << "left steering turns it left";

    car.drive->steerInput = 1;
    // The spin to the left is wiped so that one step is enough to show the new direction. The
    // stuck time is not wiped, so the push comes without another half second of waiting.
    car.body->SetAngularVelocity(Vec3(0));
    Frames(1, kStep);
    EXPECT_GT(car.body->AngularVelocity().y, 0) << "still stuck: right steering turns it right at once";
    car.drive->motorInput = 0.2f;
    // 0.2 is under the throttle limit of 0.5, so the car no longer counts as stuck and the timer
    // falls back to zero.
    Frames(1, kStep);
    EXPECT_EQ(rotator._stuckTimer, 0) << "the throttle let go";
}

TEST_F(BotAssistsTest, ARotatorGivenNoControllerLogsAndKeepsWhatItHad) {
    FloatingCar car = Float();
    auto& rotator = car.root->Add<CarStuckRotator>();
    rotator.Initialize(car.drive, 2000, 2, 1);
    testing_support::ExpectErrors(1);
    // The three 9s differ from every value set before, so if any field were written ahead of the
    // null check, the comparisons below would show it.
    rotator.Initialize(nullptr, 9, 9, 9);
    ASSERT_EQ(testing_support::ErrorLines().size(), 1u);
    EXPECT_NE(testing_support::ErrorLines()[0].find("CarStuckRotator initialization failed: CarController is null."),
              std::string::npos);
    EXPECT_EQ(rotator.carController.Get(), car.drive);
    EXPECT_EQ(rotator.rotationTorque, 2000);
    EXPECT_EQ(rotator.stuckSpeedThreshold, 2);
    EXPECT_EQ(rotator.stuckTimeRequired, 1);
}

}  // namespace
