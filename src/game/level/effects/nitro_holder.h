#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/single.h"

namespace drive {
class CarController;
}
namespace engine {
class ParticleEmitter;
}

/// The flames out of the player's exhaust: a steady jet while nitro burns, and a short burst on every backfire,
/// which the car's sound calls for.
class nitroHolder : public engine::Single<nitroHolder> {
public:
    std::vector<engine::Ref<engine::ParticleEmitter>> particles;  ///< one per exhaust
    int backfireBurst = 12;                                       ///< flame puffs per exhaust on a backfire

    /// Shoots one burst of flame out of every exhaust.
    void playParticle();
    /// The jet is lit: nitro burns in the car above.
    bool Burning() const { return burning_; }

private:
    void OnStart() override;
    void OnFrame() override;

    engine::Ref<drive::CarController> car_;
    bool burning_ = false;
};
