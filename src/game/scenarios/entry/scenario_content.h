#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

/// How a level index picks the content entries it shows.
enum class SwitchScenarioMode {
    Cumulative = 0,  ///< every entry up to the level's own
    Sequential = 1,  ///< only the level's own entry
};

/// The objects of one level.
struct ScenarioContent {
    int _level = 0;
    std::vector<engine::Ref<engine::Object>> _content;

    int Level() const { return _level; }
    const std::vector<engine::Ref<engine::Object>>& Content() const { return _content; }
    /// Whether level `levelIndex` picks this entry in `mode`.
    bool SelectedAt(int levelIndex, SwitchScenarioMode mode) const {
        return mode == SwitchScenarioMode::Sequential ? _level == levelIndex : levelIndex >= _level;
    }
};

/// Where one level starts and finishes.
struct SpawnPoints {
    int _level = 0;
    engine::Ref<engine::Object> _spawnPoint;
    engine::Ref<engine::Object> _finishPoint;

    int Level() const { return _level; }
};

/// Switches a scenario scene's content to one level: moves the scene's spawn and finish objects to the level's own
/// and shows exactly the content the level picks.
class ScenarioContentSwitcher : public engine::Component {
public:
    std::vector<ScenarioContent> _scenarioContents;
    std::vector<SpawnPoints> _spawnPointPositions;
    engine::Ref<engine::Transform> _spawnPoint;
    engine::Ref<engine::Transform> _finishPoint;  ///< optional
    bool _alowRotation = false;
    bool _alowScale = false;
    SwitchScenarioMode _displayMode = SwitchScenarioMode::Cumulative;

    /// Raised once the level's content is in place; not when the level has no start place.
    engine::Event<> OnInitializationCompleted;

    void Initialize(int levelIndex);
    int LevelIndex() const { return _levelIndex; }

private:
    void Place(engine::Transform& point, const engine::Object& from) const;

    int _levelIndex = 0;
};

/// Hides the content a level picks, leaving the rest as it is.
class ScenarioContentDisabler : public engine::Component {
public:
    std::vector<ScenarioContent> _scenarioContents;
    SwitchScenarioMode _displayMode = SwitchScenarioMode::Cumulative;

    engine::Event<> OnInitializationCompleted;

    void Initialize(int levelIndex);
    int LevelIndex() const { return _levelIndex; }

private:
    int _levelIndex = 0;
};
