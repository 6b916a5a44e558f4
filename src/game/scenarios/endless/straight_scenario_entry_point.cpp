/*
 * Starts the parts of a level in one pass on the first frame, in an order that matters. The
 * restart hub is given the road and the level's content is chosen before the road, traffic,
 * bonuses, clock and progress bar start. A missing part is skipped, in some cases with a warning,
 * so that the rest still starts.
 */
#include "game/scenarios/endless/straight_scenario_entry_point.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/endless/endles_road_spawn.h"
#include "game/scenarios/endless/endless_road_progress_bar.h"
#include "game/scenarios/endless/endless_road_scenario_content_switcher.h"
#include "game/scenarios/endless/restart_scenario_mediator.h"
#include "game/scenarios/endless/time_bonus_spawner.h"
#include "game/scenarios/endless/time_track_controller.h"
#include "game/scenarios/entry/level_components.h"
#include "game/scenarios/flow/scenario_progress_controller.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/traffic/traffic_system.h"

void StraightScenarioEntryPoint::WarnOfMissing(const char* what) const {
    engine::Log::Warning("[StraightScenarioEntryPoint] {} has no {}", Owner().name, what);
}

void StraightScenarioEntryPoint::StartRun() {
    // A null run skips only the respawn helper and the progress controller; OnStart carries on and
    // the level still starts.
    const ScenarioArgs* args = ScenarioUtils::CurrentRun();
    if (!args) {
        // Opened straight from the command line: the road is driven as its first level, with no run to move on.
        engine::Log::Warning("[StraightScenarioEntryPoint] the scene was opened without a scenario run");
        return;
    }
    if (RespawnHelper* helper = _respawnHelper.Get())
        if (gameplayManager* level = gameplayManager::instance.Get()) helper->Initialize(level->car.Get());
    if (ScenarioProgressController* progress = _scenarioProgressController.Get()) progress->Initialize(*args);
}

void StraightScenarioEntryPoint::OnStart() {
    StartRun();
    EndlesRoad::EndlesRoadSpawn* road = _endlesRoadSpawn.Get();
    // One warning covers a missing road and a missing hub, which is why the road's StartSpawn
    // below is skipped without another.
    if (RestartScenarioMediator* restart = _restartScenarioMediator.Get(); restart && road)
        restart->Initialize(*road);
    else
        WarnOfMissing("road or restart hub");
    // Must come before the bonuses, which measure the distance to the finish that this step
    // places.
    EndlessRoadScenarioContentSwitcher* levels = _endlessRoadScenarioContentSwitcher.Get();
    if (levels)
        levels->Initalize();
    else
        WarnOfMissing("level contents");
    if (road) road->StartSpawn();
    if (TrafficSystem* traffic = _trafficSystem.Get())
        traffic->Initialize();
    else
        WarnOfMissing("traffic");
    if (TimeBonusSpawner* bonuses = _timeBonusSpawner.Get()) {
        // A level without a finish has no stretch to spread a set over: its bonuses keep coming.
        if (levels && levels->GetEndlessRoadScenarioContent().Distance() <= 0) bonuses->_infinitySpawn = true;
        // The endless flag has to be settled by now, because Initialize returns early on it
        // instead of laying a fixed set.
        bonuses->Initialize();
    }
    if (TimeTrackController* clock = _timeTrackController.Get()) clock->Initialize();
    if (EndlessRoadProgressBar* bar = _endlessRoadProgressBar.Get())
        bar->Initialize();
    else
        WarnOfMissing("progress bar");
}
