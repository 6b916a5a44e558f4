#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/world/cannon/cannon.h"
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
    EXPECT_NEAR(rig.LocalEulerAngles().x, 0, 1e-3);
    EXPECT_NEAR(rig.LocalEulerAngles().z, 0, 1e-3);
}

TEST_F(CannonTest, HeldButtonsDriveTheCannonAlongItsUpAxisAndTurnIt) {
    Object& cannon = NewObject("cannon");
    cannonMove& move = cannon.Add<cannonMove>();
    move.GetGas(1);
    move.GetRot(-1);
    for (int i = 0; i < 50; ++i) Loop::Frame(0.02);
    EXPECT_NEAR(cannon.Position().y, move.speed, 0.05f);
    EXPECT_NEAR(move.rot.y, -move.speedRot, 0.5f);
}

TEST_F(CannonTest, TwoQuickShotsMakeTwoBallsAndTheLampsShowReloadingAgain) {
    Resources::RegisterTemplate("Test/Ball", [](Object& root) { root.name = "ball"; });
    Object& lamp = NewObject("lamp");
    MeshRenderer& light = lamp.Add<MeshRenderer>();
    light.materials = {std::make_shared<Material>("standard")};
    checkCannonShot& gun = NewObject("gun").Add<checkCannonShot>([&](checkCannonShot& made) {
        made.cannonBall = Resources::FindTemplate("Test/Ball");
        made.renders = {light};
    });
    for (int i = 0; i < 100; ++i) Loop::Frame(0.02);
    EXPECT_EQ(light.materials[0]->GetColor("_Color"), gun.colors[1]) << "ready";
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
