#pragma once

// A flat driving range with the whole driving rig (HUD, cameras, slow motion, features panel) and car 24.

#include <gtest/gtest.h>

#include "content/content.h"
#include "content/maps/driving_rig.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "framework/core/next_frame_call.h"
#include "framework/scenes/scene_loader_base.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "support/engine_test.h"

namespace testing_support {

class CameraRange : public EngineTest {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        EngineTest::SetUp();
        // A scene switch an earlier test asked for and never played would take over this range's first frames.
        framework::NextFrameCall::Clear();
        framework::SceneLoaderBase::Reset();
        engine::Input::Reset();
        content::RegisterAll();
        engine::Scenes::Register("camera range", [](engine::Scene&) {
            engine::Object& ground = engine::NewObject("ground");
            ground.SetPosition({0, -0.5f, 0});
            ground.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({400, 1, 400}); });
            content::BuildDrivingRig({});
        });
        config::curcar = 24;
        engine::Scenes::Start("camera range");
        Run(1);
        ASSERT_EQ(engine::Scenes::Active().Name(), "camera range");
        ASSERT_NE(engine::FindByName("Respawn"), nullptr) << "the driving rig's HUD is built";
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Time::SetScale(1);
        EngineTest::TearDown();
    }
    static void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine::Loop::Frame(kFrame);
    }
    static void Press(const std::string& key) {
        engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyDown, .key = key});
        engine::Input::Submit({.kind = engine::InputEvent::Kind::KeyUp, .key = key});
        engine::Loop::Frame(kFrame);
    }
    static engine::Object& Car() { return *gameplayManager::instance->loadedcar; }
    /// A tap would reach the control with that label now.
    static bool Tappable(const std::string& label) {
        engine::Ui::Control control;
        return engine::Ui::FindControl(label, control);
    }
    static engine::Object& MainCamera() { return *engine::FindByName("main camera"); }
    /// Sends the car along its nose at `kmh`.
    static void Launch(float kmh) {
        engine::Object& car = Car();
        car.Get<engine::RigidBody>()->SetVelocity(car.Forward() * (kmh / 3.6f));
    }
    /// The level driver's car change, run to its end.
    static engine::Object& ChangeCar() {
        gameplayManager& level = *gameplayManager::instance;
        level.ChangeCar();
        for (int frame = 0; frame < 600 && gameplayManager::IsChangingCar(); ++frame) engine::Loop::Frame(kFrame);
        engine::Loop::Frame(kFrame);
        return *level.loadedcar;
    }
};

}  // namespace testing_support
