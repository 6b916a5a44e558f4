#pragma once

#include "engine/math/vector.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"

namespace engine {

class RigidBody;

namespace physics_detail {
struct ColliderState;
}

/// A shape in the physics world. It belongs to the nearest enabled `RigidBody` on its object or above it; without one
/// it is static geometry. The shape takes the object's world scale. Disabling the component removes the shape at
/// once and raises no trigger or contact end.
class Collider : public Component {
public:
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind ShapeKind() const { return kind_; }

    bool IsTrigger() const { return trigger_; }
    /// A trigger reports overlaps (OnTriggerEnter / Exit) and pushes nothing.
    void SetTrigger(bool trigger);
    bool HearsBodiesOnly() const { return hearsBodiesOnly_; }
    /// A trigger that hears only colliders on a body: still geometry (the road under a car's look ahead) never pairs
    /// with it, so it costs nothing while it rides over a mesh it would only find overlapping or not.
    void SetHearsBodiesOnly(bool only);
    const PhysicsMaterial& Material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material);
    bool ModifiesContacts() const { return modifiesContacts_; }
    /// Hands this collider's contacts to the hooks of `Physics::ContactHook()` before each solve.
    void SetModifiesContacts(bool modifies);

    /// The body this collider belongs to, or nullptr when static.
    RigidBody* AttachedBody() const;
    /// Axis-aligned world bounds of the shape as the physics world has it (zero size while not in the world).
    void WorldBounds(Vec3& min, Vec3& max) const;
    /// Whether the collider may reach into the world box from `min` to `max`: a mesh where the box of one of its
    /// triangles meets it, anything else where its own box does. Allocates nothing.
    bool ReachesInto(Vec3 min, Vec3 max) const;
    /// A ray against this collider alone (a trigger too). For a mesh collider the hit carries the triangle and its UV.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const;

protected:
    explicit Collider(Kind kind) : kind_(kind) {}
    /// Rebuilds the shape after a change of size or mesh.
    void ShapeChanged();

private:
    friend struct physics_detail::ColliderState;
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Kind kind_;
    bool trigger_ = false;
    bool hearsBodiesOnly_ = false;
    bool modifiesContacts_ = false;
    PhysicsMaterial material_;
    physics_detail::ColliderState* state_ = nullptr;
};

}  // namespace engine
