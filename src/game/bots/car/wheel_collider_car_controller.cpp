/*
 * Turns the steering, motor and brake inputs into wheel collider settings at every physics step:
 * steering on the front pair, drive on the rear pair, brakes on all four. The inputs are clamped
 * in place, so whoever reads them after a step sees the limited value.
 */
#include "game/bots/car/wheel_collider_car_controller.h"

#include <algorithm>

#include "engine/math/units.h"
#include "engine/scene/object.h"

namespace {
constexpr float kBrakeThreshold = 0.01f;   ///< brake input at or below which no brake acts
constexpr float kMaxSpeedThreshold = 999;  ///< km/h
}  // namespace

engine::RigidBody* WheelColliderCarController::Rigidbody() const {
    if (engine::RigidBody* body = _rigidbody.Get()) return body;
    return Owner().Get<engine::RigidBody>();
}

void WheelColliderCarController::SetSteerLimiting(bool use, float highSpeedAngle, float threshold) {
    useHighSpeedSteerLimit = use;
    // Clamped against the maximum as it stands at this call; std::clamp needs that maximum to be
    // no less than 0.
    highSpeedSteerAngle = std::clamp(highSpeedAngle, 0.0f, maxSteerAngle);
    speedThreshold = std::clamp(threshold, 0.0f, kMaxSpeedThreshold);
}

float WheelColliderCarController::SteerAngleAt(float kmh) const {
    if (!useHighSpeedSteerLimit) return maxSteerAngle;
    // A threshold of 0 switches the narrowing off rather than dividing by it.
    float t = speedThreshold == 0 ? 0 : std::clamp(kmh / speedThreshold, 0.0f, 1.0f);
    // With a maximum of 30, a high-speed angle of 10 and a threshold of 100, 50 km/h gives t = 0.5
    // and an angle of 20; from 100 km/h on it stays at 10.
    return maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * t;
}

float WheelColliderCarController::BrakeTorqueFor(float input) const {
    return input > kBrakeThreshold ? input * brakeTorque : 0;
}

void WheelColliderCarController::OnPhysicsStep() {
    engine::RigidBody* body = Rigidbody();
    // The length of the whole velocity counts, so reversing or sliding sideways narrows the
    // steering too.
    float kmh = body ? glm::length(body->Velocity()) * engine::kKmhPerMetrePerSecond : 0;

    steerInput = std::clamp(steerInput, -1.0f, 1.0f);
    float angle = steerInput * SteerAngleAt(kmh);
    for (engine::WheelCollider* wheel : {FrontLeftWheel(), FrontRightWheel()})
        if (wheel) wheel->steerAngle = angle;

    motorInput = std::clamp(motorInput, -1.0f, 1.0f);
    for (engine::WheelCollider* wheel : {RearLeftWheel(), RearRightWheel()})
        if (wheel) wheel->motorTorque = motorTorque * motorInput;

    brakeInput = std::clamp(brakeInput, 0.0f, 1.0f);
    // Zero is written as well, so letting go of the brake clears the torque of the step before.
    float brake = BrakeTorqueFor(brakeInput);
    for (engine::WheelCollider* wheel : {FrontLeftWheel(), FrontRightWheel(), RearLeftWheel(), RearRightWheel()})
        if (wheel) wheel->brakeTorque = brake;
}
