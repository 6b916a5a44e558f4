// The car model's rules beyond its saloon figures: gearbox and engine behaviour, layouts, grounds and flat tyres.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "driving_scenarios.h"
#include "packages/drive/car_settings.h"
#include "packages/drive/engine_curve.h"
#include "packages/drive/gamepad_binding.h"
#include "packages/drive/gearbox.h"
#include "packages/drive/key_bindings.h"
#include "packages/drive/powertrain.h"
#include "plain_rig.h"

using namespace drive;
using drive_test::PlainRig;

namespace {
// Simulation step in seconds. PlainRig is given its step on construction while Drive divides by
// this constant, so a rig built with another step would run for a different time than Drive was
// asked for.
constexpr float kStep = 0.01f;

// Holds one input for a stretch of simulated time: 0.5 s becomes 50 steps. Rounding matters
// because 0.01 has no exact float value, and a quotient landing just under a whole number would
// lose a step if it were truncated.
void Drive(PlainRig& car, const CarInput& input, float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) car.Step(input);
}
}  // namespace

TEST(Powertrain, RevLimiterHoldsAFreeRevvingEngineBelowItsLimit) {
    CarSettings saloon = DefaultSaloon();
    Powertrain engine;
    engine.Reset(saloon);
    engine.SetGear(kNeutralGear);
    float highest = 0;
    // Two simulated seconds in 1 ms steps, with Control ahead of Substep in each one. Neutral
    // leaves the engine unloaded, so only the limiter can hold it at full throttle. The highest
    // speed is kept because the final one may fall anywhere in the limiter's cycle.
    for (int i = 0; i < 2000; ++i) {
        engine.Control(saloon, {.throttle = 1}, 0, 0, 0.001f);
        engine.Substep(saloon, 0, 0, 0.001f);
        highest = std::max(highest, engine.Rpm());
    }
    // Without this lower bound an engine that never revved up would pass. The upper bound leaves
    // 150 rpm for overshoot within a step.
    EXPECT_GT(highest, saloon.engine.maxRpm - saloon.engine.limiterHysteresisRpm);
    EXPECT_LT(highest, saloon.engine.maxRpm + 150);
}

TEST(Powertrain, TheAutomaticReversesOnHeldBrakeAtAStandstillAndSwapsThePedals) {
    CarSettings saloon = DefaultSaloon();
    Powertrain box;
    box.Reset(saloon);
    // This call counts as 0.1 s of held brake and has to leave first gear engaged. The three calls
    // in the loop below bring the total to 0.4 s, by which time reverse must be in, so the
    // automatic's wait has to end between those two times.
    Pedals pedals = box.Control(saloon, {.brake = 1}, 0, 0, 0.1f);
    EXPECT_EQ(box.Gear(), 1) << "a short press is a brake";
    EXPECT_EQ(pedals.brake, 1);
    for (int i = 0; i < 3; ++i) pedals = box.Control(saloon, {.brake = 1}, 0, 0, 0.1f);
    EXPECT_EQ(box.Gear(), kReverseGear);
    EXPECT_EQ(box.Direction(), -1);
    EXPECT_EQ(pedals.throttle, 1) << "in reverse the brake pedal drives";
    // Creeping back at 0.5 m/s is slow enough for the throttle to select first within a single
    // call. At 5 m/s, further down, the same pedal has to brake instead, so the limit for changing
    // direction lies between the two speeds.
    box.Control(saloon, {.throttle = 1}, -0.5f, 0, 0.1f);
    EXPECT_EQ(box.Gear(), 1);
    // While rolling backwards fast the throttle brakes rather than changing direction.
    box.SetGear(kReverseGear);
    pedals = box.Control(saloon, {.throttle = 1}, -5, 0, 0.1f);
    EXPECT_EQ(box.Gear(), kReverseGear);
    EXPECT_EQ(pedals.brake, 1);
}

