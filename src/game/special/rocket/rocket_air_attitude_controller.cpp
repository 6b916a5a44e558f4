/*
 * Each physics step first updates the air brake, which owns the rotation outright while it brakes
 * or levels the car. A running flip comes next and keeps the damping and landing assist out.
 * Otherwise the airborne spin is damped, and the landing assist acts unless a finger is dragging.
 * Touch drags are read per frame and change the spin directly, under a common speed cap. The car's
 * jumper, downforce and nozzle effects parts are optional, and the code falls back to simpler
 * checks or fixed depths without them.
 */
#include "game/special/rocket/rocket_air_attitude_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/units.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/car_state/car_state_steps.h"
#include "game/level/reset_button.h"
#include "game/special/rocket/rocket_downforce.h"
#include "game/special/rocket/rocket_jumper.h"
#include "game/special/rocket/rocket_vfx_holder.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

using L = ThrusterNozzleLocation;
using engine::ForceMode;
using engine::Quat;
using engine::Vec3;

namespace {
constexpr float kPressed = 0.5f;      ///< handbrake input that counts as held
constexpr float kTargetRateGain = 3;  ///< degrees/s of turn rate per degree still to go
constexpr float kLevelledDegrees = 1;
constexpr float kAlignGain = 15;  ///< angular acceleration per unit of the up vectors' cross product
constexpr float kAlignedDot = 0.99f;
constexpr float kSurfaceUpMin = 0.3f;      ///< surfaces flatter than this (dot with up) are aligned to
constexpr float kTouchdownHeight = 0.05f;  ///< m
constexpr float kBlinkSeconds = 0.15f;
constexpr float kNoBodyBottom = 0.6f, kNoUnderbody = 0.15f;  ///< m, without the wall-drive part
constexpr float kSteerQuiet = 0.05f;
constexpr float kMinSpeed = 0.00001f;
}  // namespace

// Slerps by the allowed share of the angle: 9 degrees allowed out of 90 gives a share of 0.1. A
// limit below zero counts as zero, and a target within reach is returned exactly, which also
// avoids dividing by a zero angle.
Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = engine::Angle(from, to);
    if (angle <= maxDegrees || angle <= 0) return to;
    return glm::slerp(from, to, std::max(0.0f, maxDegrees) / angle);
}

void RocketAirAttitudeController::OnCreate() {
    Resolve();
    // The blink ends by switching its object off, so a zone that is the car, its child or its
    // parent would take the car away with it.
    if (engine::Object* zone = _rcsCenterZone.Get(); zone && PartOfCar(*zone)) {
        engine::Log::Warning(
            "[RocketAirAttitudeController] _rcsCenterZone ссылается на объект автомобиля ({}) — "
            "ссылка очищена, мигание зоны RCS отключено.",
            zone->name);
        _rcsCenterZone = nullptr;
    }
    Listen(resetButton::OnResetCar, &RocketAirAttitudeController::OnReset);
}

void RocketAirAttitudeController::OnStart() { Resolve(); }

// Fills only the references that are still empty, so it can run again at start for parts added
// after creation, and references set beforehand stay.
void RocketAirAttitudeController::Resolve() {
    if (!_car) _car = Owner().Get<drive::CarController>();
    if (!_rb) _rb = Owner().Get<engine::RigidBody>();
    if (!_vfx) _vfx = Owner().Get<RocketVFXHolder>();
    if (!_downforce) _downforce = Owner().Get<RocketDownforce>();
    if (!_jumper) _jumper = Owner().Get<RocketJumper>();
}

bool RocketAirAttitudeController::PartOfCar(const engine::Object& object) const {
    const engine::Object& car = Owner();
    return &object == &car || object.IsChildOf(car) || car.IsChildOf(object);
}

// Listeners are told on every call, even when the value stays the same.
void RocketAirAttitudeController::SetAutoLandingEnabled(bool enabled) {
    _autoLandingEnabled = enabled;
    OnAutoLandingToggled(enabled);
}

void RocketAirAttitudeController::SetRcsActive(bool active) {
    _rcsActive = active;
    // Old drags are dropped both ways, so a finger already down must begin a new touch before it
    // steers.
    _isDragging1 = _isDragging2 = false;
    if (!active) {
        if (RocketVFXHolder* vfx = _vfx.Get()) vfx->StopAllAttitudeNozzles();
        return;
    }
    engine::Object* zone = _rcsCenterZone.Get();
    if (!zone) return;
    if (PartOfCar(*zone)) {
        engine::Log::Warning(
            "[RocketAirAttitudeController] _rcsCenterZone указывает на объект автомобиля ({}) — "
            "ссылка очищена, мигание зоны RCS отключено.",
            zone->name);
        _rcsCenterZone = nullptr;
        return;
    }
    if (Running()) StartRoutine(BlinkRcsZone());
}

