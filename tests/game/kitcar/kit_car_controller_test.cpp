/*
 * Builds kit cars with MakeKitCar, runs the simulation in 0.01 s frames and checks what the
 * controller then holds: wheel order, start-up values, ground contacts, clutch, drag, brakes,
 * gears and steering. Two ways of testing stand side by side. Some tests hold keys and let frames
 * run, so that the car's own update does the work; others write the controller's fields and call
 * one of its methods directly, with no frame in between that could overwrite them. Values given
 * through `tune` are in place before the car's start, which runs in the next frame, so start-up
 * results are read only after that frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "game/kitcar/car/kit_car_controller.h"
#include "kit_car_scene.h"
#include "support/engine_test.h"

namespace {

using namespace kitcar_test;

constexpr float kTau = 6.2831855f;

// Counts the lines that carry the controller's tag, so warnings from the rest of the engine do not
// disturb the totals. A line adds one at most, however often the tag occurs in it.
size_t KitWarnings() {
    size_t count = 0;
    for (const std::string& line : testing_support::WarningLines())
        count += line.find("[KitCarController]") != std::string::npos;
    return count;
}

// Both axles have children called "left" and "right", so names could not tell the four wheels
// apart. The order fixed here, 0 and 1 in front and 2 and 3 behind, is the one the brake, torque
// and steering tests index by.
TEST_F(KitCarTest, StandsOnItsFourWheelsTakenInAxleOrderWhateverTheirNames) {
    Floor(Surface("asphalt"));
    KitCarController& car = MakeKitCar();
    Seconds(2);
    ASSERT_TRUE(car.Ready());
    EXPECT_FALSE(car.isCarOnAir);
    for (int i = 0; i < kKitWheelCount; ++i) EXPECT_TRUE(car.wheelProperties.Wheel(i).IsGrounded()) << i;
    // Front axle first, its children in order: the first two are the front wheels.
    EXPECT_GT(car.wheelProperties.Wheel(0).Owner().LocalPosition().x, -1);
    EXPECT_EQ(car.wheelProperties.Wheel(0).Owner().Parent()->name, "front axle");
    EXPECT_EQ(car.wheelProperties.Wheel(2).Owner().Parent()->name, "rear axle");
    // Both distances come from where the wheels hang: axles at z = +1.3 and -1.3 give 2.6 m,
    // wheels at x = -0.75 and +0.75 give 1.5 m.
    EXPECT_NEAR(car.wheelProperties.AxleDistance, kWheelbase, 1e-4f);
    EXPECT_NEAR(car.wheelProperties.WheelDistance, kTrack, 1e-4f);
    EXPECT_NEAR(car.wheelCircumference, kTau * kRadius, 1e-5f);
    EXPECT_EQ(car.wheelProperties.skidData.mainMaterial->Name, "Asphalt");
}

TEST_F(KitCarTest, FindsItsHighestTorqueAndTopGearSpeedAtStart) {
    Floor(Surface("asphalt"));
    // Flat curves: the most torque is at the lowest rpm sampled.
    KitCarController& flat = MakeKitCar({.tune = [](KitCarController& car) {
        car.MinEngineRpm = 1000;
        car.MaxEngineRpm = 7000;
        car.HpCurve = KitCurve::Constant(1);
        car.GearRatios = {3, 2, 0.8f};
        car.finalRatio = 4;
    }});
    // One frame is enough, as the values checked below are worked out in the car's start.
    Frames(1, kKitStep);
    EXPECT_NEAR(flat.MaxTorqueERpm, 1000, 0.01f);
    EXPECT_NEAR(flat.MaxTorque, 1000 * kKitPowerToTorque / 1000 * 0.095f, 0.5f);
    // 2 pi 0.3 m at 7000 rpm over 0.8 x 4.
    EXPECT_NEAR(flat.RpmBasedMaxSpeed, kTau * kRadius * (7000.0f / 60) / 3.2f, 1e-3f);
}

// Each case spoils one thing the start needs. The cars stand 10 m apart, so that they do not touch
// while they share the floor.
TEST_F(KitCarTest, ACarThatLacksWhatItNeedsSaysSoAndStaysParked) {
    Floor(Surface("asphalt"));
    struct Case {
        const char* what;
        KitCarOptions options;
    };
    const Case cases[] = {
        {"no axles", {.at = {0, 0.05f, 0}, .axles = false}},
        {"no gears", {.at = {10, 0.05f, 0}, .tune = [](KitCarController& car) { car.GearRatios.clear(); }}},
        {"no rpm range", {.at = {20, 0.05f, 0}, .tune = [](KitCarController& car) { car.MinEngineRpm = 0; }}},
        {"one wheel on the front axle",
         {.at = {30, 0.05f, 0},
          .tune =
              [](KitCarController& car) {
                  // Moves a front wheel to the rear axle: there are still four wheels, but split
                  // one and three, so a check of the total alone would not notice.
                  car.wheelProperties.Axles[0]->Child(1).SetParent(car.wheelProperties.Axles[1].Get());
              }}},
    };
    std::vector<KitCarController*> cars;
    for (const Case& c : cases) cars.push_back(&MakeKitCar(c.options));
    Seconds(0.5f);
    for (size_t i = 0; i < cars.size(); ++i) EXPECT_FALSE(cars[i]->Ready()) << cases[i].what;
    // One warning for each of the four cars: none stays silent, and none repeats its warning over
    // the 50 frames.
    EXPECT_EQ(KitWarnings(), std::size(cases));
}

TEST_F(KitCarTest, GroundsNoneNamesTakeTheDefaultAndWithoutOneAWarning) {
    Floor(Surface("concrete"));
    KitCarController& car = MakeKitCar();
    Seconds(0.5f);
    // None of the kit's grounds names concrete, so the wheel falls back to the entry called
    // "default", the last in the list MakeKitCar sets.
    EXPECT_EQ(car.wheelProperties.skidData.wheelsMaterial[0]->Name, "default");
    // Without a "default" the wheel has no ground: a warning, and no dust or marks there.
    engine::Destroy(car.Owner());
    Frames(1, kKitStep);
    KitCarController& bare =
        MakeKitCar({.tune = [](KitCarController& c) { c.GroundMaterials = {GroundOf("Asphalt", "asphalt")}; }});
    Seconds(1);
    ASSERT_TRUE(bare.Ready());
    // A null entry is the normal result for a wheel on an unlisted ground, so code that reads
    // `wheelsMaterial` has to expect it even on a car that is ready.
    EXPECT_EQ(bare.wheelProperties.skidData.wheelsMaterial[0], nullptr);
    // The count runs over the whole test. Two in all means that the first car, which had a
    // default, added none, and that 100 frames on the unknown ground did not repeat the second
    // warning.
    EXPECT_EQ(KitWarnings(), 2u) << "one at the start, one for the first such ground";
}

TEST(KitGround, MatchesByMaterialNameContainedInTheContactsAndCountsMostFirst) {
    std::vector<GroundMaterial> grounds{GroundOf("Grass", "grass"), GroundOf("Asphalt", "asphalt")};
    // The contact's name may be longer than the listed one: "grass (instance)" contains "grass"
    // and so matches.
    EXPECT_EQ(FindGround(grounds, "grass (instance)"), &grounds[0]);
    EXPECT_EQ(FindGround(grounds, "asphalt"), &grounds[1]);
    EXPECT_EQ(FindGround(grounds, "ice"), nullptr);
    grounds.push_back(GroundOf("DEFAULT", "tarmac"));
    // The fallback goes by the ground's Name, here in capitals, not by its material "tarmac". The
    // address is taken afresh because push_back may have moved the elements, which would leave
    // pointers from the earlier lookups dangling.
    EXPECT_EQ(FindGround(grounds, "ice"), &grounds[2]);
}

TEST_F(KitCarTest, TwoWheelsOnGrassAndTwoOnAsphaltMakeTheFirstListedTheMainGround) {
    // The left wheels on grass, the right ones on tarmac.
    Floor(Surface("grass"), {-50, 0, 0}, {100, 300});
    // The two floors are 100 m wide and centred 50 m to either side, so they meet at x = 0 under
    // the middle of the car, with the wheels 0.75 m away from the seam.
    Floor(Surface("asphalt"), {50, 0, 0}, {100, 300});
    KitCarController& car = MakeKitCar();
    Seconds(1);
    const SkidData& skid = car.wheelProperties.skidData;
    EXPECT_EQ(car.GroundMaterials[0].TiresCountOnTheGround, 2);
    EXPECT_EQ(car.GroundMaterials[1].TiresCountOnTheGround, 2);
    // With two wheels on each ground the count decides nothing, so the order of GroundMaterials
    // does.
    EXPECT_EQ(skid.mainMaterial->Name, "Asphalt") << "listed first";
}

// ---- the clutch follower ----

TEST_F(KitCarTest, TheClutchFollowsAgainAfterTheCarIsSwitchedOffAndOn) {
    Floor(Surface("asphalt"));
    KitCarController& car = MakeKitCar();
    Seconds(0.5f);
    // Switches off the whole object rather than the controller alone, which the next test does.
    // The follower has to be running again after either.
    car.Owner().SetActive(false);
    Frames(2, kKitStep);
    car.Owner().SetActive(true);
    car.TargetCR = 1;
    car.CR = 0;
    // The follower runs in the frame step, the engine steps may move the target: read the follower alone.
    car.LaunchControlMode = Enums::LaunchControlMode::Idle;
    car.ClutchControlMode = Enums::ClutchControlMode::Manual;
    car.CRCurve = KitCurve::Constant(1);
    Frames(1, kKitStep);
    EXPECT_NEAR(car.CR, 0.2f, 1e-5f) << "one follower, 20 % of the way each frame";
    Frames(1, kKitStep);
    // Each frame covers a fifth of what is left, not of the whole way: 0.2 + 0.2 x (1 - 0.2) =
    // 0.36.
    EXPECT_NEAR(car.CR, 0.36f, 1e-5f);
}

TEST_F(KitCarTest, SwitchingTheControllerOffAndOnNeverRunsTwoClutchFollowers) {
    Floor(Surface("asphalt"));
    KitCarController& car = MakeKitCar();
    Seconds(0.5f);
    car.SetEnabled(false);
    // The frame spent switched off matters: a follower that outlived it would run beside the one
    // started on re-enabling.
    Frames(1, kKitStep);
    car.SetEnabled(true);
    car.LaunchControlMode = Enums::LaunchControlMode::Idle;
    car.ClutchControlMode = Enums::ClutchControlMode::Manual;
    car.CRCurve = KitCurve::Constant(1);
    car.TargetCR = 1;
    car.CR = 0;
    Frames(1, kKitStep);
    // Two followers in one frame would leave 0.8 x 0.8 = 0.64 of the way, hence the 36 %.
    EXPECT_NEAR(car.CR, 0.2f, 1e-5f) << "two followers would move it 36 %";
}

// ---- resistance, ABS and flight ----

TEST_F(KitCarTest, AirAndRollingResistanceSlowAReversingCarRatherThanSpeedItUp) {
    Floor(Surface("asphalt"));
    struct Case {
        float speed;  ///< m/s along the nose
    };
    for (Case c : {Case{-20}, Case{20}}) {
        KitCarController& car = MakeKitCar({.tune = [](KitCarController& k) {
            k.cDrag = 4;  // strong drag, so it shows over the tyres' own rolling
            k.crosSection = 3;
            // With no brake torque available, the loss of speed cannot come from the brakes.
            k.MaxBrakeTorque = 0;
        }});
        Seconds(1);
        engine::RigidBody& body = *car.rb.Get();
        body.SetVelocity(car.Owner().Forward() * c.speed);
        // Sets the wheels rolling at the car's speed, about 637 rpm for 20 m/s; standing wheels
        // would skid, and their friction would slow the car instead of the drag.
        for (int i = 0; i < kKitWheelCount; ++i) car.wheelProperties.Wheel(i).SetRpm(c.speed / (kTau * kRadius) * 60);
        Seconds(2);
        // Projecting on the nose keeps the sign of the speed, which the two checks need: below 18
        // m/s in size, and still in the direction it set out.
        const float after = glm::dot(body.Velocity(), car.Owner().Forward());
        EXPECT_LT(std::abs(after), std::abs(c.speed) * 0.9f) << c.speed;
        EXPECT_EQ(std::signbit(after), std::signbit(c.speed)) << "it coasts on the way it went";
        engine::Destroy(car.Owner());
        Frames(1, kKitStep);
    }
}

// A slip rate relates wheel speed to car speed, and at rest both are 0. The exact values expected
// below also rule out a NaN, which equals nothing.
TEST_F(KitCarTest, TheAbsAtAStandstillGivesAFiniteBrakeTorque) {
    Floor(Surface("asphalt"));
    KitCarController& car = MakeKitCar();
    Seconds(1);
    // Hand brake and accelerator while standing: the forward speed is exactly 0.
    car.localVelocity = engine::Vec3(0);
    for (int i = 0; i < kKitWheelCount; ++i) car.wheelProperties.Wheel(i).SetRpm(0);
    // `bt` holds the brake torque the ABS builds on, so it is cleared to make the rise start from
    // 0.
    car.wheelProperties.skidData.bt.fill(0);
    car.ActiveBrakeRate = 1;
    car.Throttle = 0;
    car.CarDirection = Enums::CarDirection::Forward;
    car.ApplyTorques();
    // No slip: the ABS raises the torque from nothing, keeping 90 % of the rise.
    const float held = car.MaxBrakeTorque * 0.9f;
    for (int i = 0; i < kKitWheelCount; ++i) {
        const float share = i < 2 ? 1 - car.PowerDistributionRate : car.PowerDistributionRate;
        // With 900 of brake torque `held` is 810. The distribution rate of 0.2 is the rear share,
        // so a front wheel gets 810 x 4 x 0.8 x 0.5 = 1296 and a rear one 324; the half splits an
        // axle's share between its two wheels.
        EXPECT_FLOAT_EQ(car.wheelProperties.Wheel(i).brakeTorque, held * 4 * share * 0.5f) << i;
    }
}

// The cases single out the last wheel, up alone and down alone, because a loop that keeps only its
// latest answer would pass with all four up and fail on these two.
TEST_F(KitCarTest, TheCarIsInTheAirOnlyWhenNoWheelTouches) {
    Floor(Surface("asphalt"));
    struct Case {
        const char* what;
        std::vector<int> blind;  ///< wheels that do not see the floor
        bool inAir;
    };
    const Case cases[] = {{"the last wheel up", {3}, false},
                          {"three up, the last one down", {0, 1, 2}, false},
                          {"all four up", {0, 1, 2, 3}, true}};
    for (const Case& c : cases) {
        KitCarController& car = MakeKitCar();
        Seconds(1);
        // An empty mask makes the wheel see nothing, so it counts as lifted while the car stays
        // where it is.
        for (int i : c.blind) car.wheelProperties.Wheel(i).groundMask = 0;
        // A held body, so that the blind wheels do not let it fall.
        car.rb->SetKinematic(true);
        Frames(2, kKitStep);
        EXPECT_EQ(car.isCarOnAir, c.inAir) << c.what;
        engine::Destroy(car.Owner());
        Frames(1, kKitStep);
    }
}

// ---- drivetrain ----

TEST_F(KitCarTest, IdleModeRevsToTheTopWhileTheBrakesHold) {
    Floor(Surface("asphalt"));
    KitCarController& car =
        MakeKitCar({.tune = [](KitCarController& k) { k.LaunchControlMode = Enums::LaunchControlMode::Idle; }});
    Seconds(0.5f);
    Hold("W");
    Seconds(3);
    // Exactly the maximum, so the revs are clamped there and do not overshoot.
    EXPECT_FLOAT_EQ(car.EngineRpm, car.MaxEngineRpm);
    EXPECT_LT(glm::length(car.rb->Velocity()), 0.2f) << "no drive in idle";
    EXPECT_LT(car.soundRpm, car.MaxEngineRpm) << "the limiter stutters below the top";
}

// The same pedal means different things by speed: backwards gas brakes at 10 m/s but selects
// reverse at 2 m/s. Forward gas while rolling back at 5 m/s goes to the brakes, or to the engine
// if UseTorqueForReverseBrake is set.
TEST_F(KitCarTest, PedalsPickThrottleBrakeAndDirection) {
    Floor(Surface("asphalt"));
    KitCarController& car = MakeKitCar();
    Seconds(0.5f);
    struct Case {
        const char* what;
        float forward;  ///< m/s along the nose
        float gas;
        bool reverseBrake;
        float throttle, brake;
        Enums::CarDirection direction;
    };
    const Case cases[] = {
        {"accelerating", 0, 1, false, 1, 0, Enums::CarDirection::Forward},
        {"braking", 10, -0.5f, false, 0, 0.5f, Enums::CarDirection::Forward},
        {"reversing from a standstill", 0, -1, false, 1, 0, Enums::CarDirection::Backward},
        {"reversing while creeping forward", 2, -1, false, 1, 0, Enums::CarDirection::Backward},
        {"accelerating while rolling back fast", -5, 0.8f, false, 0, 0.8f, Enums::CarDirection::Forward},
        {"the same, braking with torque", -5, 0.8f, true, 0.8f, 0, Enums::CarDirection::Forward},
        {"coasting", 10, 0, false, 0, 0, Enums::CarDirection::None},
    };
    for (const Case& c : cases) {
        // Only the z component counts as forward speed. It is written straight before the call,
        // since a frame would replace it with the standing car's own.
        car.localVelocity = {0, 0, c.forward};
        car.UseTorqueForReverseBrake = c.reverseBrake;
        car.CalculateThrottleAndTorques(c.gas);
        EXPECT_FLOAT_EQ(car.Throttle, c.throttle) << c.what;
        EXPECT_FLOAT_EQ(car.ActiveBrakeRate, c.brake) << c.what;
        EXPECT_EQ(car.CarDirection, c.direction) << c.what;
    }
    car.localVelocity = engine::Vec3(0);
    car.CalculateThrottleAndTorques(-1);
    // Reverse keeps the index at 0, the same as the first gear; what tells them apart is the
    // negative GearRate.
    EXPECT_EQ(car.currentGear, 0);
    EXPECT_FLOAT_EQ(car.GearRate, -(car.rearRatio * car.finalRatio));
}

// All four wheels are powered here, unlike in MakeKitCar's front-driven default, so that the
// torque split shows on both axles. The ABS is off to keep the brake torque at the plain product
// of pedal and maximum.
TEST_F(KitCarTest, TorqueAndBrakesAreSharedBetweenTheAxles) {
    Floor(Surface("asphalt"));
    KitCarController& car = MakeKitCar({.tune = [](KitCarController& k) {
        k.PowerDistributionRate = 0.8f;
        k.wheelProperties.isPowered = {true, true, true, true};
        k.ABS = false;
    }});
    Seconds(0.5f);
    car.Throttle = 1;
    car.ActiveBrakeRate = 0.5f;
    car.CR = 1;
    car.GearRate = 10;
    car.localVelocity = {0, 0, 5};
    car.EngineRpm = 3000;
    car.ApplyTorques();
    const float wheelTorque = car.GetTork(3000, Enums::TorqueType::Wheel);
    const float bt = car.MaxBrakeTorque * 0.5f;
    // At a rate of 0.8 the rear axle takes 0.8 of the motor torque, 0.4 a wheel, and the front
    // 0.2, 0.1 a wheel. Motor shares add up to 1 but brake shares to 4, so `bt` = 450 gives 180 on
    // a front wheel and 720 on a rear one.
    const float motor[4] = {0.1f, 0.1f, 0.4f, 0.4f}, brake[4] = {0.4f, 0.4f, 1.6f, 1.6f};
    for (int i = 0; i < kKitWheelCount; ++i) {
        EXPECT_NEAR(car.wheelProperties.Wheel(i).motorTorque, motor[i] * wheelTorque, 1e-3f) << i;
        EXPECT_NEAR(car.wheelProperties.Wheel(i).brakeTorque, brake[i] * bt, 1e-3f) << i;
    }
}

TEST_F(KitCarTest, SteeringTurnsTheInnerFrontWheelFurther) {
    Floor(Surface("asphalt"));
    KitCarController& car = MakeKitCar();
    Seconds(0.5f);
    car.steering = 20;
    car.CalculateSteerAngles();
    const float l = car.wheelProperties.AxleDistance, w = car.wheelProperties.WheelDistance;
    // Ackermann steering: l / t is the turning radius at the middle of the rear axle, 2.6 / 0.364
    // = 7.14 m. The wheel on the inside of the turn runs half a track closer to the centre, the
    // other half a track farther out, which gives about 22.1 and 18.2 degrees.
    const float t = std::tan(20 * 0.017453292f);
    EXPECT_NEAR(car.wheelProperties.Wheel(0).steerAngle, std::atan(l / (w / 2 + l / t)) * 57.29578f, 1e-4f);
    EXPECT_NEAR(car.wheelProperties.Wheel(1).steerAngle, std::atan(l / (l / t - w / 2)) * 57.29578f, 1e-4f);
    EXPECT_GT(car.wheelProperties.Wheel(1).steerAngle, car.wheelProperties.Wheel(0).steerAngle);
    // Straight ahead the radius l / t is no longer finite, yet both angles must come out as
    // exactly 0.
    car.steering = 0;
    car.CalculateSteerAngles();
    EXPECT_EQ(car.wheelProperties.Wheel(0).steerAngle, 0);
    EXPECT_EQ(car.wheelProperties.Wheel(1).steerAngle, 0);
}

TEST_F(KitCarTest, TheAutomaticGearboxShiftsUpAndDownWithinItsGears) {
    Floor(Surface("asphalt"));
    KitCarController& car = MakeKitCar();
    Seconds(0.5f);
    Hold("W");
    Seconds(12);
    EXPECT_GE(car.currentGear, 3) << "up through the gears";
    Release("W");
    Hold("S");
    // Braking ends while the car still rolls at about 1 m/s, because S held any longer would
    // select reverse. The limit of 1000 frames, 10 s, keeps the test from hanging if the car never
    // slows.
    for (int i = 0; i < 1000 && car.localVelocity.z > 1; ++i) Frames(1, kKitStep);
    Release("S");
    Seconds(0.5f);
    EXPECT_LT(car.localVelocity.z, 2);
    EXPECT_LE(car.currentGear, 1) << "down through the gears while braking";
    EXPECT_FALSE(car.isGearShifting);
    // An empty shift only closes the clutch again.
    car.currentGear = 2;
    // The checks follow with no frame between, so this shift has to finish within the call that
    // starts it.
    car.StartRoutine(car.ChangeShift(Enums::ShiftDirection::Empty, 1));
    EXPECT_FALSE(car.isGearShifting);
    EXPECT_EQ(car.currentGear, 2);
    EXPECT_EQ(car.TargetCR, 1);
}

TEST_F(KitCarTest, ShiftingUpAtAStandstillIsRefused) {
    Floor(Surface("asphalt"));
    KitCarController& car =
        MakeKitCar({.tune = [](KitCarController& k) { k.GearBoxControlMode = Enums::GearBoxControlMode::Manual; }});
    Seconds(0.5f);
    Hold("W");
    Frames(2, kKitStep);
    Hold("E");
    Frames(2, kKitStep);
    // Index 0 is the first gear, so the request to shift up has left it in place.
    EXPECT_EQ(car.currentGear, 0) << "the second gear's wheel-driven rpm would be below idle";
}

// The share follows 1 - speed / 60, held between limits: 25 m/s gives 0.583, while 15 m/s keeps
// the full lock instead of 0.75 and 40 m/s keeps half instead of 0.33.
TEST_F(KitCarTest, SteeringNarrowsWithSpeed) {
    Floor(Surface("asphalt"));
    KitCarController& car = MakeKitCar();
    Seconds(0.5f);
    car.RpmBasedMaxSpeed = 60;
    Hold("D");
    struct Case {
        float speed, share;
    };
    for (Case c : {Case{15, 1}, Case{40, 0.5f}, Case{25, 1 - 25.0f / 60}}) {
        car.localVelocity = {0, 0, c.speed};
        car.ReadInput();
        // A held key counts from the next frame on. That frame also measures the standing car
        // again, so the speed has to be written once more before the reading that is checked.
        Frames(1, kKitStep);
        car.localVelocity = {0, 0, c.speed};
        car.ReadInput();
        EXPECT_NEAR(car.steering, c.share * car.MaxSteerAngle, 1e-4f) << c.speed;
    }
}

// These functions take all they need as arguments, so the test runs without a world or a car.
TEST(KitCarControlFunctions, IntervalMotorTorqueAndAbsRate) {
    const KitCarControl::KitCarControlFunctions f;
    EXPECT_FLOAT_EQ(f.IntervalPos(3000, 1000, 3000), 0.5f);
    EXPECT_FLOAT_EQ(f.IntervalPos(3000, 1000, 2500), 0);
    EXPECT_FLOAT_EQ(f.MotorTorque(false, 500, 1000, 800, 2), 400);
    EXPECT_FLOAT_EQ(f.MotorTorque(true, 500, 1000, 800, 2), 200);
    EXPECT_FLOAT_EQ(f.ABSBrakeRate(3, true, 10), -3);
    // The flag only turns the sign of the rate: 3 becomes -3, which lowers the torque instead of
    // raising it.
    EXPECT_FLOAT_EQ(f.ABSBrakeRate(3, false, 10), 3);
}

}  // namespace
