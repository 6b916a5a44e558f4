#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

class WheelColliderCarController;

/// Turns a race bot about the vertical when it is stuck against something with throttle and steering held: after
/// `stuckTimeRequired` of being stuck it gets a yaw torque the way it steers, at every physics step until it moves.
class CarStuckRotator : public engine::Component {
public:
    engine::Ref<WheelColliderCarController> carController;
    float rotationTorque = 3000;       ///< N m
    float stuckSpeedThreshold = 1.5f;  ///< m/s below which the car may be stuck
    float stuckTimeRequired = 0.5f;    ///< s
    float _stuckTimer = 0;             ///< s

    void Initialize(WheelColliderCarController* carController, float stuckRotationTorque, float stuckSpeedThreshold,
                    float stuckTimeRequired);
    /// Slower than the threshold with throttle and steering both past half (all strictly).
    bool IsStuck(float speed, float motorInput, float steerInput) const;

private:
    void OnPhysicsStep() override;
};
