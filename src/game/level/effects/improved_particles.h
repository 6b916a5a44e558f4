#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace drive {
class CarWheel;
}
namespace engine {
class ParticleEmitter;
class RigidBody;
}  // namespace engine

/// What the car's wheels throw up from one kind of ground (dust off a dirt track, grit off gravel), one emitter per
/// wheel. It shows only while that wheel rolls on its ground, out of water, at speed.
class improvedParticles : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleEmitter>> particlesSyst;  ///< one per wheel, in the car's wheel order
    float minSpeed = 10;                                              ///< m/s the car must reach
    int groundIndex = 2;                                              ///< the ground kind this spray belongs to

    /// Whether a wheel sprays: it is `grounded` on ground kind `ground`, the car is not `inWater` and it moves at
    /// `speed` m/s.
    static bool Sprays(bool grounded, bool inWater, float speed, float minSpeed, int ground, int groundIndex);

private:
    void OnStart() override;
    void OnFrame() override;

    engine::Ref<engine::RigidBody> rigid_;
    std::vector<engine::Ref<drive::CarWheel>> wheels_;
};
