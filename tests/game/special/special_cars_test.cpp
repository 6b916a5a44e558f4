// The flying car and the tank on flat ground with the level driver: lift-off and landing, the wings, the tank's turn
// on the spot, its parking brake, its cannon and the HUD's buttons that follow the car.

#include <gtest/gtest.h>

#include <cmath>

#include "content/cars/car_template.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/simple/soft_deformation.h"
#include "game/special/flying/fly_button.h"
#include "game/special/flying/flying_car.h"
#include "game/special/flying/wing.h"
#include "game/special/tank/static_track_belt_builder.h"
#include "game/special/tank/tank_drive_control.h"
#include "game/special/tank/turret_rotator.h"
#include "game/special/tank/turret_shot.h"
#include "game/special/tank/turret_shot_buttton.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

// Car ids as config::curcar and loadNewCar take them. The saloon stands in for a car with neither
// wings nor a cannon.
constexpr int kFlyingCar = 77, kTank = 80, kSaloon = 24;

// Start builds the level around one car, Ask sets what the driver wants and Run plays frames. The
// car, controller and body pointers are read once in Start and are not renewed by loadNewCar, so a
// test that swaps cars has to go through gameplayManager::instance->loadedcar afterwards.
class SpecialCarTest : public testing_support::EngineTest {
protected:
    void Start(int id) {
        Scenes::Register("special car scene", [](Scene&) {
            Object& ground = NewObject("ground");
            ground.SetPosition({0, -0.5f, 0});
            ground.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({600, 1, 600}); });
            NewObject("level driver").Add<gameplayManager>();
            NewObject("collision manager").Add<CollisionManager>();
        });
        // The templates and the chosen id have to be in place before Scenes::Start, because the
        // loaded car is read straight after it returns.
        content::RegisterCarTemplates();
        config::curcar = id;
        Scenes::Start("special car scene");
        car = gameplayManager::instance->loadedcar.Get();
        ASSERT_NE(car, nullptr);
        Time::SetScale(1);
        controller = car->Get<drive::CarController>();
        body = car->Get<RigidBody>();
    }
    // Plays whole frames and drops any fraction: Run(0.05) is 3 frames at 60 a second, and a time
    // shorter than one frame plays none.
    static void Run(double seconds, double fps = 60) {
        for (int i = 0; i < static_cast<int>(seconds * fps); ++i) Loop::Frame(1.0 / fps);
    }
    /// The driver's ask, as the touch controls hand it over every frame.
    void Ask(drive::CarInput input) {
        // The listener reads `asked` whenever the event is raised, so a later call need only
        // replace the value. The flag keeps a second listener from being added. Start must come
        // first, as controller is null until then.
        asked = input;
        if (!listening) controller->OnReadInput.Add(this, [this](drive::CarInput& in) { in = asked; });
        listening = true;
    }
    // Takes the part of the spin about the car's own up axis, so pitching and rolling do not
    // count. The sign tells the direction of the turn.
    float YawRateDegrees() const { return glm::degrees(glm::dot(body->AngularVelocity(), car->Up())); }

    Object* car = nullptr;
    drive::CarController* controller = nullptr;
    RigidBody* body = nullptr;
    drive::CarInput asked;
    bool listening = false;
};

