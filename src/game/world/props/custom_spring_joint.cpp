/*
 * Pulls two bodies together with equal and opposite forces at each physics step, from the stretch
 * between two anchors and the bodies' relative velocity. The second anchor is placed on the first
 * at start, so connectedBody must be set by then for the spring to begin at zero length.
 */
#include "game/world/props/custom_spring_joint.h"

#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

// With a spring of 10, a minDistance of 1 and a maxDistance of 3, a distance of 2 gives 10, and a
// distance of 4 gives (4 - 3) * 10 = 10 instead of 30. A maxDistance of zero or less turns the
// second rule off.
float SpringStretchForce(float distance, float spring, float minDistance, float maxDistance) {
    float force = distance > minDistance ? (distance - minDistance) * spring : 0;
    if (maxDistance > 0 && distance > maxDistance) force = (distance - maxDistance) * spring;
    return force;
}

void CustomSpringJoint::OnStart() {
    rb = Owner().Get<engine::RigidBody>();
    if (engine::RigidBody* other = connectedBody.Get())
        connectedAnchor = other->Owner().InverseTransformPoint(Owner().TransformPoint(anchor));
}

void CustomSpringJoint::OnPhysicsStep() {
    engine::RigidBody* own = rb.Get();
    engine::RigidBody* other = connectedBody.Get();
    if (!own || !other) return;
    engine::Vec3 from = Owner().TransformPoint(anchor);
    engine::Vec3 to = other->Owner().TransformPoint(connectedAnchor);
    float distance = glm::length(to - from);
    // Anchors that nearly coincide have no usable direction; zero avoids dividing by a tiny
    // length.
    engine::Vec3 along = distance > engine::kNormaliseEpsilon ? (to - from) / distance : engine::Vec3(0);
    float stretch = SpringStretchForce(distance, spring, minDistance, maxDistance);
    // Within the slack the damper is off as well, so the bodies move freely.
    if (stretch == 0) return;
    engine::Vec3 force = along * stretch + damper * (other->Velocity() - own->Velocity());
    // Stretched beyond any force (its end thrown to the far side of the world), the spring breaks.
    if (!std::isfinite(glm::length(force))) {
        engine::Destroy(*this);
        return;
    }
    own->AddForce(force);
    other->AddForce(-force);
    if (std::isfinite(breakForce) && glm::length(force) > breakForce) engine::Destroy(*this);
}
