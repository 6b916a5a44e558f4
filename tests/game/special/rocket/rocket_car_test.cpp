#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/cars/car_template.h"
#include "content/sounds/car_sounds.h"
#include "engine/core/time.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/special/rocket/controls/rocket_jump_button.h"
#include "game/special/rocket/kickflip_ease.h"
#include "game/special/rocket/rocket_air_attitude_controller.h"
#include "game/special/rocket/rocket_downforce.h"
#include "game/special/rocket/rocket_gas_tank.h"
#include "game/special/rocket/rocket_jumper.h"
#include "game/special/rocket/rocket_mode_initializer.h"
#include "game/special/rocket/rocket_nozzle_instance.h"
#include "game/special/rocket/rocket_thruster.h"
#include "game/special/rocket/rocket_vfx_holder.h"
#include "packages/drive/car_controller.h"
#include "support/engine_test.h"

namespace {

using testing_support::EngineTest;

/// The rocket car (81) standing on a wide flat ground, with the level driver, its rocket parts added as a car load
/// adds them.
class RocketCarTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scenes::Register("rocket scene", [](engine::Scene&) {
            engine::Object& ground = engine::NewObject("ground");
            ground.SetPosition({0, -0.5f, 0});
            ground.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({400, 1, 400}); });
            engine::NewObject("level driver").Add<gameplayManager>();
        });
        content::RegisterCarTemplates();
        content::RegisterCarSounds();
        config::curcar = 81;
        engine::Scenes::Start("rocket scene");
        car = gameplayManager::instance->loadedcar.Get();
        ASSERT_NE(car, nullptr);
        RocketModeInitializer::AddRocketParts(*car);
        engine::Time::SetScale(1);
        Run(1.5);  // settle on the springs
        jumper = car->Get<RocketJumper>();
        tank = car->Get<RocketGasTank>();
        body = car->Get<engine::RigidBody>();
        ASSERT_TRUE(jumper && tank && body);
    }

    static void Run(double seconds, double fps = 60) {
        for (int i = 0; i < static_cast<int>(seconds * fps + 0.5); ++i) engine::Loop::Frame(1.0 / fps);
    }
    float Height() const { return car->Position().y; }

    engine::Object* car = nullptr;
    RocketJumper* jumper = nullptr;
    RocketGasTank* tank = nullptr;
    engine::RigidBody* body = nullptr;
};

TEST_F(RocketCarTest, TheCarCarriesEveryRocketPartAndTwelveNozzles) {
    EXPECT_TRUE(car->Get<RocketThruster>());
    EXPECT_TRUE(car->Get<RocketDownforce>());
    EXPECT_TRUE(car->Get<RocketAirAttitudeController>());
    RocketVFXHolder& vfx = *car->Get<RocketVFXHolder>();
    for (int at = 0; at < kNozzleLocationCount; ++at)
        EXPECT_EQ(vfx.NozzleCount(static_cast<ThrusterNozzleLocation>(at)), 1) << "place " << at;
}

TEST_F(RocketCarTest, AJumpLiftsTheCarAfterItsLeadAndCostsItsGas) {
    float rest = Height();
    jumper->PerformSingleJump();
    EXPECT_TRUE(jumper->IsJumpPending());
    Run(0.1);
    EXPECT_NEAR(Height(), rest, 0.05f) << "nothing moves during the sound's lead";
    Run(0.4);
    EXPECT_GT(Height(), rest + 2);
    EXPECT_NEAR(tank->CurrentGas(), tank->MaxGas() - 20, 1e-3f);
    // A second request within the cooldown is refused even once back on the ground.
    jumper->PerformSingleJump();
    EXPECT_FALSE(jumper->IsJumpPending());
}

// The push leaves the wheels on the ground in its own frame: the flip window must stay open into the flight.
TEST_F(RocketCarTest, TheFlipWindowStaysOpenAfterTheTakeOff) {
    jumper->PerformSingleJump();
    Run(0.4);
    ASSERT_FALSE(jumper->IsGrounded());
    EXPECT_TRUE(jumper->IsJumpState());
    // A fresh push of the steering rolls the car, free of gas.
    float gas = tank->CurrentGas();
    car->Get<drive::CarController>()->externalInput = true;
    car->Get<drive::CarController>()->input.steer = 0.8f;
    Run(0.1);
    EXPECT_TRUE(jumper->IsKickflipActive());
    EXPECT_FLOAT_EQ(tank->CurrentGas(), gas);
}

