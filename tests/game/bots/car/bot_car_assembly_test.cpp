#include "game/bots/car/bot_car_assembly.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/wheel_car.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "game/layers/game_layers.h"

namespace {

using engine::Vec3;

class BotCarAssemblyTest : public physics_test::PhysicsTest {};

/// A bot's wheels stand on what its body meets. Over another car's scratch and paint meshes, which nothing meets and
/// only rays look into, they reach through to the ground the body rests on, not onto a skin the body would sink
/// through.
TEST_F(BotCarAssemblyTest, ABotsWheelsStandOnWhatItsBodyMeetsAndLookPastAScratchMesh) {
    engine::Object& road = physics_test::FlatRoad();
    engine::Object& skin = StaticBox({0, 0.1f, 0}, {4, 0.2f, 8}, "paint mesh");
    skin.SetLayer(gameLayers::kScratch);
    engine::Object& root = engine::NewObject("bot");
    root.SetPosition({0, 0.3f, 0});
    AssembleBotCar(root);
    Frames(150, physics_test::kStep);
    for (engine::WheelCollider* wheel : root.GetAllInChildren<engine::WheelCollider>()) {
        engine::WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit)) << wheel->Owner().name;
        EXPECT_EQ(hit.collider->Owner().name, road.name) << wheel->Owner().name;
        EXPECT_NEAR(hit.point.y, 0, 1e-3f) << wheel->Owner().name;
    }
}

}  // namespace
