#pragma once

// A flat road with a stand-in player's car (a box of a car's size that the level driver spawns) and bot cars assembled
// on their wheel colliders, each with its health and hub: the least a bot's behaviours need.

#include <cstdint>
#include <string>

#include "engine/core/time.h"
#include "engine/math/vector.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_car.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/bots/car/bot_car_assembly.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/bots/death/bot_manager.h"
#include "game/health/health_controller.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

namespace testing_support {

struct TestBot {
    engine::Object* root = nullptr;
    engine::RigidBody* body = nullptr;
    WheelColliderCarController* drive = nullptr;
    HealthController* health = nullptr;
    BotManager* hub = nullptr;

    engine::Vec3 Position() const { return root->Position(); }
    float Speed() const { return glm::length(body->Velocity()); }
};

class BotSceneTest : public physics_test::PhysicsTest {
protected:
    static constexpr int kCar = 9026;           ///< a template of these tests' own, so the real car 24 stays as it is
    static constexpr float kTargetLift = 0.7f;  ///< m from the stand-in's origin to its box's centre

    void SetUp() override {
        PhysicsTest::SetUp();
        config::curcar = kCar;
        targetFalls = true;
        targetMass = 1400;
        engine::Resources::RegisterTemplate("gameplay/car" + std::to_string(kCar), [](engine::Object& root) {
            root.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
                box.SetSize({1.8f, 1.4f, 4.2f});
                box.SetCentre({0, kTargetLift, 0});
                box.SetTrigger(!targetFalls);  // floating, nothing touches it
            });
            root.Add<engine::RigidBody>([](engine::RigidBody& body) { body.SetUseGravity(targetFalls); });
            root.Add<drive::CarController>([](drive::CarController& car) { car.settings.body.mass = targetMass; });
        });
    }

    /// The road, when the scene has one, and the level driver with the player's car standing at `at`, facing +z.
    engine::Object& PlayerCar(engine::Vec3 at = {0, 0, 0}) {
        engine::NewObject("level driver").Add<gameplayManager>();
        engine::Object& car = *gameplayManager::instance->loadedcar.Get();
        car.SetPose(at, engine::Quat(1, 0, 0, 0));
        return car;
    }
    /// Runs frames until one physics step has run: a frame of the step's length may hold none or two.
    static void OneStep() {
        int64_t steps = engine::Time::PhysicsStepCount();
        while (engine::Time::PhysicsStepCount() == steps) Frames(1, physics_test::kStep / 2);
    }
    static engine::RigidBody& BodyOf(engine::Object& car) { return *car.Get<engine::RigidBody>(); }

    /// A bot car standing on its wheels at `at` (its origin on the ground), facing `heading` degrees right of +z.
    /// Floating bots have no gravity.
    static TestBot MakeBot(engine::Vec3 at, float heading = 0, bool floating = false, const std::string& name = "bot") {
        TestBot bot;
        bot.root = &engine::NewObject(name);
        bot.root->SetPose(at, engine::FromEuler({0, heading, 0}));
        bot.drive = &AssembleBotCar(*bot.root);
        bot.body = bot.drive->Rigidbody();
        if (floating) bot.body->SetUseGravity(false);
        bot.health = &bot.root->Add<HealthController>();
        bot.hub = &bot.root->Add<BotManager>();
        return bot;
    }

    /// The stand-in player's car stands on the road; off, it floats where it is put and nothing meets it. A static
    /// member, so that the template, which outlives the test, holds no test.
    static inline bool targetFalls = true;
    static inline float targetMass = 1400;  ///< kg of the stand-in
};

}  // namespace testing_support
