/*
 * Switches on the results' frame and the victory banner when OnCrossFinish is raised, passing over
 * a reference that is empty.
 */
#include "game/scenarios/flow/scenario_victory_banner.h"

#include "engine/scene/object.h"
#include "game/scenarios/flow/scenario_ui_controller.h"

void ScenarioVictoryBanner::OnCreate() { Listen(ScenarioUIController::OnCrossFinish, &ScenarioVictoryBanner::Show); }

void ScenarioVictoryBanner::Show() {
    if (engine::Object* panels = _panels.Get()) panels->SetActive(true);
    if (engine::Object* victory = _victory.Get()) victory->SetActive(true);
}
