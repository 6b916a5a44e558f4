// The car controller and its wheels on the physics: what the component adds to the model.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"
#include "packages/drive/skid_marks.h"
#include "physics_car.h"
#include "support/engine_test.h"

using namespace drive;
using drive_test::PhysicsCar;

namespace {

// Seconds per step, given both to the car and to Loop::Frame. Counts of steps in the tests follow
// from it: 100 of them are one second.
constexpr float kStep = 0.01f;

// Tests start from a car that has come to rest through Parked, then move time on either with
// Drive, which hands the car an input, or with Loop::Frame, where the controller's own input
// handling is what is tested.
class CarControllerTest : public testing_support::EngineTest {
protected:
    // The keyboard hooks are static and outlive a test, while the lambdas put into them refer to
    // sets local to the test body. Clearing them keeps a later frame from calling into sets that
    // are gone.
    void TearDown() override {
        CarController::Keyboard() = {};
        EngineTest::TearDown();
    }
    // Rounded rather than truncated, since a quotient of two floats can land just under the whole
    // number and lose a step. 1.5 seconds gives 150 steps.
    static void Drive(PhysicsCar& car, const CarInput& input, float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) car.Step(input);
    }
    // The holder owns the car, and the returned reference is good only as long as the holder keeps
    // it. After placing, one second without input lets the springs settle, so heights and
    // compressions read afterwards are resting values.
    static PhysicsCar& Parked(std::unique_ptr<PhysicsCar>& holder, GroundKind ground = GroundKind::Asphalt) {
        holder = std::make_unique<PhysicsCar>(DefaultSaloon(), kStep, ground);
        engine::Loop::Frame(engine::ExactSeconds(kStep));
        holder->Place({0, 0, 0}, 0, 0, 0);
        Drive(*holder, {}, 1);
        return *holder;
    }
    // Index order is front left, front right, rear left, rear right. at() throws on a wrong index
    // instead of reading past the list.
    static CarWheel& WheelOf(PhysicsCar& car, int index) {
        return *car.Controller().wheels.at(static_cast<size_t>(index));
    }
};

}  // namespace

TEST_F(CarControllerTest, FindsItsWheelsInOrderAndDrivesTheLayoutsAxle) {
    std::unique_ptr<PhysicsCar> holder;
    PhysicsCar& car = Parked(holder);
    ASSERT_EQ(car.Controller().wheels.size(), 4u);
    const char* names[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(WheelOf(car, i).Owner().name, names[i]);
        const WheelSetup& setup = car.Model().Setup(i);
        // The first two wheels are the front ones and even indices are on the left. Index 2, for
        // instance, is rear left: it doesn't steer, but it is driven and held by the handbrake.
        EXPECT_EQ(setup.front, i < 2);
        EXPECT_EQ(setup.left, i % 2 == 0);
        EXPECT_EQ(setup.canSteer, i < 2);
        EXPECT_EQ(setup.canPower, i >= 2) << "the saloon is rear driven";
        EXPECT_EQ(setup.handbrake, i >= 2);
        EXPECT_TRUE(WheelOf(car, i).Grounded());
        EXPECT_EQ(WheelOf(car, i).Hit().collider->Owner().name, "ground");
    }
    EXPECT_FLOAT_EQ(car.Controller().Body().Mass(), DefaultSaloon().body.mass);
}

TEST_F(CarControllerTest, TheSuspensionFollowsAWheelMountThatACrashMoved) {
    std::unique_ptr<PhysicsCar> holder;
    PhysicsCar& car = Parked(holder);
    float before = WheelOf(car, 0).State().compression;
    // Both front wheels must start out equally compressed, because wheel 1 serves as the untouched
    // reference after the mount of wheel 0 is moved.
    EXPECT_NEAR(before, WheelOf(car, 1).State().compression, 1e-3f);
    engine::Transform& mount = WheelOf(car, 0).Place();
    mount.SetLocalPosition(mount.LocalPosition() + engine::Vec3(0, 0.06f, 0));  // pushed up into the body
    Drive(car, {}, 1.5f);
    // A mount 6 cm higher leaves the spring more room, so it is compressed less. Only 2 cm of
    // difference is asked for, as the body can lean towards that corner and take up part of the
    // shift.
    EXPECT_LT(WheelOf(car, 0).State().compression, WheelOf(car, 1).State().compression - 0.02f);
    EXPECT_NEAR(WheelOf(car, 0).State().centre.y, WheelOf(car, 0).Radius(), 0.005f)
        << "the tyre still sits on the ground";
}