// Speeds are written in km/h and divided by 3.6 for the body: 48 is 13.3 m/s and 70 is 19.4 m/s.
// Setting the velocity directly skips the run-up, so each threshold is tested by itself.
TEST_F(SpecialCarTest, TheFlyingCarLiftsOffAtItsSpeedStaysUnderItsCeilingAndLandsWhenSlow) {
    Start(kFlyingCar);
    FlyingCar* flying = car->Get<FlyingCar>();
    ASSERT_NE(flying, nullptr);
    Run(1);
    EXPECT_FALSE(flying->IsFlying());
    body->SetVelocity(car->Forward() * (48 / 3.6f));  // between landing and take-off: nothing changes
    Run(0.05);
    EXPECT_FALSE(flying->IsFlying());
    Ask({.throttle = 1});
    body->SetVelocity(car->Forward() * (70 / 3.6f));
    Run(0.1);
    EXPECT_TRUE(flying->IsFlying());
    EXPECT_FALSE(body->UsesGravity());
    // Throttle is still held from the ask above, so these eight seconds give the car time to climb
    // to its ceiling and show that it stays there.
    Run(8);
    EXPECT_TRUE(flying->IsFlying());
    // The ceiling is 6 m over the ground (at 0): climbing stops at it and a car above it is brought back.
    EXPECT_NEAR(flying->MaxFlightAltitude(), 6, 0.01f);
    // The band runs from a metre under the ceiling to half a metre over it, which leaves room for
    // a small overshoot.
    EXPECT_GT(car->Position().y, 5);
    EXPECT_LT(car->Position().y, 6.5f);
    Ask({.brake = 1});
    body->SetVelocity(car->Forward() * (40 / 3.6f));
    Run(0.05);
    EXPECT_FALSE(flying->IsFlying());
    EXPECT_TRUE(body->UsesGravity());
}

// The parameter is the physics step in seconds.
class FlyingCarTurnTest : public SpecialCarTest, public testing::WithParamInterface<float> {};

TEST_P(FlyingCarTurnTest, TheFlyingCarTurnsAtItsYawRateWhateverThePhysicsStep) {
    // Set before Start so that the scene runs on this step from its first frame.
    Time::SetPhysicsStep(GetParam());
    Start(kFlyingCar);
    FlyingCar* flying = car->Get<FlyingCar>();
    Run(0.5);
    Ask({.throttle = 1});
    body->SetVelocity(car->Forward() * (70 / 3.6f));
    Run(1);
    ASSERT_TRUE(flying->IsFlying());
    Ask({.throttle = 1, .steer = 1});
    Run(1);  // the bank and the lead settle
    const float before = car->EulerAngles().y;
    Run(2);
    float turned = car->EulerAngles().y - before;
    // The heading wraps at a full circle: from 350 to 40 degrees the difference is -310, and
    // adding 360 gives the 50 really turned. This holds while the car turns towards growing yaw
    // and by less than one circle in the two seconds.
    if (turned < 0) turned += 360;
    EXPECT_NEAR(turned / 2, flying->_yawTurnSpeed, flying->_yawTurnSpeed * 0.15f) << "degrees a second";
}

// The fine step fits about eight times into the 1/60 s frame that Run plays; the coarse one is
// longer than that frame.
INSTANTIATE_TEST_SUITE_P(FineAndPerformanceSteps, FlyingCarTurnTest, testing::Values(0.002f, 0.02f));

TEST_F(SpecialCarTest, SwitchingFlightOffLandsAtOnceAndSettlesTheWingsLimitsTwoSecondsAfterTheLastSwitch) {
    Start(kFlyingCar);
    FlyingCar* flying = car->Get<FlyingCar>();
    Run(0.5);
    Ask({.throttle = 1});
    body->SetVelocity(car->Forward() * (70 / 3.6f));
    Run(0.2);
    ASSERT_TRUE(flying->IsFlying());
    // The car is still near 70 km/h, well above the speed at which it lands by itself, so it is
    // the switch that ends the flight.
    flying->SetFlightEnabled(false);
    EXPECT_FALSE(flying->IsFlying());
    EXPECT_TRUE(body->UsesGravity());
    Run(1);
    flying->SetFlightEnabled(true);
    flying->SetFlightEnabled(false);  // quick switches: only the last one sets the limits
    Wing* wing = car->Find("wing L")->Get<Wing>();
    // By the end of this run 2.9 s have passed since the first switch-off but 1.9 s since the
    // last. Were the first switch's wait still counting, the wing would have settled about a
    // second into it.
    Run(1.9);
    EXPECT_TRUE(wing->Animating());
    Run(0.2);
    EXPECT_FALSE(wing->Animating());
    // In the limit pairs x is the lower bound and y the upper. The closed pair is expected because
    // the last switch was off.
    EXPECT_FLOAT_EQ(wing->SelectedLimit().min, wing->_closedLimits.x);
    EXPECT_FLOAT_EQ(wing->SelectedLimit().max, wing->_closedLimits.y);
}

