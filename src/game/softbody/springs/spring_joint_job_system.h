#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}

/// One step of a damped spring that pulls a point towards another while their distance lies between the spring's
/// two bounds; outside them, or closer than the tolerance, the point keeps its velocity.
struct SpringJointJob {
    engine::Vec3 position{0};
    engine::Vec3 velocity{0};
    engine::Vec3 connectedPosition{0};
    float spring = 10;         ///< 1/s²: acceleration per metre stretched beyond the shortest distance
    float damper = 1;          ///< 1/s
    float minDistance = 0.5f;  ///< metres
    float maxDistance = 2;     ///< metres
    float tolerance = 0.01f;   ///< metres
    float deltaTime = 0;       ///< seconds

    /// The velocity after one step.
    engine::Vec3 Execute() const;
};

/// Hangs its object on a spring from a point of another object: integrated by hand every physics step, without a
/// body, so that a dangling sign or cable end swings after whatever it hangs from.
class SpringJointJobSystem : public engine::Component {
public:
    engine::Ref<engine::Transform> connectedObject;
    engine::Vec3 connectedAnchor{0};  ///< in the connected object's frame
    float spring = 10;
    float damper = 1;
    float minDistance = 0.5f;  ///< metres
    float maxDistance = 2;     ///< metres
    float tolerance = 0.01f;   ///< metres
    engine::Vec3 velocity{0};  ///< m/s
    engine::Vec3 position{0};  ///< where the object is, world space

private:
    void OnStart() override;
    void OnPhysicsStep() override;
};
