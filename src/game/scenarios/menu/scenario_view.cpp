/*
 * Shows a scenario's progress on its card and starts the run when the card is pressed. The button
 * is wired at creation to the virtual ClickButton, so a derived card decides what a press does.
 * The text is rebuilt when the card is enabled and when a language is loaded, and the choice
 * between the scenario and its variant is made afresh at each use.
 */
#include "game/scenarios/menu/scenario_view.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/localisation/localization_manager.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/services/game_analytics.h"
#include "game/services/levels_analytics.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/session_data_manager.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/save/player_progress.h"

namespace scenario {

void ScenarioView::OnCreate() {
    if (engine::Button* button = _button.Get()) button->onClick.Add(this, [this] { ClickButton(); });
    Listen(framework::LocalizationStorage::OnLanguageLoaded, &ScenarioView::RefreshForLanguage);
}

void ScenarioView::OnEnable() { RefreshText(); }

const std::shared_ptr<const ScenarioData>& ScenarioView::Shown() const {
    return ScenarioUtils::IsCanGetScenarioDataVariantG(_scenarioDataVariantG.get()) ? _scenarioDataVariantG
                                                                                    : _scenarioData;
}

std::string ScenarioView::LevelLine(int progress, int levels) {
    // The count is capped for display: progress 7 of 5 levels reads 5/5.
    return framework::LocalizationManager::GetString(LEVEL_LOCALIZATION_KEY) + " " +
           std::to_string(std::min(progress, levels)) + "/" + std::to_string(levels);
}

void ScenarioView::RefreshText() {
    const ScenarioData* data = Shown().get();
    GameContext* context = GameContext::Instance.Get();
    if (!data || !context) return;
    int progress = context->PlayerProgress().RaceProgressData.GetRaceProgress(data->ScenarioName).Progress;
    std::string line = LevelLine(progress, static_cast<int>(data->Scenes().size()));
    if (engine::Text* text = _levelText.Get()) text->text = line;
    if (engine::Text* text = _levelRichText.Get()) text->text = line;
}

void ScenarioView::ReplaceScenarioData(std::shared_ptr<const ScenarioData> data) {
    // Copy first, move second: the other way round both members would end up empty. The text
    // follows at the next RefreshText.
    _scenarioData = data;
    _scenarioDataVariantG = std::move(data);
}

void ScenarioViewAnalyticsSender::ClickButton() {
    // A copy of the pointer, not a reference to the member, keeps the scenario alive through the
    // launch.
    std::shared_ptr<const ScenarioData> data = Shown();
    menuController* menu = _menuController.Get();
    if (!data || !menu) return;
    menu->StartScenario(data);
    // While this flag is true, ScriptedStartAllowed asked with the same key holds the scripted car
    // back.
    SessionDataManager::SetBool(ShowCutsceneKey, true);
    const ScenarioArgs* args = ScenarioUtils::CurrentRun();
    // The session may still hold another scenario's run, so its index counts only if it carries
    // this very data; otherwise level 1 is reported. Index 3 is sent as "4".
    int levelIndex = args && &args->ScenarioData() == data.get() ? args->LevelIndex : 0;
    LevelsAnalytics::SendLevelEvent(GameAnalytics::SCENARIO_MODE_NAME, data->LocationAnalyticsName,
                                    std::to_string(levelIndex + 1));
}

}  // namespace scenario
