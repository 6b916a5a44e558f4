#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_template.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/net/simulate_cloth.h"
#include "packages/drive/car_controller.h"
#include "support/car_crush.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr int kDefaultCrashes = 12;   ///< in every test run; CRUMPLE_RANDOM_CRASHES asks for more
constexpr float kWallThickness = 4;   ///< metres
constexpr float kWallWidth = 30;      ///< metres
constexpr float kGap = 6;             ///< metres from the nose to the obstacle
constexpr float kSpeedMargin = 1.0f;  ///< m/s a car may leave faster than it came (the engine at idle, a slope)
constexpr double kCrashTime = 3;      ///< seconds watched after the launch
constexpr double kFrame = 1.0 / 60;

enum class Obstacle { Wall, Pole, Block };

struct Crash {
    int car;
    float kmh;
    float heading;  ///< degrees, the car's travel right of straight at the obstacle
    float offset;   ///< metres the obstacle stands to the side
    Obstacle obstacle;
};

std::string Describe(const Crash& crash) {
    const char* names[] = {"wall", "pole", "block"};
    char text[160];
    std::snprintf(text, sizeof text, "car %d at %.0f km/h, %.0f deg, %.1f m to the side, into a %s", crash.car,
                  crash.kmh, crash.heading, crash.offset, names[static_cast<int>(crash.obstacle)]);
    return text;
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// A flat ground and the parts of the driving rig a crash and a repair touch; every car of the catalogue.
class RandomCrashes : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::Register("random crashes", [](Scene&) {
            Object& ground = NewObject("ground");
            ground.SetPosition({0, -0.5f, 0});
            ground.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({600, 1, 600}); });
            Object& slot = NewObject("spawn point 0");
            NewObject("collision manager").Add<CollisionManager>();
            NewObject("level driver").Add<gameplayManager>([&](gameplayManager& level) { level.spawnPoint = slot; });
            NewObject("respawn").Add<resetButton>();
        });
        content::RegisterCarCatalogue();
        content::RegisterCarTemplates();
    }

    static gameplayManager& Driver() { return *gameplayManager::instance; }
    static void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) Loop::Frame(kFrame);
    }

    /// Every node of every soft part of the car is a finite point.
    static bool NodesFinite(Object& car) {
        for (SimulateCloth* part : car.GetAllInChildren<SimulateCloth>(true))
            for (auto& node : part->controlPoints)
                if (node && !Finite(node->Position())) return false;
        return true;
    }

    /// Runs one crash and its repair, failing with the crash's description on the first fault.
    void Run(const Crash& crash) {
        SCOPED_TRACE(Describe(crash));
        if (config::curcar != crash.car || !gameplayManager::HasPlayerCar()) {
            config::curcar = crash.car;
            Scenes::Start("random crashes");
            Time::SetScale(1);
            Run(0.5);
        }
        Object& car = *Driver().loadedcar;
        RigidBody& body = *car.Get<RigidBody>();
        Vec3 start = car.Position();
        Vec3 nose = start + car.Forward() * 3.0f;
        // The obstacle straight ahead of the car, the car turned off that line by the heading.
        Object& obstacle = NewObject("obstacle");
        Vec3 side = car.Right();
        float wallNear = glm::dot(nose - start, car.Forward()) + kGap;
        switch (crash.obstacle) {
            case Obstacle::Wall:
                obstacle.SetPosition(start + car.Forward() * (wallNear + kWallThickness / 2) + Vec3(0, 2, 0));
                obstacle.SetRotation(car.Rotation());
                obstacle.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({kWallWidth, 4, kWallThickness}); });
                break;
            case Obstacle::Pole:
                obstacle.SetPosition(start + car.Forward() * wallNear + side * crash.offset + Vec3(0, 2, 0));
                obstacle.Add<CapsuleCollider>([](CapsuleCollider& pole) {
                    pole.SetRadius(0.15f);
                    pole.SetHeight(4);
                });
                break;
            case Obstacle::Block:
                obstacle.SetPosition(start + car.Forward() * (wallNear + 1) + side * crash.offset + Vec3(0, 0.5f, 0));
                obstacle.SetRotation(car.Rotation());
                obstacle.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({2, 1, 2}); });
                break;
        }
        Quat turn = FromEuler({0, crash.heading, 0});
        Vec3 travel = turn * car.Forward();
        float speed = crash.kmh / 3.6f;
        body.SetVelocity(travel * speed);
        car.Get<drive::CarController>()->MatchWheelsToBody();
        if (CollisionManager* manager = CollisionManager::instance.Get()) manager->AcceptVelocity(body.Velocity());

        float fastest = 0, furthest = -1e9f, lowest = 1e9f;
        Vec3 forward = car.Forward();
        for (int i = 0; i < static_cast<int>(kCrashTime / kFrame); ++i) {
            Loop::Frame(kFrame);
            Vec3 v = body.Velocity();
            ASSERT_TRUE(Finite(v) && Finite(car.Position())) << "frame " << i;
            if (i > 2) fastest = std::max(fastest, glm::length(v));
            // Only while in front of the wall: a car sliding along it may run off its end and on, past its far face.
            if (std::fabs(glm::dot(car.Position() - start, side)) < kWallWidth / 2)
                furthest = std::max(furthest, glm::dot(car.Position() - start, forward));
            lowest = std::min(lowest, car.Position().y);
        }
        ASSERT_TRUE(NodesFinite(car));
        EXPECT_LE(fastest, speed + kSpeedMargin) << "flung away faster than it came";
        EXPECT_GT(lowest, -1.0f) << "through the ground";
        if (crash.obstacle == Obstacle::Wall) {
            EXPECT_LT(furthest, wallNear + kWallThickness) << "through the wall";
        }

        Destroy(obstacle);
        resetButton::instance->reset(resetButton::InterstitialSource::respawn_click, false);
        Run(1.5);
        EXPECT_LT(testing_support::Crush(car), 0.01f) << "not repaired";
        EXPECT_LT(glm::length(body.Velocity()), 0.1f) << "not at rest after the repair";
    }
};

}  // namespace

TEST_F(RandomCrashes, NoCrashBreaksThePhysicsOrTheRepair) {
    int count = kDefaultCrashes;
    if (const char* asked = std::getenv("CRUMPLE_RANDOM_CRASHES")) count = std::max(1, std::atoi(asked));
    // The shipped cars only: a test before this one in the same process may have registered cars of its own.
    std::vector<int> cars;
    for (const auto& record : content::ShippedCatalogue().records) cars.push_back(record.id);
    ASSERT_FALSE(cars.empty());
    std::mt19937 random(20261229);
    std::uniform_real_distribution<float> kmh(20, 250), heading(-60, 60), offset(-1.5f, 1.5f);
    std::uniform_int_distribution<int> car(0, static_cast<int>(cars.size()) - 1), obstacle(0, 2);
    for (int i = 0; i < count && !HasFatalFailure(); ++i) {
        Crash crash{cars[static_cast<size_t>(car(random))], kmh(random), heading(random), offset(random),
                    static_cast<Obstacle>(obstacle(random))};
        Run(crash);
    }
}
