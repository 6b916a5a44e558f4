#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/special/rocket/thruster_nozzle_location.h"

namespace engine {
class ParticleEmitter;
}
namespace soundevents {
class EventInstance;
}

/// One rocket nozzle on the car: its jet particles and its thruster sound, which follows the jet (and may start a
/// little ahead of it, so the hiss is heard before the flame shows).
class RocketNozzleInstance : public engine::Component {
public:
    ThrusterNozzleLocation location = ThrusterNozzleLocation::RearMainLeft;
    engine::Ref<engine::ParticleEmitter> _particle;  ///< main jet; the first one under the nozzle when unset
    std::string _nozzleSound;                        ///< the sound event; `_nozzleSoundPath` is used while it is empty
    std::string _nozzleSoundPath = "event:/car/turbo";
    float _soundRpm = 6000;            ///< value of the sound's "RPM" parameter
    float _soundFadeInSeconds = 0.1f;  ///< s, unscaled
    float _soundFadeOutSeconds = 0.2f;

    /// Takes `particle` as the main jet when given, then gathers the jets that belong to this nozzle.
    void Initialize(engine::ParticleEmitter* particle);
    void SetFiring(bool on);
    /// A one-off puff: the particles play and run out by themselves.
    void FireImpulse();
    void BeginSoundLead();
    void EndSoundLead();
    void StopAll();
    bool IsFiring() const { return _isFiring; }
    /// The jets emit or still have particles alive.
    bool ParticlesAlive() const;
    float SoundVolume() const { return _soundVolume; }
    bool HasSound() const { return static_cast<bool>(_soundInstance); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateFrame() override;

    void ResolveParticles();
    void PlayParticles();
    void StopParticles(bool clear);
    bool StartSound();
    void PlaceSound();
    void SoundFailure(const std::string& reason);
    void StopSoundNow();

    float _soundVolume = 0;
    bool _isFiring = false;
    bool _soundPrimed = false;
    std::vector<engine::Ref<engine::ParticleEmitter>> _particles;
    engine::Ref<soundevents::EventInstance> _soundInstance;
    double _nextSoundRetry = 0;
    bool _reportedSoundError = false;
};