TEST_F(SpecialCarTest, TheTankTurnsOnTheSpotWithItsWheelsStraightAndParksWhenLeftAlone) {
    Start(kTank);
    TankDriveControl* tank = car->Get<TankDriveControl>();
    ASSERT_NE(tank, nullptr);
    EXPECT_TRUE(controller->externalInput);
    Run(1.5);
    EXPECT_TRUE(tank->Parking_Brake);
    const Vec3 parkedAt = car->Position();
    Ask({.steer = 1});
    Run(2);
    EXPECT_FALSE(tank->Parking_Brake);
    EXPECT_TRUE(tank->Pivot_Turn_Flag);
    // With no throttle here and the wheels straight below, the turn can come neither from driving
    // nor from steering.
    EXPECT_EQ(controller->input.throttle, 0);
    // The field is compared as a rate in degrees a second, despite its name: a value of 30 would
    // accept 21 to 33.
    EXPECT_GT(YawRateDegrees(), tank->_pivotTurnTorque * 0.7f);
    EXPECT_LT(YawRateDegrees(), tank->_pivotTurnTorque * 1.1f);
    EXPECT_LT(glm::distance(car->Position(), parkedAt), 1.0f);  // on the spot, give or take the tyres' scrub
    for (const auto& wheel : controller->wheels) EXPECT_EQ(wheel->State().steerAngle, 0);
    Ask({});
    Run(1.5);
    EXPECT_TRUE(tank->Parking_Brake);
}

TEST_F(SpecialCarTest, TheTankDrivesOnItsTracksAndTheBrakeAloneReversesIt) {
    Start(kTank);
    TankDriveControl* tank = car->Get<TankDriveControl>();
    Run(1);
    const Vec3 start = car->Position();
    Ask({.throttle = 1});
    Run(3);
    // Projecting the path on the car's nose gives a signed distance, so rolling backwards would
    // come out negative and fail.
    const float ahead = glm::dot(car->Position() - start, car->Forward());
    EXPECT_GT(ahead, 3);
    EXPECT_GT(tank->Speed_Rate, 0.9f);
    Ask({.brake = 1});  // brakes while rolling, then reverses once slow
    Run(5);
    EXPECT_EQ(controller->Direction(), -1);
    EXPECT_LT(glm::dot(body->Velocity(), car->Forward()), -0.5f);
}

TEST_F(SpecialCarTest, TheCannonRecoilsStrikesAndCoolsDownForTwoSeconds) {
    Start(kTank);
    Run(1);
    TurretShot* gun = car->Get<TurretShot>();
    ASSERT_NE(gun, nullptr);
    // A crate ahead of the muzzle.
    const Transform& muzzle = *car->Find("turret/barrel/muzzle");
    Object& crate = NewObject("crate");
    // The crate's centre lies 12 m along the muzzle's axis, so its near face is about 11.25 m
    // away.
    crate.SetPosition(muzzle.Position() + muzzle.Forward() * 12.0f);
    crate.Add<BoxCollider>().SetSize(Vec3(1.5f));
    RigidBody& crateBody = crate.Add<RigidBody>([](RigidBody& b) { b.SetMass(400); });
    // Without gravity the crate stays in the line of fire instead of dropping out of it.
    crateBody.SetUseGravity(false);
    Loop::Frame(1.0 / 60);
    gun->Shot();
    // The cooldown, the shot count and the hit object are all checked before another frame is
    // played, so Shot() must set them before it returns.
    EXPECT_TRUE(gun->culdown());
    EXPECT_EQ(gun->shotsFired, 1);
    EXPECT_EQ(gun->lastHitObject.Get(), &crate);
    // The push is read from the crate's velocity after a frame has been played.
    Loop::Frame(1.0 / 60);
    EXPECT_GT(glm::dot(crateBody.Velocity(), muzzle.Forward()), 10);  // 5000 N s on 400 kg: 12.5 m/s
    // The parked hull cannot slide back, but the recoil rocks it nose up.
    EXPECT_GT(std::fabs(glm::dot(body->AngularVelocity(), car->Right())), 0.05f);
    gun->Shot();  // cooling down: nothing
    EXPECT_EQ(gun->shotsFired, 1);
    // With the frame already played, this reaches about 1.92 s after the shot, just inside the
    // cooldown; the next run passes two seconds.
    Run(1.9);
    EXPECT_TRUE(gun->culdown());
    Run(0.2);
    EXPECT_FALSE(gun->culdown());
}

