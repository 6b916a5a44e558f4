#pragma once

#include "engine/scene/component.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine
class TimeLimitedEventsLevelsOrderChangerBase;

/// The event's part of a driving scene: in an event run, at the scene's first frame, it switches the event's content
/// on, plays the level the event's order names, starts the car at the event's start and lifts the loading screen.
/// In any other run the scene stays as it is.
class TimeLimitedEventsEnvironmentScenarioEntryPoint : public engine::Component {
public:
    engine::Ref<engine::Object> _timeLimetedEventScenarioContainer;  ///< the event's content, off in the scene
    engine::Ref<engine::Transform> _spawnPoint;
    engine::Ref<TimeLimitedEventsLevelsOrderChangerBase> _levelsOrderChanger;  ///< optional

private:
    void OnStart() override;
};
