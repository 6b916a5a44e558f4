#pragma once

#include "engine/core/ref.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/component.h"

/// The drive of every car that is not the player's: whoever steers it (a bot's behaviour, a race enemy, a traffic
/// car) writes the three inputs, and at every physics step they become steer angles on the front wheels, motor
/// torque on the rear ones and brake torque on all four. The last inputs hold until they are written again.
class WheelColliderCarController : public engine::Component {
public:
    engine::Ref<engine::WheelCollider> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
    float motorTorque = 2000;             ///< N m on each rear wheel at full motor input
    float brakeTorque = 3000;             ///< N m on each wheel at full brake input
    float maxSteerAngle = 30;             ///< degrees of the front wheels at full steer input
    bool useHighSpeedSteerLimit = false;  ///< narrow the steer angle as speed rises
    float highSpeedSteerAngle = 8;        ///< degrees reached at `speedThreshold`
    float speedThreshold = 150;           ///< km/h at which the narrowing is complete
    float motorInput = 0;                 ///< -1..1; negative drives backwards
    float steerInput = 0;                 ///< -1..1; positive turns right
    float brakeInput = 0;                 ///< 0..1
    /// The car's body; the one on this object when unset.
    engine::Ref<engine::RigidBody> _rigidbody;

    engine::RigidBody* Rigidbody() const;
    engine::WheelCollider* FrontLeftWheel() const { return frontLeftWheel.Get(); }
    engine::WheelCollider* FrontRightWheel() const { return frontRightWheel.Get(); }
    engine::WheelCollider* RearLeftWheel() const { return rearLeftWheel.Get(); }
    engine::WheelCollider* RearRightWheel() const { return rearRightWheel.Get(); }

    void SetSteerLimiting(bool useHighSpeedSteerLimit, float highSpeedAngle, float speedThreshold);
    void SetMotorTorque(float newMotorTorque) { motorTorque = newMotorTorque; }
    /// Degrees the front wheels turn at full steer input at `kmh`.
    float SteerAngleAt(float kmh) const;
    /// The brake torque a brake input asks for: none at or below the threshold of 0.01.
    float BrakeTorqueFor(float input) const;

private:
    void OnPhysicsStep() override;
};