TEST(Powertrain, AHeldDirectionIsKeptWhateverThePedalsAndTheThrottleDrivesThatWay) {
    CarSettings saloon = DefaultSaloon();
    Powertrain box;
    box.Reset(saloon);
    // The sign picks the held direction, -1 for backwards and 1 for forwards, while 0 returns the
    // choice to the pedals. A held direction also ends the pedal swap: throttle drives and brake
    // brakes even in reverse.
    box.HoldDirection(-1);
    Pedals pedals = box.Control(saloon, {.throttle = 0.7f}, 0, 0, 0.01f);
    EXPECT_EQ(box.Gear(), kReverseGear) << "at once, without the automatic's wait";
    EXPECT_FLOAT_EQ(pedals.throttle, 0.7f) << "the throttle drives backwards";
    EXPECT_EQ(pedals.brake, 0);
    // Fifty steps of 0.01 s hold the brake for 0.5 s, longer than the 0.4 s that suffices for the
    // automatic to change direction in the test above. A hold that merely delayed the change would
    // therefore be caught.
    for (int i = 0; i < 50; ++i) pedals = box.Control(saloon, {.brake = 1}, 0, 0, 0.01f);
    EXPECT_EQ(box.Gear(), kReverseGear);
    EXPECT_EQ(pedals.brake, 1) << "and the brake brakes";
    box.HoldDirection(1);
    for (int i = 0; i < 50; ++i) pedals = box.Control(saloon, {.brake = 1}, 0, 0, 0.01f);
    EXPECT_EQ(box.Direction(), 1) << "held forward, a brake held at a standstill never reverses";
    box.HoldDirection(0);
    for (int i = 0; i < 50; ++i) box.Control(saloon, {.brake = 1}, 0, 0, 0.01f);
    EXPECT_EQ(box.Gear(), kReverseGear) << "let go, the pedals choose again";
}

TEST(Powertrain, GovernorNitroAndAKilledEngine) {
    CarSettings saloon = DefaultSaloon();
    Powertrain drive;
    drive.Reset(saloon);
    // The sheet gives its top speed in km/h and Control takes m/s, hence the 3.6. At exactly this
    // speed the governor already cuts the throttle to 0, and 10 m/s below it the pedal passes
    // through whole.
    float top = saloon.drive.maxSpeed / 3.6f;
    EXPECT_EQ(drive.Control(saloon, {.throttle = 1}, top, 0, 0.01f).throttle, 0);
    EXPECT_EQ(drive.Load(), 0) << "the engine sound eases off at the governor too";
    EXPECT_EQ(drive.Control(saloon, {.throttle = 1}, top - 10, 0, 0.01f).throttle, 1);
    EXPECT_EQ(drive.Load(), 1);

    // One second of burning in 100 steps. The tank starts at 1 and loses 1 / nitroCapacity, so the
    // capacity is the number of seconds a full tank lasts: a capacity of 5 would leave 0.8.
    for (int i = 0; i < 100; ++i) drive.Control(saloon, {.throttle = 1, .nitro = true}, 10, 0, 0.01f);
    EXPECT_TRUE(drive.NitroBurning());
    EXPECT_NEAR(drive.Nitro(), 1 - 1 / saloon.engine.nitroCapacity, 0.01f);
    // A single one-second step with nitro released, so the tank gains exactly one second's refill.
    // The sum expected below holds only while that refill is no more than the second of burning
    // took out, since a full tank is 1.
    drive.Control(saloon, {.throttle = 1}, 10, 0, 1);
    EXPECT_NEAR(drive.Nitro(), 1 - 1 / saloon.engine.nitroCapacity + saloon.engine.nitroRefillRate, 0.01f);
    EXPECT_FALSE(drive.NitroBurning());

    // A killed engine stays dead: StartEngine has no effect until Repair has been called, so the
    // order of these calls is the point of the check.
    drive.KillEngine();
    drive.StartEngine();
    EXPECT_FALSE(drive.EngineRunning());
    drive.Repair();
    drive.StartEngine();
    EXPECT_TRUE(drive.EngineRunning());
}

