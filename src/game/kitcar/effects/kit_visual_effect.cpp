/*
 * Translates named effect properties into the settings of a particle emitter. The setters store a
 * value, and those that bear on the emitter call Apply, which works all its settings out again
 * from everything stored. Values therefore may arrive in any order, and even before the emitter
 * exists: they are kept and take effect at the first Apply that finds it.
 */
#include "game/kitcar/effects/kit_visual_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_emitter.h"
#include "engine/scene/object.h"

namespace {

constexpr float kBaseSpeed = 0.6f;     ///< m/s the dust leaves the tyre with at no spin
constexpr float kSpeedPerUnit = 0.5f;  ///< m/s more per unit of the speed multiplier

}  // namespace

engine::ParticleEmitter* KitVisualEffect::Emitter() const {
    if (Owner().ChildCount() == 0) return nullptr;
    return Owner().Child(0).Get<engine::ParticleEmitter>();
}

void KitVisualEffect::SetFloat(const std::string& name, float value) {
    // Any name is stored and can be read back; only those Apply asks for reach the emitter.
    floats_[name] = value;
    Apply();
}

float KitVisualEffect::GetFloat(const std::string& name) const {
    auto found = floats_.find(name);
    return found == floats_.end() ? 0.0f : found->second;
}

// No emitter setting depends on an int, so there is no Apply here.
void KitVisualEffect::SetInt(const std::string& name, int value) { ints_[name] = value; }

int KitVisualEffect::GetInt(const std::string& name) const {
    auto found = ints_.find(name);
    return found == ints_.end() ? 0 : found->second;
}

void KitVisualEffect::SetVector2(const std::string& name, engine::Vec2 value) {
    if (name == "StartLifeTime") startLifeTime_ = value;
    Apply();
}

void KitVisualEffect::SetVector3(const std::string& name, engine::Vec3 value) {
    if (name != "ParticleLocalPosition") return;
    particlePosition_ = value;
    // Remembered apart from the position, because the origin is a valid place too. Until this is
    // set, Apply leaves the emitter where it stands.
    placed_ = true;
    Apply();
}

void KitVisualEffect::SetVector4(const std::string& name, engine::Vec4 value) {
    if (name == "Color") colour_ = value;
    Apply();
}

void KitVisualEffect::SetTexture(const std::string&, std::shared_ptr<engine::Texture> value) {
    texture_ = std::move(value);
}

void KitVisualEffect::SetGradient(const std::string&, const engine::Gradient& value) {
    gradient_ = value;
    Apply();
}

void KitVisualEffect::SetAnimationCurve(const std::string&, const KitCurve& value) {
    sizeOverLife_ = value;
    Apply();
}

void KitVisualEffect::Apply() {
    engine::ParticleEmitter* emitter = Emitter();
    if (!emitter) return;
    // An unset float reads as 0, which would silence the dust, so a missing density counts as 1. A
    // missing "Rate" does stay 0 and stops the emitter.
    const float density = floats_.count("DustDensity") ? GetFloat("DustDensity") : 1.0f;
    emitter->rate = std::max(0.0f, GetFloat("Rate") * density);
    emitter->emitting = emitter->rate > 0;
    const float size = floats_.count("Size") ? GetFloat("Size") : 1.0f;
    emitter->startSize = size * 0.5f;
    // Without a curve a particle grows fourfold: size 1 runs from 0.5 to 2. Of a curve only the
    // value at 1 counts.
    emitter->endSize = size * (sizeOverLife_.points.empty() ? 2.0f : std::max(0.0f, sizeOverLife_.Evaluate(1)));
    // The mean of the range, and then half its width as a fraction of that mean: 2 to 4 s gives 3
    // s and a jitter of 1/3.
    emitter->lifetime = std::max(0.1f, (startLifeTime_.x + startLifeTime_.y) / 2);
    emitter->lifetimeJitter =
        startLifeTime_.y > 0 ? (startLifeTime_.y - startLifeTime_.x) / (2 * emitter->lifetime) : 0;
    // A wheel spinning backwards throws dust as fast: -4 and 4 both give 2.6 m/s.
    emitter->speed = kBaseSpeed + std::abs(GetFloat("InitialSpeedMultiplier")) * kSpeedPerUnit;
    emitter->drag = std::max(0.0f, GetFloat("ParticleDragCoEff"));
    const engine::Vec4 born = colour_ * gradient_.Evaluate(0), faded = colour_ * gradient_.Evaluate(1);
    emitter->startColour = born;
    // The end alpha is 0 whatever the gradient says, so particles fade out rather than vanish at
    // once.
    emitter->endColour = {faded.x, faded.y, faded.z, 0};
    if (placed_) emitter->Owner().SetPosition(particlePosition_);
}
