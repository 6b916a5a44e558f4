/*
 * Exercises the cannon's camera switch, its held movement buttons, its shots with the reload
 * lamps, and the flight of the ball. The tests call the button handlers directly and then step the
 * loop by hand in frames of 0.02 s, so results that need time are read only after a frame.
 * Components get their references in the callback passed to Add. Ball templates are registered
 * under a name for a single test and unregistered at its end, so that later tests do not find
 * them.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/level/gameplay_manager.h"
#include "game/world/cannon/cannon.h"
#include "packages/drive/car_controller.h"
#include "support/engine_test.h"

using namespace engine;

namespace {
class CannonTest : public testing_support::EngineTest {};
}  // namespace

TEST_F(CannonTest, TheCameraButtonTakesTheRigToTheCarAndBackLevelAndCentred) {
    Object& car = NewObject("car");
    car.SetPosition({10, 0, 0});
    Object& cannon = NewObject("cannon");
    Object& rig = NewObject("camera rig", &cannon);
    // The rig starts off centre and tilted, so the zeros after the second click can only come from
    // the switch itself.
    rig.SetLocalPosition({1, 2, 3});
    rig.SetLocalEulerAngles({20, 30, 5});
    cameraChangeCannon& cameras = NewObject("cameras").Add<cameraChangeCannon>([&](cameraChangeCannon& made) {
        made.car = car;
        made.cannon = cannon;
        made.camHolder = rig;
    });
    cameras.clickCam();
    EXPECT_EQ(rig.Parent(), &car);
    cameras.clickCam();
    EXPECT_EQ(rig.Parent(), &cannon);
    EXPECT_EQ(rig.LocalPosition(), Vec3(0));
    // Only pitch and roll are checked, which is what level means here; the yaw is left open.
    EXPECT_NEAR(rig.LocalEulerAngles().x, 0, 1e-3);
    EXPECT_NEAR(rig.LocalEulerAngles().z, 0, 1e-3);
}

TEST_F(CannonTest, HeldButtonsDriveTheCannonAlongItsUpAxisAndTurnIt) {
    Object& cannon = NewObject("cannon");
    cannonMove& move = cannon.Add<cannonMove>();
    // Each handler is called once and its value stays in force over the following frames, as with
    // a button held down.
    move.GetGas(1);
    move.GetRot(-1);
    // Fifty frames of 0.02 s make one second, so the distance travelled equals the speed and the
    // turn equals the turning speed.
    for (int i = 0; i < 50; ++i) Loop::Frame(0.02);
    EXPECT_NEAR(cannon.Position().y, move.speed, 0.05f);
    EXPECT_NEAR(move.rot.y, -move.speedRot, 0.5f);
}

TEST_F(CannonTest, TwoQuickShotsMakeTwoBallsAndTheLampsShowReloadingAgain) {
    // The template sets nothing but a name, which is how the balls are counted among the scene's
    // roots below.
    Resources::RegisterTemplate("Test/Ball", [](Object& root) { root.name = "ball"; });
    Object& lamp = NewObject("lamp");
    MeshRenderer& light = lamp.Add<MeshRenderer>();
    light.materials = {std::make_shared<Material>("standard")};
    checkCannonShot& gun = NewObject("gun").Add<checkCannonShot>([&](checkCannonShot& made) {
        made.cannonBall = Resources::FindTemplate("Test/Ball");
        made.renders = {light};
    });
    // Two seconds without a shot, enough for the lamp to show the ready colour before firing.
    for (int i = 0; i < 100; ++i) Loop::Frame(0.02);
    EXPECT_EQ(light.materials[0]->GetColor("_Color"), gun.colors[1]) << "ready";
    // Both shots fall before the next frame, so neither may swallow the other.
    gun.fire();
    gun.fire();
    Loop::Frame(0.02);
    int balls = 0;
    for (Object* root : Scenes::Active().Roots()) balls += root->name == "ball" ? 1 : 0;
    EXPECT_EQ(balls, 2);
    EXPECT_GE(gun.shotTime, 0.5f);
    EXPECT_EQ(light.materials[0]->GetColor("_Color"), gun.colors[0]) << "reloading";
    Resources::Unregister("Test/Ball");
}

TEST_F(CannonTest, TheCannonsViewShowsOnlyWhileTheRigIsAtTheCannonAndTheRigRidesANewCar) {
    Object& car = NewObject("car");
    Object& cannon = NewObject("cannon");
    Object& rig = NewObject("camera rig", &cannon);
    Object& view = NewObject("cannon view", &rig);
    cameraChangeCannon& cameras = NewObject("cameras").Add<cameraChangeCannon>([&](cameraChangeCannon& made) {
        made.car = car;
        made.cannon = cannon;
        made.camHolder = rig;
        made.atCannon = {&view};
        made.n = 1;
    });
    Loop::Frame(0.02);
    EXPECT_FALSE(view.ActiveSelf()) << "the level starts at the car";
    cameras.clickCam();
    EXPECT_TRUE(view.ActiveSelf());
    cameras.clickCam();
    EXPECT_FALSE(view.ActiveSelf());
    ASSERT_EQ(rig.Parent(), &car);

    Object& next = NewObject("next car");
    // Without gravity the new car stays where it was made during the frame.
    next.Add<RigidBody>().SetUseGravity(false);
    // The change is announced before the old car is destroyed. The rig is a child of the old car
    // at this point and would be destroyed with it if it had not moved over first.
    gameplayManager::OnChangeCar.Raise(next.Add<drive::CarController>());
    Destroy(car);
    Loop::Frame(0.02);
    EXPECT_EQ(rig.Parent(), &next) << "the rig is not lost with the old car";
    EXPECT_EQ(cameras.car.Get(), &next);
    cameras.clickCam();
    EXPECT_EQ(rig.Parent(), &cannon);
    EXPECT_TRUE(view.ActiveSelf());
}

TEST_F(CannonTest, ABallLeavesTheMuzzleAlongItsForwardAxis) {
    Resources::RegisterTemplate("Test/Flying Ball", [](Object& root) {
        root.name = "ball";
        root.Add<RigidBody>().SetUseGravity(false);
        root.Add<SphereCollider>();
        root.Add<CannonBallFlight>([](CannonBallFlight& flight) { flight.speed = 30; });
    });
    Object& muzzle = NewObject("muzzle");
    // A quarter turn about Y points the forward axis from +Z to +X. The ball's 30 m/s must
    // therefore show up in X with nothing in Z, which a ball ignoring the muzzle's rotation would
    // fail.
    muzzle.SetEulerAngles({0, 90, 0});
    checkCannonShot& gun = NewObject("gun").Add<checkCannonShot>([&](checkCannonShot& made) {
        made.cannonBall = Resources::FindTemplate("Test/Flying Ball");
        made.shotPos = &muzzle;
    });
    gun.fire();
    Loop::Frame(0.02);
    RigidBody* ball = nullptr;
    for (Object* root : Scenes::Active().Roots())
        if (root->name == "ball") ball = root->Get<RigidBody>();
    // Stops here if no ball was made, since the checks below read through the pointer.
    ASSERT_TRUE(ball);
    EXPECT_NEAR(ball->Velocity().x, 30, 0.5f);
    EXPECT_NEAR(ball->Velocity().z, 0, 0.5f);
    Resources::Unregister("Test/Flying Ball");
}