TEST(CarModel, EachLayoutDrivesItsOwnWheels) {
    struct Case {
        DriveLayout layout;
        bool frontSpins, rearSpins;
    };
    for (Case c : {Case{DriveLayout::Front, true, false}, Case{DriveLayout::Rear, false, true},
                   Case{DriveLayout::AllWheel, true, true}}) {
        CarSettings settings = DefaultSaloon();
        settings.drive.layout = c.layout;
        // The assist would hold back the wheelspin that this test uses to tell driven wheels from
        // undriven ones.
        settings.drive.stabilityAssist = 0;
        PlainRig car(settings, kStep);
        car.ground = GroundKind::Ice;  // every driven wheel spins up on ice with the assist off
        car.Place({0, 0, 0}, 0, 0, 0);
        // Half a second without input lets the car settle on its springs, so the wheels carry
        // their normal load when the throttle opens.
        Drive(car, {}, 0.5f);
        Drive(car, {.throttle = 1}, 0.5f);
        // Wheel 0 stands for the front axle and wheel 3 for the rear. Comparing the slip test with
        // a bool checks both directions: a driven wheel has to spin and an undriven one must not.
        // The layout's number in the message tells which case failed.
        EXPECT_EQ(car.Model().Wheel(0).slipRatio > 0.5f, c.frontSpins) << static_cast<int>(c.layout);
        EXPECT_EQ(car.Model().Wheel(3).slipRatio > 0.5f, c.rearSpins) << static_cast<int>(c.layout);
    }
}

TEST(CarModel, WithoutTheStabilityAssistAFlooredThrottleMidCornerSpinsTheSaloon) {
    CarSettings raw = DefaultSaloon();
    raw.drive.stabilityAssist = 0;
    // Both rigs use the same sheet apart from stabilityAssist and go through the same manoeuvre,
    // so the gap between under 10 and over 45 comes from the assist alone.
    PlainRig assisted(DefaultSaloon(), kStep), unassisted(raw, kStep);
    EXPECT_LT(drive_test::FlooredMidCorner(assisted, 40, 0.8f), 10);
    EXPECT_GT(drive_test::FlooredMidCorner(unassisted, 40, 0.8f), 45) << "the tyres alone do not forgive it";
}

TEST(CarModel, GroundChangesGripAndSlidingTyresSmokeOnlyOnAsphalt) {
    CarSettings saloon = DefaultSaloon();
    PlainRig asphalt(saloon, kStep), ice(saloon, kStep), dirt(saloon, kStep);
    ice.ground = GroundKind::Ice;
    dirt.ground = GroundKind::Dirt;
    float onAsphalt = drive_test::HundredToZero(asphalt).distance;
    float onIce = drive_test::HundredToZero(ice).distance;
    EXPECT_GT(onIce, 4 * onAsphalt);

    for (PlainRig* car : {&asphalt, &dirt}) {
        // Both cars have just braked from speed, so they are placed afresh at 60 km/h, about 16.7
        // m/s. Even a full 1 g of braking would take off only some 3 m/s in the 0.3 s that follow,
        // so they are still sliding when the wheels are read.
        car->Place({0, 0, 0}, 0, 60 / 3.6f, 0);
        Drive(*car, {.handbrake = 1}, 0.3f);
    }
    // Wheel 2 is at the rear, where the handbrake acts. The same slide shows as smoke on asphalt
    // and as dust on dirt.
    EXPECT_GT(asphalt.Model().Wheel(2).skid, 0.5f);
    EXPECT_GT(asphalt.Model().Wheel(2).smoke, 0.5f);
    EXPECT_EQ(asphalt.Model().Wheel(0).skid, 0) << "the front wheels still roll";
    EXPECT_GT(dirt.Model().Wheel(2).dust, 0.5f);
    EXPECT_EQ(dirt.Model().Wheel(2).smoke, 0);
}

