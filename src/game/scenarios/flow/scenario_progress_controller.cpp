/*
 * Handles both ends of a scenario level. Initialize keeps the shared scenario data and the level
 * index, and SwitchScene, set off by OnCompleteSound, needs both to pick the next scene. The two
 * methods mirror each other: the first resumes the mixer and hides the loading screen, the second
 * shows the screen and suspends the mixer before loading.
 */
#include "game/scenarios/flow/scenario_progress_controller.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "framework/localisation/localization_manager.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/ui/loading_screen.h"
#include "game/hud/views/scenario_level_text_view.h"
#include "game/scenarios/flow/scenario_ui_controller.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/services/game_analytics.h"
#include "game/services/levels_analytics.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/scene_loader_service.h"

void ScenarioProgressController::OnCreate() {
    Listen(ScenarioUIController::OnCompleteSound, &ScenarioProgressController::SwitchScene);
}

std::string ScenarioProgressController::LevelCaption(int levelIndex, const ScenarioData& data) {
    // The number counts from 1 and stops at the count of scenes: with 10 scenes, index 9 and index
    // 10 both show 10.
    int number = std::min(levelIndex + 1, static_cast<int>(data.Scenes().size()));
    std::string phrase;
    if (!data.LevelPhrases.empty()) {
        // The pick is used as an index, so this relies on the integer Range leaving out its upper
        // bound.
        int pick = engine::Random::Range(0, static_cast<int>(data.LevelPhrases.size()));
        phrase = framework::LocalizationManager::GetString(data.LevelPhrases[static_cast<size_t>(pick)]);
    }
    return framework::LocalizationManager::GetString("Level") + " " + std::to_string(number) + " \n " + phrase;
}

void ScenarioProgressController::Initialize(const ScenarioArgs& args) {
    _scenarioData = args.SharedScenarioData();
    _scenarioProgress = args.LevelIndex;
    engine::Audio::ResumeMixer();
    LoadingScreen::ShowLoadScreen(false);
    GameplayUiHolder* hud = GameplayUiHolder::Instance.Get();
    // The caption is optional: with no HUD, view or caption component, the level starts without
    // it.
    engine::Object* view = hud ? hud->ScenarioLevelTextView.Get() : nullptr;
    if (ScenarioLevelTextView* caption = view ? view->Get<ScenarioLevelTextView>() : nullptr)
        caption->Show(LevelCaption(_scenarioProgress, *_scenarioData));
}

void ScenarioProgressController::SwitchScene() {
    GameContext* context = GameContext::Instance.Get();
    // Checked before the loading screen goes up, so a call ahead of Initialize logs an error and
    // leaves the current level on screen.
    if (!context || !_scenarioData) {
        engine::Log::Error("the next scenario level was asked for before the level was set up");
        return;
    }
    LoadingScreen::ShowLoadScreen(true);
    // The scene comes from the index held since Initialize, while the level reported below comes
    // from the session's arguments when there are any.
    std::string scene = ScenarioUtils::HandleNextScenarioScene(_scenarioProgress, *_scenarioData);
    const ScenarioArgs* args = context->SessionData.ScenarioArgs.get();
    bool event = args && args->TimeLimitedEvent();
    int levelIndex = args ? args->LevelIndex : _scenarioProgress;
    LevelsAnalytics::SendLevelEvent(event ? GameAnalytics::TLE_MODE_NAME : GameAnalytics::SCENARIO_MODE_NAME,
                                    _scenarioData->LocationAnalyticsName, std::to_string(levelIndex + 1));
    engine::Audio::SuspendMixer();
    if (args) GameAnalytics::IsChangingSceneScenario = true;
    context->SessionData.IsNowScenarioSession = true;
    SceneLoaderService::LoadThroughGame(scene);
}
