/*
 * Gives the car a limited number of forward boosts that refill with time. Fire sets a boost
 * pending and starts its sound, OnFrame waits out the sound lead, and CompleteThrust makes the
 * push, spends the charge and lights the nozzles. One cooldown timer brings charges back singly,
 * and a reset restores them all.
 */
#include "game/special/rocket/rocket_thruster.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/reset_button.h"
#include "game/special/rocket/rocket_vfx_holder.h"
#include "packages/soundevents/event_instance.h"

namespace {
constexpr float kThrustEffectSeconds = 2;  ///< how long the main nozzles burn after a boost
}

void RocketThruster::OnCreate() {
    if (!_rb) _rb = Owner().Get<engine::RigidBody>();
    if (!_vfx) _vfx = Owner().Get<RocketVFXHolder>();
    _charges = _maxCharges;
    Listen(resetButton::OnResetCar, &RocketThruster::OnReset);
}

void RocketThruster::OnDisable() { StopThrustEffects(); }

void RocketThruster::Fire() {
    // A boost already waiting blocks another, so repeated presses during the lead spend one
    // charge.
    if (!Running() || _thrustPending || _charges <= 0) return;
    _thrustPending = true;
    _thrustStartTime = engine::Time::Now() + std::max(0.0f, _thrustSoundLeadSeconds);
    if (RocketVFXHolder* vfx = _vfx.Get()) vfx->SetThrustSoundLead(true);
    if (soundevents::EventInstance* sfx = _thrustSfx.Get()) sfx->Start();
    if (_thrustSoundLeadSeconds <= 0) CompleteThrust();
}

void RocketThruster::CompleteThrust() {
    if (!_thrustPending) return;
    engine::RigidBody* body = _rb.Get();
    // Checked again because things can change during the lead; a boost dropped here costs no
    // charge.
    if (!Running() || !body || _charges <= 0) {
        StopThrustEffects();
        return;
    }
    _thrustPending = false;
    body->AddForce(Place().Forward() * _thrustImpulse, engine::ForceMode::VelocityChange);
    --_charges;
    // A recharge already under way keeps its time, so boosting again does not push it back.
    if (_cooldownTimer <= 0) _cooldownTimer = _cooldownSeconds;
    // A further boost sets the burn back to the full two seconds.
    _thrustFiringTimer = kThrustEffectSeconds;
    if (RocketVFXHolder* vfx = _vfx.Get()) {
        vfx->PlayThrust();
        vfx->SetThrustSoundLead(false);
    }
    for (auto& ref : _thrustParticles)
        if (engine::ParticleEmitter* extra = ref.Get(); extra && !extra->emitting) extra->Play();
    OnChargesChanged(_charges, _maxCharges);
}

void RocketThruster::StopThrustEffects() {
    _thrustPending = false;
    _thrustFiringTimer = 0;
    if (RocketVFXHolder* vfx = _vfx.Get()) {
        vfx->SetThrustSoundLead(false);
        vfx->StopThrust();
    }
    if (soundevents::EventInstance* sfx = _thrustSfx.Get()) sfx->Stop();
    for (auto& ref : _thrustParticles)
        if (engine::ParticleEmitter* extra = ref.Get()) extra->emitting = false;
}

void RocketThruster::OnFrame() {
    float dt = engine::Time::Delta();
    if (_thrustPending && engine::Time::Now() >= _thrustStartTime) CompleteThrust();
    if (_thrustFiringTimer > 0) {
        _thrustFiringTimer -= dt;
        if (_thrustFiringTimer <= 0) StopThrustEffects();
    }
    if (_cooldownTimer > 0) {
        _cooldownTimer -= dt;
        if (_cooldownTimer <= 0 && _charges < _maxCharges) {
            ++_charges;
            // One charge per cooldown: with 1 of 3 left and 5 s each, the second comes at about 5
            // s and the third at about 10 s, then the timer rests at 0.
            _cooldownTimer = _charges < _maxCharges ? _cooldownSeconds : 0;
            OnChargesChanged(_charges, _maxCharges);
        }
    }
}

void RocketThruster::OnReset() {
    StopThrustEffects();
    _charges = _maxCharges;
    _cooldownTimer = 0;
    OnChargesChanged(_maxCharges, _maxCharges);
}
