/*
 * Runs one nozzle's jet and a sound that follows it. SetFiring, FireImpulse and StopAll touch only
 * the particles and flags; OnLateFrame then checks whether particles live or a sound lead is set,
 * and starts, fades, restarts or ends the sound from that. The sound thus outlasts the firing
 * command until the last particle dies. ResolveParticles has to gather the jets first, or play,
 * stop and the alive check have nothing to work on.
 */
#include "game/special/rocket/rocket_nozzle_instance.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/object.h"
#include "packages/soundevents/sound_events.h"

using namespace engine;

namespace {
constexpr double kSoundRetrySeconds = 1;
}

void RocketNozzleInstance::OnCreate() { ResolveParticles(); }

void RocketNozzleInstance::OnEnable() {
    _nextSoundRetry = 0;
    _reportedSoundError = false;
}

void RocketNozzleInstance::OnDisable() {
    _isFiring = false;
    _soundPrimed = false;
    StopParticles(true);
    StopSoundNow();
}

void RocketNozzleInstance::OnDestroy() { StopSoundNow(); }

void RocketNozzleInstance::Initialize(ParticleEmitter* particle) {
    if (particle) _particle = particle;
    ResolveParticles();
}

void RocketNozzleInstance::ResolveParticles() {
    if (!_particle) _particle = Owner().GetInChildren<ParticleEmitter>(true);
    _particles.clear();
    // A nozzle nested under this one owns its own jets.
    for (ParticleEmitter* jet : Owner().GetAllInChildren<ParticleEmitter>(true))
        if (jet->Owner().GetInParent<RocketNozzleInstance>() == this) _particles.emplace_back(jet);
    if (ParticleEmitter* main = _particle.Get()) {
        // The main jet may have been handed in from elsewhere; it joins the list once, and only if
        // it belongs to this nozzle.
        bool listed = std::any_of(_particles.begin(), _particles.end(), [&](auto& p) { return p.Get() == main; });
        if (!listed && main->Owner().GetInParent<RocketNozzleInstance>() == this) _particles.emplace_back(main);
    }
}

void RocketNozzleInstance::PlayParticles() {
    for (auto& ref : _particles)
        if (ParticleEmitter* jet = ref.Get(); jet && jet->Owner().ActiveInHierarchy() && !jet->emitting) jet->Play();
}

void RocketNozzleInstance::StopParticles(bool clear) {
    for (auto& ref : _particles) {
        ParticleEmitter* jet = ref.Get();
        if (!jet) continue;
        jet->emitting = false;
        if (clear && jet->Count() > 0) jet->Simulate(1e6f);  // every particle outlives its life at once
    }
}

bool RocketNozzleInstance::ParticlesAlive() const {
    for (const auto& ref : _particles)
        if (const ParticleEmitter* jet = ref.Get(); jet && jet->Owner().ActiveInHierarchy() && jet->IsAlive())
            return true;
    return false;
}

void RocketNozzleInstance::SetFiring(bool on) {
    _isFiring = on;
    if (!on) {
        StopParticles(false);
        return;
    }
    if (Running()) PlayParticles();
}

void RocketNozzleInstance::FireImpulse() {
    _isFiring = false;
    if (Running()) PlayParticles();
}

void RocketNozzleInstance::BeginSoundLead() {
    if (!Running()) return;
    _soundPrimed = true;
    // Starts at once without waiting for OnLateFrame; the primed flag then keeps the sound audible
    // while no particle lives yet.
    if (!_soundInstance) StartSound();
}

// Does not stop the sound itself: it plays on if the jet has live particles by now, and fades out
// otherwise.
void RocketNozzleInstance::EndSoundLead() { _soundPrimed = false; }

void RocketNozzleInstance::StopAll() {
    _isFiring = false;
    _soundPrimed = false;
    StopParticles(false);
}

bool RocketNozzleInstance::StartSound() {
    const std::string& path = _nozzleSound.empty() ? _nozzleSoundPath : _nozzleSound;
    if (path.empty() || !soundevents::SoundEvents::Exists(path)) {
        SoundFailure(path.empty() ? "No Audio event assigned." : "Invalid Audio event instance.");
        return false;
    }
    Ref<soundevents::EventInstance> made = soundevents::SoundEvents::Create(path);
    soundevents::EventInstance* sound = made.Get();
    if (!sound) {
        SoundFailure("Invalid Audio event instance.");
        return false;
    }
    _soundInstance = made;
    sound->SetParameter("RPM", _soundRpm);
    PlaceSound();
    // With a fade-in the sound starts silent and OnLateFrame raises it; the volume is set before
    // Start so no loud moment slips through.
    _soundVolume = _soundFadeInSeconds <= 0 ? 1 : 0;
    sound->SetVolume(_soundVolume);
    sound->Start();
    return true;
}

void RocketNozzleInstance::PlaceSound() {
    // The nozzles play at the ears: a dozen jets around one car read as the car's own roar, not as points.
    if (soundevents::EventInstance* sound = _soundInstance.Get()) sound->Set3D(Audio::ListenerPosition());
}

void RocketNozzleInstance::SoundFailure(const std::string& reason) {
    StopSoundNow();
    // Unscaled time keeps the one-second wait the same when game time is slowed. The error is
    // logged once until the nozzle falls silent or is enabled again.
    _nextSoundRetry = Time::Unscaled() + kSoundRetrySeconds;
    if (_reportedSoundError) return;
    _reportedSoundError = true;
    Log::Error("RocketNozzleInstance ({}): {}", Owner().name, reason);
}

void RocketNozzleInstance::StopSoundNow() {
    if (soundevents::EventInstance* sound = _soundInstance.Get()) {
        sound->Stop(false);
        sound->Release();
    }
    _soundInstance = nullptr;
    _soundVolume = 0;
}

void RocketNozzleInstance::OnLateFrame() {
    bool audible = _soundPrimed || ParticlesAlive();
    if (!audible) {
        // Silence ends the failure state, so the next burst tries right away and may report again.
        _nextSoundRetry = 0;
        _reportedSoundError = false;
        if (!_soundInstance) return;
    }
    if (audible && !_soundInstance) {
        if (Time::Unscaled() < _nextSoundRetry) return;
        if (!StartSound()) return;
    }
    soundevents::EventInstance* sound = _soundInstance.Get();
    if (!sound) return;
    float target = audible ? 1.0f : 0.0f;
    float fade = audible ? _soundFadeInSeconds : _soundFadeOutSeconds;
    if (fade <= 0) {
        _soundVolume = target;
    } else {
        // A 0.1 s fade-in at 0.02 s a frame moves 0.2 per frame and is full after five; min and
        // max stop it at the target, and a jet relit during a fade-out climbs from where the
        // volume was.
        float step = Time::UnscaledDelta() / fade;
        _soundVolume =
            _soundVolume < target ? std::min(target, _soundVolume + step) : std::max(target, _soundVolume - step);
    }
    sound->SetVolume(_soundVolume);
    if (!audible && _soundVolume <= 0) {
        StopSoundNow();
        return;
    }
    PlaceSound();
    // An event that has run out is started again while the jet lasts, but one still stopping is
    // left alone.
    if (audible && !sound->Playing() && sound->State() != soundevents::PlaybackState::Stopping) sound->Start();
}