TEST_F(RocketCarTest, AJumpRequestWithTooLittleGasDoesNothing) {
    ASSERT_TRUE(tank->ConsumeGas(tank->CurrentGas() - 19));
    jumper->PerformSingleJump();
    EXPECT_FALSE(jumper->IsJumpPending());
}

TEST_F(RocketCarTest, HoverHoldsTheCarUpAndEndsWhenTheGasRunsOut) {
    jumper->ActivateHover();
    ASSERT_TRUE(jumper->IsHovering());
    Run(2);
    float high = Height();
    EXPECT_GT(high, 1.5f);
    Run(1);
    EXPECT_NEAR(Height(), high, 0.6f) << "hover damps the climb to a hold";
    ASSERT_TRUE(tank->ConsumeGas(tank->CurrentGas() - 0.05f));
    Run(0.1);
    EXPECT_FALSE(jumper->IsHovering());
    EXPECT_TRUE(car->Get<RocketAirAttitudeController>()->AutoLandingEnabled());
}

TEST_F(RocketCarTest, BoostChargesComeBackOneAtATime) {
    RocketThruster& thruster = *car->Get<RocketThruster>();
    for (int i = 0; i < 5; ++i) {
        thruster.Fire();
        thruster.Fire();  // a second press within the lead finds the boost pending
        Run(0.2);
    }
    EXPECT_EQ(thruster.Charges(), 0);
    thruster.Fire();
    EXPECT_FALSE(thruster.IsPending());
    Run(2.2);  // three seconds after the first boost
    EXPECT_EQ(thruster.Charges(), 1);
    resetButton::OnResetCar();
    EXPECT_EQ(thruster.Charges(), 5);
}

TEST_F(RocketCarTest, AResetCancelsAPendingBoostWithoutAPush) {
    RocketThruster& thruster = *car->Get<RocketThruster>();
    thruster.Fire();
    resetButton::OnResetCar();
    Run(0.3);
    EXPECT_LT(glm::length(body->Velocity()), 1.0f);
    EXPECT_EQ(thruster.Charges(), 5);
}

// The attitude controller joins the car after wall drive: wall drive must still hear the air brake.
TEST_F(RocketCarTest, WallDriveKnowsTheAttitudeControllerAddedAfterIt) {
    RocketDownforce& wall = *car->Get<RocketDownforce>();
    RocketAirAttitudeController& attitude = *car->Get<RocketAirAttitudeController>();
    EXPECT_EQ(wall._attitude.Get(), &attitude);
}

TEST_F(RocketCarTest, TheBottomJetsSmokeTheGroundWhileHovering) {
    jumper->ActivateHover();
    Run(0.4);
    RocketNozzleInstance* lifter = car->Get<RocketVFXHolder>()->GetNozzle(ThrusterNozzleLocation::FrontLeftBottom);
    ASSERT_TRUE(lifter);
    EXPECT_TRUE(lifter->IsFiring());
    EXPECT_TRUE(lifter->HasSound());
}

// The steering turns a hovering car about world up, at up to the yaw cap, at the short physics step as at the long.
TEST_F(RocketCarTest, SteeringYawsAHoveringCarUpToTheCap) {
    jumper->ActivateHover();
    Run(1);
    drive::CarController& controller = *car->Get<drive::CarController>();
    controller.externalInput = true;
    controller.input.steer = 1;
    Run(1.5);
    EXPECT_GT(body->AngularVelocity().y, 0.8f);
    EXPECT_LE(body->AngularVelocity().y, jumper->_maxAirYawRate + 1e-3f);
    RocketVFXHolder& vfx = *car->Get<RocketVFXHolder>();
    EXPECT_TRUE(vfx.GetNozzle(ThrusterNozzleLocation::SideLeft)->IsFiring());
    EXPECT_FALSE(vfx.GetNozzle(ThrusterNozzleLocation::SideRight)->IsFiring());
}

