/*
 * Each physics step compares the car's speed and inputs with the stuck rule and adds up the time
 * for which it holds. Once that time is long enough, a yaw torque is applied at each further step
 * that is still stuck; a single step that is not starts the wait again from zero.
 */
#include "game/bots/assists/car_stuck_rotator.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/bots/car/wheel_collider_car_controller.h"

namespace {
constexpr float kHeldInput = 0.5f;  ///< share of an input past which it counts as held
}

void CarStuckRotator::Initialize(WheelColliderCarController* controller, float stuckRotationTorque,
                                 float speedThreshold, float timeRequired) {
    // A null controller leaves the earlier controller and settings in place.
    if (!controller) {
        engine::Log::Error("CarStuckRotator initialization failed: CarController is null.");
        return;
    }
    carController = controller;
    rotationTorque = stuckRotationTorque;
    stuckSpeedThreshold = speedThreshold;
    stuckTimeRequired = timeRequired;
}

bool CarStuckRotator::IsStuck(float speed, float motorInput, float steerInput) const {
    // The inputs count by size, so reversing at -0.8 with steering at 0.6 is stuck as well.
    return speed < stuckSpeedThreshold && std::fabs(motorInput) > kHeldInput && std::fabs(steerInput) > kHeldInput;
}

void CarStuckRotator::OnPhysicsStep() {
    WheelColliderCarController* car = carController.Get();
    if (!car) return;
    engine::RigidBody* body = car->Rigidbody();
    float speed = body ? glm::length(body->Velocity()) : 0;
    if (!IsStuck(speed, car->motorInput, car->steerInput)) {
        _stuckTimer = 0;
        return;
    }
    _stuckTimer += engine::Time::Delta();
    if (_stuckTimer < stuckTimeRequired || !body) return;
    // Only the sign of the steering matters: -0.6 and -1 both give the full negative torque. Zero
    // cannot get here, as the stuck rule needs more than half.
    float turn = car->steerInput >= 0 ? rotationTorque : -rotationTorque;
    body->AddTorque({0, turn, 0}, engine::ForceMode::Force);
}