engine::Routine RocketAirAttitudeController::BlinkRcsZone() {
    engine::Object* zone = _rcsCenterZone.Get();
    if (!zone) co_return;
    if (PartOfCar(*zone)) {
        engine::Log::Warning(
            "[RocketAirAttitudeController] _rcsCenterZone указывает на объект автомобиля ({}) — "
            "мигание зоны RCS отключено, чтобы не выключать машину.",
            zone->name);
        _rcsCenterZone = nullptr;
        co_return;
    }
    zone->SetActive(true);
    co_await engine::Seconds(kBlinkSeconds);
    // The reference is read again after the wait, because the zone may have been destroyed or
    // replaced meanwhile.
    if (engine::Object* still = _rcsCenterZone.Get(); still && !PartOfCar(*still)) still->SetActive(false);
}

bool RocketAirAttitudeController::FlipRuns() const {
    const RocketJumper* jumper = _jumper.Get();
    return jumper && jumper->IsKickflipActive();
}

bool RocketAirAttitudeController::CarGrounded() {
    if (RocketJumper* jumper = _jumper.Get()) return jumper->IsGrounded();
    const drive::CarController* car = _car.Get();
    return car && car->Grounded();
}

// Collects the wheels once, on the first call, inactive ones included; wheels added later are not
// seen. The car's own grounded state is asked only when there are no wheels and the caller allows
// it.
bool RocketAirAttitudeController::WheelContact(bool fallBackOnCar) {
    if (!_wheelsLooked) {
        _wheelsLooked = true;
        for (drive::CarWheel* wheel : Owner().GetAllInChildren<drive::CarWheel>(true))
            _airBrakeWheels.emplace_back(wheel);
    }
    if (_airBrakeWheels.empty()) {
        const drive::CarController* car = _car.Get();
        return fallBackOnCar && car && car->Grounded();
    }
    for (auto& ref : _airBrakeWheels)
        if (drive::CarWheel* wheel = ref.Get(); wheel && wheel->Grounded()) return true;
    return false;
}

bool RocketAirAttitudeController::HandbrakeHeld() const {
    const drive::CarController* car = _car.Get();
    if (!car) return false;
    // A handbrake value counts only if the player may control the car or the input comes from
    // outside.
    if (!car->externalInput && !car->canControl) return false;
    return car->input.handbrake > kPressed;
}

void RocketAirAttitudeController::OnFrame() {
    // The air brake sets the rotation itself, so touches must not add spin during it, and touch
    // control is left switched on for afterwards.
    if (IsAirBrakeControlling()) return;
    if (!_car || CarGrounded()) {
        if (_rcsActive) SetRcsActive(false);
        return;
    }
    if (_rcsActive && !FlipRuns()) TouchAttitude();
}

// The first touch in the list pitches and rolls, the second yaws, and further ones are ignored. A
// drag starts only with a touch that began while this was running.
void RocketAirAttitudeController::TouchAttitude() {
    const std::vector<engine::Touch>& touches = engine::Input::Touches();
    if (touches.empty()) {
        _isDragging1 = _isDragging2 = false;
        return;
    }
    RocketVFXHolder* vfx = _vfx.Get();
    for (size_t i = 0; i < touches.size() && i < 2; ++i) {
        const engine::Touch& touch = touches[i];
        bool first = i == 0;
        bool& dragging = first ? _isDragging1 : _isDragging2;
        engine::Vec2& last = first ? _lastTouchPos1 : _lastTouchPos2;
        if (touch.began) {
            dragging = true;
            last = touch.position;
        } else if (dragging && touch.held && !touch.ended) {
            engine::Vec2 delta = touch.position - last;
            // Moves on even when the movement is too small to act, so the dead zone applies to one
            // frame's movement and not to the whole drag.
            last = touch.position;
            if (first && glm::length(delta) > _touchDeadzonePixels) PitchRollDrag(delta);
            if (!first && std::fabs(delta.x) > _touchDeadzonePixels) YawDrag(delta.x);
        }
        if (touch.ended) {
            dragging = false;
            bool other = first ? _isDragging2 : _isDragging1;
            // The nozzles are shared by both fingers, so they stop only when the other finger is
            // not dragging either.
            if (!other && vfx) vfx->StopAllAttitudeNozzles();
        }
    }
}

