#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {

class Collider;
class RigidBody;

/// One point of a contact, as its receiver sees it.
struct ContactPoint {
    Vec3 point{0};         ///< world position, halfway between the two surfaces
    Vec3 normal{0};        ///< unit, pointing from the other collider into the receiver
    float separation = 0;  ///< metres; negative while the surfaces overlap
    Ref<Collider> own;     ///< the receiver's collider at this point
    Ref<Collider> other;   ///< the other collider at this point
};

/// A touch between two colliders, delivered to OnContactEnter / Stay / Exit of the components of each collider's
/// object and of its body's object.
struct Contact {
    Ref<Collider> collider;     ///< the other collider
    Ref<RigidBody> body;        ///< the other collider's body; empty for static geometry
    Ref<Collider> ownCollider;  ///< the receiver's collider
    std::vector<ContactPoint> points;
    Vec3 impulse{0};           ///< total impulse of the last step on the receiver, newton-seconds
    Vec3 relativeVelocity{0};  ///< the other's velocity minus the receiver's at the first point, m/s
};

/// One contact point that a contact hook may change before the solver sees it.
struct ModifiableContactPoint {
    Vec3 point{0};
    Vec3 normal{0};        ///< unit, pointing from `other` into `collider`
    float separation = 0;  ///< metres; set it to change how far the solver pushes
    bool ignored = false;  ///< set to drop the point for this step
};

/// The points between a collider flagged with `Collider::SetModifiesContacts` and another collider, handed to the
/// hooks of `Physics::ContactHook()` before each solve.
struct ModifiableContactPair {
    Collider* collider = nullptr;  ///< the flagged collider
    Collider* other = nullptr;
    std::vector<ModifiableContactPoint> points;
};

}  // namespace engine
