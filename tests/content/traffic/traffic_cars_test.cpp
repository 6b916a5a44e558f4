// The traffic's cars: distinct everyday models on a kinematic body with the engine's wheels, each with its look-ahead
// and its glow, wheels that turn as the car drives, and a shove, not a launch, for what they run into.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content/traffic/traffic_cars.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_car.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/bots/car/bot_car_assembly.h"
#include "game/bots/car/wheels_view.h"
#include "game/layers/game_layers.h"
#include "game/traffic/obstacle_checker.h"
#include "game/traffic/traffic_car.h"
#include "game/traffic/traffic_pool.h"

namespace {

using engine::Object;
using engine::Vec3;

class TrafficCarsTest : public physics_test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        gameLayers::UseCollisionRules();
    }
};

TEST_F(TrafficCarsTest, TheModelsAreDistinctEverydayCarsOfAtLeastFourStyles) {
    const auto& models = content::TrafficModels();
    std::set<content::BodyStyle> styles;
    std::set<std::pair<content::BodyStyle, float>> looks;
    for (const content::CarDescription& car : models) {
        styles.insert(car.style);
        looks.insert({car.style, car.paint.x + 2 * car.paint.y + 4 * car.paint.z});
    }
    for (auto style : {content::BodyStyle::Hatchback, content::BodyStyle::Saloon, content::BodyStyle::Van})
        EXPECT_EQ(styles.count(style), 1u);
    EXPECT_TRUE(styles.count(content::BodyStyle::Estate) || styles.count(content::BodyStyle::CityCar));
    EXPECT_GE(styles.size(), 4u);
    EXPECT_EQ(looks.size(), models.size()) << "no two templates alike";
}

TEST_F(TrafficCarsTest, EveryTemplateIsAKinematicCarOnFourWheelsWithItsLookAheadAndADarkGlow) {
    for (int i = 0; i < static_cast<int>(content::TrafficModels().size()); ++i) {
        const content::CarDescription& model = content::TrafficModels()[static_cast<size_t>(i)];
        Object& car = content::BuildTrafficCar(i);
        engine::RigidBody* body = car.Get<engine::RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_TRUE(body->MovesWithVelocity()) << "it pushes what it meets at its speed";
        EXPECT_EQ(car.GetAllInChildren<engine::WheelCollider>().size(), 4u);
        TrafficCar* traffic = car.Get<TrafficCar>();
        ASSERT_NE(traffic, nullptr);
        EXPECT_TRUE(traffic->_wheelsView && traffic->_carController && traffic->_obstacleChecker);
        EXPECT_EQ(traffic->_wheelsView->Wheels().size(), 4u);
        EXPECT_EQ(traffic->_wheelsRadius, model.wheelRadius);
        // A bot finds the traffic car from any solid collider of it.
        engine::BoxCollider* hull = car.Get<engine::BoxCollider>();
        ASSERT_NE(hull, nullptr);
        Frames(1, physics_test::kStep);
        ASSERT_NE(hull->AttachedBody(), nullptr);
        EXPECT_EQ(hull->AttachedBody()->Owner().Get<TrafficCar>(), traffic);
        Object& ahead = traffic->_obstacleChecker->Owner();
        EXPECT_EQ(ahead.Layer(), gameLayers::kCarSensor);
        Vec3 low, high;
        ahead.Get<engine::BoxCollider>()->WorldBounds(low, high);
        EXPECT_GT(low.z, model.Nose()) << "the look-ahead starts in front of the nose";
        EXPECT_LT(high.x - low.x, 2.2f) << "it watches its own lane only";
        Object* neon = TrafficPool::FindChildRecursive(car, "Neon");
        ASSERT_NE(neon, nullptr);
        EXPECT_FALSE(neon->ActiveSelf());
        engine::MeshRenderer* drawn = car.Find("Body")->Get<engine::MeshRenderer>();
        ASSERT_NE(drawn, nullptr);
        EXPECT_GT(drawn->mesh->TriangleCount(), 3000) << model.name;
        EXPECT_EQ(drawn->materials.size(), drawn->mesh->subMeshes.size());
        engine::Destroy(car);
    }
}