TEST_F(RocketCarTest, TheTankPaysAllOrNothingAndRefillsAfterItsPause) {
    int raised = 0;
    float last = 0;
    RocketGasTank::OnGasChanged.Add(tank, [&](float current, float) {
        ++raised;
        last = current;
    });
    ASSERT_TRUE(tank->ConsumeGas(tank->CurrentGas() - 20));
    raised = 0;
    Run(1);  // the pause has run out: refilling
    ASSERT_GT(raised, 0);
    EXPECT_FALSE(tank->ConsumeGas(tank->CurrentGas() + 1)) << "more than the tank holds";
    float before = tank->CurrentGas();
    raised = 0;
    Run(0.2);
    EXPECT_GT(raised, 0) << "a refused payment does not restart the pause";
    EXPECT_NEAR(tank->CurrentGas(), before + 3 * 0.2f, 0.06f);
    EXPECT_FLOAT_EQ(last, tank->CurrentGas());
    ASSERT_TRUE(tank->ConsumeGas(5));
    float after = tank->CurrentGas();
    Run(0.45);
    EXPECT_FLOAT_EQ(tank->CurrentGas(), after) << "nothing comes back during the pause";
    Run(0.3);
    EXPECT_GT(tank->CurrentGas(), after);
}

TEST_F(RocketCarTest, AThrottleDoubleTapInTheAirFlipsTheCarBackToItsStartOrientation) {
    jumper->PerformSingleJump();
    Run(0.35);
    engine::Quat start = car->Rotation();
    drive::CarController& controller = *car->Get<drive::CarController>();
    controller.externalInput = true;
    float gas = tank->CurrentGas();
    for (float throttle : {1.0f, 0.0f, 1.0f, 0.0f}) {
        controller.input.throttle = throttle;
        Run(0.05);
    }
    ASSERT_TRUE(jumper->IsKickflipActive());
    EXPECT_NEAR(tank->CurrentGas(), gas - 5, 0.5f);
    Run(0.25);
    EXPECT_LT(car->Up().y, 0.2f) << "half way round";
    Run(0.3);
    EXPECT_FALSE(jumper->IsKickflipActive());
    EXPECT_LT(engine::Angle(car->Rotation(), start), 3.0f);
}

// On a vertical wall at rest, wall drive holds the car where it stands and its springs carry the press alone.
TEST_F(RocketCarTest, WallDriveHoldsTheCarOnAVerticalWall) {
    engine::Object& wall = engine::NewObject("wall");
    wall.SetPosition({-20.5f, 10, 0});
    wall.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({1, 20, 20}); });
    RocketDownforce& downforce = *car->Get<RocketDownforce>();
    drive::CarController& controller = *car->Get<drive::CarController>();
    float spring = controller.WheelSpring(0);
    float area = controller.DownforceArea();
    downforce.SetWallDrive(true);
    // Wheels to the wall's face, the car's up along +x, its nose along +z.
    car->SetPose({-20 + 0.05f, 8, 0}, engine::LookRotation(engine::kForward, engine::kRight));
    body->SetVelocity(engine::Vec3(0));
    body->SetAngularVelocity(engine::Vec3(0));
    Run(0.5);
    float held = car->Position().y;
    Run(1.5);
    EXPECT_TRUE(downforce.WallDriveActive());
    EXPECT_FLOAT_EQ(downforce.MagnetStrength(), 1);
    EXPECT_NEAR(car->Position().y, held, 0.3f) << "gravity no longer drags the car down the wall";
    EXPECT_FLOAT_EQ(controller.DownforceArea(), 0);
    float reference = std::clamp(body->Mass() * 9.81f / 4 / spring, 0.05f, 0.9f);
    EXPECT_NEAR(controller.WheelSpring(0), 6.5f * body->Mass() / 4 / reference, spring * 0.05f);
    downforce.SetWallDrive(false);
    EXPECT_FLOAT_EQ(controller.WheelSpring(0), spring);
    EXPECT_FLOAT_EQ(controller.DownforceArea(), area);
}

// The car carries a spare wheel for each corner, parked far below it on a body of its own until a wheel breaks off:
// the depths are those of the car itself.
TEST_F(RocketCarTest, TheCarsDepthsAreThoseOfItsOwnBody) {
    RocketDownforce& downforce = *car->Get<RocketDownforce>();
    EXPECT_GE(downforce.UnderbodyDepth(), 0.1f);
    EXPECT_LT(downforce.UnderbodyDepth(), 1) << "the wheels reach a hand's breadth below the origin, not kilometres";
    EXPECT_GE(downforce.BodyBottomDepth(), 0.1f);
    EXPECT_LT(downforce.BodyBottomDepth(), 1);
}

