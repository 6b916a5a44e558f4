/*
 * Turns jump and hover requests into pushes, gas spending and nozzle states. A jump has two
 * stages: the request starts the sound and sets a time, and the frame step completes it once that
 * time has come, checking the ground again and paying the gas. Hover is a flag: the frame step
 * burns gas for it, the physics step turns it into forces. Whoever changes the hover, flip or
 * exhaust flags calls the bottom nozzle rule afterwards, since it reads them. While the attitude
 * controller is air-braking, hover forces, gas burn and tricks pause, but the jump timers run on.
 */
#include "game/special/rocket/rocket_jumper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/reset_button.h"
#include "game/special/rocket/rocket_air_attitude_controller.h"
#include "game/special/rocket/rocket_gas_tank.h"
#include "game/special/rocket/rocket_vfx_holder.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"
#include "packages/soundevents/event_instance.h"

using engine::ForceMode;
using engine::Vec3;

namespace {
// At the default burn of 10 units per second this is half a second of hover.
constexpr float kHoverMinGas = 5;       ///< gas units a hover needs to start
constexpr float kHoverLiftOff = 15;     ///< m/s up when hover starts on the ground
constexpr float kHoverDamping = 2;      ///< per second, of the vertical velocity
constexpr float kGroundRayLift = 0.2f;  ///< m above the car's origin the ground ray starts
constexpr int kGroundHitCapacity = 16;
constexpr float kHoldSpinKept = 0.7f;  ///< share of the spin a held descent keeps
}  // namespace

void RocketJumper::OnCreate() {
    _groundHits.reserve(kGroundHitCapacity);
    Resolve();
    Listen(resetButton::OnResetCar, &RocketJumper::OnReset);
}

// Fills only the empty references, so ones already set are kept and a second call does no harm.
void RocketJumper::Resolve() {
    if (!_car) _car = Owner().Get<drive::CarController>();
    if (!_rb) _rb = Owner().Get<engine::RigidBody>();
    if (!_gasTank) _gasTank = Owner().Get<RocketGasTank>();
    if (!_vfx) _vfx = Owner().Get<RocketVFXHolder>();
    if (!_attitude) _attitude = Owner().Get<RocketAirAttitudeController>();
}

// The attitude controller is added after this component: its first frame finds it.
void RocketJumper::OnStart() { Resolve(); }

bool RocketJumper::IsReady() const {
    const RocketGasTank* tank = _gasTank.Get();
    return !_jumpPending && _cooldownTimer <= 0 && (!tank || tank->HasGas(_jumpGasCost));
}

bool RocketJumper::IsGrounded() {
    if (drive::CarController* car = _car.Get(); car && car->Grounded()) return true;
    engine::Transform& self = Place();
    Vec3 up = self.Up();
    engine::Physics::RaycastAll(self.Position() + up * kGroundRayLift, -up, _groundHits,
                                kGroundRayLift + _groundCheckDist, _groundMask, engine::QueryTriggers::Ignore);
    size_t count = std::min<size_t>(_groundHits.size(), kGroundHitCapacity);
    for (size_t i = 0; i < count; ++i) {
        engine::Collider* hit = _groundHits[i].collider.Get();
        // The car's own colliders can lie in the ray's path and would otherwise count as ground.
        if (hit && &hit->Owner() != &Owner() && !hit->Owner().IsChildOf(self)) return true;
    }
    return false;
}

bool RocketJumper::AttitudeHolds() const {
    const RocketAirAttitudeController* attitude = _attitude.Get();
    return attitude && attitude->IsAirBrakeControlling();
}

void RocketJumper::PerformSingleJump() {
    if (!Running() || !IsReady() || !IsGrounded()) return;
    _jumpPending = true;
    // A negative lead counts as zero, and a zero lead pushes within this same call instead of
    // waiting for a frame.
    _jumpStartTime = engine::Time::Now() + std::max(0.0f, _jumpSoundLeadSeconds);
    if (RocketVFXHolder* vfx = _vfx.Get()) vfx->SetJumpSoundLead(true);
    if (soundevents::EventInstance* sfx = _jumpSfx.Get()) sfx->Start();
    if (_jumpSoundLeadSeconds <= 0) CompleteJump();
}

