/*
 * Sets up the shared level in the order its parts depend on each other: the car template first,
 * then the driver that loads the car from it, then the HUD and the run, and last one frame to
 * start them. The parts find each other through static instances, so a derived fixture calls this
 * SetUp before adding its own objects and this TearDown after undoing its own changes.
 */
#pragma once

// A scenario level cut down to what its hazards and scripted objects need: a level driver whose car floats where it
// is put with its contact volume (no wheels, no soft parts), the respawn hub, a HUD root, a save game and a run of
// three levels at its second.

#include <memory>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/session_data_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "packages/drive/car_controller.h"
#include "support/engine_test.h"
#include "support/save_game.h"

namespace testing_support {

class ScenarioLevelTest : public DataFolderTest {
protected:
    static constexpr int kTestCar = 24;
    static constexpr double kFrame = 0.02;

    void SetUp() override {
        DataFolderTest::SetUp();
        StartSaveGame();
        SessionDataManager::ClearAllData();
        config::curcar = kTestCar;
        // The template's name is built from the same number as config::curcar, and the two must
        // agree for the driver to find its car.
        engine::Resources::RegisterTemplate("gameplay/car" + std::to_string(kTestCar), [](engine::Object& root) {
            root.Add<engine::RigidBody>().SetUseGravity(false);
            root.Add<engine::BoxCollider>();
            root.Add<drive::CarController>();
            engine::Object& volume = engine::NewObject("contact volume", &root);
            volume.Add<engine::BoxCollider>();
            volume.Add<softCollisionChecker>();
        });
        engine::Object& spawn = engine::NewObject("spawn point");
        engine::NewObject("level driver").Add<gameplayManager>([&](gameplayManager& made) { made.spawnPoint = spawn; });
        engine::NewObject("respawn").Add<resetButton>();
        hud = &engine::NewObject("hud");
        GameplayUiHolder::Instance = hud->Add<GameplayUiHolder>();
        scenario = std::make_shared<ScenarioData>();
        scenario->ScenarioName = "Canal";
        scenario->_scenes = {"canal 0", "canal 1", "canal 2"};
        auto args = ScenarioArgs::Builder().WithScenarioData(scenario).Build();
        // Set by hand instead of through CalculateLevelIndex, so the stored progress has no say in
        // which level is played.
        args->LevelIndex = 1;
        GameContext::Instance->SessionData.ScenarioArgs = args;
        engine::Loop::Frame(kFrame);
    }
    void TearDown() override {
        // The holder lives on a scene object, so the static pointer is cleared before the base
        // class tears down.
        GameplayUiHolder::Instance = nullptr;
        SessionDataManager::ClearAllData();
        DataFolderTest::TearDown();
    }
    // Usable after SetUp has run, since it follows the driver's loaded car without checking it.
    static engine::Object& Car() { return *gameplayManager::instance->loadedcar; }
    static void Wait(double seconds) {
        // Runs whole frames, rounding up: 0.1 s is 5 frames and 0.05 s is 3. The small tolerance
        // keeps a sum that lands a hair below the target from adding one frame more.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine::Loop::Frame(kFrame);
    }

    engine::Object* hud = nullptr;
    std::shared_ptr<ScenarioData> scenario;
};

}  // namespace testing_support
