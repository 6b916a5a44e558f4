#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// A detailed tree that a fast car knocks over: it stands as a kinematic trunk until it is hit, then falls as a
/// free body, carried off by the car's speed. The repair stands it up again.
class breakableTree : public engine::Component {
public:
    float mass = 180;         ///< kg of the falling tree
    float carryShare = 1.0f;  ///< of the car's velocity given to the tree as it breaks: it leaves ahead of the car
    float tipSpeed = 2.0f;    ///< rad/s of the tree's first fall, about the axis square to the blow
    bool broken = false;

    /// Knocked over by a car moving at `carVelocity`.
    void Break(engine::Vec3 carVelocity);
    /// Stands again where it grew.
    void Restore();

private:
    void OnCreate() override;
};
