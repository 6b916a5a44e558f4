/*
 * Takes the starting distance once, then each physics step moves both objects by equal and
 * opposite amounts along the line between them, carrying no velocity over.
 */
#include "game/softbody/springs/dual_spring_joint.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"

static constexpr float kCoincident = 1e-5f;  ///< metres; objects closer than this have no direction between them

void dualSpringJoint::OnStart() {
    engine::Transform* other = connectedTransform.Get();
    if (!other) {
        engine::Log::Error("Connected Transform is not assigned.");
        return;
    }
    initialDistance = glm::distance(Owner().Position(), other->Position());
}

void dualSpringJoint::OnPhysicsStep() {
    engine::Transform* other = connectedTransform.Get();
    if (!other) return;
    engine::Vec3 between = other->Position() - Owner().Position();
    float length = glm::length(between);
    // Started 1 m apart and now 3 m, with the defaults: held is 2, so each object moves 1 * 0.1 *
    // 0.9 = 0.09 m.
    float held = length < initialDistance ? initialDistance : (length > maxDistance ? maxDistance : length);
    // Coincident objects get a zero direction, so neither moves and nothing is divided by zero.
    engine::Vec3 direction = length > kCoincident ? between / length : engine::Vec3(0);
    float half = held * 0.5f;
    velocityA = direction * half * springStrength * damping;
    velocityB = -velocityA;
    Owner().SetPosition(Owner().Position() + velocityA);
    other->SetPosition(other->Position() + velocityB);
}