TEST_F(SpecialCarTest, TheTanksBeltsAreGeneratedAndRunWithItsWheels) {
    Start(kTank);
    StaticTrackBeltBuilder* builder = car->Find("Track Belts")->Get<StaticTrackBeltBuilder>();
    ASSERT_NE(builder, nullptr);
    Object* root = builder->GeneratedRoot();
    ASSERT_NE(root, nullptr);
    // Two belts of 58 pieces each, all direct children of one root.
    EXPECT_EQ(root->ChildCount(), 2 * 58);
    TrackBeltParent* belt = root->Get<TrackBeltParent>();
    ASSERT_NE(belt, nullptr);
    EXPECT_TRUE(belt->Enabled());
    Run(1);
    Ask({.throttle = 1});
    float moved = 0, last = belt->Rate_L;
    for (int i = 0; i < 120; ++i) {
        Loop::Frame(1.0 / 60);
        // Rate_L wraps, so the difference is taken to the nearest whole number: from 0.95 to 0.05
        // is -0.9, which becomes 0.1. This is right as long as the belt moves less than half a
        // piece in a frame. The absolute value makes either running direction count.
        moved += std::fabs(std::remainder(belt->Rate_L - last, 1.0f));
        last = belt->Rate_L;
    }
    EXPECT_GT(moved, 2);  // more than two pieces' worth in two seconds
}

class VehicleButtonsTest : public SpecialCarTest {
protected:
    // Builds a control on a holder, with its image and button on a child face, so the face can be
    // hidden while the control's own object stays active. The references are filled in the
    // callback passed to Add.
    template <class Control>
    Control& Button() {
        Object& holder = NewObject("control");
        holder.Add<RectTransform>();
        Object& face = NewObject("face", &holder);
        face.Add<RectTransform>();
        Image& image = face.Add<Image>();
        // The engine's name has to be qualified, because inside this class Button means the helper
        // template.
        engine::Button& press = face.Add<engine::Button>();
        return holder.Add<Control>([&](Control& made) {
            made.button = press;
            made.image = image;
        });
    }
    // Reads the face's own active flag, not the holder's.
    static bool Shown(VehicleButton& control) { return control.button->Owner().ActiveSelf(); }
};

TEST_F(VehicleButtonsTest, EachButtonShowsOnlyOnItsCarAndFollowsCarChanges) {
    Start(kTank);
    FlyButton& fly = Button<FlyButton>();
    TurretShotButtton& fire = Button<TurretShotButtton>();
    // The HUD root, which the cannon tells when it is ready again.
    GameplayUiHolder& hud = NewObject("hud").Add<GameplayUiHolder>();
    hud.turretShotButton = fire;
    fly.Initialize(*gameplayManager::instance);
    fire.Initialize(*gameplayManager::instance);
    Run(0.5);
    EXPECT_FALSE(Shown(fly));
    EXPECT_TRUE(Shown(fire));
    fire.button->onClick.Raise();
    EXPECT_TRUE(fire.Bound()->culdown());
    EXPECT_EQ(fire.image->color, fire.disabledColor);
    // Longer than the cannon's two-second cooldown, so the button must have gone back to its
    // enabled colour.
    Run(2.2);
    EXPECT_EQ(fire.image->color, fire.enabledColor);
    gameplayManager::instance->loadNewCar(kFlyingCar);
    Run(2);
    // Read from the manager, since `car` was taken for the tank.
    ASSERT_NE(gameplayManager::instance->loadedcar->Get<FlyingCar>(), nullptr);
    EXPECT_TRUE(Shown(fly));
    EXPECT_FALSE(Shown(fire));
    EXPECT_EQ(fly.image->color, fly.enabledColor);
    fly.button->onClick.Raise();
    EXPECT_FALSE(fly.Bound()->FlightEnabled());
    EXPECT_EQ(fly.image->color, fly.disabledColor);
    gameplayManager::instance->loadNewCar(kSaloon);
    Run(2);
    EXPECT_FALSE(Shown(fly));
    EXPECT_FALSE(Shown(fire));
}

