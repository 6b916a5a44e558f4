#include "game/scenarios/cutscene/enable_on_complete_path.h"

#include "engine/scene/object.h"
#include "game/scenarios/cutscene/cutscene_camera.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/shell/boot/game_context.h"

void EnableOnCompletePath::OnCreate() { Listen(CutsceneCamera::OnCompletePathStatic, &EnableOnCompletePath::Enable); }

void EnableOnCompletePath::OnStart() {
    GameContext* context = GameContext::Instance.Get();
    const ScenarioArgs* args = context ? context->SessionData.ScenarioArgs.get() : nullptr;
    if (args && args->LevelIndex > args->ScenarioData().GetMaxLevelIndex()) Enable();
}

void EnableOnCompletePath::Enable() {
    if (engine::Object* object = _objToEnable.Get()) object->SetActive(true);
}
