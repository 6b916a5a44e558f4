#pragma once

#include <limits>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class RigidBody;
}

/// A spring with a damper between this object's body and `connectedBody`, measured between two anchor points, that
/// breaks (removes itself) when its force passes `breakForce`: a trailer on a rope, a swinging sign on a chain.
class CustomSpringJoint : public engine::Component {
public:
    engine::Ref<engine::RigidBody> connectedBody;
    engine::Vec3 anchor{0, 0.5f, 0};                             ///< own local space
    float spring = 10;                                           ///< newtons per metre of stretch
    float damper = 0.2f;                                         ///< newtons per m/s of relative velocity
    float minDistance = 0;                                       ///< metres of slack
    float maxDistance = std::numeric_limits<float>::infinity();  ///< metres past which the stretch is measured
    float breakForce = std::numeric_limits<float>::infinity();   ///< newtons
    engine::Vec3 connectedAnchor{0};  ///< the connected body's local space; set at start so it starts unstretched
    engine::Ref<engine::RigidBody> rb;

private:
    void OnStart() override;
    void OnPhysicsStep() override;
};

/// The stretch force of a spring `distance` long: zero within the slack, measured from `maxDistance` past it.
float SpringStretchForce(float distance, float spring, float minDistance, float maxDistance);