TEST_F(RocketCarTest, WallDriveLeavesAWallOutOfReachAlone) {
    engine::Object& wall = engine::NewObject("wall");
    wall.SetPosition({-25.5f, 10, 0});
    wall.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({1, 20, 20}); });
    RocketDownforce& downforce = *car->Get<RocketDownforce>();
    downforce.SetWallDrive(true);
    // Wheels towards the wall's face, 5 m off it.
    car->SetPose({-20, 8, 0}, engine::LookRotation(engine::kForward, engine::kRight));
    body->SetVelocity(engine::Vec3(0));
    body->SetAngularVelocity(engine::Vec3(0));
    Run(0.3);
    EXPECT_FALSE(downforce.IsOnStickableSurface());
    EXPECT_FALSE(downforce.WallDriveActive());
    EXPECT_FLOAT_EQ(downforce.MagnetStrength(), 0);
    EXPECT_GT(car->Position().x, -20.5f) << "nothing pulls the car across the gap";
}

// Falling freely from 10 m the car would meet the ground at 14 m/s; the assist brakes it towards 1 m/s.
TEST_F(RocketCarTest, TheLandingAssistSetsAFallingCarDownGently) {
    drive::CarController& controller = *car->Get<drive::CarController>();
    engine::Vec3 start = car->Position() + engine::Vec3(0, 10, 0);
    car->SetPose(start, car->Rotation());
    body->SetVelocity(engine::Vec3(0));
    body->SetAngularVelocity(engine::Vec3(0));
    float touchdown = -1;
    bool airborne = false;
    for (int frame = 0; frame < 240 && touchdown < 0; ++frame) {
        float falling = -body->Velocity().y;
        engine::Loop::Frame(1.0 / 60);
        if (!controller.Grounded())
            airborne = true;
        else if (airborne)
            touchdown = falling;
    }
    ASSERT_GE(touchdown, 0) << "the car never came down";
    EXPECT_LT(touchdown, 3);
    Run(2);
    engine::Vec3 moved = car->Position() - start;
    EXPECT_LT(std::hypot(moved.x, moved.z), 0.5f) << "a soft landing leaves the car where it came down";
    EXPECT_GT(car->Up().y, 0.98f);
}

/// The jump button on its own object, bound to the rocket car.
RocketJumpButton& JumpButton(engine::Object& car) {
    engine::Object& object = engine::NewObject("jump button");
    object.Add<engine::Image>();
    object.Add<engine::Button>();
    RocketJumpButton& button = object.Add<RocketJumpButton>();
    button.BindToCar(car.Get<drive::CarController>());
    return button;
}

void TapButton(RocketJumpButton& button) {
    button.OnRocketPointerDown();
    button.OnRocketPointerUp();
}

TEST_F(RocketCarTest, TwoQuickTapsJumpAndThenHover) {
    RocketJumpButton& button = JumpButton(*car);
    ASSERT_EQ(button.Jumper(), jumper);
    TapButton(button);
    EXPECT_TRUE(jumper->IsJumpPending());
    Run(0.3);
    TapButton(button);
    EXPECT_TRUE(jumper->IsHovering());
    // Hovering, one tap lifts the car once the double-tap time has passed.
    Run(1.5);
    float gas = tank->CurrentGas();
    TapButton(button);
    EXPECT_TRUE(button.TapLiftPending());
    Run(0.4);
    EXPECT_FALSE(button.TapLiftPending());
    EXPECT_LT(tank->CurrentGas(), gas - 5 + 0.1f) << "the lift costs its gas on top of the burn";
}

TEST_F(RocketCarTest, TapsFurtherApartAreTwoSingleActions) {
    RocketJumpButton& button = JumpButton(*car);
    TapButton(button);
    Run(0.4);
    TapButton(button);  // in the air and within the cooldown: refused, and no hover
    EXPECT_FALSE(jumper->IsHovering());
    EXPECT_FALSE(jumper->IsJumpPending());
}

TEST(KickflipEase, CurvesMeetTheirEnds) {
    for (KickflipEaseType ease : {KickflipEaseType::Linear, KickflipEaseType::SmoothStep, KickflipEaseType::EaseIn,
                                  KickflipEaseType::EaseOut, KickflipEaseType::EaseInOut}) {
        EXPECT_FLOAT_EQ(KickflipEase(ease, -1), 0);
        EXPECT_FLOAT_EQ(KickflipEase(ease, 2), 1);
    }
    EXPECT_FLOAT_EQ(KickflipEase(KickflipEaseType::SmoothStep, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(KickflipEase(KickflipEaseType::EaseIn, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(KickflipEase(KickflipEaseType::EaseOut, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(KickflipEase(KickflipEaseType::EaseInOut, 0.25f), 0.0625f);
}

}  // namespace
