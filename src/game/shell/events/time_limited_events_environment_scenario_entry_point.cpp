/*
 * Prepares a driving scene for an event run in one pass at its start: content, level, flight,
 * spawn point, then the loading screen.
 */
#include "game/shell/events/time_limited_events_environment_scenario_entry_point.h"

#include "engine/scene/object.h"
#include "game/hud/ui/loading_screen.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/events/levels_order_changers.h"

void TimeLimitedEventsEnvironmentScenarioEntryPoint::OnStart() {
    GameContext* context = GameContext::Instance.Get();
    if (!context || !context->SessionData.IsNowScenarioSession) return;
    // A missing run is let through: the content and spawn point are still set, but no level is
    // chosen, as that needs the run's index.
    const ScenarioArgs* args = ScenarioUtils::CurrentRun();
    if (args && !args->TimeLimitedEvent()) return;
    if (engine::Object* container = _timeLimetedEventScenarioContainer.Get()) container->SetActive(true);
    if (TimeLimitedEventsLevelsOrderChangerBase* changer = _levelsOrderChanger.Get(); changer && args) {
        // With an order of 2, 0, 1, run index 0 plays level 2, while that level's flight is given
        // run index 0.
        int level = changer->GetRemoteLevelIndex(args->LevelIndex);
        changer->InitLevelSystems(level);
        changer->FollowFlights(args->LevelIndex, level, false);  // an event's flight over its stage plays
    }
    if (engine::Transform* spawn = _spawnPoint.Get())
        if (gameplayManager* level = gameplayManager::instance.Get()) level->SetCustomSpawnPoint(*spawn);
    LoadingScreen::ShowLoadScreen(false);
}
