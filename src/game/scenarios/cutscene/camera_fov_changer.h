#pragma once

#include "engine/scene/component.h"

namespace engine {
class Collider;
}
namespace drive {
class FollowCamera;
}

/// A stretch of road where the chase camera widens its view for a while (or while the car is inside), then
/// narrows back.
class CameraFOVChanger : public engine::Component {
public:
    enum class FOVChangeMode { Timer = 0, StayInCollider = 1 };
    enum class FOVState { Idle = 0, TransitionToTarget = 1, WaitingAtTarget = 2, TransitionToOriginal = 3 };

    float _minTargetFOV = 120;   ///< degrees, the parked view's field
    float _maxTargetFOV = 150;   ///< degrees, the fastest view's field
    float _duration = 5;         ///< s at the wide view (timer mode)
    float _transitionSpeed = 2;  ///< ramps per second; in stay mode also the seconds out of the zone that end it
    FOVChangeMode _mode = FOVChangeMode::Timer;
    engine::Ref<drive::FollowCamera> _vehicleCamera;
    float _gravityCoefficient = 0.1f;
    float _gravityStandart = -9.81f;

    FOVState State() const { return _currentState; }
    float GravityNew() const { return _gravityNew; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void StopChange() { _currentState = FOVState::Idle; }
    /// Writes the fields at `t` (0..1) of the way from `from` to `to`.
    void SetFields(float fromMin, float fromMax, float toMin, float toMax, float t);

    float _gravityNew = 0;
    FOVState _currentState = FOVState::Idle;
    float _timer = 0, _originalMinFOV = 0, _originalMaxFOV = 0, _transitionTimer = 0, _stayCheckTimer = 0;
    engine::Ref<engine::Collider> checkerInside_;  ///< the player car's contact checker while it is in the zone
};