// The change is added to the spin at once, whatever the car's mass: 8 pixels at a sensitivity of
// 0.25 add 2 rad/s. The cap is applied straight after, so repeated drags cannot build up more.
void RocketAirAttitudeController::PitchRollDrag(engine::Vec2 delta) {
    engine::RigidBody* body = _rb.Get();
    if (!body) return;
    engine::Transform& self = Place();
    Vec3 change = self.Right() * (-delta.y * _pitchSensitivity) + self.Forward() * (delta.x * _rollSensitivity);
    body->AddTorque(change, ForceMode::VelocityChange);
    ClampAngularSpeed();
    RocketVFXHolder* vfx = _vfx.Get();
    if (!vfx) return;
    vfx->StopAllAttitudeNozzles();
    if (delta.x > _touchDeadzonePixels) vfx->SetNozzlesFiring({L::FrontLeftBottom, L::RearLeftBottom}, true);
    if (delta.x < -_touchDeadzonePixels) vfx->SetNozzlesFiring({L::FrontRightBottom, L::RearRightBottom}, true);
    if (delta.y > 0) vfx->SetNozzlesFiring({L::RearLeftBottom, L::RearRightBottom}, true);
    if (delta.y < 0) vfx->SetNozzlesFiring({L::FrontLeftBottom, L::FrontRightBottom}, true);
}

void RocketAirAttitudeController::YawDrag(float dx) {
    engine::RigidBody* body = _rb.Get();
    if (!body) return;
    float change = dx * _yawSensitivity;
    body->AddTorque(Place().Up() * change, ForceMode::VelocityChange);
    ClampAngularSpeed();
    if (RocketVFXHolder* vfx = _vfx.Get()) {
        vfx->StopAllAttitudeNozzles();
        vfx->PlayNozzle(change > 0 ? L::SideLeft : L::SideRight);
    }
}

void RocketAirAttitudeController::ClampAngularSpeed() {
    engine::RigidBody* body = _rb.Get();
    if (!body || _maxAngularSpeed <= 0) return;
    Vec3 spin = body->AngularVelocity();
    float speed = glm::length(spin);
    if (speed <= _maxAngularSpeed) return;
    // Scaling the whole vector keeps the axis of the spin: 6 rad/s under a cap of 3 is halved in
    // each component.
    body->SetAngularVelocity(speed < kMinSpeed ? Vec3(0) : spin * (_maxAngularSpeed / speed));
}

void RocketAirAttitudeController::OnPhysicsStep() {
    engine::RigidBody* body = _rb.Get();
    drive::CarController* car = _car.Get();
    if (!body || !car) return;
    float dt = engine::Time::Delta();
    // The brake state is brought up to date before anything reads it, so a press, release or
    // touchdown takes effect in this same step.
    UpdateAirBrake(HandbrakeHeld(), WheelContact(true), glm::length(body->Velocity()));
    if (IsAirBrakeControlling()) {
        ApplyAirBrake(dt);
        return;
    }
    if (FlipRuns()) return;
    RocketVFXHolder* vfx = _vfx.Get();
    if (!CarGrounded()) {
        // At a damping of 4 and a step of 0.02 s the spin loses 8 percent per step; the clamp
        // keeps a long step from reversing it.
        float share = std::clamp(_angularDamping * dt, 0.0f, 1.0f);
        body->SetAngularVelocity(body->AngularVelocity() * (1 - share));
        if (_rcsActive) {
            // During a drag the nozzles show the finger's command, and the landing assist must not
            // turn the car against it.
            if (_isDragging1 || _isDragging2) return;
            const RocketJumper* jumper = _jumper.Get();
            // A hovering car that is being steered keeps its nozzles as they are; in the other
            // cases they are cleared here before the assist may light them.
            if (vfx && (!jumper || !jumper->IsHovering() || std::fabs(car->input.steer) < kSteerQuiet))
                vfx->StopAllAttitudeNozzles();
        }
    } else if (vfx) {
        vfx->StopAllAttitudeNozzles();
    }
    if (_autoLandingEnabled) AssistLandingOrientation();
}

