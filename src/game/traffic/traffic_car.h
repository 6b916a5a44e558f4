#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class RigidBody;
}
class ObstacleChecker;
class WheelColliderCarController;
class WheelsView;

/// One car of the lane traffic: a kinematic body that drives straight ahead at its lane's speed, pushing whatever it
/// meets, stops at once behind another traffic car, brakes for the player's car and waits for it to clear.
class TrafficCar : public engine::Component {
public:
    static constexpr float BRAKE_DURATION = 2;      ///< s from any speed to a standstill behind the player's car
    static constexpr float WAIT_TIME_FOR_TURN = 5;  ///< s it then stands before it looks again

    engine::Ref<WheelsView> _wheelsView;
    engine::Ref<WheelColliderCarController> _carController;
    float _wheelsRadius = 0.43f;  ///< m, of the drawn wheels, which turn with the distance covered
    engine::Ref<engine::RigidBody> _rigidbody;
    engine::Ref<ObstacleChecker> _obstacleChecker;
    float _speed = 0;         ///< m/s now
    float _initialSpeed = 0;  ///< m/s: the lane's speed given at activation
    engine::RoutineHandle _stopCarAfterDelay;

    /// A car is in use exactly while its object is switched on.
    bool IsActive() const;
    /// Switches the car on, driving at `speed` m/s.
    void Activate(float speed);
    void Deactivate();
    /// Puts the car at a place on the road, upright and held there: kinematic, with its height and turn frozen.
    void SetPositionAndRotation(engine::Vec3 position, engine::Quat rotation);

private:
    void OnCreate() override;
    void OnPhysicsStep() override;

    void StopImmediately();
    void Brake();
    void Resume();
    void CancelBrake();
    engine::Routine StopCarAfterDelay();
    bool SeesObstacle() const;

    engine::RoutineHandle _brakeRamp;
    // The car is moved from where it was put by the distance covered, summed exactly: the same place comes out at
    // 20 km as a step-by-step sum of a few centimetres would give near the start.
    engine::Vec3 _placedAt{0};
    engine::Vec3 _lastWritten{0};
    double _travelled = 0;  ///< m since `_placedAt`
};
