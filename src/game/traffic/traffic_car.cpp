/*
 * Moves the car on each physics step by `_speed`, which the checker's events and the braking
 * routine change. A traffic car ahead zeroes the speed and cancels braking; the player's car
 * starts a routine that ramps down, waits and looks again until the way is clear. While that
 * routine runs, Resume leaves the speed to it. A pooled car is put back to use by Activate
 * followed by SetPositionAndRotation.
 */
#include "game/traffic/traffic_car.h"

#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "framework/utils/coroutine_extensions.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/bots/car/wheel_rotation_controller.h"
#include "game/traffic/obstacle_checker.h"

namespace {
constexpr uint32_t kHeld = engine::FreezePositionY | engine::FreezeRotation;
}

void TrafficCar::OnCreate() {
    if (!_rigidbody) _rigidbody = Owner().Get<engine::RigidBody>();
    if (WheelsView* wheels = _wheelsView.Get())
        Owner().Add<WheelRotationController>().Initialize(*wheels, _wheelsRadius);
    if (WheelColliderCarController* drive = _carController.Get()) drive->motorInput = 1;
    if (ObstacleChecker* checker = _obstacleChecker.Get()) {
        Listen(*checker, checker->OnTrafficCarDetected, &TrafficCar::StopImmediately);
        Listen(*checker, checker->OnPlayerDetected, &TrafficCar::Brake);
        Listen(*checker, checker->OnObstacleCleared, &TrafficCar::Resume);
    }
}

bool TrafficCar::IsActive() const { return Owner().ActiveSelf(); }

void TrafficCar::Activate(float speed) {
    Owner().SetActive(true);
    _speed = _initialSpeed = speed;
    CancelBrake();
}

void TrafficCar::Deactivate() { Owner().SetActive(false); }

void TrafficCar::SetPositionAndRotation(engine::Vec3 position, engine::Quat rotation) {
    engine::RigidBody* body = _rigidbody.Get();
    // `kHeld` freezes the height and turn that the new pose changes, so the constraints come off
    // for the jump and go back on after it.
    if (body) body->SetConstraints(engine::FreezeNone);
    Owner().SetPose(position, rotation);
    if (body) {
        // A jump, not a drive: what the car lands beside must not be thrown at the speed of the jump.
        body->SkipNextMoveVelocity();
        body->SetConstraints(kHeld);
        body->SetKinematic(true);
    }
    _placedAt = _lastWritten = position;
    _travelled = 0;
}

void TrafficCar::OnPhysicsStep() {
    engine::Vec3 now = Owner().Position();
    if (now != _lastWritten) {  // moved by someone else: drive on from there
        _placedAt = now;
        _travelled = 0;
    }
    _travelled += static_cast<double>(_speed) * engine::Time::PhysicsStep();
    // The whole distance is laid along the current forward: at 10 m/s and a 0.02 s step, three
    // steps give 0.2, 0.4 and 0.6 m from `_placedAt`. A new heading needs a fresh `_placedAt`, or
    // the car would swing around the old one.
    _lastWritten = _placedAt + Owner().Forward() * static_cast<float>(_travelled);
    Owner().SetPosition(_lastWritten);
}

void TrafficCar::StopImmediately() {
    _speed = 0;
    CancelBrake();
}

void TrafficCar::Brake() {
    if (_stopCarAfterDelay.Running()) return;
    _stopCarAfterDelay = StartRoutine(StopCarAfterDelay());
}

void TrafficCar::Resume() {
    if (_stopCarAfterDelay.Running()) return;
    _speed = _initialSpeed;
}

void TrafficCar::CancelBrake() {
    // The ramp has its own handle; left running, it would go on writing `_speed` after a stop or a
    // new activation.
    if (_brakeRamp) StopRoutine(_brakeRamp);
    if (_stopCarAfterDelay) StopRoutine(_stopCarAfterDelay);
    _brakeRamp = _stopCarAfterDelay = {};
}

bool TrafficCar::SeesObstacle() const {
    const ObstacleChecker* checker = _obstacleChecker.Get();
    return checker && (checker->PlayerDetected() || checker->TrafficCarDetected());
}

engine::Routine TrafficCar::StopCarAfterDelay() {
    do {
        // From 12 m/s the speed is 6 halfway through the ramp. A further pass starts from 0, so
        // the car just stands for another 7 s.
        const float from = _speed;
        _brakeRamp = framework::CoroutineExtensions::LerpFixedUpdate(
            *this, BRAKE_DURATION, [this, from](float t) { _speed = from * (1 - t); },
            framework::CoroutineExtensions::Linear);
        const engine::RoutineHandle ramp = _brakeRamp;
        co_await ramp;
        co_await engine::Seconds(WAIT_TIME_FOR_TURN);
    } while (SeesObstacle());
    _brakeRamp = _stopCarAfterDelay = {};
    _speed = _initialSpeed;
}