// Moves the brake from idle to braking to levelling and back to idle; ApplyAirBrake ends the
// levelling. The wait flag demands that the handbrake be let go before it can start another brake.
void RocketAirAttitudeController::UpdateAirBrake(bool pressed, bool contact, float speed) {
    if (!pressed) _airBrakeWaitForRelease = false;
    if (contact || !_enableAirHandbrake) {
        _airBrakeActive = _airBrakeLevelling = false;
        // A handbrake held on the ground stays spent after take-off, so driving off a ramp with it
        // pulled does not start the air brake.
        _airBrakeWaitForRelease = pressed;
        return;
    }
    if (_airBrakeActive) {
        if (pressed && speed > _airBrakeStopSpeed) return;
        // Levelling starts from a zero turn rate, so the car eases out of the tail stand instead
        // of carrying the old rate into the opposite turn.
        _airBrakeTurnRate = _airBrakeTurnRateVelocity = 0;
        _airBrakeActive = false;
        _airBrakeLevelling = true;
        _airBrakeWaitForRelease = pressed;
        return;
    }
    if (_airBrakeLevelling || !pressed || _airBrakeWaitForRelease) return;
    // Too slow to brake: the press is used up, and gaining speed later with the handbrake still
    // held starts nothing.
    if (speed <= _airBrakeStopSpeed) {
        _airBrakeWaitForRelease = true;
        return;
    }
    engine::Transform& self = Place();
    Vec3 heading = self.Forward();
    heading.y = 0;
    // A car pointing straight up has no level heading in its nose, so the direction its underside
    // faces is used, and world forward if that fails too.
    if (glm::dot(heading, heading) < 0.001f) {
        heading = -self.Up();
        heading.y = 0;
    }
    if (glm::dot(heading, heading) < 0.001f) heading = engine::kForward;
    _airBrakeHeading = engine::Normalised(heading);
    _airBrakeTurnRate = _airBrakeTurnRateVelocity = 0;
    _isDragging1 = _isDragging2 = false;
    _airBrakeActive = true;
    // A flip also turns the car and would fight the rotation that the brake sets from the next
    // lines on.
    if (RocketJumper* jumper = _jumper.Get()) jumper->CancelKickflipsForAirBrake();
}

void RocketAirAttitudeController::ApplyAirBrake(float dt) {
    engine::RigidBody& body = *_rb;
    // Braking aims the nose at the sky with the underside towards the old heading; levelling
    // returns to that heading with the wheels down. The heading stays fixed from the start of the
    // brake.
    Quat target = _airBrakeActive ? engine::LookRotation(engine::kUp, -_airBrakeHeading)
                                  : engine::LookRotation(_airBrakeHeading, engine::kUp);
    // The rotation is written directly below, so leftover spin would turn the car a second time.
    body.SetAngularVelocity(Vec3(0));
    engine::Transform& self = Place();
    Quat now = self.Rotation();
    float angle = engine::Angle(now, target);
    float cap = _airBrakeActive ? _airBrakeRotationSpeed : _airBrakeLevelSpeed;
    // Slows the turn near its end: with a cap of 90 degrees/s the full rate holds down to 30
    // degrees to go, and 10 degrees ask for only 30 per second.
    float desired = std::min(cap, kTargetRateGain * angle);
    _airBrakeTurnRate =
        carState::SmoothDamp(_airBrakeTurnRate, desired, _airBrakeTurnRateVelocity, _airBrakeTurnSmoothTime, dt);
    self.SetRotation(RotateTowards(now, target, _airBrakeTurnRate * dt));
    if (_airBrakeActive) {
        Vec3 velocity = body.Velocity();
        float speed = glm::length(velocity);
        // A deceleration of 22 takes 0.44 m/s off in a step of 0.02 s; the floor at zero keeps the
        // car from being pushed backwards.
        float slowed = std::max(0.0f, speed - _airBrakeDeceleration * dt);
        body.SetVelocity(speed > 0 ? velocity * (slowed / speed) : Vec3(0));
        // Cancels gravity, so that the speed changes by the deceleration alone.
        if (body.UsesGravity()) body.AddForce(-engine::Physics::Gravity(), ForceMode::Acceleration);
        return;
    }
    // The last degree is snapped, because the turn rate shrinks with the angle and would only
    // creep towards the target.
    if (engine::Angle(self.Rotation(), target) <= kLevelledDegrees) {
        self.SetRotation(target);
        _airBrakeLevelling = false;
    }
}