TEST_F(CarControllerTest, RaysSkipTriggersAndTheCarsOwnColliders) {
    std::unique_ptr<PhysicsCar> holder;
    PhysicsCar& car = Parked(holder);
    engine::Object& zone = engine::NewObject("zone");
    // Centred at 0.1 m and 0.2 m high, the zone reaches from the ground to 0.2 m around all the
    // wheels. A ray that did not skip triggers would meet its top before the ground.
    zone.SetPosition({0, 0.1f, 0});
    zone.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
        box.SetSize({10, 0.2f, 10});
        box.SetTrigger(true);
    });
    car.Controller().Owner().Find("collider")->SetLayer(0);  // the hull on a layer the rays see
    Drive(car, {}, 0.5f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(WheelOf(car, i).Hit().collider->Owner().name, "ground") << i;
}

TEST_F(CarControllerTest, ATornOffWheelHoldsNothingUp) {
    std::unique_ptr<PhysicsCar> holder;
    PhysicsCar& car = Parked(holder);
    float level = car.Position().y;
    // Disabling the wheel component stands for the loss of the wheel; the model must then carry no
    // load on that corner.
    WheelOf(car, 0).SetEnabled(false);
    Drive(car, {}, 2);
    EXPECT_FALSE(WheelOf(car, 0).Grounded());
    EXPECT_EQ(car.Model().Wheel(0).load, 0);
    EXPECT_LT(car.Position().y, level - 0.03f);
    // The height of the car's right axis is positive when the right side is higher than the left.
    // 0.02 is a lean of a little over one degree.
    EXPECT_GT((car.Rotation() * engine::kRight).y, 0.02f) << "it sinks onto the missing front left corner";
}

TEST_F(CarControllerTest, SlidingOnDirtRaisesDirtAndHardBrakingGlowsTheDiscs) {
    std::unique_ptr<PhysicsCar> holder;
    PhysicsCar& car = Parked(holder, GroundKind::Dirt);
    std::set<std::string> dirty;
    car.Controller().OnSkidOnDirt.Add(&car.Controller(), &dirty,
                                      [&](CarWheel& wheel) { dirty.insert(wheel.Owner().name); });
    // Speeds are given in m/s, so 60 km/h is divided by 3.6 and becomes about 16.7.
    car.Place({0, 0, 0}, 0, 60 / 3.6f, 0);
    EXPECT_FALSE(car.Controller().Drifting());
    bool drifted = false;
    // Ends at the first step that counts as drifting, or after one second. Both rear wheels must
    // have reported dirt by then, since the car isn't stepped again before the set is checked.
    for (int i = 0; i < 100 && !drifted; ++i) {
        car.Step({.steer = 1, .handbrake = 1});
        drifted = car.Controller().Drifting();
    }
    EXPECT_TRUE(dirty.count("Wheel_RL") && dirty.count("Wheel_RR"));
    EXPECT_TRUE(drifted);
    EXPECT_EQ(car.Model().Wheel(2).ground, GroundKind::Dirt);

    car.Place({0, 0, 0}, 0, 80 / 3.6f, 0);
    Drive(car, {.brake = 1}, 0.2f);
    EXPECT_TRUE(WheelOf(car, 0).BrakeGlow());
    // From 80 km/h, about 22.2 m/s, coming to rest within the 6.2 seconds of braking takes a mean
    // of only 3.6 m/s², which leaves room for the poor grip of dirt.
    Drive(car, {.brake = 1}, 6);
    EXPECT_FALSE(WheelOf(car, 0).BrakeGlow()) << "stopped";
}

