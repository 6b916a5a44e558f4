/*
 * Runs flight as two states, grounded and flying, advanced in the physics step. A step measures
 * the ceiling first, then compares the car's speed with two thresholds to enter or leave flight,
 * and while flying applies thrust, climb, a corrected velocity and a new attitude to the rigid
 * body. Switching flight off ends the flying state at once and tells the wings. The body's own
 * gravity setting is cached at creation, so that landing or disabling can put it back.
 */
#include "game/special/flying/flying_car.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/reset_button.h"
#include "game/special/flying/flight_rules.h"
#include "game/special/flying/wing.h"
#include "packages/drive/car_controller.h"

using engine::Vec3;

namespace {
constexpr float kInputDeadZone = 0.01f;
}  // namespace

void FlyingCar::SetTakeOffSpeedKmh(float value) { _takeOffSpeedKmh = std::max(0.0f, value); }
void FlyingCar::SetTakeoffSmoothDuration(float value) { _takeoffSmoothDuration = std::max(0.0f, value); }
void FlyingCar::SetMaxFlightAltitude(float value) { _maxFlightAltitude = std::max(0.0f, value); }
void FlyingCar::SetVerticalControlAcceleration(float value) { _verticalControlAcceleration = std::max(0.0f, value); }
void FlyingCar::SetTakeoffStartVerticalFactor(float value) {
    _takeoffStartVerticalFactor = std::clamp(value, 0.0f, 1.0f);
}

void FlyingCar::OnCreate() {
    if (!_mainRb)
        if (engine::RigidBody* body = Owner().Get<engine::RigidBody>()) _mainRb = body;
    // Read before any lift-off can turn gravity off; a later reading could store the in-flight
    // value and restore that on landing.
    if (engine::RigidBody* body = _mainRb.Get()) _cachedUseGravity = body->UsesGravity();
    Listen(resetButton::OnResetCar, &FlyingCar::UpdateWings);
}

void FlyingCar::OnStart() {
    MeasureCeiling();
    UpdateWings();
}

void FlyingCar::OnDisable() {
    if (engine::RigidBody* body = _mainRb.Get()) body->SetUseGravity(_cachedUseGravity);
}

void FlyingCar::SetFlightEnabled(bool enabled) {
    // An unchanged value stops here, so the wings do not restart their settling delay. OnStart and
    // the reset event call UpdateWings directly to send the state anyway.
    if (enabled == _flightEnabled) return;
    _flightEnabled = enabled;
    UpdateWings();
    if (!enabled && _isFlying) Land();
}

void FlyingCar::UpdateWings() {
    for (const auto& wing : _wings)
        if (Wing* w = wing.Get()) w->SetFlightEnabled(_flightEnabled);
}

// The car's own colliders are left out whatever the mask: the ceiling is measured from what lies under the car.
void FlyingCar::MeasureCeiling() {
    engine::RaycastHit hit;
    const Vec3 from = Place().Position() + Vec3(0, kRayStartAbove, 0);
    // Ground at height 20 puts the ceiling at 26, replacing any value set before; with no hit the
    // last ceiling stays.
    if (engine::Physics::RaycastPast(_mainRb.Get(), from, Vec3(0, -1, 0), hit, _groundCheckDistance, _groundCheckMask))
        _maxFlightAltitude = hit.point.y + kCeilingAboveGround;
}

void FlyingCar::TakeOff(engine::RigidBody& body) {
    _isFlying = true;
    _flightTime = 0;
    body.AddForce(Place().Up() * _liftAcceleration, engine::ForceMode::VelocityChange);
    if (_disableGravityInFlight) body.SetUseGravity(false);
}

// Leaves the velocity as it is: only the state, the timer and gravity change.
void FlyingCar::Land() {
    _isFlying = false;
    _flightTime = 0;
    if (_disableGravityInFlight)
        if (engine::RigidBody* body = _mainRb.Get()) body->SetUseGravity(_cachedUseGravity);
}

void FlyingCar::Fly(engine::RigidBody& body) {
    const float dt = engine::Time::Delta();
    _flightTime += dt;
    const drive::CarInput& input = _car->input;
    const float steer = input.steer, throttle = input.throttle, brake = input.brake;
    const engine::Transform& car = Place();
    if (throttle > kInputDeadZone)
        body.AddForce(car.Forward() * (throttle * _forwardAcceleration), engine::ForceMode::Acceleration);
    // Positive below the ceiling, negative above it: with the ceiling at 26 and the car at 23 it
    // is 3, already inside the default soft zone of 4.
    const float margin = _maxFlightAltitude - car.Position().y;
    const float v = flight::VerticalInput(throttle, brake, margin, _altitudeSoftZone);
    if (std::fabs(v) > kInputDeadZone) {
        // Only climbing is eased in after lift-off; sinking has full strength from the first step.
        const float f =
            v <= 0 ? 1 : flight::ClimbStrength(_flightTime, _takeoffSmoothDuration, _takeoffStartVerticalFactor);
        body.AddForce(car.Up() * (v * _verticalControlAcceleration * f), engine::ForceMode::Acceleration);
    }
    body.SetVelocity(flight::FlightVelocity(body.Velocity(), car.Forward(), margin, _altitudeSoftZone,
                                            _maxVerticalSpeed, _altitudeReturnAcceleration, _directionAlignSpeed, dt));

    // The clamp keeps the factor from going negative on a long step, which would reverse the spin.
    body.SetAngularVelocity(body.AngularVelocity() * (1 - std::clamp(_angularDamping * dt, 0.0f, 1.0f)));
    // Full throttle gives -8 degrees by default, full brake +8, and both together cancel out.
    const float pitch = -std::clamp(throttle - brake, -1.0f, 1.0f) * _maxPitchAngle;
    // The slerp below closes only `share` of the gap in a step, so the heading target leads by the turn of one
    // step over that share: the car then turns `_yawTurnSpeed` degrees a second at any physics step, where a lead
    // of the bare turn would make the rate grow with the step's square.
    const float share = std::min(1.0f, _rotationStabilizationSpeed * dt);
    // With a 0.02 s step and the defaults, share is 0.1 and full steer turns 1.2 degrees a step,
    // so the lead is 12 and the slerp closes 1.2 of it. A zero share would divide by zero, hence
    // the test.
    const float lead = share > 0 ? _yawTurnSpeed * steer * dt / share : 0;
    const float yaw = car.EulerAngles().y + lead;
    const float roll = -steer * _maxRollAngle;
    const engine::Quat target = engine::FromEuler({pitch, yaw, roll});
    Owner().SetRotation(glm::slerp(body.Rotation(), target, share));
}

void FlyingCar::OnPhysicsStep() {
    engine::RigidBody* body = _mainRb.Get();
    if (!_car || !body) return;
    if (!_flightEnabled) {
        if (_isFlying) Land();
        return;
    }
    MeasureCeiling();
    const float kmh = _car->SpeedKmh();
    // The gap between the thresholds stops flicker: at 47 km/h, with the defaults, a grounded car
    // stays down and a flying one stays up. Fly below already runs in the step of the lift-off.
    if (!_isFlying && kmh >= _takeOffSpeedKmh)
        TakeOff(*body);
    else if (_isFlying && kmh <= _landingSpeedKmh)
        Land();
    if (_isFlying) Fly(*body);
}
