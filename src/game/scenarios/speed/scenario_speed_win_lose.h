#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

/// The result of a speed check on one level of a speed run, on the marker that decides it: the marker shows "fast
/// enough" with the level's finish, or "not fast enough", and only on the level it belongs to.
class ScenarioSpeedWinLose : public engine::Component {
public:
    int _index = 0;     ///< the level of the run this marker belongs to
    bool _cam = false;  ///< the car entered this marker on its level: the level driver takes the speed photo
    engine::Ref<engine::Object> _reachSpeed;
    engine::Ref<engine::Object> _notRaeachSpeed;
    engine::Ref<engine::Object> _finish;  ///< the level's finish, shown once the speed is reached

    void ReachSpeed();
    void NotReachSpeed();
    void DisableWinLose();
    /// The level of the run now being played: the session's launch arguments' level, else 0.
    static int CurrentLevelIndex();

private:
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool OnItsLevel() const { return _index == CurrentLevelIndex(); }
};
