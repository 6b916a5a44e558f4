// Colliders, bodies and their shapes coming into the world, changing and leaving it.

#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"

namespace engine {

using namespace physics_detail;

void PhysicsWorld::Add(Collider& collider) {
    if (collider.state_) return;
    auto* state = new ColliderState();
    static uint64_t joined = 0;
    state->collider = &collider;
    state->order = ++joined;
    collider.state_ = state;
    // After the list, by its place as of the last full visit: colliders that left since keep the others in order.
    state->index = colliders_.empty() ? 0 : colliders_.back()->index + 1;
    colliders_.push_back(state);
    queuedColliders_.push_back(state);
    mirrored_[&collider.Owner()].colliders.push_back(state);
    ++mirrorChanges_;
    collider.Owner().Watch();
    structureChanged_ = true;
}

void PhysicsWorld::RemoveObject(ColliderState& state) {
    if (state.object && state.inWorld) world_->removeCollisionObject(state.object);
    delete state.object;
    state.object = nullptr;
    state.inWorld = false;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderState* state = collider.state_;
    if (!state) return;
    ForgetPairs(state);
    RemoveObject(*state);
    if (state->body) {
        std::erase(state->body->colliders, state);
        MarkBodyChanged(*state->body);
    }
    std::erase(colliders_, state);
    if (state->shapeDirty) std::erase(changedShapes_, state);
    Unmirror(collider.Owner(), nullptr, state);
    collider.state_ = nullptr;
    if (state->body && state->body->compound && state->childIndex >= 0) {
        // The compound still points at this shape until the body is rebuilt: rebuild it now.
        BuildBody(*state->body);
    }
    std::erase(queuedColliders_, state);
    delete state;
    // A collider that leaves takes no other collider from its body, nor gives it to another: the rest stand.
    structureChanged_ = true;
}

void PhysicsWorld::Rebuild(Collider& collider) {
    ColliderState* state = collider.state_;
    if (!state) return;
    ForgetPairs(state);
    RemoveObject(*state);
    if (state->body) MarkBodyChanged(*state->body);
    state->stamp = 0;
    if (std::find(queuedColliders_.begin(), queuedColliders_.end(), state) == queuedColliders_.end())
        queuedColliders_.push_back(state);
    structureChanged_ = true;
    // The old shape may be in a compound: rebuild the body before deleting it.
    btCollisionShape* old = state->shape;
    state->shape = nullptr;
    if (state->body) {
        std::erase(state->body->colliders, state);
        BuildBody(*state->body);
    }
    delete old;
    delete state->meshInterface;
    state->meshInterface = nullptr;
    delete state->edgeInfo;
    state->edgeInfo = nullptr;
}

void PhysicsWorld::MarkShapeChanged(Collider& collider) {
    ColliderState* state = collider.state_;
    if (!state) return;
    if (collider.IsTrigger()) ForgetPairs(state);
    if (!state->shapeDirty) changedShapes_.push_back(state);
    state->shapeDirty = true;
}

void PhysicsWorld::RefreshChangedShapes() {
    // A hull of as many points is updated in place; anything else is rebuilt, which changes the structure.
    for (ColliderState* state : changedShapes_) {
        if (!state->shapeDirty) continue;
        state->shapeDirty = false;
        if (!RefreshHull(*state)) Rebuild(*state->collider);
    }
    changedShapes_.clear();
}

bool PhysicsWorld::RefreshHull(ColliderState& state) {
    auto* mesh = dynamic_cast<MeshCollider*>(state.collider);
    auto* hull = dynamic_cast<btConvexHullShape*>(state.shape);
    const Mesh* geometry = mesh ? mesh->AssignedGeometry() : nullptr;
    // A hull asked to become simplified has the points of the whole one: it is rebuilt reduced, not refreshed.
    if (!hull || !mesh->Convex() || !geometry || !state.triangles || !state.convexHull || state.reducedHull ||
        ReducesHull(mesh->SimplifiedHull(), geometry->positions.size()) ||
        geometry->positions.size() != static_cast<size_t>(hull->getNumPoints()) ||
        mesh->Owner().LossyScale() != state.scale)
        return false;
    btVector3* points = hull->getUnscaledPoints();
    TriangleData& data = *state.triangles;
    for (size_t i = 0; i < geometry->positions.size(); ++i) {
        Vec3 p = geometry->positions[i] * state.scale;
        points[i] = ToBullet(p);
        data.positions[i] = p;
        data.min = i == 0 ? p : glm::min(data.min, p);
        data.max = i == 0 ? p : glm::max(data.max, p);
    }
    hull->recalcLocalAabb();
    state.hull.reset();
    state.changedAtStep = stepNumber;
    if (state.object) {
        world_->updateSingleAabb(state.object);
    } else if (state.body && state.body->compound) {
        state.body->compound->recalculateLocalAabb();
        world_->updateSingleAabb(state.body->rigid);
    }
    return true;
}

void PhysicsWorld::Add(RigidBody& body) {
    if (body.state_) return;
    auto* state = new BodyState();
    state->body = &body;
    body.state_ = state;
    bodies_.push_back(state);
    BodiesMoveDifferently();
    mirrored_[&body.Owner()].body = state;
    ++mirrorChanges_;
    body.Owner().Watch();
    MarkStructureChanged();
}

void PhysicsWorld::Remove(RigidBody& body) {
    BodyState* state = body.state_;
    if (!state) return;
    for (JointState* joint : joints_)
        if (joint->own == state || joint->other == state) Rebuild(*joint);
    for (ColliderState* collider : colliders_)
        if (collider->body == state) {
            ForgetPairs(collider);
            RemoveObject(*collider);
            collider->body = nullptr;
            collider->childIndex = -1;
            collider->stamp = 0;
        }
    if (state->rigid) world_->removeRigidBody(state->rigid);
    std::erase(bodies_, state);
    if (state->interpolated) std::erase(interpolatedBodies_, state);
    BodiesMoveDifferently();
    Unmirror(body.Owner(), state, nullptr);
    body.state_ = nullptr;
    delete state;
    MarkStructureChanged();
}

}  // namespace engine
