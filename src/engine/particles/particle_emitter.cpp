#include "engine/particles/particle_emitter.h"
#include "engine/render/enabled_set.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/math/units.h"
#include "engine/render/material.h"
#include "engine/scene/transform.h"

namespace engine {

const std::vector<ParticleEmitter*>& ParticleEmitter::All() { return EnabledSet<ParticleEmitter>::Items(); }
void ParticleEmitter::OnEnable() {
    EnabledSet<ParticleEmitter>::Add(this);
    hasLastPosition_ = false;
    played_ = 0;
    burstDue_ = burst > 0;
}
void ParticleEmitter::Play() {
    emitting = true;
    played_ = 0;
    burstDue_ = burst > 0;
}
void ParticleEmitter::Stop() {
    emitting = false;
    burstDue_ = false;
    particles_.clear();
}
void ParticleEmitter::OnDisable() {
    EnabledSet<ParticleEmitter>::Remove(this);
    particles_.clear();
}
void ParticleEmitter::OnFrame() { Simulate(float(Time::Delta())); }

static float Lerp(float a, float b, float t) { return a + (b - a) * t; }

namespace {
/// Metres an emitter may move in one step and still be taken to have travelled the way between: farther, it was put
/// somewhere (a respawn, a rock taken from its pool), and what it owes is born where it now stands.
constexpr float kLongestTrail = 10;
}  // namespace

void ParticleEmitter::Emit(float behind) {
    if (maxParticles <= 0) return;
    if (int(particles_.size()) >= maxParticles) particles_.erase(particles_.begin());
    // A direction inside a cone around +z, spread evenly over the cone's cap.
    float cosSpread = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    float z = Lerp(1, cosSpread, Random::Value());
    float angle = Random::Range(0.0f, 6.2831853f);
    float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    Vec3 local(ring * std::cos(angle), ring * std::sin(angle), z);
    float life = lifetime * (1 + Random::Range(-lifetimeJitter, lifetimeJitter));
    Particle particle{Vec3(0), local * speed, 0, std::max(0.01f, life)};
    if (worldSpace) {
        particle.position = behind > 0 ? glm::mix(Place().Position(), lastPosition_, behind) : Place().Position();
        particle.velocity = Place().TransformDirection(particle.velocity);
    }
    particles_.push_back(particle);
}

void ParticleEmitter::Burst(int count) {
    for (int i = 0; i < count; ++i) Emit();
}

void ParticleEmitter::Simulate(float seconds) {
    if (seconds <= 0) return;
    if (burstDue_) {
        burstDue_ = false;
        Burst(burst);
    }
    if (emitting && duration > 0) {
        played_ += seconds;
        if (played_ > duration) emitting = false;
    }
    if (emitting && rate > 0) {
        owed_ += rate * seconds;
        int due = int(owed_);
        owed_ -= float(due);
        const bool trail =
            worldSpace && hasLastPosition_ && glm::distance(Place().Position(), lastPosition_) <= kLongestTrail;
        // Evenly along the way from the last step's place, the last one where the emitter now stands.
        for (int i = 0; i < due; ++i) Emit(trail ? float(due - 1 - i) / float(due) : 0);
    }
    lastPosition_ = Place().Position();
    hasLastPosition_ = true;
    Vec3 pull = worldSpace ? gravity : Place().InverseTransformDirection(gravity);
    float keep = std::max(0.0f, 1 - drag * seconds);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + pull * seconds) * keep;
        particle.position += particle.velocity * seconds;
    }
    Orbit(seconds);
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
}

void ParticleEmitter::Orbit(float seconds) {
    const float rate = glm::length(orbital);
    if (rate <= kNormaliseEpsilon) return;
    // World-space particles circle the emitter's place about its turned axes; local ones its origin and own axes.
    const Vec3 axis = worldSpace ? Place().Rotation() * (orbital / rate) : orbital / rate;
    const Vec3 centre = worldSpace ? Place().Position() : Vec3(0);
    const Quat turn = AngleAxis(rate * seconds * kDegreesPerRadian, axis);
    for (Particle& particle : particles_) particle.position = centre + turn * (particle.position - centre);
}

namespace {
constexpr float kWholeSpan = 0.25f;  ///< radians across the view up to which a particle keeps all its colour
constexpr float kGoneSpan = 0.6f;    ///< radians across from which it keeps none (a third of a 90° wide view)
}  // namespace

float CloseUpFade(float distance, float size) {
    if (size <= 0) return 1;
    if (distance <= size * 0.5f) return 0;  // the camera is inside it
    const float span = 2 * std::atan(size * 0.5f / distance);
    const float t = std::clamp((kGoneSpan - span) / (kGoneSpan - kWholeSpan), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

void ParticleEmitter::ForEachParticle(const std::function<void(Vec3, float, Vec4)>& visit) const {
    for (const Particle& particle : particles_) {
        float t = std::clamp(particle.age / particle.life, 0.0f, 1.0f);
        Vec4 srgb = glm::mix(startColour, endColour, t);
        Vec4 linear(SrgbToLinear(srgb.x), SrgbToLinear(srgb.y), SrgbToLinear(srgb.z), srgb.w);
        Vec3 position = worldSpace ? particle.position : Place().TransformPoint(particle.position);
        visit(position, Lerp(startSize, endSize, t), linear);
    }
}

}  // namespace engine
