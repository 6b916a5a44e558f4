#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/component.h"

/// Pushes a race bot back towards upright at every physics step: the torque grows with how far the car leans,
/// full on its side and none when upright.
class AutoStabilizer : public engine::Component {
public:
    engine::Ref<engine::RigidBody> _rigidbody;
    float _stabilityTorque = 5000;         ///< N m at a right angle from upright
    engine::Vec3 _stabilityAxis{0, 1, 0};  ///< the world direction the car's up is brought to

    void Initialize(engine::RigidBody* rigidBody, float stabilityTorque);
    /// The world torque for a car whose up axis is `up`.
    engine::Vec3 TorqueFor(engine::Vec3 up) const;

private:
    void OnPhysicsStep() override;
};