// Does nothing while something else directs the car: air brake, drag, flip, hover or a wall it can
// stick to. Otherwise it looks straight down, brakes the fall only when needed, and turns the car
// upright or parallel to the ground.
void RocketAirAttitudeController::AssistLandingOrientation() {
    RocketJumper* jumper = _jumper.Get();
    RocketDownforce* downforce = _downforce.Get();
    engine::RigidBody* body = _rb.Get();
    if (!body || IsAirBrakeControlling() || !_autoLandingEnabled || _isDragging1 || _isDragging2 || FlipRuns() ||
        (jumper && jumper->IsHovering()) || (downforce && downforce->IsOnStickableSurface()))
        return;
    float v = -body->Velocity().y;
    float g = std::fabs(engine::Physics::Gravity().y);
    // The share of the net deceleration at which braking begins. With 25 allowed, gravity of 9.81
    // and a ratio of 0.5 it is about 7.6 m/s², which leaves the rest in reserve.
    float margin = std::max(0.5f, _autoLandMaxDecel - g) * std::clamp(_autoLandEngageRatio, 0.0f, 1.0f);
    float touchdown2 = _autoLandTouchdownSpeed * _autoLandTouchdownSpeed;
    float stopping = v > 0 ? std::max(0.0f, v * v - touchdown2) / (2 * margin) : 0;
    float bottom = downforce ? downforce->BodyBottomDepth() : kNoBodyBottom;
    // The ray grows with the fall, so the ground is seen before braking must begin: at 10 m/s the
    // stopping distance is about 6.5 m, and a body depth of 0.6 m makes the ray about 12.4 m.
    float length = std::max({_autoLandAssistDist, _autoLandSurfaceAlignDist, 1.5f * stopping + bottom + 2});
    engine::RaycastHit hit;
    engine::Transform& self = Place();
    bool found = engine::Physics::RaycastPast(body, self.Position(), -engine::kUp, hit, length, _groundMask,
                                              engine::QueryTriggers::Ignore);
    constexpr float kFar = std::numeric_limits<float>::infinity();
    // Height is measured from the body's bottom and clearance from the wheels' lowest reach. Both
    // are infinite without ground, so the trigger test further down ends the assist.
    float height = found ? std::max(0.0f, hit.distance - bottom) : kFar;
    float under = downforce ? downforce->BodyBottomAboveWheels() : kNoUnderbody;
    float clearance = found ? std::max(0.0f, height - under) : kFar;
    RocketVFXHolder* vfx = _vfx.Get();
    bool exhaust = jumper && jumper->IsJumpExhaustActive();
    // The landing is over: the hover nozzles go out unless a jump's exhaust or a hover still uses
    // them.
    if ((found && height <= kTouchdownHeight) || WheelContact(false)) {
        if (vfx && !exhaust && !(jumper && jumper->IsHovering())) vfx->SetHoveringNozzles(false);
        return;
    }
    // The constant deceleration that reaches touchdown speed at the ground. At 10 m/s with 5 m
    // left it is 9.9 m/s², above the 7.6 margin, so the push is 9.9 plus 9.81 for gravity, about
    // 19.7. The floor on the clearance avoids a division by zero.
    float required = (v * v - touchdown2) / (2 * std::max(clearance, 0.05f));
    if (v > 0 && found && _autoLandMaxDecel > 0 && required >= margin) {
        body->AddForce(engine::kUp * std::clamp(required + g, 0.0f, _autoLandMaxDecel), ForceMode::Acceleration);
    } else if (height > _autoLandTriggerHeight + 0.01f) {
        return;
    }
    if (vfx) {
        vfx->StopAllAttitudeNozzles();
        vfx->SetHoveringNozzles(true);
    }
    Vec3 targetUp = engine::kUp;
    // Only a near and not too steep surface gives the target; otherwise the car is turned to world
    // up.
    if (found && hit.distance <= _autoLandSurfaceAlignDist && glm::dot(hit.normal, engine::kUp) > kSurfaceUpMin)
        targetUp = hit.normal;
    Vec3 up = self.Up();
    if (glm::dot(targetUp, up) <= kAlignedDot) {
        // The cross product is the axis that turns the car's up towards the target, and its length
        // shrinks as the two come together, which softens the turn.
        body->AddTorque(glm::cross(up, targetUp) * kAlignGain, ForceMode::Acceleration);
    } else if (vfx) {
        vfx->StopAllAttitudeNozzles();
        if (!exhaust) vfx->SetHoveringNozzles(false);
    }
}

void RocketAirAttitudeController::OnDisable() { OnReset(); }

// Serves both the reset button and disabling; switching touch control off also ends the drags and
// stops the attitude nozzles.
void RocketAirAttitudeController::OnReset() {
    _airBrakeActive = _airBrakeLevelling = _airBrakeWaitForRelease = false;
    _airBrakeTurnRate = _airBrakeTurnRateVelocity = 0;
    SetRcsActive(false);
}