TEST(CarModel, AFlatTyreDropsItsCornerAndGripsLess) {
    PlainRig car(DefaultSaloon(), kStep);
    car.Place({0, 0, 0}, 0, 0, 0);
    Drive(car, {}, 1);
    // Read after a second at rest, so the later drop is measured from the settled height and not
    // from the height at which the car was placed.
    float level = car.Model().Wheel(0).centre.y;
    // Wheel setups can be changed on a car that is already running; the next steps pick up the
    // flat without a new Place.
    car.Car().Setup(0).deflated = true;
    Drive(car, {}, 2);
    const CarSettings& s = car.Model().Settings();
    EXPECT_NEAR(car.Model().Wheel(0).radius, s.tyres.radius * (1 - s.tyres.deflatedRadiusLoss), 1e-5f);
    EXPECT_LT(car.Model().Wheel(0).centre.y, level - 0.02f);
    // Wheel 0 is the front left. When that corner sinks the body rolls to the left, which tips its
    // right-hand axis upwards and makes y positive.
    EXPECT_GT((car.Rotation() * engine::kRight).y, 0) << "the car leans onto the flat front left";
}

// A wheel's own spring, set live, carries its corner: stiffer rises, softer sinks, and 0 hands back the car's own.
TEST(CarModel, AWheelsOwnSpringCarriesItsCorner) {
    PlainRig car(DefaultSaloon(), kStep);
    car.Place({0, 0, 0}, 0, 0, 0);
    Drive(car, {}, 1);
    float level = car.Model().Wheel(0).compression;
    float spring = car.Model().Settings().suspension.spring;
    car.Car().Setup(0).spring = spring * 3;
    Drive(car, {}, 2);
    float stiff = car.Model().Wheel(0).compression;
    // A spring alone under a fixed load compresses in inverse proportion to its rate: a third at
    // triple rate, double at half rate. The car is tied together by its body, which tilts and
    // shifts load to the other corners, so the bounds of 0.6 and 1.3 ask for much less than that.
    EXPECT_LT(stiff, level * 0.6f);
    car.Car().Setup(0).spring = spring * 0.5f;
    Drive(car, {}, 2);
    EXPECT_GT(car.Model().Wheel(0).compression, level * 1.3f);
    // Zero does not mean a spring without force here: it selects the sheet's rate, so the
    // compression returns to its first value within 5%.
    car.Car().Setup(0).spring = 0;
    Drive(car, {}, 2);
    EXPECT_NEAR(car.Model().Wheel(0).compression, level, level * 0.05f);
}

TEST(CarModel, ASixWheelTruckDrivesItsRearAxlesAndSitsLevel) {
    CarSettings truck = DefaultSaloon();
    truck.body.mass = 2100;  // three axles of the saloon's springs carry this at the saloon's ride height
    truck.drive.maxSpeed = 150;
    // Mounts and wheel setups are matched by index and have to be filled in the same order. Axles
    // run front to back, left before right: 0 and 1 steer, 2 to 5 are driven and take the
    // handbrake.
    std::vector<engine::Vec3> mounts;
    std::vector<WheelSetup> wheels;
    for (float axle : {1.6f, -0.9f, -2.3f})
        for (bool left : {true, false}) {
            mounts.push_back({left ? -0.8f : 0.8f, -0.14f, axle});
            bool front = axle > 0;
            wheels.push_back(
                {.front = front, .left = left, .canSteer = front, .canPower = !front, .handbrake = !front});
        }
    PlainRig car(truck, kStep, mounts, wheels);
    car.Place({0, 0, 0}, 0, 0, 0);
    Drive(car, {}, 2);
    float total = 0;
    for (int i = 0; i < 6; ++i) total += car.Model().Wheel(i).load;
    // At rest the wheel loads add up to the weight: 2100 kg times 9.81 is 20601 N, with 1% or
    // about 206 N allowed. The forward axis may tilt by 0.02, roughly one degree of pitch.
    EXPECT_NEAR(total, truck.body.mass * 9.81f, truck.body.mass * 9.81f * 0.01f) << "the wheels carry the truck";
    EXPECT_NEAR((car.Rotation() * engine::kForward).y, 0, 0.02f);
    Drive(car, {.throttle = 1}, 6);
    EXPECT_GT(car.SpeedKmh(), 50);
    EXPECT_LT(std::fabs(car.HeadingDegrees()), 0.5f);
    // One wheel from each driven axle, the middle left and the rear right, so drive reaching only
    // one axle would fail.
    EXPECT_GT(car.Model().Wheel(2).spin, 0);
    EXPECT_GT(car.Model().Wheel(5).spin, 0);
}