TEST_F(CarControllerTest, TheKeyboardDrivesUnlessSomeoneElseHasTheWheel) {
    std::unique_ptr<PhysicsCar> holder;
    PhysicsCar& car = Parked(holder);
    std::set<std::string> held{"W", "D"};
    // The first function answers whether a key is held down, the second whether it was pressed in
    // this frame. Both are asked by key name.
    CarController::Keyboard() = {[&](std::string_view key) { return held.count(std::string(key)) > 0; },
                                 [](std::string_view) { return false; }};
    CarController& controller = car.Controller();
    controller.externalInput = false;
    engine::Loop::Frame(engine::ExactSeconds(kStep));
    EXPECT_EQ(controller.input.throttle, 1);
    EXPECT_EQ(controller.input.steer, 1);

    controller.externalInput = true;  // a rocket, a bot or a replay feeds its own input
    // Replaces the whole input, so throttle and steer go back to zero. W and D are still held, so
    // a throttle of 0 after the frame shows that the keys were not read into it.
    controller.input = {.brake = 0.5f};
    engine::Loop::Frame(engine::ExactSeconds(kStep));
    EXPECT_EQ(controller.input.throttle, 0);
    EXPECT_EQ(controller.input.brake, 0.5f);
}

TEST_F(CarControllerTest, TheDriversInputCanBeReadWhileSomeoneElseHasTheWheel) {
    std::unique_ptr<PhysicsCar> holder;
    PhysicsCar& car = Parked(holder);
    std::set<std::string> held{"W", "A"};
    CarController::Keyboard() = {[&](std::string_view key) { return held.count(std::string(key)) > 0; },
                                 [](std::string_view) { return false; }};
    CarController& controller = car.Controller();
    controller.externalInput = true;
    // The handler changes the input through the reference it gets. Only W and A are held, so the
    // 0.25 of brake in the result can come from nowhere else.
    controller.OnReadInput.Add(&controller, [](CarInput& asked) { asked.brake = 0.25f; });
    const CarInput asked = controller.DriverInput();
    EXPECT_EQ(asked.throttle, 1);
    EXPECT_EQ(asked.steer, -1);
    EXPECT_EQ(asked.brake, 0.25f);
    EXPECT_EQ(controller.input.throttle, 0) << "reading it leaves the car's own input alone";
}

TEST_F(CarControllerTest, AKeyPressedOrLetGoReachesTheWheelsInTheFrameItIsMade) {
    std::unique_ptr<PhysicsCar> holder;
    PhysicsCar& car = Parked(holder);
    std::set<std::string> held;
    std::set<std::string> pressed;
    CarController::Keyboard() = {[&](std::string_view key) { return held.count(std::string(key)) > 0; },
                                 [&](std::string_view key) { return pressed.count(std::string(key)) > 0; }};
    CarController& controller = car.Controller();
    controller.externalInput = false;
    // Summed over all the wheels, so the check doesn't depend on which axle is driven.
    auto driveTorque = [&] {
        float sum = 0;
        for (int i = 0; i < controller.Model().WheelCount(); ++i) sum += controller.Model().Wheel(i).driveTorque;
        return sum;
    };

    held = {"W"};  // the keys as the frame begins, which is when the input layer polls them
    engine::Loop::Frame(engine::ExactSeconds(kStep));
    // Checked after a single frame: input read after the physics step would still show the old
    // load here. Torque at the wheels is checked only after another second.
    EXPECT_EQ(controller.EngineLoad(), 1) << "the press reached the engine in its own frame";
    for (int i = 0; i < 100; ++i) engine::Loop::Frame(engine::ExactSeconds(kStep));
    EXPECT_GT(driveTorque(), 0);
    held.clear();
    engine::Loop::Frame(engine::ExactSeconds(kStep));
    EXPECT_EQ(controller.EngineLoad(), 0) << "the release reached the engine in its own frame";
    // Not compared with exactly zero, because an engine without throttle may hold the wheels back
    // and give a negative torque.
    EXPECT_LE(driveTorque(), 0) << "and the wheels are no longer driven";

    // A gear press in a frame with no physics step (the game paused) waits for the next step, and is taken once.
    controller.settings.gearbox.automatic = false;
    // The gearbox is switched to manual in the settings first and applied afterwards; the gear to
    // compare with is read after both.
    controller.ApplySettings();
    int gear = controller.Gear();
    engine::Time::SetScale(0);
    pressed = {"E"};
    engine::Loop::Frame(engine::ExactSeconds(kStep));
    // The press is gone before time runs again, so the shift can happen only if the controller
    // remembered it. The 0.6 seconds that follow give the shift time to finish, and exactly one
    // gear up shows it was neither lost nor repeated.
    pressed.clear();
    engine::Time::SetScale(1);
    for (int i = 0; i < 60; ++i) engine::Loop::Frame(engine::ExactSeconds(kStep));
    EXPECT_EQ(controller.Gear(), gear + 1);
}

