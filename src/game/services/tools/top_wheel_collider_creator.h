#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class MeshCollider;
}
namespace drive {
class CarWheel;
}

/// An authors' tool for trying a collider over the top half of a wheel: on its first frame it gives the mesh
/// collider the top half of the wheel, a little larger than the tyre so that the tyre's flank stays inside it.
class TopWheelColliderCreator : public engine::Component {
public:
    engine::Ref<drive::CarWheel> _wheel;
    engine::Ref<engine::MeshCollider> topMeshCollider;

    /// How much the collider adds to the wheel's radius and width (m): a tenth of the radius, at most 0.1 m.
    static float Margin(float radius);

private:
    void OnStart() override;
};
