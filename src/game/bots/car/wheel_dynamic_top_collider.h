#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Mesh;
class MeshCollider;
}  // namespace engine
namespace drive {
class CarWheel;
}

/// A collider over the top half of one of the player car's wheels, switched on only while the wheel stands on
/// ground that leans more than 30 degrees to its side (a kerb's face, a wall), so that the tyre's flank meets it.
class WheelDynamicTopCollider : public engine::Component {
public:
    engine::Ref<engine::MeshCollider> _topMeshCollider;
    engine::Ref<drive::CarWheel> _wheelController;
    engine::Ref<engine::Transform> _colliderTransform;
    engine::Ref<engine::Transform> _rotationTargetTransform;
    engine::Ref<drive::CarWheel> _wheel;

    /// The top half of a wheel of `radius` and `width` (m) about its axle, the local x axis.
    static std::shared_ptr<engine::Mesh> TopHalfWheelMesh(float radius, float width);
    /// The collider's size for a wheel's size: at most 2.5 cm smaller, a tenth for small wheels.
    static float Shrunk(float size);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
};
