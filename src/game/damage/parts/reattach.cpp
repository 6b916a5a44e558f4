/*
 * Restores a part's parent, then its local pose, then its body's state.
 */
#include "game/damage/parts/reattach.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

void ReattachPart(engine::Object& part, engine::Object* holder, engine::Vec3 localPosition, engine::Quat localRotation,
                  engine::RigidBody* body) {
    if (holder) part.SetParent(holder, false);
    // Set after the parent, because the pose is meant in the holder's frame.
    part.SetLocalPose(localPosition, localRotation);
    if (!body) return;
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
    body->SetKinematic(true);
}
