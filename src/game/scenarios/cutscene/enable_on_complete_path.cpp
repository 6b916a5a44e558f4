/*
 * Two components wait for the same static cutscene event: one switches an object on, the other
 * enables a car's scripted behaviour. Both also check the current run in `OnStart`, so the state
 * is right from the start when there is no need to wait.
 */
#include "game/scenarios/cutscene/enable_on_complete_path.h"

#include <optional>

#include "engine/scene/object.h"
#include "game/bots/behaviours/scenario_ai_car_behaviour.h"
#include "game/scenarios/cutscene/cutscene_camera.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"

void EnableOnCompletePath::OnCreate() { Listen(CutsceneCamera::OnCompletePathStatic, &EnableOnCompletePath::Enable); }

void EnableOnCompletePath::OnStart() {
    const ScenarioArgs* args = ScenarioUtils::CurrentRun();
    // With a highest level index of 4, a run at index 5 is past the last level and enables the
    // object at once.
    if (args && args->LevelIndex > args->ScenarioData().GetMaxLevelIndex()) Enable();
}

void EnableOnCompletePath::Enable() {
    if (engine::Object* object = _objToEnable.Get()) object->SetActive(true);
}

void ScenarioCutsceneCar::OnCreate() { Listen(CutsceneCamera::OnCompletePathStatic, &ScenarioCutsceneCar::SetOff); }

void ScenarioCutsceneCar::OnStart() {
    // Looked up once and kept for `SetOff`. When `ScriptedStartAllowed` gives no answer, the
    // behaviour keeps the state it already has.
    _carBehaviour = Owner().Get<ScenarioAICarBehaviour>();
    if (ScenarioAICarBehaviour* behaviour = _carBehaviour.Get())
        if (std::optional<bool> start = ScenarioUtils::ScriptedStartAllowed(ShowCutsceneKey))
            behaviour->SetEnabled(*start);
}

void ScenarioCutsceneCar::SetOff() {
    if (ScenarioAICarBehaviour* behaviour = _carBehaviour.Get()) behaviour->SetEnabled(true);
}