// Needs no level or loaded car; the tests build a bare hull by hand.
class TurretTest : public testing_support::EngineTest {};

TEST_F(TurretTest, TheTurretHoldsItsWorldHeadingWhileTheHullTurnsUnderIt) {
    Object& hull = NewObject("hull");
    Object& turret = NewObject("turret", &hull);
    turret.SetLocalPosition({0, 1, 0});
    Object& eye = NewObject("eye");
    eye.SetPosition({0, 3, -8});
    Camera& camera = eye.Add<Camera>();
    TurretRotator& rotator = turret.Add<TurretRotator>([&](TurretRotator& made) {
        made._root = hull;
        made._camera = camera;
    });
    Loop::Frame(1.0 / 60);
    float yaw = 0;
    for (int i = 0; i < 60; ++i) {
        // 1.5 degrees a frame, which makes 90 over the 60 frames.
        yaw += 90.0f / 60;
        hull.SetRotation(AngleAxis(yaw, kUp));
        Loop::Frame(1.0 / 60);
    }
    // The hull turned 90 degrees under a camera looking along +z: the turret still looks along +z.
    EXPECT_NEAR(turret.Forward().z, 1, 1e-3f);
    // The local yaw cancels the hull's turn: +90 for the hull and -90 for the turret leave the
    // world heading at 0.
    EXPECT_NEAR(rotator.CurrentLocalYaw(), -90, 0.5f);
    rotator.SetRotationActive(false);
    for (int i = 0; i < 60; ++i) Loop::Frame(1.0 / 60);  // back at 45 degrees a second: half way
    EXPECT_NEAR(rotator.CurrentLocalYaw(), -45, 1);
    // 70 frames at 45 degrees a second would cover 52.5 degrees with 45 left to go, so the exact
    // match below also shows that the turret stops at its start yaw without overshooting.
    for (int i = 0; i < 70; ++i) Loop::Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(rotator.CurrentLocalYaw(), rotator.InitialLocalYaw());
    // Looking straight down the hull's up axis leaves it where it is.
    rotator.SetRotationActive(true);
    // The up vector is +z here because world up would be parallel to the view direction and could
    // not fix the rotation.
    eye.SetRotation(LookRotation({0, -1, 0}, {0, 0, 1}));
    Loop::Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(rotator.CurrentLocalYaw(), rotator.InitialLocalYaw());
}

TEST_F(TurretTest, ATankWithoutItsCurveSaysSoAndDrivesOnTheStraightLine) {
    Object& hull = NewObject("hull");
    TankDriveControl& tank = hull.Add<TankDriveControl>();
    Loop::Frame(1.0 / 60);
    const auto& warnings = testing_support::WarningLines();
    ASSERT_FALSE(warnings.empty());
    // Searched for as a part of the line, so other text around the warning does not matter.
    EXPECT_NE(warnings.back().find(TankDriveControl::kCurveWarning), std::string::npos);
    // Two keys and 0.4 giving 0.4 are what a straight line from 0 to 1 yields.
    EXPECT_EQ(tank.Acceleration_Curve.keys.size(), 2u);
    EXPECT_FLOAT_EQ(tank.Acceleration_Curve.Evaluate(0.4f), 0.4f);
    EXPECT_TRUE(tank.Stop_Flag);  // no car controller: no command
}

}  // namespace
