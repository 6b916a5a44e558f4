#pragma once

#include <string>

#include "content/cars/car_template.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "support/engine_test.h"

namespace testing_support {

/// Car 24 on a flat ground with the level driver and the collision manager: the smallest scene in which the whole
/// soft body runs.
class CarSceneTest : public EngineTest {
protected:
    static constexpr int kCar = 24;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Scenes::Register("car scene", [](engine::Scene&) {
            engine::Object& ground = engine::NewObject("ground");
            ground.SetPosition({0, -0.5f, 0});
            ground.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({200, 1, 200}); });
            engine::NewObject("level driver").Add<gameplayManager>();
            engine::NewObject("collision manager").Add<CollisionManager>();
        });
        content::RegisterCarTemplates();
        config::curcar = kCar;
        engine::Scenes::Start("car scene");
        car = gameplayManager::instance->loadedcar.Get();
        ASSERT_NE(car, nullptr);
        engine::Time::SetScale(1);
    }

    static void Run(double seconds, double fps = 60) {
        for (int i = 0; i < static_cast<int>(seconds * fps); ++i) engine::Loop::Frame(1.0 / fps);
    }

    /// Runs until the dropped car has come to rest: its body slower than `kAtRest` for `kRestHeld` seconds on end.
    /// A car that is still moving after `kRestCap` seconds fails the test.
    void RunUntilAtRest(double fps = 60) {
        engine::RigidBody& body = *car->Get<engine::RigidBody>();
        const int cap = static_cast<int>(kRestCap * fps), held = static_cast<int>(kRestHeld * fps);
        int still = 0;
        for (int i = 0; i < cap && still < held; ++i) {
            engine::Loop::Frame(1.0 / fps);
            const bool resting =
                glm::length(body.Velocity()) < kAtRest && glm::length(body.AngularVelocity()) < kAtRest;
            still = resting ? still + 1 : 0;
        }
        ASSERT_GE(still, held) << "the car never came to rest";
    }

    /// A part of the car by its name under the car's parts.
    engine::Object& Part(const std::string& name) { return *car->Find("Car/Chassis/Shell/Parts/" + name); }

    engine::Object* car = nullptr;

    static constexpr float kAtRest = 0.01f;   ///< m/s, and rad/s for its turn
    static constexpr double kRestHeld = 0.1;  ///< seconds
    static constexpr double kRestCap = 5;     ///< seconds
};

}  // namespace testing_support
