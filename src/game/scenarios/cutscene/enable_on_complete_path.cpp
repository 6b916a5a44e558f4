#include "game/scenarios/cutscene/enable_on_complete_path.h"

#include "engine/scene/object.h"
#include "game/bots/behaviours/scenario_ai_car_behaviour.h"
#include "game/scenarios/cutscene/cutscene_camera.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/session_data_manager.h"

void EnableOnCompletePath::OnCreate() { Listen(CutsceneCamera::OnCompletePathStatic, &EnableOnCompletePath::Enable); }

void EnableOnCompletePath::OnStart() {
    GameContext* context = GameContext::Instance.Get();
    const ScenarioArgs* args = context ? context->SessionData.ScenarioArgs.get() : nullptr;
    if (args && args->LevelIndex > args->ScenarioData().GetMaxLevelIndex()) Enable();
}

void EnableOnCompletePath::Enable() {
    if (engine::Object* object = _objToEnable.Get()) object->SetActive(true);
}

void ScenarioCutsceneCar::OnCreate() { Listen(CutsceneCamera::OnCompletePathStatic, &ScenarioCutsceneCar::SetOff); }

void ScenarioCutsceneCar::OnStart() {
    _carBehaviour = Owner().Get<ScenarioAICarBehaviour>();
    GameContext* context = GameContext::Instance.Get();
    const ScenarioArgs* args = context ? context->SessionData.ScenarioArgs.get() : nullptr;
    ScenarioAICarBehaviour* behaviour = _carBehaviour.Get();
    // A replayed completed scenario keeps the scene's own setting.
    if (behaviour && args && args->LevelIndex <= args->ScenarioData().GetMaxLevelIndex())
        behaviour->SetEnabled(!SessionDataManager::GetBool(ShowCutsceneKey, true));
}

void ScenarioCutsceneCar::SetOff() {
    if (ScenarioAICarBehaviour* behaviour = _carBehaviour.Get()) behaviour->SetEnabled(true);
}
