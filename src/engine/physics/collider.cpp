/*
 * Carries property changes and queries between a collider component and the physics world.
 * Enabling adds the collider to the world; disabling or destroying removes it. Setters store their
 * value first and then, where the shape or pairing depends on it, tell the world, but only while
 * `state_` is set; otherwise the stored value is all that changes. Size and centre setters drop a
 * bad value with a logged error and keep the old one. The queries answer from the world's state
 * where they can and fall back to the object tree or its position.
 */
#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"

namespace engine {

using namespace physics_detail;

namespace {
// Returns false every time, so the checks below can put it on the right of `||` and log only on
// failure.
bool Refuse(const Component& component, const char* what) {
    Log::Error("{} on '{}': refused a non-finite or negative {}", component.TypeName(), component.Owner().name, what);
    return false;
}
// Zero passes; NaN and infinity fail on `isfinite`, and -0.5 on the comparison.
bool CheckSize(const Component& component, float value, const char* what) {
    return (std::isfinite(value) && value >= 0) || Refuse(component, what);
}
bool CheckVector(const Component& component, Vec3 value, const char* what) {
    return Finite(value) || Refuse(component, what);
}
}  // namespace

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Collider::OnDisable() { PhysicsWorld::Get().Remove(*this); }
void Collider::OnDestroy() { PhysicsWorld::Get().Remove(*this); }

void Collider::ShapeChanged() {
    if (state_) PhysicsWorld::Get().MarkShapeChanged(*this);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    if (state_) PhysicsWorld::Get().Rebuild(*this);
}

void Collider::SetHearsBodiesOnly(bool only) {
    if (only == hearsBodiesOnly_) return;
    hearsBodiesOnly_ = only;
    // Pairs are filtered when they appear: rebuilt, it meets the world anew under the new rule.
    if (state_) PhysicsWorld::Get().Rebuild(*this);
}

// Only stores the value: unlike the trigger flags, it asks for no rebuild.
void Collider::SetMaterial(const PhysicsMaterial& material) { material_ = material; }

void Collider::SetModifiesContacts(bool modifies) { modifiesContacts_ = modifies; }

RigidBody* Collider::AttachedBody() const {
    // The world has found it already, unless bodies or the tree changed since.
    if (state_ && PhysicsWorld::Get().StructureCurrent()) return state_->body ? state_->body->body : nullptr;
    // Walks upwards from the collider's own object, so the nearest body wins. One that is not
    // running is passed over: with a stopped body here and a running one on the parent, the
    // parent's is returned.
    for (const Object* at = &Owner(); at; at = at->Parent())
        for (const auto& component : at->Components())
            if (auto* body = dynamic_cast<RigidBody*>(component.get()); body && body->Running()) return body;
    return nullptr;
}

void Collider::WorldBounds(Vec3& min, Vec3& max) const {
    // Both early returns below leave this zero-size box at the object's position, so the outputs
    // are always set.
    min = max = Owner().Position();
    if (!state_) return;
    PhysicsWorld::Get().SyncStructure();
    if (!state_->shape) return;
    btVector3 low, high;
    state_->shape->getAabb(ToBullet(state_->ShapePose()), low, high);
    min = FromBullet(low);
    max = FromBullet(high);
}

void BoxCollider::SetCentre(Vec3 local) {
    if (!CheckVector(*this, local, "centre")) return;
    centre_ = local;
    ShapeChanged();
}
void BoxCollider::SetSize(Vec3 size) {
    if (!CheckVector(*this, size, "size")) return;
    size_ = size;
    ShapeChanged();
}

void SphereCollider::SetCentre(Vec3 local) {
    if (!CheckVector(*this, local, "centre")) return;
    centre_ = local;
    ShapeChanged();
}
void SphereCollider::SetRadius(float metres) {
    if (!CheckSize(*this, metres, "radius")) return;
    radius_ = metres;
    ShapeChanged();
}

void CapsuleCollider::SetCentre(Vec3 local) {
    if (!CheckVector(*this, local, "centre")) return;
    centre_ = local;
    ShapeChanged();
}
void CapsuleCollider::SetRadius(float metres) {
    if (!CheckSize(*this, metres, "radius")) return;
    radius_ = metres;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float metres) {
    if (!CheckSize(*this, metres, "height")) return;
    height_ = metres;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(Axis axis) {
    axis_ = axis;
    ShapeChanged();
}

// Fills a new Mesh rather than the old one, so other holders of the previous `geometry_` see no
// change. A null mesh leaves it empty.
void MeshCollider::TakeGeometry() {
    geometry_.reset();
    if (!mesh_) return;
    auto copy = std::make_shared<Mesh>();
    copy->name = mesh_->name;
    copy->positions = mesh_->positions;
    copy->uvs = mesh_->uvs;
    copy->subMeshes = mesh_->subMeshes;
    geometry_ = std::move(copy);
}
void MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    TakeGeometry();
    ShapeChanged();
}
void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    TakeGeometry();
    ShapeChanged();
}
// Keeps the current `geometry_`, whereas `SetConvex` copies `mesh_` afresh.
void MeshCollider::SetSimplifiedHull(bool simplified) {
    simplifiedHull_ = simplified;
    ShapeChanged();
}

}  // namespace engine
