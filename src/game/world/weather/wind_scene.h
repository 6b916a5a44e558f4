#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
}
class rainParticles;

/// The scene's wind, blowing where the clouds drift and harder as the weather wets: it slants the rain and sways
/// what hangs in it (flags, leaves) through their materials' "_Wind", and moves their wave phase ("_WaveAndDistance").
class windScene : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Material>> mats;  ///< the materials that sway
    engine::Ref<rainParticles> rain;
    engine::Vec3 dir{0};      ///< the wave phase; its x grows with time
    float speed = 0.4f;       ///< per second of game time: how fast the phase runs
    float calmWind = 0.8f;    ///< m/s on a dry day
    float stormWind = 5;      ///< m/s in full rain
    float calmSway = 0.12f;   ///< metres the freest part of a swaying thing moves on a dry day
    float stormSway = 0.45f;  ///< metres in full rain

    /// The wind now, metres per second.
    engine::Vec3 Velocity() const;

private:
    void OnFrame() override;
};
