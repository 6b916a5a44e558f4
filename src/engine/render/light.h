#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

/// The sun: parallel light shining along its object's +z. The first enabled light lights the scene.
class Light : public Component {
public:
    Vec4 colour{1.0f, 0.96f, 0.88f, 1};  ///< sRGB
    float intensity = 3.2f;              ///< multiplies the colour, in the renderer's linear light units
    bool shadows = true;
    float shadowSoftness = 1.5f;  ///< filter radius in shadow-map texels

    Vec3 Direction() const;
    /// The light in charge: the first enabled one, or nullptr.
    static Light* Main();

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Light that comes from everywhere: the sky's colours, which also feed the ambient term, reflections and fog.
struct Environment {
    Vec4 zenith{0.25f, 0.45f, 0.80f, 1};   ///< sRGB sky straight up
    Vec4 horizon{0.72f, 0.82f, 0.92f, 1};  ///< sRGB sky at the horizon
    Vec4 ground{0.40f, 0.36f, 0.32f, 1};   ///< sRGB light bounced up from the ground
    float ambientIntensity = 0.8f;
    float skyIntensity = 1.0f;
    float fogDensity = 0.0035f;      ///< per metre, exponential
    float fogHeightFalloff = 0.02f;  ///< per metre of height: fog thins upwards
    float sunDiskSize = 0.9996f;     ///< cosine of the sun disk's angular radius
    float exposure = 1.0f;

    /// Bumped by whoever changes the fields, so the reflection map is redrawn.
    void Changed() { ++version; }
    uint64_t version = 1;

    static Environment& Current();
    /// Puts `next` in place of the current environment, with a new version so that the reflection map is redrawn.
    static void Set(const Environment& next) {
        uint64_t kept = Current().version;
        Current() = next;
        Current().version = kept;
        Current().Changed();
    }
};

}  // namespace engine
