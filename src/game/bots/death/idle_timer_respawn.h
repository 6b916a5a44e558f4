#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Transform;
}
class TimerPlaytime;

/// Makes the respawn button ask for attention once the player's car has stood still for the timer's length, and
/// withdraws the request as soon as the car is seen to have moved.
class IdleTimerRespawn : public engine::Component {
public:
    engine::Ref<TimerPlaytime> _timerToEnableRespawn;  ///< its target is how long the car must stand
    float _checkMovementTime = 1;                      ///< seconds between two looks at the car
    float _checkMovementTimer = 1;                     ///< seconds since the last look
    float _minDistance = 2;                            ///< metres moved between two looks below which the car stands
    engine::Vec3 _lastPositon{0};                      ///< where the car was at the last look
    bool _active = false;                              ///< the respawn button is asking on this one's behalf
    engine::Ref<engine::Transform> _car;               ///< the player's car, once one is loaded

    /// The first car loaded is the one watched.
    void SetCar(drive::CarController& car);
    /// A changed car is watched from where it stands.
    void GameplayManager_OnChangeCar(drive::CarController& car);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void CheckMovement();
    void Timer_OnTimerUp();
    void Withdraw();
};
