#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// Marks an object that moves on its own (a press, a swinging hammer): a car touching it is always in contact, and
/// its speed drives the collision tick. Measured from its motion every physics step.
class dynamicCollider : public engine::Component {
public:
    engine::Vec3 posPrev{0};
    engine::Vec3 velocity{0};  ///< m/s
    float speed = 0;           ///< m/s

private:
    void OnStart() override;
    void OnPhysicsStep() override;
};
