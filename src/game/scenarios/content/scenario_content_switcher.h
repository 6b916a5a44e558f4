#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

/// Which levels' content a level shows: every level up to it, or its own alone.
enum class SwitchScenarioMode : int32_t { Cumulative = 0, Sequential = 1 };

/// The objects of one level of a scenario scene.
struct ScenarioContent {
    int _level = 0;
    std::vector<engine::Ref<engine::Object>> _content;

    int Level() const { return _level; }
    const std::vector<engine::Ref<engine::Object>>& Content() const { return _content; }
    /// Whether this content belongs to level `levelIndex` under `mode`.
    bool SelectedFor(int levelIndex, SwitchScenarioMode mode) const;
};

/// Where one level starts and ends.
struct SpawnPoints {
    int _level = 0;
    engine::Ref<engine::Object> _spawnPoint;
    engine::Ref<engine::Object> _finishPoint;

    int Level() const { return _level; }
    engine::Object* SpawnPoint() const { return _spawnPoint.Get(); }
    engine::Object* FinishPoint() const { return _finishPoint.Get(); }
};

/// Sets a scenario scene up for one of its levels: the scene's spawn and finish go to that level's places and the
/// content of that level (and, cumulatively, of the levels before it) is switched on, the rest off.
class ScenarioContentSwitcher : public engine::Component {
public:
    std::vector<ScenarioContent> _scenarioContents;
    std::vector<SpawnPoints> _spawnPointPositions;
    engine::Ref<engine::Transform> _spawnPoint;
    engine::Ref<engine::Transform> _finishPoint;  ///< optional
    bool _alowRotation = false;                   ///< the spawn and finish take the level's rotation too
    bool _alowScale = false;                      ///< and its scale
    SwitchScenarioMode _displayMode = SwitchScenarioMode::Cumulative;
    int _levelIndex = 0;  ///< the last level set up

    /// Raised once a level has been set up.
    engine::Event<> OnInitializationCompleted;

    /// Sets the scene up for `levelIndex`. A level with no places is logged and nothing is touched.
    void Initialize(int levelIndex);
};
