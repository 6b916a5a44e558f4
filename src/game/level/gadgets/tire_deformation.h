#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class MeshRenderer;
class Slider;
}  // namespace engine

/// A soft tyre's pressure and its x-ray copy: at its first frame it makes "Rubber XRAY", the tyre's shape in the
/// x-ray material beside the tyre, hidden until the x-ray view shows it.
class TireDeformation : public engine::Component {
public:
    struct DeformationData {
        float m_colliderRadius = 0.85f;
        float m_sensorInflate = 0.08f;
    };

    DeformationData m_tireOk, m_tireFlat;
    float m_tireInflated = 0.5f;  ///< 0..1 of full pressure, as the tyre-pressure view shows it
    float maxRadius = 0.31f;      ///< m
    bool inflated = true;         ///< cleared when the tyre goes flat
    engine::Ref<engine::MeshRenderer> rubberRend;
    std::shared_ptr<engine::Material> xrayMat;

    void Inflate(const engine::Slider& slider);
    engine::MeshRenderer* XRayCopy() const { return copy_.Get(); }

private:
    void OnStart() override;

    engine::Ref<engine::MeshRenderer> copy_;
};
