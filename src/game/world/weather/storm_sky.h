#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/render/light.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
}

/// Darkens the map under rain: the sky, its light and the sun dim towards a storm's grey as the weather's wetness
/// rises, the fog thickens, and the clouds turn from white to slate.
class stormSky : public engine::Component {
public:
    engine::Vec4 stormZenith{0.25f, 0.28f, 0.33f, 1};  ///< sRGB
    engine::Vec4 stormHorizon{0.48f, 0.5f, 0.53f, 1};  ///< sRGB
    float stormSun = 0.3f;                             ///< share of the clear day's sunlight left at full rain
    float stormAmbient = 0.75f;                        ///< share of the clear day's sky light left at full rain
    float stormFog = 3;                                ///< times the clear day's fog at full rain
    engine::Vec4 dryCloud{0.97f, 0.97f, 0.98f, 1};     ///< sRGB
    engine::Vec4 stormCloud{0.36f, 0.38f, 0.42f, 1};   ///< sRGB
    std::shared_ptr<engine::Material> cloudLook;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void Apply();

    bool started_ = false;
    engine::Environment clear_;  ///< the map's own sky, taken at start
    float clearSun_ = 0;
};
