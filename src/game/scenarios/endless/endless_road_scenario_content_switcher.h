#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Object;
}
struct ScenarioData;

/// One level of the endless road against the clock: how far its finish lies and how long the clock starts with.
struct EndlessRoadScenarioContent {
    int _level = 0;
    float _distance = 10;  ///< metres from the spawn to the finish; 0 or less: no finish
    float _time = 10;      ///< seconds on the clock at the start

    int Level() const { return _level; }
    float Distance() const { return _distance; }
    float Time() const { return _time; }
    void SetDistance(float distance) { _distance = distance; }
    void SetTime(float time) { _time = time; }
};

/// Picks the level's distance and time and puts the finish that far down the road from the spawn (or hides it for
/// a level without one). The save's settings for the scene override the listed distances and times.
class EndlessRoadScenarioContentSwitcher : public engine::Component {
public:
    std::shared_ptr<const ScenarioData> _scenarioData;  ///< the scenario: its level count
    std::vector<EndlessRoadScenarioContent> _endlessRoadScenarioContents;
    engine::Ref<engine::Object> _finish;
    engine::Ref<engine::Object> _spawnPoint;

    /// The save's distances and times, then the level's content and its finish. Call once the run is known.
    void Initalize();
    /// The current level's content: that of the run's level, else (logged) the first listed, else the defaults.
    const EndlessRoadScenarioContent& GetEndlessRoadScenarioContent();
    int LevelIndex() const { return _levelIndex; }

    /// The level a run's level index plays with `levelCount` levels; a bad index or count is level 0.
    static int LevelOf(int runLevelIndex, int levelCount);

private:
    void ApplySavedSettings();
    void PlaceFinish();

    int _levelIndex = 0;
    EndlessRoadScenarioContent _endlessRoadScenarioContent;
};