TEST(CarSettings, TheSheetRoundTripsThroughJsonAndKeepsDefaultsForMissingKeys) {
    CarSettings sheet = DefaultSaloon();
    // Three ratios instead of the saloon's six: reading has to take over the list's length as well
    // as its values.
    sheet.gearbox.ratios = {3, 2, 1};
    sheet.drive.layout = DriveLayout::AllWheel;
    std::string text = engine::ToJson(sheet);
    CarSettings read;
    ASSERT_TRUE(engine::FromJson(text, read));
    EXPECT_EQ(engine::ToJson(read), text);
    // Reading writes only the keys it finds, even inside a nested object: body and drive are each
    // given one key, and the engine, absent from the text, keeps the torque it was constructed
    // with.
    CarSettings partial;
    ASSERT_TRUE(engine::FromJson(R"({"body": {"mass": 2100}, "drive": {"maxSpeed": 180}})", partial));
    EXPECT_EQ(partial.body.mass, 2100);
    EXPECT_EQ(partial.drive.maxSpeed, 180);
    EXPECT_EQ(partial.engine.peakTorque, DefaultSaloon().engine.peakTorque);
}

TEST(KeyBindings, TheKeyboardDrivesWithWasdArrowsSpaceAndShift) {
    std::vector<KeyBinding> keys = DefaultKeyBindings();
    // Keys held down and keys newly pressed are two separate questions to InputFromKeys. Driving
    // controls read the held set, gear shifts the pressed one, so E in the held set alone shifts
    // nothing.
    auto input = [&](std::set<std::string> held, std::set<std::string> pressed = {}) {
        return InputFromKeys(
            keys, [&](std::string_view k) { return held.count(std::string(k)) > 0; },
            [&](std::string_view k) { return pressed.count(std::string(k)) > 0; });
    };
    EXPECT_EQ(input({"W"}).throttle, 1);
    EXPECT_EQ(input({"Up"}).throttle, 1);
    EXPECT_EQ(input({"S"}).brake, 1);
    EXPECT_EQ(input({"Down"}).brake, 1);
    EXPECT_EQ(input({"A"}).steer, -1);
    EXPECT_EQ(input({"Right"}).steer, 1);
    // Opposite keys add up, -1 and 1, and leave the wheel straight.
    EXPECT_EQ(input({"A", "D"}).steer, 0);
    EXPECT_EQ(input({"Space"}).handbrake, 1);
    EXPECT_TRUE(input({"Left Shift"}).nitro);
    EXPECT_TRUE(input({}, {"E"}).gearUp);
    EXPECT_FALSE(input({"E"}).gearUp) << "holding a shift key shifts once";
    EXPECT_EQ(input({}).throttle, 0);
}

