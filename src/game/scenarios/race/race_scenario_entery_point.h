#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Object;
class Template;
class Transform;
}  // namespace engine
namespace EndlesRoad {
class EndlesRoadSpawn;
}
class BotDeathExplosionManager;
class BotEndlessRoadScenarioContentSwitcher;
class BotSettingsOverride;
class Enemy;
class FinishDistanceManager;
class MultipleBotSettingsOverride;
class MultipleBotsFinishManager;
class RaceBotCheckpointMarker;
class RaceLeadTracker;
class RespawnHelper;
class RestartScenarioMediator;
class ScenarioArgs;
class ScenarioProgressController;
class TrafficSystem;

/// The start of a race level against bots on the endless road, at the scene's first frame: the level's content
/// (traffic, obstacles or an empty road) and bot car by its content index, the bots at their start places and
/// tuned, the road laid, the markers on the HUD, and the race's rule: a lead race against one bot or a finish race
/// against several.
class RaceScenarioEnteryPoint : public engine::Component {
public:
    engine::Ref<BotEndlessRoadScenarioContentSwitcher> _contentSwitcher;
    engine::Ref<EndlesRoad::EndlesRoadSpawn> _endlesRoadSpawn;
    std::vector<float> _lanes;                                   ///< m: each lane's X, handed to every bot
    std::vector<engine::Ref<engine::Transform>> _botSpawnPoint;  ///< start pose of each bot
    bool _multipleBots = false;  ///< a finish race against several bots, else a lead race against one
    int _botsCount = 1;          ///< a finish race takes it from its level's bot table
    engine::Ref<RaceLeadTracker> _raceLeadTracker;
    engine::Ref<RaceBotCheckpointMarker> _raceBotCheckpointMarker;
    engine::Ref<TrafficSystem> _trafficSystem;
    engine::Ref<RestartScenarioMediator> _restartScenarioMediator;
    engine::Ref<BotSettingsOverride> _botSpeedOverride;
    engine::Ref<MultipleBotSettingsOverride> _multipleBotSettingsOverride;
    engine::Ref<MultipleBotsFinishManager> _multipleBotsFinishManager;
    engine::Ref<FinishDistanceManager> _finishDistanceManager;
    engine::Ref<BotDeathExplosionManager> _botDeathExplosionManager;
    engine::Ref<ScenarioProgressController> _scenarioProgressController;
    engine::Ref<RespawnHelper> _respawnHelper;

    /// `_botsCount` bots (at least one) from `from`, each at its start place and given the lanes. With fewer start
    /// places than bots, only as many bots as places race; with no start place at all, one bot starts here.
    std::vector<engine::Ref<Enemy>> SpawnBots(const engine::Template& from);
    /// The content index of the run's level: its place in the run's level order, wrapped to the scene count. A
    /// short order or no scenes give level 0, with a log line.
    static int ContentIndex(const ScenarioArgs& args);

private:
    void OnStart() override;
};
