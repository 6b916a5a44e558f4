#pragma once

#include "engine/scene/component.h"

namespace EndlesRoad {
class EndlesRoadSpawn;
}
class EndlessRoadProgressBar;
class EndlessRoadScenarioContentSwitcher;
class RespawnHelper;
class RestartScenarioMediator;
class ScenarioProgressController;
class TimeBonusSpawner;
class TimeTrackController;
class TrafficSystem;

/// The start of an endless-road level at the scene's first frame: the run goes to the caption and scene switch,
/// the level's distance and time are picked, and the road, traffic, bonuses, clock and progress bar start.
class StraightScenarioEntryPoint : public engine::Component {
public:
    engine::Ref<EndlessRoadScenarioContentSwitcher> _endlessRoadScenarioContentSwitcher;
    engine::Ref<EndlesRoad::EndlesRoadSpawn> _endlesRoadSpawn;
    engine::Ref<TrafficSystem> _trafficSystem;
    engine::Ref<TimeBonusSpawner> _timeBonusSpawner;        ///< optional
    engine::Ref<TimeTrackController> _timeTrackController;  ///< optional
    engine::Ref<EndlessRoadProgressBar> _endlessRoadProgressBar;
    engine::Ref<RestartScenarioMediator> _restartScenarioMediator;
    engine::Ref<ScenarioProgressController> _scenarioProgressController;
    engine::Ref<RespawnHelper> _respawnHelper;

private:
    void OnStart() override;
    void StartRun();
    void WarnOfMissing(const char* what) const;
};
