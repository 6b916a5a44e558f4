// The player's car standing in a lane, run into from behind by a traffic car that braked too late: shoved along, its
// body dented where it was struck, but neither run through nor thrown into the air.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/traffic/traffic_cars.h"
#include "engine/physics/rigid_body.h"
#include "game/layers/game_layers.h"
#include "game/traffic/traffic_car.h"
#include "support/car_scene.h"

namespace {

class TrafficPushTest : public testing_support::CarSceneTest {};

TEST_F(TrafficPushTest, ThePlayersCarStruckFromBehindIsShovedAlongNotRunThroughNorThrown) {
    gameLayers::UseCollisionRules();
    Run(1);  // the car settles on its wheels
    engine::RigidBody& player = *car->Get<engine::RigidBody>();
    const float rest = car->Position().y, startZ = car->Position().z;
    constexpr float kSpeed = 15;  ///< m/s, the fastest lane
    engine::Object& van = content::BuildTrafficCar(2);
    TrafficCar& traffic = *van.Get<TrafficCar>();
    traffic.Activate(kSpeed);
    // Close enough behind that a two-second brake cannot stop it in time.
    traffic.SetPositionAndRotation({car->Position().x, 0, startZ - 10}, engine::Quat(1, 0, 0, 0));
    float highest = 0, fastest = 0, lowestUp = 1;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Run(1.0 / 60);
        highest = std::max(highest, car->Position().y - rest);
        fastest = std::max(fastest, glm::length(player.Velocity()));
        lowestUp = std::min(lowestUp, car->Up().y);
    }
    const float vanNose = van.Position().z + content::TrafficModels()[2].Nose();
    EXPECT_GT(car->Position().z - startZ, 1) << "shoved along";
    EXPECT_GT(car->Position().z - vanNose, 1.5f) << "in front of the van's nose, not run through";
    EXPECT_LT(highest, 0.35f) << "not thrown up";
    EXPECT_GT(lowestUp, 0.9f) << "kept on its wheels";
    EXPECT_LT(fastest, kSpeed * 1.5f) << "not flung ahead";
    EXPECT_EQ(testing_support::ErrorLines().size(), 0u);
}

}  // namespace
