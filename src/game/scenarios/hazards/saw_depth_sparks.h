#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleEmitter;
class Transform;
}  // namespace engine

/// Sparks on both faces of a spinning saw blade where it cuts into the surface below it, more the deeper it cuts.
class SawDepthSparks : public engine::Component {
public:
    float diskRadius = 0.5f;     ///< m
    float diskThickness = 0.1f;  ///< m
    engine::Ref<engine::Transform> rayOrigin;
    engine::Ref<engine::ParticleEmitter> sparksLeft, sparksRight;
    engine::LayerMask groundLayer = engine::Physics::kAllLayers;
    float rayDistance = 1;         ///< m
    float minPenetration = 0.02f;  ///< m
    float maxSparkRate = 40;       ///< sparks a second per side

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void SetRates(float rate);
};
