#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleEmitter;
class RigidBody;
}  // namespace engine
class RocketVFXHolder;
namespace soundevents {
class EventInstance;
}

/// The forward boost: a kick along the car's nose from the two rear main nozzles, with a few charges that come
/// back one at a time. It costs no gas.
class RocketThruster : public engine::Component {
public:
    engine::Ref<engine::RigidBody> _rb;
    float _thrustImpulse = 28;  ///< m/s of velocity change along the car's forward
    int _maxCharges = 5;
    float _cooldownSeconds = 3;                          ///< s to restore one charge
    engine::Ref<soundevents::EventInstance> _thrustSfx;  ///< optional one-shot boost sound
    engine::Ref<RocketVFXHolder> _vfx;
    std::vector<engine::Ref<engine::ParticleEmitter>> _thrustParticles;  ///< extra boost particles
    float _thrustSoundLeadSeconds = 0.15f;  ///< s between the press and the push, while the sound starts

    /// (charges, max), whenever the count changes or is reset; shared by every thruster.
    static inline engine::Event<int, int> OnChargesChanged;

    int Charges() const { return _charges; }
    int MaxCharges() const { return _maxCharges; }
    bool IsReady() const { return !_thrustPending && _charges > 0; }
    bool IsPending() const { return _thrustPending; }
    void Fire();

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;

    void CompleteThrust();
    void StopThrustEffects();
    void OnReset();

    bool _thrustPending = false;
    double _thrustStartTime = 0;
    int _charges = 0;
    float _cooldownTimer = 0;
    float _thrustFiringTimer = 0;
};
