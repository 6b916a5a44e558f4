/*
 * Tests a bot car from its inputs to what is seen of it. The fixture puts the bot's drive on a
 * four-wheeled test car and adds wheel, glass and brake-light views. Motor, steer and brake inputs
 * become wheel torques and steering angles at a physics step, and the views follow the wheels, the
 * health and the drive, so a change to these shows only after a step or a frame has run. Cars 50 m
 * up have only the drive acting on their wheels; those on the road check real motion. The last
 * test turns wheels by distance covered, without a drive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/time.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/wheel_car.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/bots/car/backlights_view.h"
#include "game/bots/car/car_view.h"
#include "game/bots/car/car_wheel_stability_settings.h"
#include "game/bots/car/center_of_mass_setter.h"
#include "game/bots/car/glass_view.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/bots/car/wheel_rotation_controller.h"
#include "game/bots/car/wheels_view.h"
#include "game/health/health_controller.h"
#include "support/engine_test.h"

namespace {

using engine::Vec3;
using physics_test::kStep;
using physics_test::WheelCar;

/// The test car with the bot's drive on it, and its views.
struct Bot {
    WheelCar car;
    WheelColliderCarController* drive = nullptr;
    HealthController* health = nullptr;
    GlassView* glass = nullptr;
    BacklightsView* lights = nullptr;
    WheelsView* wheels = nullptr;
    std::shared_ptr<engine::Material> windscreen = std::make_shared<engine::Material>("glass");
    std::shared_ptr<engine::Material> sideGlass = std::make_shared<engine::Material>("glass");
};

class BotCarTest : public physics_test::PhysicsTest {
protected:
    static Bot MakeBot(Vec3 at, std::vector<WheelsView::WheelType> views = {
                                    WheelsView::WheelType::LeftFront, WheelsView::WheelType::RightFront,
                                    WheelsView::WheelType::LeftRear, WheelsView::WheelType::RightRear}) {
        Bot bot;
        bot.car = physics_test::MakeWheelCar(at);
        engine::Object& root = *bot.car.root;
        bot.drive = &root.Add<WheelColliderCarController>([&](WheelColliderCarController& drive) {
            // The test car lists its wheels front left, front right, rear left, rear right, and
            // the tests index them in that order.
            drive.frontLeftWheel = bot.car.wheels[0];
            drive.frontRightWheel = bot.car.wheels[1];
            drive.rearLeftWheel = bot.car.wheels[2];
            drive.rearRightWheel = bot.car.wheels[3];
        });
        bot.health = &root.Add<HealthController>();
        engine::Object& glassObject = engine::NewObject("glass", &root);
        auto& renderer = glassObject.Add<engine::MeshRenderer>();
        // Slot 0 is the windscreen and slot 1 the side glass; the two indices given to the view
        // below must match this order.
        renderer.materials = {bot.windscreen, bot.sideGlass};
        bot.glass = &glassObject.Add<GlassView>([&](GlassView& glass) {
            glass._frontGlassMeshRenderer = renderer;
            glass._frontGlassMaterialIndex = 0;
            glass._glassMeshIndexMap = {{renderer, 1}};
        });
        engine::Object& lamps = engine::NewObject("backlights", &root);
        auto& lampRenderer = lamps.Add<engine::MeshRenderer>();
        lampRenderer.materials = {std::make_shared<engine::Material>("standard")};
        bot.lights = &lamps.Add<BacklightsView>([&](BacklightsView& view) { view._meshRenderer = lampRenderer; });
        bot.wheels = &root.Add<WheelsView>([&](WheelsView& view) {
            for (WheelsView::WheelType type : views) {
                // The mesh is left at the car's origin instead of at its wheel, so a view that
                // moved it as well as turning it would be noticed.
                engine::Object& mesh = engine::NewObject("wheel mesh", &root);
                view._wheelColliderAndViewMap.push_back({mesh, type});
            }
        });
        // Added last, because it takes the drive, the health and the three views, which have to
        // exist by then.
        root.Add<CarView>([&](CarView& view) {
            view._wheelsView = bot.wheels;
            view._glassView = bot.glass;
            view._backlightsView = bot.lights;
            view._carController = bot.drive;
            view._healthController = bot.health;
        });
        return bot;
    }
    static engine::Object& Road() { return physics_test::FlatRoad(); }
    /// Runs frames until one physics step has run.
    static void OneStep() {
        // A frame of half a step can never hold two steps, so the loop stops after exactly one,
        // however much time was left over from earlier frames.
        int64_t steps = engine::Time::PhysicsStepCount();
        while (engine::Time::PhysicsStepCount() == steps) Frames(1, kStep / 2);
    }
};

TEST_F(BotCarTest, SteeringNarrowsWithSpeedWhenTheLimitIsOn) {
    Bot bot = MakeBot({0, 50, 0});  // in the air: nothing but the drive changes the wheels
    bot.drive->SetSteerLimiting(true, 8, 150);
    bot.car.body->SetUseGravity(false);
    struct Case {
        float kmh, degrees;
    };
    // Full lock is 30 degrees and narrows evenly to 8 at 150 km/h: at 75, halfway, 30 - 22 * 0.5 =
    // 19, and beyond 150 it stays at 8.
    for (Case c : {Case{0, 30}, Case{75, 19}, Case{150, 8}, Case{220, 8}}) {
        bot.car.body->SetVelocity({0, 0, c.kmh / 3.6f});
        bot.drive->steerInput = 1;
        OneStep();
        EXPECT_NEAR(bot.car.wheels[0]->steerAngle, c.degrees, 0.05f) << c.kmh << " km/h";
        EXPECT_NEAR(bot.car.wheels[1]->steerAngle, c.degrees, 0.05f) << c.kmh << " km/h";
        EXPECT_EQ(bot.car.wheels[2]->steerAngle, 0) << "the rear wheels never steer";
    }
    // The car still does 220 km/h from the last case, so half lock would be 4 degrees with the
    // limit on; 15 shows that it is off.
    bot.drive->useHighSpeedSteerLimit = false;
    bot.drive->steerInput = -0.5f;
    OneStep();
    EXPECT_NEAR(bot.car.wheels[0]->steerAngle, -15, 1e-4f) << "without the limit, the full lock at any speed";
    // On again, still at 220 km/h, but a threshold of 0 has no range of speeds to narrow over, so
    // the full lock stays.
    bot.drive->SetSteerLimiting(true, 8, 0);
    OneStep();
    EXPECT_NEAR(bot.car.wheels[0]->steerAngle, -15, 1e-4f) << "a threshold of 0 narrows nothing";
}

TEST_F(BotCarTest, SteerLimitingKeepsItsAngleAndThresholdInRange) {
    Bot bot = MakeBot({0, 50, 0});
    bot.drive->SetSteerLimiting(true, 45, 2000);
    EXPECT_TRUE(bot.drive->useHighSpeedSteerLimit);
    EXPECT_EQ(bot.drive->highSpeedSteerAngle, 30);
    EXPECT_EQ(bot.drive->speedThreshold, 999);
    bot.drive->SetSteerLimiting(false, -3, -1);
    EXPECT_EQ(bot.drive->highSpeedSteerAngle, 0);
    EXPECT_EQ(bot.drive->speedThreshold, 0);
}

TEST_F(BotCarTest, InputsAreClampedAndBecomeTorquesOnTheRightWheels) {
    Bot bot = MakeBot({0, 50, 0});
    struct Case {
        float motor, brake;
        float storedMotor, storedBrake, rearMotor, brakeTorque;
        bool lit;
    };
    // Full motor is 2000 and full brake 3000, so 0.5 gives 1000 and 0.02 gives 60. A brake of 0.01
    // is stored as it is but still counts as none: no torque and no light. 1.7 and 3 come down to
    // 1, and -2 comes up to 0.
    const Case cases[] = {
        {1.7f, 0, 1, 0, 2000, 0, false},   {-1, 0, -1, 0, -2000, 0, false}, {0.5f, 0.01f, 0.5f, 0.01f, 1000, 0, false},
        {0, 0.02f, 0, 0.02f, 0, 60, true}, {0, 3, 0, 1, 0, 3000, true},     {0, -2, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        bot.drive->motorInput = c.motor;
        bot.drive->brakeInput = c.brake;
        OneStep();
        // The clamped value is written back into the input itself, so a caller reads what the
        // drive used and not what was set.
        EXPECT_EQ(bot.drive->motorInput, c.storedMotor) << c.motor;
        EXPECT_EQ(bot.drive->brakeInput, c.storedBrake) << c.brake;
        EXPECT_EQ(bot.car.wheels[0]->motorTorque, 0) << "the front wheels are never driven";
        EXPECT_EQ(bot.car.wheels[1]->motorTorque, 0);
        EXPECT_FLOAT_EQ(bot.car.wheels[2]->motorTorque, c.rearMotor) << c.motor;
        EXPECT_FLOAT_EQ(bot.car.wheels[3]->motorTorque, c.rearMotor) << c.motor;
        for (engine::WheelCollider* wheel : bot.car.wheels)
            EXPECT_FLOAT_EQ(wheel->brakeTorque, c.brakeTorque) << c.brake;
        EXPECT_EQ(bot.lights->Lit(), c.lit) << "brake " << c.brake;
    }
}

TEST_F(BotCarTest, ABotOnTheRoadDrivesForwardTurnsRightAndBrakesToAStop) {
    Road();
    Bot bot = MakeBot({0, 0.45f, 0});
    Frames(10, kStep);
    bot.drive->motorInput = 0.5f;
    Frames(150, kStep);
    EXPECT_GT(bot.car.body->Velocity().z, 8) << "pulled away";
    EXPECT_LT(std::fabs(bot.car.root->Position().x), 0.1f) << "straight";
    bot.drive->steerInput = 0.3f;
    bot.drive->motorInput = 0.1f;
    Frames(75, kStep);
    EXPECT_GT(bot.car.root->Position().x, 1) << "went right";
    bot.drive->motorInput = 0;
    bot.drive->steerInput = 0;
    bot.drive->brakeInput = 1;
    Frames(200, kStep);
    EXPECT_LT(glm::length(bot.car.body->Velocity()), 0.1f);
}

TEST_F(BotCarTest, StabilitySettingsGiveEachAxleItsStiffCurveAtTheFirstFrame) {
    Bot bot = MakeBot({0, 50, 0});
    bot.car.root->Add<CarWheelStabilitySettings>(
        [&](CarWheelStabilitySettings& settings) { settings.carController = bot.drive; });
    Frames(1, kStep);
    struct Case {
        int wheel;
        float side;
    };
    // Sideways, the front wheels get 4 and the rear wheels 5, so the tail holds better than the
    // nose; forwards all four get 2, and both curves have the same shape.
    for (Case c : {Case{0, 4}, Case{1, 4}, Case{2, 5}, Case{3, 5}}) {
        const engine::WheelCollider& wheel = *bot.car.wheels[static_cast<size_t>(c.wheel)];
        EXPECT_EQ(wheel.sidewaysFriction.stiffness, c.side) << wheel.Owner().name;
        EXPECT_EQ(wheel.forwardFriction.stiffness, 2) << wheel.Owner().name;
        for (const engine::WheelFrictionCurve* curve : {&wheel.sidewaysFriction, &wheel.forwardFriction}) {
            EXPECT_EQ(curve->extremumSlip, 0.2f);
            EXPECT_EQ(curve->extremumValue, 1);
            EXPECT_EQ(curve->asymptoteSlip, 0.5f);
            EXPECT_EQ(curve->asymptoteValue, 0.75f);
        }
    }
}

TEST_F(BotCarTest, TheCentreOfMassGoesToItsMarker) {
    engine::Object& car = engine::NewObject("car");
    engine::Object& marker = engine::NewObject("centre of mass", &car);
    marker.SetLocalPosition({0, -0.2f, 0.3f});
    auto& body = car.Add<engine::RigidBody>();
    // No frame runs before the check, so the centre has to be set by the time Add returns.
    car.Add<CenterOfMassSetter>([&](CenterOfMassSetter& setter) { setter._centerOfMass = marker; });
    EXPECT_EQ(body.CentreOfMass(), Vec3(0, -0.2f, 0.3f));
}

TEST_F(BotCarTest, GlassCracksBelowHalfHealthAndMendsAtHalf) {
    Bot bot = MakeBot({0, 50, 0});
    // Looks the material up again at each call because the car swaps its own copies in. The
    // default of -1 tells a value never set from one set to 0.
    auto crack = [&](const engine::MeshRenderer& renderer, size_t index) {
        return renderer.materials[index]->GetFloat("_CrackVal", -1);
    };
    const engine::MeshRenderer& renderer = *bot.glass->_frontGlassMeshRenderer;
    Frames(1, kStep);
    EXPECT_EQ(crack(renderer, 0), -1) << "whole glass is left alone";
    // 49 and 50 lie on either side of the limit: exactly half still counts as whole, so the glass
    // cracks at 49 and mends at 50.
    bot.health->SetHealth(49);
    Frames(1, kStep);
    EXPECT_EQ(crack(renderer, 0), 1);
    EXPECT_EQ(crack(renderer, 1), 1);
    EXPECT_EQ(bot.windscreen->GetFloat("_CrackVal", -1), -1) << "the car cracks its own copies";
    bot.health->SetHealth(50);
    Frames(1, kStep);
    EXPECT_EQ(crack(renderer, 0), 0);
    EXPECT_EQ(crack(renderer, 1), 0);
    EXPECT_EQ(renderer.materials[1]->GetFloat("_Transprnt", -1), bot.glass->_glassTransparentOriginal);
    EXPECT_EQ(renderer.materials[0]->GetFloat("_Specular", -1), 0.6f);
}

TEST_F(BotCarTest, VisibleWheelsTurnWithTheirCollidersAndAWheelOfNoCornerIsLeftAlone) {
    Road();
    Bot bot = MakeBot({0, 0.45f, 0}, {WheelsView::WheelType::LeftFront, WheelsView::WheelType::Other,
                                      WheelsView::WheelType::RightRear});
    engine::Transform& front = *bot.wheels->_wheelColliderAndViewMap[0].WheelView;
    engine::Transform& spare = *bot.wheels->_wheelColliderAndViewMap[1].WheelView;
    Vec3 spareAt = spare.Position();
    bot.drive->steerInput = 1;
    bot.car.Launch(5);
    Frames(20, kStep);
    Vec3 centre;
    engine::Quat turn;
    bot.car.wheels[0]->GetWorldPose(centre, turn);
    // Compared part by part, so the mesh must carry the collider's very quaternion; q and -q are
    // the same turn but would not pass.
    EXPECT_LT(glm::length(glm::vec4(front.Rotation().x - turn.x, front.Rotation().y - turn.y,
                                    front.Rotation().z - turn.z, front.Rotation().w - turn.w)),
              1e-3f);
    EXPECT_GT(glm::length(front.Position() - centre), 0.1f) << "the mesh keeps its place, only turns";
    EXPECT_EQ(spare.LocalRotation(), engine::Quat(1, 0, 0, 0));
    EXPECT_LT(glm::length(spare.Position() - spareAt), 2) << "it rides with the car, unturned";
    int warned = 0;
    for (const std::string& line : testing_support::WarningLines())
        warned += line.find("has no wheel collider to follow") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warned, 1) << "said once, not every frame";
}

TEST_F(BotCarTest, ATrafficCarsWheelsTurnOnceForEachCircumferenceItCovers) {
    engine::Object& car = engine::NewObject("traffic");
    engine::Object& mesh = engine::NewObject("wheel", &car);
    auto& view = car.Add<WheelsView>();
    view._wheelColliderAndViewMap = {{mesh, WheelsView::WheelType::LeftFront}};
    auto& spinner = car.Add<WheelRotationController>();
    constexpr float kRadius = 0.43f;
    spinner.Initialize(view, kRadius);
    Frames(1, kStep);  // from the origin to where it stands: nothing
    // A quarter of the circumference, 6.283 * 0.43 / 4 = 0.675 m, which has to give a quarter
    // turn, 90 degrees.
    const float quarter = 6.28318531f * kRadius / 4;
    car.Translate({0, 0, quarter});
    Frames(1, kStep);
    // A quaternion's w is the cosine of half its angle, so twice the arc cosine gives the turn.
    // The cap at 1 keeps a rounding error from making it NaN, and the absolute value limits the
    // reading to 0 to 180 degrees.
    auto turned = [&] { return 2 * std::acos(std::min(1.0f, std::fabs(mesh.LocalRotation().w))) * 57.2957795f; };
    EXPECT_NEAR(turned(), 90, 0.05f);
    EXPECT_LT(mesh.Forward().y, -0.99f) << "rolling forwards about its axle: the front of the wheel goes down";
    car.Translate({0, 0, -quarter});  // backwards still turns it forwards
    Frames(1, kStep);
    // The car is back where it began, yet the turn has grown from 90 to 180: the distance covered
    // counts, not the place reached.
    EXPECT_NEAR(turned(), 180, 0.05f);
    EXPECT_NEAR(WheelRotationController::TurnFor(6.28318531f * kRadius, kRadius), 360, 1e-3f);
}

}  // namespace