TEST_F(TrafficCarsTest, APoolOfTwentyFourTakesTheModelsInTurnAndLightsTheirGlowWhenAsked) {
    for (bool neon : {false, true}) {
        TrafficPool& pool = engine::NewObject("traffic pool").Add<TrafficPool>([&](TrafficPool& cars) {
            for (int i = 0; i < static_cast<int>(content::TrafficModels().size()); ++i)
                cars._prefabs.push_back(&content::TrafficCarTemplate(i));
            cars.EnableNeon = neon;
        });
        pool.Initialize();
        ASSERT_EQ(pool.Cars().size(), 24u);
        for (size_t i = 0; i < pool.Cars().size(); ++i) {
            Object& car = pool.Cars()[i]->Owner();
            EXPECT_EQ(car.name, "traffic " + content::TrafficModels()[i % content::TrafficModels().size()].name);
            EXPECT_FALSE(car.ActiveSelf());
            EXPECT_EQ(car.Position().y, TrafficPool::kParkedHeight);
            EXPECT_EQ(TrafficPool::FindChildRecursive(car, "Neon")->ActiveSelf(), neon);
        }
        engine::Destroy(pool.Owner());
        Frames(1, physics_test::kStep);
    }
}

TEST_F(TrafficCarsTest, TheWheelsRollForwardByTheDistanceCovered) {
    physics_test::FlatRoad();
    Object& car = content::BuildTrafficCar(0);
    TrafficCar& traffic = *car.Get<TrafficCar>();
    traffic.Activate(10);
    traffic.SetPositionAndRotation({0, 0, 0}, engine::Quat(1, 0, 0, 0));
    Frames(3, physics_test::kStep);
    const float radius = traffic._wheelsRadius;
    for (const auto& wheel : traffic._wheelsView->Wheels()) {
        engine::Transform& spin = *wheel.WheelView;
        Vec3 before = car.InverseTransformPoint(spin.TransformPoint({0, radius, 0}));
        float from = car.Position().z;
        Frames(1, physics_test::kStep);
        float travelled = car.Position().z - from;
        Vec3 after = car.InverseTransformPoint(spin.TransformPoint({0, radius, 0}));
        Vec3 centre = car.InverseTransformPoint(spin.Position());
        float turned = std::remainder(
            std::atan2((after - centre).z, (after - centre).y) - std::atan2((before - centre).z, (before - centre).y),
            2 * 3.14159265f);
        ASSERT_GT(travelled, 0.1f);
        EXPECT_NEAR(turned * radius, travelled, travelled * 0.02f) << "the top of the tyre moves forward as far";
    }
}

/// How a traffic car at `speed` m/s meets something standing in its lane `gap` metres in front of its nose.
struct Shove {
    float highest = 0;  ///< m the struck car's origin rose above where it stood
    float fastest = 0;  ///< m/s
    float ahead = 0;    ///< m between the struck car's origin and the traffic car's nose at the end
};

TEST_F(TrafficCarsTest, ABotStruckFromBehindIsShovedAheadNotRunThroughNorLaunched) {
    physics_test::FlatRoad();
    for (float speed : {10.0f, 15.0f}) {
        Object& botRoot = engine::NewObject("bot");
        botRoot.SetPosition({0, 0.05f, 20});
        AssembleBotCar(botRoot);
        engine::RigidBody& bot = *botRoot.Get<engine::RigidBody>();
        Object& car = content::BuildTrafficCar(2);  // the van, the heaviest looking
        TrafficCar& traffic = *car.Get<TrafficCar>();
        traffic.Activate(speed);
        traffic.SetPositionAndRotation({0, 0, 0}, engine::Quat(1, 0, 0, 0));
        Frames(30, physics_test::kStep);
        const float rest = botRoot.Position().y;
        Shove shove;
        for (int step = 0; step < 200; ++step) {
            Frames(1, physics_test::kStep);
            shove.highest = std::max(shove.highest, botRoot.Position().y - rest);
            shove.fastest = std::max(shove.fastest, glm::length(bot.Velocity()));
        }
        const float nose = car.Position().z + content::TrafficModels()[2].Nose();
        shove.ahead = botRoot.Position().z - nose;
        EXPECT_GT(shove.ahead, 1) << speed << ": pushed in front of the nose, not run through";
        EXPECT_LT(shove.highest, 0.4f) << speed << ": not launched";
        EXPECT_LT(shove.fastest, speed * 1.6f) << speed << ": not flung";
        EXPECT_GT(botRoot.Position().z, 20 + speed) << speed << ": shoved along";
        engine::Destroy(botRoot);
        engine::Destroy(car);
        Frames(1, physics_test::kStep);
    }
}

}  // namespace