TEST(CarModel, ANonsenseSheetOrMotionNeverGivesANonFiniteForce) {
    CarSettings nonsense;
    nonsense.tyres.radius = 0;
    nonsense.tyres.inertia = -1;
    nonsense.gearbox.ratios.clear();
    nonsense.gearbox.finalDrive = std::nanf("");
    nonsense.engine.maxRpm = 0;
    nonsense.engine.inertia = 0;
    nonsense.suspension.maxLength = -0.1f;
    nonsense.suspension.loadRating = 0;
    nonsense.steering.highSpeedSteerAtSpeed = 0;
    nonsense.body.dragArea = std::numeric_limits<float>::infinity();
    // The model is stepped directly, without a rig, so that body, mounts and contacts can be bad
    // as well. Each list holds one entry per wheel.
    CarModel model(nonsense, FourWheels(DriveLayout::AllWheel));
    std::vector<WheelMount> mounts(4);
    std::vector<WheelContact> contacts(4, WheelContact{.hit = true, .distance = 0.2f});
    BodyState body{.velocity = {0, 0, 20}, .mass = 1200};
    auto finite = [&] {
        for (const AppliedForce& f : model.Forces())
            if (!std::isfinite(f.force.x) || !std::isfinite(f.force.y) || !std::isfinite(f.force.z)) return false;
        return std::isfinite(model.Torque().x) && std::isfinite(model.Torque().y);
    };
    // Repeated steps matter because wheel and engine speeds carry over: a bad value stored in one
    // step may reach the forces only in a later one. The assertion stops at the first step that
    // fails and names it.
    for (int i = 0; i < 50; ++i) {
        model.Step({.throttle = 1, .brake = std::nanf(""), .steer = 7, .handbrake = 1}, body, mounts, contacts, 0.01f);
        ASSERT_TRUE(finite()) << "step " << i;
    }
    // These two contacts stay spoilt for the remaining steps, so the bad velocity below is met
    // together with them.
    contacts[1].normal = {std::nanf(""), 1, 0};
    contacts[2].point = {0, std::numeric_limits<float>::infinity(), 0};
    model.Step({.throttle = 1}, body, mounts, contacts, 0.01f);
    EXPECT_TRUE(finite());
    body.velocity = {std::nanf(""), 0, 0};
    model.Step({.throttle = 1}, body, mounts, contacts, 0.01f);
    EXPECT_TRUE(finite());
    model.Step({.throttle = 1}, body, mounts, contacts, -1);
    EXPECT_TRUE(model.Forces().empty()) << "no time, no force";
}

TEST(GamepadBinding, SticksHaveADeadZoneAndAGentleMiddle) {
    GamepadBinding pad;
    // 0.1 lies inside the dead zone of 0.12 and gives exactly 0. Full deflection still gives
    // exactly 1 or -1, so shaping never costs the driver full lock.
    EXPECT_EQ(ShapedAxis(0.1f, 0.12f, 1.6f), 0);
    EXPECT_FLOAT_EQ(ShapedAxis(1, 0.12f, 1.6f), 1);
    EXPECT_FLOAT_EQ(ShapedAxis(-1, 0.12f, 1.6f), -1);
    EXPECT_LT(ShapedAxis(0.5f, 0.12f, 1.6f), ShapedAxis(0.5f, 0.12f, 1)) << "finer in the middle than linear";
    EXPECT_EQ(ShapedAxis(std::nanf(""), 0.12f, 1.6f), 0);
    // The handbrake is a button on the pad but an amount in CarInput, so a press becomes 1. Fields
    // not named here keep their defaults, which is why nitro is expected to be off.
    CarInput input = InputFromGamepad(
        pad, {.leftX = -1, .leftTrigger = 0.02f, .rightTrigger = 1, .handbrake = true, .shiftUp = true});
    EXPECT_EQ(input.steer, -1);
    EXPECT_EQ(input.throttle, 1);
    EXPECT_EQ(input.brake, 0) << "a resting trigger does not brake";
    EXPECT_EQ(input.handbrake, 1);
    EXPECT_TRUE(input.gearUp);
    EXPECT_FALSE(input.nitro);
}
