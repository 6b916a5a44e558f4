/*
 * Starts a level from the current run's arguments: it passes the car to the respawn hint and the
 * arguments to the progress controller, switches the content, picks an intro flight and drops
 * unused bots. The steps run in that order inside OnStart, and all of them are skipped when there
 * is no run. References other than the arguments are optional, and a missing one skips only its
 * own step.
 */
#include "game/scenarios/entry/scenario_entry_point.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/bots/death/bot_manager.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/cutscene/cutscene_camera.h"
#include "game/scenarios/entry/level_components.h"
#include "game/scenarios/entry/scenario_content.h"
#include "game/scenarios/flow/scenario_progress_controller.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"

void ScenarioEntryPoint::OnStart() {
    const ScenarioArgs* args = ScenarioUtils::CurrentRun();
    if (!args) {
        engine::Log::Error("[ScenarioEntryPoint] the scene was opened without a scenario run");
        return;
    }
    // The level may have no car yet; the helper then receives null and looks the car up itself
    // while it is watching.
    if (RespawnHelper* helper = _respawnHelper.Get())
        if (gameplayManager* level = gameplayManager::instance.Get()) helper->Initialize(level->car.Get());
    if (ScenarioProgressController* progress = _scenarioProgressController.Get()) progress->Initialize(*args);
    // An event's run has its own order of levels; its order changer switches the content with the remapped level.
    if (!args->TimeLimitedEvent()) {
        if (ScenarioContentSwitcher* switcher = _scenarioContentSwitcher.Get()) switcher->Initialize(args->LevelIndex);
        // The disabler runs after the switcher so that its hiding has the last word; the other way
        // round, the switcher could show again an object that both list.
        if (ScenarioContentDisabler* disabler = _scenarioContentDisabler.Get()) disabler->Initialize(args->LevelIndex);
    }
    _activeCutsceneScenarioCamera = GetCutsceneScenarioCamera(*args);
    if (CutsceneScenarioCamera* cutscene = _activeCutsceneScenarioCamera.Get())
        StartRoutine(cutscene->Initialize());  // here: the rig may switch itself off while its start runs
    if (_releaseInactiveBotsRoot) ReleaseInactiveBots();
}

CutsceneScenarioCamera* ScenarioEntryPoint::GetCutsceneScenarioCamera(const ScenarioArgs& args) {
    // Scenarios are compared by name, so a different data object with the same name also counts as
    // listed.
    const std::string& name = args.ScenarioData().ScenarioName;
    bool listed = std::any_of(_scenarioDatas.begin(), _scenarioDatas.end(),
                              [&](const auto& data) { return data && data->ScenarioName == name; });
    CutsceneScenarioCamera* chosen = nullptr;
    for (engine::Ref<CutsceneScenarioCamera>& candidate : _cutsceneScenarioCameras) {
        CutsceneScenarioCamera* camera = candidate.Get();
        if (!camera) continue;
        // In a run whose scenario is not listed this fails for every camera, so all of them are
        // switched off and the result is null.
        if (listed && camera->LevelNumber() == args.LevelIndex)
            chosen = camera;
        else
            camera->Owner().SetActive(false);
    }
    return chosen;
}

void ScenarioEntryPoint::FindCutsceneScenarioCameras() {
    // Clearing first keeps a repeated search from listing cameras twice.
    _cutsceneScenarioCameras.clear();
    for (engine::Object* root : engine::Scenes::Active().Roots())
        for (CutsceneScenarioCamera* camera : root->GetAllInChildren<CutsceneScenarioCamera>(true))
            _cutsceneScenarioCameras.emplace_back(camera);
}

int ScenarioEntryPoint::ReleaseInactiveBots() {
    engine::Object* rootObject = _releaseInactiveBotsRoot.Get();
    if (!rootObject) return 0;
    int released = 0;
    for (BotManager* bot : rootObject->GetAllInChildren<BotManager>(true)) {
        // Activity is judged through the hierarchy: a bot that is on itself but sits under a
        // switched-off parent is destroyed too, and with the root switched off every bot below it
        // goes.
        if (bot->Owner().ActiveInHierarchy()) continue;
        engine::Destroy(bot->Owner());
        ++released;
    }
    // The unload is started only when something was destroyed, so a level that uses all its bots
    // does not pay for it.
    if (released > 0) StartRoutine(UnloadUnusedAssets());
    return released;
}

engine::Routine ScenarioEntryPoint::UnloadUnusedAssets() {
    // Waiting a frame puts the unload after the frame in which the bots were destroyed, when their
    // assets are no longer held by them.
    co_await engine::NextFrame();
    engine::Resources::UnloadUnused();
}
