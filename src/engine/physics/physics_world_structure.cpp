// Which colliders make up which body, and each body's compound, mass and settings.

#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/body_list_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kDefaultBodyRadius = 0.5f;  ///< metres; the inertia of a body without colliders is a ball's

float Volume(const ColliderState& state) {
    Vec3 h = state.halfExtents;
    switch (state.collider->ShapeKind()) {
        case Collider::Kind::Box:
            return 8 * h.x * h.y * h.z;
        case Collider::Kind::Sphere:
            return 4.18879f * h.x * h.x * h.x;
        case Collider::Kind::Capsule:
            return 3.14159f * h.x * h.x * (2 * h.y + 1.33333f * h.x);
        case Collider::Kind::Mesh:
            if (state.triangles) {
                Vec3 size = state.triangles->max - state.triangles->min;
                return std::max(size.x * size.y * size.z, 1e-6f);
            }
            return 1e-6f;
    }
    return 1e-6f;
}

float DampingFor(float drag) { return 1 - std::exp(-std::max(drag, 0.0f)); }

}  // namespace

void PhysicsWorld::RefreshBodyOwners() {
    bodyOwners_.clear();
    for (BodyState* body : bodies_) {
        // The first body among the object's components holds its colliders, as a search of them would find.
        auto [at, fresh] = bodyOwners_.try_emplace(&body->body->Owner(), body);
        if (fresh) continue;
        for (const auto& component : body->body->Owner().Components()) {
            if (component.get() == at->second->body) break;
            if (component.get() == body->body) {
                at->second = body;
                break;
            }
        }
    }
}

void PhysicsWorld::RebuildStructure() {
    RefreshChangedShapes();
    structureChanged_ = false;
    // A collider that came or got a new shape is placed alone; anything else (a body came or went, a collider went,
    // an object changed parent) may move colliders between bodies, and every one is looked at again.
    bool every = everyColliderChanged_ || treeStamp_ != Transform::TreeStamp();
    everyColliderChanged_ = false;
    treeStamp_ = Transform::TreeStamp();
    // Bodies come and go only with a look at every collider, so the table of them stands between those looks.
    if (every) RefreshBodyOwners();
    std::vector<ColliderState*>& visit = every ? colliders_ : queuedColliders_;
    std::vector<BodyState*>& changed = changedOwners_;
    changed.clear();
    auto markChanged = [&changed](BodyState& body) {
        if (!body.dirty) changed.push_back(&body);
        body.dirty = true;
    };
    for (ColliderState* state : visit) {
        BodyState* owner = nullptr;
        for (Object* at = &state->collider->Owner(); at && !owner; at = at->Parent())
            if (auto found = bodyOwners_.find(at); found != bodyOwners_.end()) owner = found->second;
        bool solid = !state->collider->IsTrigger();
        bool placed = state->shape && (state->object ? state->inWorld : (owner && solid && state->body == owner));
        if (owner == state->body && placed) continue;
        if (state->body && state->body != owner) {
            std::erase(state->body->colliders, state);
            markChanged(*state->body);
        }
        RemoveObject(*state);
        state->body = owner;
        if (!state->shape) state->shape = BuildShape(*state);
        if (!state->shape) continue;
        if (owner && solid) {
            if (std::find(owner->colliders.begin(), owner->colliders.end(), state) == owner->colliders.end())
                owner->colliders.push_back(state);
            markChanged(*owner);
        } else {
            PlaceCollider(*state);
        }
    }
    queuedColliders_.clear();
    if (!every) {
        for (BodyState* body : changed)
            if (body->dirty) BuildBody(*body);
        return;
    }
    visitAll_ = true;
    for (BodyState* body : bodies_) {
        body->depth = 0;
        for (Object* at = body->body->Owner().Parent(); at; at = at->Parent()) ++body->depth;
        if (body->dirty) BuildBody(*body);
    }
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; });
    BodiesMoveDifferently();
}

const std::vector<BodyState*>& PhysicsWorld::MovingBodies() {
    if (movingBodiesStale_) {
        movingBodiesStale_ = false;
        movingBodies_.clear();
        for (BodyState* state : bodies_)
            if (state->rigid && !state->body->kinematic_) movingBodies_.push_back(state);
    }
    return movingBodies_;
}

