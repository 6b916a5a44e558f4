/*
 * Carries a scenario run through the session held by the game's context. A launch stores the
 * arguments there, and completing or failing a level reads them back, so both log and return when
 * no launch came before. The count of finished levels lives in the player's save, while the
 * arguments' LevelIndex is the position being played.
 */
#include "game/scenarios/launch/scenario_utils.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/ui/loading_screen.h"
#include "game/level/config.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_custom_level_order.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/services/game_analytics.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/scene_loader_service.h"
#include "game/shell/boot/session_data_manager.h"
#include "game/shell/save/player_progress.h"

namespace ScenarioUtils {

bool StartScenario(std::shared_ptr<ScenarioArgs> args, bool ingameMenu) {
    GameContext* context = GameContext::Instance.Get();
    if (!context || !args) {
        engine::Log::Error("a scenario was launched without {}", context ? "its arguments" : "the game's context");
        return false;
    }
    const CarSpawnSettingsData& spawn = context->PlayerProgress().CarSpawnSettingsData;
    // The current car stands when unified spawn is on, the run is no event and the launch comes
    // from outside the in-game menu. An event, or unified spawn switched off, asks the arguments
    // instead, and the in-game menu otherwise takes the spawn settings' DefaultCar.
    int car = config::curcar;
    if (!spawn.UnifiedSpawnEnabled || args->TimeLimitedEvent())
        car = args->GetPlayerCarId(false);
    else if (ingameMenu)
        car = spawn.DefaultCar;

    // The index has to be set from the stored progress before the scene is asked for.
    args->CalculateLevelIndex();
    std::string scene = args->GetScene();
    // An event's run needs its event in the save: without it there is no level order, and the launch stops here.
    if (scene.empty()) {
        engine::Log::Error("scenario {} has no level to start", args->ScenarioData().ScenarioName);
        return false;
    }
    // The current car and the session change from here on, once a scene is known, so a refused
    // launch leaves the previous run in place.
    config::curcar = car;
    GameAnalytics::TapSpawnFromPause = !ingameMenu;
    LoadingScreen::ShowLoadScreen(true);
    // `args` is empty after this move; what is still needed from it must be read earlier, as the
    // scene name is.
    context->SessionData.ScenarioArgs = std::move(args);
    context->SessionData.IsNowScenarioSession = true;
    SceneLoaderService::LoadThroughGame(scene);
    return true;
}

void CompleteLevel() {
    GameContext* context = GameContext::Instance.Get();
    if (!context || !context->SessionData.ScenarioArgs) {
        engine::Log::Error("a level was completed outside a scenario run");
        return;
    }
    context->SessionData.IsScenarioLevelCompleted = true;
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
        if (engine::Canvas* canvas = hud->MainCanvas.Get()) canvas->SetEnabled(false);
    // The level is counted before it is reported, so the analytics and the listeners of
    // OnCompleteLevel see the new progress.
    ScenarioArgs& args = *context->SessionData.ScenarioArgs;
    args.CompleteLevel();
    GameAnalytics::SendLevelCompletedEvent(args.GetProgress(), args.ScenarioData().LocationAnalyticsName);
    if (args.TimeLimitedEvent()) GameAnalytics::SendTleFinishEvent(args, GameAnalytics::TleFinishResult::completed);
    OnCompleteLevel.Raise();
}

void FailLevel() {
    GameContext* context = GameContext::Instance.Get();
    // A scene opened without a run (from the command line, say) has nothing to skip or to try again.
    if (!context || !context->SessionData.ScenarioArgs) {
        engine::Log::Warning("a level was lost outside a scenario run: no fail pop-up");
        return;
    }
    OnFailLevel.Raise();
}

std::string HandleNextScenarioScene(int scenarioProgress, const ScenarioData& scenarioData) {
    GameContext& context = *GameContext::Instance;
    ScenarioArgs* args = context.SessionData.ScenarioArgs.get();
    int last = scenarioData.GetMaxLevelIndex();
    // An event missing from the save gives an empty order, which fails the range check below and
    // leads to the first scene.
    std::vector<int> order =
        context.ScenarioCustomLevelOrder.GetScenarioLevelOrder(scenarioData, args && args->TimeLimitedEvent());
    // With five scenes, progress 2 moves on to position 3, while progress 4 or more stays at
    // position 4 and leaves the session's LevelIndex untouched.
    int position = static_cast<int>(scenarioData.Scenes().size()) - 1;
    if (scenarioProgress < last) {
        position = scenarioProgress + 1;
        if (args) args->LevelIndex = position;
    }
    // Orders and scene lists are content: a level outside them is a content fault, played as the first level.
    if (position < 0 || position >= static_cast<int>(order.size()) || order[static_cast<size_t>(position)] < 0 ||
        order[static_cast<size_t>(position)] > last) {
        engine::Log::Error("scenario {} has no level at position {}: its first level is played",
                           scenarioData.ScenarioName, position);
        return scenarioData.Scenes().empty() ? std::string{} : scenarioData.Scenes().front();
    }
    // The position goes through the order before it becomes a scene: position 1 of the order 0, 5,
    // 8 plays scene 5.
    return scenarioData.Scenes()[static_cast<size_t>(order[static_cast<size_t>(position)])];
}

ScenarioArgs* CurrentRun() {
    GameContext* context = GameContext::Instance.Get();
    // The session keeps ownership, so don't hold the pointer across another launch, which replaces
    // the arguments.
    return context ? context->SessionData.ScenarioArgs.get() : nullptr;
}

std::optional<bool> ScriptedStartAllowed(const std::string& showCutsceneKey) {
    const ScenarioArgs* args = CurrentRun();
    if (!args || args->LevelIndex > args->ScenarioData().GetMaxLevelIndex()) return std::nullopt;
    return !SessionDataManager::GetBool(showCutsceneKey, true);
}

bool IsScenarioCompleted(const ScenarioData& data) {
    PlayerProgress& save = GameContext::Instance->PlayerProgress();
    // Progress counts finished levels while the maximum is an index: with five levels, 4 is still
    // open and 5 is completed.
    return save.RaceProgressData.GetRaceProgress(data.ScenarioName).Progress > data.GetMaxLevelIndex();
}

bool IsCanGetScenarioDataVariantG(const ScenarioData* variantG) {
    PlayerProgress& save = GameContext::Instance->PlayerProgress();
    return save.ScenarioRacesSettingsData.ScenarioVariant == ScenarioVariantEnum::G && variantG != nullptr;
}

}  // namespace ScenarioUtils