void RocketJumper::CompleteJump() {
    if (!_jumpPending) return;
    RocketGasTank* tank = _gasTank.Get();
    engine::RigidBody* body = _rb.Get();
    // The gas check stands last so that a jump refused for another reason costs nothing. The
    // ground is tested again because the car may have rolled off an edge during the sound lead.
    if (!Running() || !body || !IsGrounded() || (tank && !tank->ConsumeGas(_jumpGasCost))) {
        CancelPendingJump();
        return;
    }
    _jumpPending = false;
    _cooldownTimer = _jumpCooldown;
    RocketVFXHolder* vfx = _vfx.Get();
    if (vfx) vfx->SetHoveringNozzles(true);
    body->AddForce(Place().Up() * _jumpImpulse, ForceMode::VelocityChange);
    _lastSteerInput = 0;
    _jumpStateTimer = _jumpStateDuration;
    _airborneSinceJump = false;
    if (RocketAirAttitudeController* attitude = _attitude.Get()) attitude->SetRcsActive(false);
    if (vfx) vfx->SetJumpSoundLead(false);
    _jumpExhaustActive = true;
    _jumpExhaustTimer = _jumpFxMinDuration;
    if (vfx) vfx->PlayJumpBurst();
    OnJump();
}

void RocketJumper::CancelPendingJump() {
    _jumpPending = false;
    if (RocketVFXHolder* vfx = _vfx.Get()) vfx->SetJumpSoundLead(false);
    StopJumpSound();
}

void RocketJumper::StopJumpSound() {
    if (soundevents::EventInstance* sfx = _jumpSfx.Get()) sfx->Stop();
}

void RocketJumper::ActivateHover() {
    // The waiting jump is dropped before the gas check, so it is lost even when the tank is too
    // low to hover.
    CancelPendingJump();
    if (RocketGasTank* tank = _gasTank.Get(); tank && !tank->HasGas(kHoverMinGas)) return;
    _hoverGroundedTimer = 0;
    _isHovering = true;
    if (engine::RigidBody* body = _rb.Get(); body && IsGrounded())
        body->AddForce(Place().Up() * kHoverLiftOff, ForceMode::VelocityChange);
    ApplyBottomNozzleRule();
    if (RocketAirAttitudeController* attitude = _attitude.Get()) attitude->SetRcsActive(true);
    OnHoverToggled(true);
}

void RocketJumper::DeactivateHoverAndLand() {
    // Makes the call harmless without a hover: disable and reset call it regardless, and no event
    // goes out then.
    if (!_isHovering) return;
    _isHovering = false;
    ApplyBottomNozzleRule();
    // A landing burn: the bottom nozzles burn on until the landing assist sees the touchdown.
    if (RocketVFXHolder* vfx = _vfx.Get()) vfx->SetHoveringNozzles(true);
    if (RocketAirAttitudeController* attitude = _attitude.Get()) {
        attitude->SetRcsActive(false);
        attitude->SetAutoLandingEnabled(true);
    }
    OnHoverToggled(false);
}

void RocketJumper::HoverPhysics() {
    engine::RigidBody& body = *_rb;
    float g = std::fabs(engine::Physics::Gravity().y);
    // Cancels gravity; the damping below then wears off any climb or fall. In a held descent the
    // two balance at 6 / 2 = 3 m/s down with the default acceleration.
    body.AddForce(engine::kUp * g, ForceMode::Acceleration);
    body.AddForce(engine::kUp * (-kHoverDamping * body.Velocity().y), ForceMode::Acceleration);
    if (_isDescending) body.AddForce(-engine::kUp * _hoverDescendAcceleration, ForceMode::Acceleration);
    ApplyBottomNozzleRule();
}

void RocketJumper::AddHoverTapLift() {
    engine::RigidBody* body = _rb.Get();
    if (!_isHovering || !body) return;
    if (RocketGasTank* tank = _gasTank.Get(); tank && !tank->ConsumeGas(_hoverTapGasCost)) return;
    body->AddForce(Place().Up() * _hoverTapImpulse, ForceMode::VelocityChange);
    ApplyBottomNozzleRule();
}

void RocketJumper::StartHoldDown(float downForce, float levelingTorque) {
    engine::RigidBody* body = _rb.Get();
    if (!body || !_isHovering) return;
    _isDescending = true;
    // The cross product gives the axis that turns the car upright, with the sine of the tilt as
    // its length: half the torque at 30 degrees, none when level.
    body->AddTorque(glm::cross(Place().Up(), engine::kUp) * levelingTorque, ForceMode::VelocityChange);
    body->SetAngularVelocity(body->AngularVelocity() * kHoldSpinKept);
    ApplyBottomNozzleRule();
}

void RocketJumper::ApplyBottomNozzleRule() {
    RocketVFXHolder* vfx = _vfx.Get();
    // Air braking, a flip or a waiting jump has its own say over the nozzles, so the rule leaves
    // them as they are.
    if (!vfx || AttitudeHolds() || IsKickflipActive() || _jumpPending) return;
    vfx->SetHoveringNozzles(_isHovering || _jumpExhaustActive);
}

