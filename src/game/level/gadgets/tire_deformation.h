#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/softbody/skin/vertex_weights.h"

namespace engine {
class Material;
class MeshRenderer;
class Slider;
}  // namespace engine
namespace drive {
class CarWheel;
}
class DeformTire;

/// A soft tyre: its rubber flattens where it meets the ground, more under a heavier load and much more once it is
/// punctured, and its sidewalls bulge beside the flat; where its tread nodes (`DeformTire`) are pushed in by a kerb or
/// a pole, the rubber follows them. It also holds the tyre's pressure and, at its first frame,
/// makes "Rubber XRAY", the tyre's shape in the x-ray material beside the tyre, hidden until the x-ray view shows it.
class TireDeformation : public engine::Component {
public:
    /// How the tyre gives, pumped up or flat; a punctured tyre goes from one to the other.
    struct DeformationData {
        float m_colliderRadius = 0.85f;    ///< share of the tyre's radius the ground can flatten it down to
        float m_sensorInflate = 0.08f;     ///< metres a sidewall bulges out per metre the tread is flattened
        float m_radialStiffness = 220000;  ///< N/m: the load that sags the tread by a metre
    };

    DeformationData m_tireOk, m_tireFlat;
    float m_tireInflated = 0.5f;  ///< 0..1 of full pressure, as the tyre-pressure view shows it
    float maxRadius = 0.31f;      ///< m, the tread's radius at rest; taken from the tyre's mesh at its first frame
    bool inflated = true;         ///< cleared when the tyre is punctured; its wheel's own state wins
    float dampSpeed = 0.6f;       ///< seconds a punctured tyre takes to go flat
    float dampSpeedUp = 0.25f;    ///< seconds it takes to pump up again
    float dampRef = 0;            ///< the rate of that change, carried between frames
    /// The car's wheel whose ground and load squash this tyre; the drawn tyre is placed at its centre.
    engine::Ref<drive::CarWheel> m_vehicleWheel;
    engine::Ref<engine::MeshRenderer> rubberRend;
    std::shared_ptr<engine::Material> xrayMat;

    void Inflate(const engine::Slider& slider);
    engine::MeshRenderer* XRayCopy() const { return copy_.Get(); }
    /// 0 pumped up .. 1 flat.
    float Flatness() const { return flatness_; }
    /// Let down: its wheel is (or, without one, the body marked it so).
    bool Punctured() const;
    /// Round, as a repair leaves it; a tyre whose wheel is still let down goes flat again.
    void Restore();

private:
    void OnStart() override;
    void OnLateFrame() override;

    void MakeXRayCopy();
    /// Moves the drawn rubber after the tread nodes that something beside the tyre pushes in.
    void FollowDents(std::span<engine::Vec3> positions);

    engine::Ref<engine::MeshRenderer> copy_;
    std::vector<engine::Vec3> rest_;
    std::vector<float> restFromAxle_;  ///< m, each rest vertex's distance from the axle
    engine::Ref<DeformTire> dents_;
    VertexWeights dentWeights_;
    std::vector<engine::Vec3> nodesNow_;
    float innerRadius_ = 0;
    float flatness_ = 0;
    bool atRest_ = true;
};
