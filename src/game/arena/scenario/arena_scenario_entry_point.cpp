/*
 * Sets up an arena level of a scenario run and decides when it is won. The entry point works out
 * the level number, makes one progress record and shares it with the tracker and the HUD bar, then
 * has the pyramids and the remaining bots placed. From then on the tracker raises the destroyed
 * count at each bot death, which the bar follows, and at the target it completes the level and
 * shows the banner.
 */
#include "game/arena/scenario/arena_scenario_entry_point.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/arena/scenario/arena_scenario_views.h"
#include "game/arena/scenario/car_spawner.h"
#include "game/arena/scenario/cars_pyramid.h"
#include "game/bots/death/bot_manager.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/scenarios/entry/scenario_content.h"
#include "game/scenarios/flow/scenario_progress_controller.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/shell/boot/game_context.h"

void ArenaProgressTracker::OnStart() {
    // For the tracker's whole life, also while it is switched off: a death the tracker missed would leave the level
    // short of its target.
    ListenForLife(BotManager::OnDeathStatic, &ArenaProgressTracker::BotDied);
}

void ArenaProgressTracker::BotDied(BotManager&, engine::Ref<engine::Transform>) {
    ArenaPlayerProgress* progress = _arenaPlayerProgress.get();
    // Deaths before the record is handed over, or after the target is reached, are ignored, so one
    // record completes its level once.
    if (!progress || progress->Finished.Value()) return;
    progress->CurrentDestroyedCars.Set(progress->CurrentDestroyedCars.Value() + 1);
    // With a target of 10, the ninth death returns here and the tenth goes on to finish the level.
    if (progress->CurrentDestroyedCars.Value() < progress->DestroyCarTarget) return;
    // Set before the level is completed, so a death announced during the calls below already
    // returns at the check above.
    progress->Finished.Set(true);
    ScenarioUtils::CompleteLevel();
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
        if (engine::Object* banner = hud->ArenaScenarioWinView.Get())
            if (auto* view = banner->Get<ArenaScenarioWinView>()) view->Show();
}

void ArenaScenarioEntryPoint::OnStart() {
    const ScenarioArgs* args = ScenarioUtils::CurrentRun();
    int level = 0;
    if (!args) {
        engine::Log::Warning("[ArenaScenarioEntryPoint] no scenario run: level 0 is played");
    } else if (ScenarioUtils::IsScenarioCompleted(args->ScenarioData())) {
        // For a scenario already completed, the level comes from the session data and not from the
        // run's arguments; without a game context it is level 0.
        GameContext* context = GameContext::Instance.Get();
        level = context ? context->SessionData.ArenaScenarioData.LevelIndex : 0;
    } else {
        level = args->LevelIndex;
    }
    // Without it the loading screen would stay up and the next level would have no scenario.
    if (ScenarioProgressController* progress = _scenarioProgressController.Get(); progress && args)
        progress->Initialize(*args);

    // Made before the steps below because they take the record or its numbers; the shared pointer
    // keeps it alive for as long as one of its holders needs it.
    _arenaPlayerProgress =
        std::make_shared<ArenaPlayerProgress>(ArenaPlayerProgressProvider::CreatePlayerProgress(level));
    if (ArenaProgressTracker* tracker = _arenaProgressTracker.Get()) tracker->Initialize(_arenaPlayerProgress);
    if (ScenarioContentDisabler* disabler = _scenarioContentDisabler.Get()) disabler->Initialize(level);
    if (ScenarioContentSwitcher* switcher = _scenarioContentSwitcher.Get()) switcher->Initialize(level);
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
        if (engine::Object* holder = hud->ArenaScenarioProgressBar.Get())
            if (auto* bar = holder->Get<ArenaScenarioProgressBar>()) bar->Initialize(_arenaPlayerProgress);
    // The pyramids come before the car spawner, which counts their bots towards the live total and
    // only adds what is lacking.
    std::vector<engine::Ref<CarsPyramid>> pyramids;
    if (CarsPyramidSpawner* spawner = _carsPyramidSpawner.Get())
        pyramids = spawner->SpawnCarsPyramids(_arenaPlayerProgress->Level);
    if (CarSpawner* spawner = _carSpawner.Get())
        spawner->Initialize(level, _arenaPlayerProgress->LiveCarsCount, pyramids);
    else
        engine::Log::Warning("[ArenaScenarioEntryPoint] the level has no car spawner");
}