TEST_F(CarControllerTest, WithoutControlTheCarHoldsStillAndTheEngineStartsAndStops) {
    std::unique_ptr<PhysicsCar> holder;
    PhysicsCar& car = Parked(holder);
    CarController& controller = car.Controller();
    controller.canControl = false;
    engine::Vec3 start = car.Position();
    for (int i = 0; i < 200; ++i) {
        // Set anew before each frame, so full throttle is being asked for during the whole two
        // seconds in which the car must not move.
        controller.input = {.throttle = 1};
        engine::Loop::Frame(engine::ExactSeconds(kStep));
    }
    EXPECT_LT(glm::length(car.Position() - start), 0.01f);

    controller.canControl = true;
    controller.StopEngine();
    EXPECT_FALSE(controller.EngineRunning());
    Drive(car, {.throttle = 1}, 1);
    EXPECT_LT(car.SpeedKmh(), 1) << "no engine, no drive";
    // The engine is stopped at this point, so toggling starts it.
    controller.ToggleEngine();
    Drive(car, {.throttle = 1}, 1);
    EXPECT_GT(car.SpeedKmh(), 10);
    // Killing differs from stopping: a later StartEngine has no effect.
    controller.KillEngine();
    controller.StartEngine();
    EXPECT_FALSE(controller.EngineRunning());
}

TEST_F(CarControllerTest, PlacesTheDrawnWheelAtItsCentreAndTurnsIt) {
    std::unique_ptr<PhysicsCar> holder;
    PhysicsCar& car = Parked(holder);
    engine::Object& tyre = engine::NewObject("tyre");
    WheelOf(car, 0).visual = tyre;
    Drive(car, {.throttle = 0.5f, .steer = 1}, 1);
    const WheelState& state = WheelOf(car, 0).State();
    EXPECT_LT(glm::length(tyre.Position() - state.centre), 1e-4f);
    EXPECT_GT(state.steerAngle, 10);
    engine::Vec3 axle = tyre.Rotation() * engine::kRight;
    engine::Vec3 carRight = car.Rotation() * engine::kRight;
    // Both axles are unit vectors, so a dot product below cos 8° means more than 8° between them,
    // a little less than the 10° asked of the steering angle. Rolling turns the wheel about this
    // axle and so doesn't disturb the measure.
    EXPECT_LT(glm::dot(axle, carRight), std::cos(8 * 3.14159265f / 180)) << "the drawn wheel is steered";
}

