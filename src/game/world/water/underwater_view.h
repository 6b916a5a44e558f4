#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/render/light.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
}

/// What the player sees with the camera under the water: the screen tinted the water's green and the world
/// closing in behind its murk a few metres away. The map's own sky and fog come back as the camera surfaces.
class UnderwaterView : public engine::Component {
public:
    engine::Ref<engine::Object> tint;                  ///< the full-screen tint, shown only under water
    engine::Vec4 murkZenith{0.05f, 0.2f, 0.2f, 1};     ///< sRGB: the light from above, through the water
    engine::Vec4 murkHorizon{0.09f, 0.25f, 0.22f, 1};  ///< sRGB: the colour the distance fades into
    float murkDensity = 0.14f;                         ///< per metre: about 20 m of sight
    float murkAmbient = 0.55f;                         ///< share of the sky's light that reaches under the water

    void Show();
    void Hide();
    bool Shown() const { return shown_; }
    /// Whether any view is under water now: what is photographed for keeps (the showroom's pictures) waits.
    static bool AnyShown() { return showing_ > 0; }

private:
    void OnDisable() override;
    void OnLateFrame() override;
    void ApplyMurk();

    bool shown_ = false;
    static inline int showing_ = 0;  ///< views shown now
    engine::Environment above_;      ///< the sky as it was above the water, given back on surfacing
    uint64_t appliedVersion_ = 0;
};