void RocketJumper::OnFrame() {
    float dt = engine::Time::Delta();
    double now = engine::Time::Now();
    bool grounded = IsGrounded();
    if (!grounded) _airborneSinceJump = true;
    if (!_isHovering && grounded) ClearTapMemory();
    if (_jumpPending && now >= _jumpStartTime) {
        CompleteJump();
        grounded = IsGrounded();
    }
    if (_cooldownTimer > 0) _cooldownTimer -= dt;
    // The push of this very frame leaves the wheels on the ground: only a landing closes the flip window.
    if (!IsKickflipActive() && grounded) {
        _lastSteerInput = 0;
        if (_airborneSinceJump) _jumpStateTimer = 0;
    }
    if (_jumpExhaustActive) {
        if (grounded) {
            _jumpExhaustTimer -= dt;
            ApplyBottomNozzleRule();
            if (_jumpExhaustTimer <= 0) {
                _jumpExhaustActive = false;
                StopJumpSound();
                ApplyBottomNozzleRule();
            }
        } else {
            // Refilled for as long as the car is in the air, so the countdown above measures time
            // on the ground after touchdown, not time since the push.
            _jumpExhaustTimer = _jumpFxMinDuration;
            ApplyBottomNozzleRule();
        }
    }
    if (_jumpStateTimer > 0) _jumpStateTimer -= dt;
    if (AttitudeHolds()) return;
    if (_isHovering) {
        if (grounded) {
            _hoverGroundedTimer += dt;
            if (_hoverGroundedTimer >= _hoverGroundOffDelay) {
                _hoverGroundedTimer = 0;
                DeactivateHoverAndLand();
            }
        } else {
            // Contact must be unbroken to end the hover; a brief touch starts the count afresh.
            _hoverGroundedTimer = 0;
        }
        // Checked again because the landing above may just have ended the hover. Each burn also
        // restarts the tank's recharge pause, so a full default tank lasts 1200 / 10 = 120 s.
        if (_isHovering)
            if (RocketGasTank* tank = _gasTank.Get(); tank && !tank->ConsumeGas(_hoverGasBurnRate * dt))
                DeactivateHoverAndLand();
        if (_isHovering && _car && _rb) TrickStep(true);
        return;
    }
    if (grounded || !_car || !_rb) return;
    TrickStep(false);
}

void RocketJumper::OnPhysicsStep() {
    if (AttitudeHolds()) return;
    if (_isHovering && _rb) HoverPhysics();
    FlipPhysicsDuties(engine::Time::Delta());
}

void RocketJumper::OnDisable() {
    ClearTapMemory();
    CancelPendingJump();
    _jumpExhaustActive = false;
    _jumpExhaustTimer = 0;
    _hoverGroundedTimer = 0;
    _isDescending = false;
    DeactivateHoverAndLand();
    _kickflipActive = _doubleTapKickflipActive = _pitchKickflipActive = false;
    _suppressedNozzles.clear();
    // Must come last: ending a hover leaves the bottom nozzles burning, and the rule puts them out
    // only once the flip and exhaust flags are cleared.
    ApplyBottomNozzleRule();
}

void RocketJumper::OnReset() {
    ClearTapMemory();
    CancelPendingJump();
    // Unlike disabling, a reset also clears the cooldown, so the next jump need not wait.
    _cooldownTimer = 0;
    _jumpExhaustActive = false;
    _jumpExhaustTimer = 0;
    DeactivateHoverAndLand();
    _hoverGroundedTimer = 0;
    // The flips stop where they are: the respawn has set the car's pose.
    _kickflipActive = _doubleTapKickflipActive = _pitchKickflipActive = false;
    _isDescending = false;
    _rollKickflipNozzles.clear();
    _pitchKickflipNozzles.clear();
    _suppressedNozzles.clear();
    if (RocketVFXHolder* vfx = _vfx.Get()) vfx->StopAllAttitudeNozzles();
    ApplyBottomNozzleRule();
}

bool RocketJumper::AnyWheelGrounded() {
    // The wheels are gathered once, on first use; wheels added later are not noticed.
    if (!_wheelsLooked) {
        _wheelsLooked = true;
        for (drive::CarWheel* wheel : Owner().GetAllInChildren<drive::CarWheel>(true))
            _contactWheels.emplace_back(wheel);
    }
    for (auto& ref : _contactWheels)
        if (drive::CarWheel* wheel = ref.Get(); wheel && wheel->Grounded()) return true;
    return false;
}
