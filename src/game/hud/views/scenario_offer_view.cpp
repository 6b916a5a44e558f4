/*
 * Fills the offer card from a scenario and starts that scenario's run when its button is pressed.
 * Show keeps shared ownership of the data for StartScenario to read later; Hide only deactivates
 * the card, so Offered still returns the scenario afterwards.
 */
#include "game/hud/views/scenario_offer_view.h"

#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/localisation/localization_manager.h"
#include "game/level/reset_button.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/services/game_analytics.h"
#include "game/services/levels_analytics.h"
#include "game/shell/boot/session_data_manager.h"

namespace gameplay_ui {

void ScenarioView::OnCreate() {
    Listen(resetButton::OnResetCar, &ScenarioView::Hide);
    if (engine::Button* start = _startButton.Get()) start->onClick.Add(this, [this] { StartScenario(); });
}

void ScenarioView::Show(std::shared_ptr<const ScenarioData> data) {
    _scenarioData = std::move(data);
    // The argument is stored before this test, so a null drops the former offer and leaves the
    // card's contents and active state as they were. StartScenario then does nothing.
    if (!_scenarioData) return;
    if (engine::Text* name = _scenarioName.Get())
        name->text = framework::LocalizationManager::GetString(_scenarioData->ScenarioNameUIKey);
    // A scenario without an icon leaves the picture already on the card.
    if (engine::Image* icon = _scenarioImage.Get(); icon && !_scenarioData->ScenarioIcon.empty())
        icon->texture = engine::Resources::Load<engine::Texture>(_scenarioData->ScenarioIcon);
    Owner().SetActive(true);
}

void ScenarioView::Hide() { Owner().SetActive(false); }

bool ScenarioView::IsActive() const { return Owner().ActiveSelf(); }

void ScenarioView::StartScenario() {
    if (!_scenarioData) return;
    // As the menu's card does: the run starts from the level its progress has reached, on the car now driven.
    ScenarioUtils::StartScenario(ScenarioArgs::Builder().WithScenarioData(_scenarioData).Build(), false);
    SessionDataManager::SetBool(ShowCutsceneKey, true);
    // Read after the start call, which needs no run beforehand. The level is sent counted from
    // one: LevelIndex 2 goes out as "3", and with no current run the event carries "1".
    const ScenarioArgs* args = ScenarioUtils::CurrentRun();
    LevelsAnalytics::SendLevelEvent(GameAnalytics::SCENARIO_MODE_NAME, _scenarioData->LocationAnalyticsName,
                                    std::to_string((args ? args->LevelIndex : 0) + 1));
}

}  // namespace gameplay_ui
