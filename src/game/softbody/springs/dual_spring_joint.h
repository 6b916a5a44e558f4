#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}

/// Draws its object and another towards each other every physics step, by a share of their distance held between
/// the distance they started at and `maxDistance`.
class dualSpringJoint : public engine::Component {
public:
    engine::Ref<engine::Transform> connectedTransform;
    float springStrength = 0.1f;
    float damping = 0.9f;
    float maxDistance = 2;      ///< metres
    engine::Vec3 velocityA{0};  ///< this object's move in the last step, metres
    engine::Vec3 velocityB{0};  ///< the other's
    float initialDistance = 0;  ///< metres, at the first step

private:
    void OnStart() override;
    void OnPhysicsStep() override;
};