void PhysicsWorld::PlaceCollider(ColliderState& state) {
    Collider& collider = *state.collider;
    auto* object = new btCollisionObject();
    object->setCollisionShape(state.shape);
    object->setUserPointer(&state);
    object->setUserIndex(kColliderObject);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (collider.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= state.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    // Static geometry and static triggers sleep, so the world does not refresh their bounds at every step (they never
    // move on their own; a move from outside refreshes them at once); they still meet every body that is awake, and a
    // sleeping body stays in the triggers it was in.
    object->setActivationState(state.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object->setFriction(collider.Material().dynamicFriction);
    object->setRestitution(collider.Material().bounciness);
    Pose pose = PoseOf(collider.Owner()) * state.shapeToObject;
    object->setWorldTransform(ToBullet(pose));
    state.object = object;
    state.changedAtStep = stepNumber;
    state.boxedAtStep = 0;
    state.stamp = collider.Owner().Stamp();
    world_->addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    state.inWorld = true;
}

void PhysicsWorld::BuildBody(BodyState& state) {
    state.dirty = false;
    BodiesMoveDifferently();
    RigidBody& body = *state.body;
    Pose bodyPose = PoseOf(body.Owner());
    Pose toBody = bodyPose.Inverse();
    Vec3 bodyScale = body.Owner().LossyScale();

    std::vector<Pose> childPoses;
    Vec3 weighted{0};
    float volume = 0;
    for (ColliderState* collider : state.colliders) {
        if (IsConcave(*collider) && !body.kinematic_)
            Log::Warning("MeshCollider on '{}': a moving body needs a convex mesh; this one only blocks rays",
                         collider->collider->Owner().name);
        Pose child = toBody * PoseOf(collider->collider->Owner()) * collider->shapeToObject;
        childPoses.push_back(child);
        float v = Volume(*collider);
        weighted += child.position * v;
        volume += v;
        collider->stamp = collider->collider->Owner().Stamp();
    }
    if (body.customCentre_)
        state.centre = body.centreOfMass_ * bodyScale;
    else
        state.centre = volume > 0 ? weighted / volume : Vec3(0);

    auto* compound = new btCompoundShape(false, static_cast<int>(state.colliders.size()));
    for (size_t i = 0; i < state.colliders.size(); ++i) {
        Pose child = childPoses[i];
        child.position -= state.centre;
        compound->addChildShape(ToBullet(child), state.colliders[i]->shape);
        state.colliders[i]->childIndex = static_cast<int>(i);
    }
    compound->setMargin(0);

    for (JointState* joint : joints_)
        if (joint->own == &state || joint->other == &state) Rebuild(*joint);
    if (state.rigid) world_->removeRigidBody(state.rigid);
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    if (state.rigid) {
        linear = state.rigid->getLinearVelocity();
        angular = state.rigid->getAngularVelocity();
        delete state.rigid;
    }
    delete state.compound;
    state.compound = compound;
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, compound);
    state.rigid = new btRigidBody(info);
    state.rigid->setUserPointer(&state);
    state.rigid->setUserIndex(kBodyObject);
    state.rigid->setWorldTransform(ToBullet(Pose{bodyPose * state.centre, bodyPose.rotation}));
    // A kinematic body's velocity is read from how far it moved since the last step: without this it would seem to
    // have come from the origin in one step.
    state.rigid->setInterpolationWorldTransform(state.rigid->getWorldTransform());
    body.skipMoveVelocity_ = false;
    state.rigid->setLinearVelocity(linear);
    state.rigid->setAngularVelocity(angular);
    state.current = state.previous = bodyPose;
    state.stamp = body.Owner().Stamp();
    state.boxedAtStep = 0;
    world_->addRigidBody(state.rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ApplySettings(body);
}

void PhysicsWorld::ApplySettings(RigidBody& body) {
    BodyState* state = body.state_;
    if (!state || !state->rigid) return;
    Freshen(*state);  // a body set moving starts from where its transform stands
    BodiesMoveDifferently();
    btRigidBody& rigid = *state->rigid;
    bool wasStill = rigid.isStaticOrKinematicObject();
    int flags = rigid.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    bool wasKinematic = flags & btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.kinematic_)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(flags);

    btVector3 inertia(0, 0, 0);
    if (body.customInertia_)
        inertia = ToBullet(body.inertia_);
    else if (state->colliders.empty())
        inertia = btVector3(1, 1, 1) * (0.4f * body.mass_ * kDefaultBodyRadius * kDefaultBodyRadius);
    else
        state->compound->calculateLocalInertia(body.mass_, inertia);
    if (body.kinematic_) {
        rigid.setMassProps(0, btVector3(0, 0, 0));
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        // A kinematic body that stays put falls asleep like any other, and wakes when it is moved: a forest of
        // standing trees costs nothing per step.
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
        static_cast<BodyListWorld*>(world_)->NoteWoken(*state);
    } else {
        rigid.setMassProps(body.mass_, inertia);
        if (wasKinematic) rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    }
    if (!body.customInertia_) body.inertia_ = FromBullet(inertia);
    rigid.updateInertiaTensor();
    rigid.setDamping(DampingFor(body.drag_), DampingFor(body.angularDrag_));
    uint32_t c = body.constraints_;
    rigid.setLinearFactor(
        btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    rigid.setAngularFactor(
        btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    if (body.useGravity_ && !body.kinematic_) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBullet(gravity));
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    if (rigid.isStaticOrKinematicObject() != wasStill) static_cast<BodyListWorld*>(world_)->NoteMotionChanged();
}

}  // namespace engine
