#pragma once

// A particle effect driven by named properties, as the kit's dust and burnout set them: "Rate", "Size", "Color",
// "StartLifeTime", "InitialSpeedMultiplier", "ParticleDragCoEff", "DustDensity", "ParticleLocalPosition" (the
// world point the particles rise from) and the bookkeeping ones "ID" and "UpdateTime". Its emitter is the
// `ParticleEmitter` on its first child.

#include <map>
#include <memory>
#include <string>

#include "engine/math/gradient.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/kitcar/car/kit_curve.h"

namespace engine {
class ParticleEmitter;
class Texture;
}  // namespace engine

class KitVisualEffect : public engine::Component {
public:
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int value);
    int GetInt(const std::string& name) const;
    void SetVector2(const std::string& name, engine::Vec2 value);
    void SetVector3(const std::string& name, engine::Vec3 value);
    void SetVector4(const std::string& name, engine::Vec4 value);
    void SetTexture(const std::string& name, std::shared_ptr<engine::Texture> value);
    void SetGradient(const std::string& name, const engine::Gradient& value);
    void SetAnimationCurve(const std::string& name, const KitCurve& value);

    engine::ParticleEmitter* Emitter() const;

private:
    /// Puts the properties into the emitter: called after every change, so the emitter always shows them.
    void Apply();

    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    engine::Vec2 startLifeTime_{2, 4};
    engine::Vec3 particlePosition_{0};
    bool placed_ = false;
    engine::Vec4 colour_{1};
    engine::Gradient gradient_;
    KitCurve sizeOverLife_;
    std::shared_ptr<engine::Texture> texture_;
};
