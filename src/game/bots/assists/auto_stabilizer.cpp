/*
 * At each physics step the car's lean is turned into a righting torque by a cross product.
 */
#include "game/bots/assists/auto_stabilizer.h"

#include "engine/scene/object.h"

void AutoStabilizer::Initialize(engine::RigidBody* rigidBody, float stabilityTorque) {
    _rigidbody = rigidBody;
    _stabilityTorque = stabilityTorque;
}

engine::Vec3 AutoStabilizer::TorqueFor(engine::Vec3 up) const {
    // On its side, up (1, 0, 0) gives (0, 0, 1) times 5000, which turns x towards y; exactly
    // upside down the product is zero, as when upright.
    return _stabilityTorque * glm::cross(up, _stabilityAxis);
}

void AutoStabilizer::OnPhysicsStep() {
    engine::RigidBody* body = _rigidbody.Get();
    if (!body) return;
    body->AddTorque(TorqueFor(Owner().Up()), engine::ForceMode::Force);
}
