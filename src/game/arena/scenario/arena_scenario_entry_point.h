#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "game/arena/records/arena_player_progress_provider.h"

class BotManager;
class CarSpawner;
class CarsPyramidSpawner;
class ScenarioContentDisabler;
class ScenarioContentSwitcher;
class ScenarioProgressController;

using ArenaPlayerProgress = ArenaPlayerProgressProvider::ArenaPlayerProgress;

/// Counts every bot death of an arena level and completes the level at its target.
class ArenaProgressTracker : public engine::Component {
public:
    void Initialize(std::shared_ptr<ArenaPlayerProgress> progress) { _arenaPlayerProgress = std::move(progress); }

private:
    void OnStart() override;
    void BotDied(BotManager& bot, engine::Ref<engine::Transform> killer);

    std::shared_ptr<ArenaPlayerProgress> _arenaPlayerProgress;
};

/// The start of an arena level of the scenario run, at the scene's first frame: the level's record (cars to
/// destroy, bots alive at once), its content, the HUD bar, the pyramids of parked bots and the bots that fill the
/// arena up to the live count.
class ArenaScenarioEntryPoint : public engine::Component {
public:
    engine::Ref<ScenarioContentSwitcher> _scenarioContentSwitcher;
    engine::Ref<CarSpawner> _carSpawner;
    engine::Ref<ArenaPlayerProgressProvider> _arenaPlayerProgressProvider;
    engine::Ref<ArenaProgressTracker> _arenaProgressTracker;
    engine::Ref<CarsPyramidSpawner> _carsPyramidSpawner;
    engine::Ref<ScenarioContentDisabler> _scenarioContentDisabler;
    engine::Ref<ScenarioProgressController> _scenarioProgressController;

    const ArenaPlayerProgress* Progress() const { return _arenaPlayerProgress.get(); }

private:
    void OnStart() override;

    std::shared_ptr<ArenaPlayerProgress> _arenaPlayerProgress;
};
