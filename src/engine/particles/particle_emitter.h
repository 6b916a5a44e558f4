#pragma once

#include <functional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

/// The share of its colour a particle of `size` metres keeps when seen from `distance` metres: all of it while it
/// spans a small part of the view, none once it would fill a large part. Smoke that drifts past the camera thins
/// out instead of blacking out the screen.
float CloseUpFade(float distance, float size);

/// Sprays short-lived camera-facing quads: smoke, sparks, glass shards. Settings first, then the live particles.
class ParticleEmitter : public Component {
public:
    float rate = 10;  ///< particles per second while emitting
    bool emitting = true;
    int maxParticles = 500;                  ///< the oldest make room beyond this
    float lifetime = 1.5f;                   ///< seconds
    float lifetimeJitter = 0.3f;             ///< fraction of `lifetime` each particle varies by
    float speed = 2;                         ///< metres per second at birth
    float spread = 25;                       ///< degrees around the emitter's +z that the birth direction may take
    Vec3 gravity{0, -9.81f, 0};              ///< metres per second squared; smoke rises with a small positive y
    float drag = 0;                          ///< per second: share of the velocity lost
    float startSize = 0.2f, endSize = 0.6f;  ///< metres across, blended over the particle's life
    Vec4 startColour{1, 1, 1, 1};            ///< sRGB with alpha
    Vec4 endColour{1, 1, 1, 0};              ///< sRGB with alpha
    bool additive = false;                   ///< glowing (sparks) rather than covering (smoke)
    /// Particles stay where they were born (smoke behind a car) or move with the emitter.
    bool worldSpace = true;
    /// Radians per second the particles circle the emitter about its own x, y and z axes (smoke wrapping round a
    /// spinning tyre); their velocity is left as it is.
    Vec3 orbital{0};

    /// Seconds an emission lasts from enabling or `Play`, after which `emitting` goes off; 0 emits until told.
    float duration = 0;
    /// Particles thrown out at once at the first step after enabling or `Play` (a puff, a spit of sparks).
    int burst = 0;

    /// Emits `count` particles at once.
    void Burst(int count);
    /// Starts an emission again: `emitting` on, the `duration` from now, the `burst` at the next step.
    void Play();
    /// Stops at once: no more emission, no burst still due, and the live particles gone (a muzzle kept dark until
    /// its first shot).
    void Stop();
    /// Whether it emits or has particles still alive; a one-shot effect is spent once this is false.
    bool IsAlive() const { return (emitting && rate > 0) || burstDue_ || !particles_.empty(); }
    int Count() const { return int(particles_.size()); }
    /// Each live particle's world position, size in metres and linear colour with alpha.
    void ForEachParticle(const std::function<void(Vec3, float, Vec4)>& visit) const;
    /// Advances the particles by `seconds`; the frame step calls it with the frame's time.
    void Simulate(float seconds);

    static const std::vector<ParticleEmitter*>& All();

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float life;
    };
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    /// `behind`: the share of the way back to where the emitter stood at the last step that the particle is born at.
    void Emit(float behind = 0);
    /// Turns the live particles by `orbital` over `seconds`.
    void Orbit(float seconds);

    std::vector<Particle> particles_;
    /// Where the emitter stood at the last step, while it has stood anywhere since it was enabled: the particles a
    /// fast emitter owes for a step are born along its way (a falling rock's trail), not heaped where it ends.
    Vec3 lastPosition_{0};
    bool hasLastPosition_ = false;
    float owed_ = 0;         ///< fraction of a particle carried over between frames
    float played_ = 0;       ///< seconds since the emission started
    bool burstDue_ = false;  ///< the burst waits for the first step, when the emitter stands where it belongs
};

}  // namespace engine