namespace {
// What one crossing yields, so that the two kinds of wheel cast can be compared under the same
// conditions.
struct KerbRun {
    float restHeight;  ///< m, centre of mass parked
    float jolt;        ///< highest vertical acceleration crossing the kerb, m/s²
};

/// Parks the saloon, then rolls it at 20 km/h over a 6 cm kerb.
KerbRun OverAKerb(float castRadius) {
    engine::Loop::Reset();
    PhysicsCar car(DefaultSaloon(), kStep);
    // Zero casts a ray; a positive radius casts a sphere of that size.
    car.Controller().castRadius = castRadius;
    engine::Object& kerb = engine::NewObject("kerb");
    // The box stands from 0 to 0.06 m high and from 11.8 to 12.2 m ahead. At 5.6 m/s the 4 seconds
    // of the run cover about 22 m, so the rear wheels cross it as well.
    kerb.SetPosition({0, 0.03f, 12});
    kerb.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({10, 0.06f, 0.4f}); });
    engine::Loop::Frame(engine::ExactSeconds(kStep));
    car.Place({0, 0, 0}, 0, 0, 0);
    for (int i = 0; i < 100; ++i) car.Step({});
    KerbRun run{car.Position().y, 0};
    car.Place({0, 0, 0}, 0, 20 / 3.6f, 0);
    constexpr int kWindow = 2;  // steps averaged, so one step's noise is not a jolt
    float before = car.Velocity().y;
    for (int i = 0; i < 400; ++i) {
        car.Step({.throttle = 0.25f});
        if ((i + 1) % kWindow == 0) {
            // A change of 0.1 m/s over the 0.02 seconds of a window counts as 5 m/s². The absolute
            // value lets the drop off the kerb count as much as the climb.
            run.jolt = std::max(run.jolt, std::fabs(car.Velocity().y - before) / (kWindow * kStep));
            before = car.Velocity().y;
        }
    }
    engine::Loop::Reset();
    return run;
}
}  // namespace

// A ray meets the full 6 cm at once, while a sphere touches the edge before its centre gets there.
// With a radius of 0.3 m that would be 0.18 m earlier, which spreads the climb over more steps.
TEST_F(CarControllerTest, ASphereCastWheelRollsOverAKerbMoreSmoothlyThanARay) {
    KerbRun ray = OverAKerb(0);
    KerbRun sphere = OverAKerb(DefaultSaloon().tyres.radius);
    std::printf("[kerb] rest height ray %.4f m, sphere %.4f m; jolt ray %.2f m/s², sphere %.2f m/s²\n", ray.restHeight,
                sphere.restHeight, ray.jolt, sphere.jolt);
    EXPECT_NEAR(sphere.restHeight, ray.restHeight, 0.003f) << "the same ride height on flat ground";
    // Without this floor, two runs that never felt the kerb could be compared on noise alone.
    EXPECT_GT(ray.jolt, 1) << "the kerb is felt";
    EXPECT_LT(sphere.jolt, 0.9f * ray.jolt);
}

TEST_F(CarControllerTest, SlidingTyresLayMarksOnAsphaltAndDrivingStraightLaysNone) {
    std::unique_ptr<PhysicsCar> holder;
    PhysicsCar& car = Parked(holder);
    SkidMarks& marks = car.Controller().Owner().Add<SkidMarks>();
    engine::Loop::Frame(engine::ExactSeconds(kStep));
    car.Place({0, 0, 0}, 0, 60 / 3.6f, 0);
    Drive(car, {.throttle = 0.3f}, 2);
    // Straight driving has to come first, because the count adds up: zero here means that what is
    // read after the slide was laid by the slide.
    EXPECT_EQ(marks.SegmentsLaid(), 0) << "rolling tyres leave nothing";
    Drive(car, {.steer = 1, .handbrake = 1}, 1.5f);
    int laid = marks.SegmentsLaid();
    EXPECT_GT(laid, 10) << "a handbrake slide marks the road";
    marks.Clear();
    EXPECT_EQ(marks.SegmentsLaid(), 0);
}

TEST_F(CarControllerTest, ASlideOnIceLeavesNoMarks) {
    std::unique_ptr<PhysicsCar> holder;
    PhysicsCar& onIce = Parked(holder, GroundKind::Ice);
    SkidMarks& none = onIce.Controller().Owner().Add<SkidMarks>();
    engine::Loop::Frame(engine::ExactSeconds(kStep));
    onIce.Place({0, 0, 0}, 0, 60 / 3.6f, 0);
    // The same speed, steering, handbrake and duration lay more than 10 segments on asphalt, so
    // the lack of marks comes from the ground and not from too gentle a slide.
    Drive(onIce, {.steer = 1, .handbrake = 1}, 1.5f);
    EXPECT_EQ(none.SegmentsLaid(), 0) << "ice takes no marks";
}
