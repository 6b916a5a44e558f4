#pragma once

// The level-order changers of the event scenes: an event plays its scene's levels in its own order, the
// `LevelsOrder` of its record, which a remote configuration may send.

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

class CutsceneScenarioCamera;
class ScenarioArgs;
class ScenarioContentDisabler;
class ScenarioContentSwitcher;

/// Maps a run's level index through its event's order and switches the scene's content to the level it names.
class TimeLimitedEventsLevelsOrderChangerBase : public engine::Component {
public:
    engine::Ref<ScenarioContentSwitcher> _scenarioContentSwitcher;
    engine::Ref<ScenarioContentDisabler> _scenarioContentDisabler;

    /// The event's order, from the saved events; nothing when the event is not among them.
    virtual std::optional<std::vector<int>> GetRemoteLevelsOrder() const = 0;
    /// The level to play for the run's `levelIndex`: the order's entry, or the index itself without an order or
    /// beyond its end (with an error). An index or entry below zero, or one the scene holds no level for, plays
    /// level 0, with an error: a remote order is outside input.
    int GetRemoteLevelIndex(int levelIndex) const;
    /// Places the level's start and finish and switches its content.
    void InitLevelSystems(int newLevelIndex);
    /// The scene's intro flights, one per level of the scene: the one of the level played follows the run's level
    /// number, so that the entry point picks it, and flies unless `skipFlight`; the others are passed over.
    std::vector<engine::Ref<CutsceneScenarioCamera>> _cutsceneCameras;
    void FollowFlights(int runLevelIndex, int playedLevel, bool skipFlight);

protected:
    /// The `LevelsOrder` of the first saved event of that name.
    static std::optional<std::vector<int>> OrderOfEvent(const std::string& eventName);

private:
    bool SceneHoldsLevel(int levelIndex) const;
};

/// The "CRAZY DRIVER" event's order in the accident scene; its intro flights follow the remapped level and are
/// passed over in an event's run.
class RuzazAzadozLevelsOrderChanger : public TimeLimitedEventsLevelsOrderChangerBase {
public:
    static constexpr const char* kEventName = "CRAZY DRIVER";

    std::optional<std::vector<int>> GetRemoteLevelsOrder() const override { return OrderOfEvent(kEventName); }
    /// In an event run only: switches the content to the remapped level, and gives that level's flight the run's own
    /// level number so the entry point picks it.
    void Initialize(const ScenarioArgs& args);
};

/// The "OFF-ROAD" event's order.
class OffRoadLevelsOrderChanger : public TimeLimitedEventsLevelsOrderChangerBase {
public:
    static constexpr const char* kEventName = "OFF-ROAD";

    std::optional<std::vector<int>> GetRemoteLevelsOrder() const override { return OrderOfEvent(kEventName); }
};
