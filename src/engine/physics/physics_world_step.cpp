// The step: structure and transforms brought in, Bullet stepped, poses written back, drawing between steps.

#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/body_list_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/split_broadphase.h"
#include "engine/physics/trigger_overlap.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"

namespace engine {

using namespace physics_detail;

bool PhysicsWorld::SetQueriesSeeStillTriggers(bool see) { return broadphase_->SetQueriesSeeStillTriggers(see); }

bool PhysicsWorld::AnyPieceInBox(Vec3 min, Vec3 max, btBroadphaseAabbCallback& callback) {
    return broadphase_->AnyInBox(ToBullet(min), ToBullet(max), callback);
}

void PhysicsWorld::Wake(btRigidBody& rigid) {
    rigid.activate(true);
    if (rigid.getUserIndex() == kBodyObject)
        static_cast<BodyListWorld*>(world_)->NoteWoken(*static_cast<BodyState*>(rigid.getUserPointer()));
}

void PhysicsWorld::BuildChangedStructure() {
    RefreshChangedShapes();
    if (structureChanged_ || treeStamp_ != Transform::TreeStamp()) RebuildStructure();
    if (bodiesChanged_) {
        bodiesChanged_ = false;
        for (BodyState* state : bodies_)
            if (state->dirty) BuildBody(*state);
    }
    if (jointsPending_) {
        jointsPending_ = false;
        for (JointState* joint : joints_) {
            if (!joint->built) BuildJoint(*joint);
            // A joint whose bodies are not there yet is tried again at every sync.
            if (!joint->built) jointsPending_ = true;
        }
    }
}

void PhysicsWorld::Unmirror(Transform& owner, const BodyState* body, const ColliderState* collider) {
    auto found = mirrored_.find(&owner);
    if (found == mirrored_.end()) return;
    if (body && found->second.body == body) found->second.body = nullptr;
    if (collider) std::erase(found->second.colliders, collider);
    owner.Unwatch();
    if (!found->second.body && found->second.colliders.empty()) mirrored_.erase(found);
    ++mirrorChanges_;
}

void PhysicsWorld::SyncTransforms() {
    SyncStructure();
    Transform::TakeChangedWatched(changedObjects_);
    // Visiting only what moved must do exactly what visiting everything does: the same states, in list order.
    if (visitAll_ || changedObjects_.size() * 4 > bodies_.size() + colliders_.size()) {
        SyncEveryTransform();
        return;
    }
    if (changedObjects_.empty()) return;
    // A moving car lists the same pieces in the same order at every step: what they mirror, in list order, is
    // worked out again only when the list or the mirror changed.
    bool remember = changedObjects_.size() >= kRememberedSync;
    SyncList& list = remember ? rememberedSync_ : freshSync_;
    if (!remember || list.mirrorChanges != mirrorChanges_ || list.objects != changedObjects_) {
        if (remember) {
            list.objects = changedObjects_;
            list.mirrorChanges = mirrorChanges_;
        }
        list.bodies.clear();
        list.colliders.clear();
        for (const Transform* object : changedObjects_) {
            auto found = mirrored_.find(object);
            if (found == mirrored_.end()) continue;
            if (found->second.body) list.bodies.push_back(found->second.body);
            list.colliders.insert(list.colliders.end(), found->second.colliders.begin(), found->second.colliders.end());
        }
        auto byIndex = [](const auto* a, const auto* b) { return a->index < b->index; };
        std::sort(list.bodies.begin(), list.bodies.end(), byIndex);
        std::sort(list.colliders.begin(), list.colliders.end(), byIndex);
    }
    for (BodyState* state : list.bodies) SyncBodyTransform(*state);
    for (ColliderState* state : list.colliders) SyncColliderTransform(*state);
}

void PhysicsWorld::SyncEveryTransform() {
    visitAll_ = false;
    ++mirrorChanges_;
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->index = i;
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->index = i;
    for (BodyState* state : bodies_) SyncBodyTransform(*state);
    for (ColliderState* state : colliders_) SyncColliderTransform(*state);
}

void PhysicsWorld::FreshenBare(BodyState& state) {
    if (state.rigid->isKinematicObject()) SyncBodyTransform(state, true);
}

void PhysicsWorld::SyncBodyTransform(BodyState& state, bool unseen) {
    Transform& place = state.body->Owner();
    if (place.Stamp() == state.stamp || !state.rigid) return;
    bool meetsNothing = state.colliders.empty() && state.rigid->isKinematicObject();
    // Left stale (its stamp says so): whoever reads it later brings it in first.
    if (meetsNothing && state.constraints == 0 && !unseen) return;
    Pose pose = PoseOf(place);
    if (!Finite(pose.position) || !Finite(pose.rotation)) {
        Log::Error("RigidBody on '{}': refused a non-finite pose", state.body->Owner().name);
        place.SetPose(state.current.position, state.current.rotation);
        state.stamp = place.Stamp();
        return;
    }
    state.stamp = place.Stamp();
    state.rigid->setWorldTransform(ToBullet(Pose{pose * state.centre, pose.rotation}));
    // Kept at the last step's pose, the interpolation transform gives a kinematic body the velocity of its move.
    bool jump = state.body->skipMoveVelocity_;
    state.body->skipMoveVelocity_ = false;
    if (jump || !(state.body->movesWithVelocity_ && state.rigid->isKinematicObject()))
        state.rigid->setInterpolationWorldTransform(state.rigid->getWorldTransform());
    state.previous = state.current = pose;
    state.restedAStep = false;
    // A kinematic body with nothing solid on it meets nothing (a wheel's cap, until it flies off): it need not wake,
    // and its box in the broadphase may stay where it was, instead of being reworked at every step the car moves.
    if (meetsNothing) {
        state.boxedAtStep = 0;
        return;
    }
    Wake(*state.rigid);
    world_->updateSingleAabb(state.rigid);
    state.boxedAtStep = stepNumber;
}

void PhysicsWorld::SyncColliderTransform(ColliderState& state) {
    Object& place = state.collider->Owner();
    if (place.Layer() != state.layer) ChangeLayer(state);
    if (place.Stamp() == state.stamp || !state.shape) return;
    state.stamp = place.Stamp();
    if (!Finite(place.Position()) || !Finite(place.Rotation()) || !Finite(place.LossyScale())) {
        Log::Error("{} on '{}': ignored a non-finite pose", state.collider->TypeName(), state.collider->Owner().name);
        return;
    }
    if (glm::any(glm::greaterThan(glm::abs(place.LossyScale() - state.scale), Vec3(kPoseTolerance)))) {
        Rebuild(*state.collider);
        RebuildStructure();
        return;
    }
    if (state.object) {
        state.object->setWorldTransform(ToBullet(PoseOf(place) * state.shapeToObject));
        state.changedAtStep = stepNumber;
        world_->updateSingleAabb(state.object);
        state.boxedAtStep = stepNumber;
    } else if (state.body && state.body->rigid && state.childIndex >= 0) {
        BodyState& body = *state.body;
        // On the body's own object it keeps its place in the body however the object moves (a scale change, the one
        // thing that could move it, rebuilds the body above).
        if (&place == &body.body->Owner()) return;
        Pose bodyPose = PoseOf(body.body->Owner());
        Pose child = bodyPose.Inverse() * PoseOf(place) * state.shapeToObject;
        child.position -= body.centre;
        Pose old = FromBullet(body.compound->getChildTransform(state.childIndex));
        if (glm::any(glm::greaterThan(glm::abs(old.position - child.position), Vec3(kPoseTolerance))) ||
            glm::any(
                glm::greaterThan(glm::abs(Vec4(old.rotation.x, old.rotation.y, old.rotation.z, old.rotation.w) -
                                          Vec4(child.rotation.x, child.rotation.y, child.rotation.z, child.rotation.w)),
                                 Vec4(kPoseTolerance)))) {
            body.compound->updateChildTransform(state.childIndex, ToBullet(child), true);
            world_->updateSingleAabb(body.rigid);
            body.boxedAtStep = stepNumber;
        }
    }
}

void PhysicsWorld::ChangeLayer(ColliderState& state) {
    bool first = state.layer < 0;
    state.layer = state.collider->Owner().Layer();
    if (first || !state.shape) return;
    // Pairs are filtered when they appear: take the collider out and put it back so the new layer's rules apply.
    ForgetPairs(&state);
    btCollisionObject* object = state.object ? state.object : state.body ? state.body->rigid : nullptr;
    if (!object || !object->getBroadphaseHandle()) return;
    world_->getPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(), dispatcher_);
    if (state.object) {
        world_->removeCollisionObject(state.object);
        world_->addCollisionObject(state.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
        world_->removeRigidBody(state.body->rigid);
        world_->addRigidBody(state.body->rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        ApplySettings(*state.body->body);
    }
}

void PhysicsWorld::Step() {
    float step = Time::PhysicsStep();
    SyncTransforms();
    ApplySpringJoints(step);
    std::vector<std::pair<BodyState*, Vec3>>& swept = sweptScratch_;
    swept.clear();
    auto noteApproach = [](BodyState* state) {
        if (!state->rigid) return;
        state->velocityBefore = FromBullet(state->rigid->getLinearVelocity());
        state->spinBefore = FromBullet(state->rigid->getAngularVelocity());
    };
    // A sleeping kinematic body's velocity has not changed since it was last noted (it fell asleep at rest).
    if (const std::vector<BodyState*>* awake = static_cast<BodyListWorld*>(world_)->AwakeKinematic()) {
        for (BodyState* state : MovingBodies()) noteApproach(state);
        for (BodyState* state : *awake) noteApproach(state);
    } else {
        for (BodyState* state : bodies_) noteApproach(state);
    }
    for (BodyState* state : MovingBodies())
        if (state->body->continuous_)
            swept.emplace_back(state, FromBullet(state->rigid->getWorldTransform().getOrigin()));
    // Nothing in the step looks for triggers: its swept tests meet solids only.
    bool seeStillTriggers = SetQueriesSeeStillTriggers(false);
    ++stepNumber;  // the collision test of this step begins in it, and nothing moves between
    world_->stepSimulation(step, 0, step);
    SetQueriesSeeStillTriggers(seeStillTriggers);
    for (BodyState* state : MovingBodies()) {
        btVector3 spin = state->rigid->getAngularVelocity();
        float limit = state->body->maxAngularSpeed_;
        if (spin.length2() > limit * limit) state->rigid->setAngularVelocity(spin * (limit / spin.length()));
    }
    ClampSweptBodies(swept);
    WriteBack();
    CheckJointBreaks(step);
    DispatchEvents();
}

void PhysicsWorld::WriteBack() {
    std::vector<BodyState*>& written = writtenScratch_;
    written.clear();
    for (BodyState* state : MovingBodies()) {
        Pose centrePose = FromBullet(state->rigid->getWorldTransform());
        Pose pose{centrePose.position - centrePose.rotation * state->centre, centrePose.rotation};
        if (!Finite(pose.position) || !Finite(pose.rotation) ||
            !Finite(FromBullet(state->rigid->getLinearVelocity())) ||
            !Finite(FromBullet(state->rigid->getAngularVelocity())))
            pose = ResetNonFinite(*state);
        state->previous = state->current;
        state->current = pose;
        state->body->Owner().SetPose(pose.position, pose.rotation);
        written.push_back(state);
    }
    for (BodyState* state : written) {
        state->stamp = state->body->Owner().Stamp();
        for (ColliderState* collider : state->colliders) collider->stamp = collider->collider->Owner().Stamp();
    }
}

Pose PhysicsWorld::ResetNonFinite(BodyState& state) {
    // An absurd force (a collider of astronomical size, a spring torn to infinity) leaves no state to go on from:
    // the body goes back to its last finite pose, at rest, rather than spreading NaN to everything it touches.
    if (!state.warnedNonFinite)
        Log::Warning("RigidBody on '{}': its state went non-finite in a step; put back at rest where it last was",
                     state.body->Owner().name);
    state.warnedNonFinite = true;
    Pose pose = state.current;
    state.rigid->setWorldTransform(ToBullet(Pose{pose * state.centre, pose.rotation}));
    state.rigid->setInterpolationWorldTransform(state.rigid->getWorldTransform());
    state.rigid->setLinearVelocity(btVector3(0, 0, 0));
    state.rigid->setAngularVelocity(btVector3(0, 0, 0));
    state.rigid->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    state.rigid->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    state.rigid->clearForces();
    world_->updateSingleAabb(state.rigid);
    return pose;
}

void PhysicsWorld::Interpolate() {
    float step = Time::PhysicsStep();
    float alpha = step > 0 ? static_cast<float>((Time::Now() - Time::PhysicsTime()) / step) : 1;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (BodyState* state : MovingBodies()) {
        if (!state->body->interpolate_) continue;
        Transform& place = state->body->Owner();
        if (place.Stamp() != state->stamp) continue;  // game code moved it since the step
        Vec3 position = glm::mix(state->previous.position, state->current.position, alpha);
        Quat rotation = glm::slerp(state->previous.rotation, state->current.rotation, alpha);
        place.SetPose(position, rotation);
        if (!state->interpolated) interpolatedBodies_.push_back(state);
        state->interpolated = true;
        state->interpolatedStamp = place.Stamp();
    }
}

void PhysicsWorld::RestoreInterpolated() {
    for (BodyState* state : interpolatedBodies_) {
        state->interpolated = false;
        Transform& place = state->body->Owner();
        if (place.Stamp() != state->interpolatedStamp) continue;
        place.SetPose(state->current.position, state->current.rotation);
        state->stamp = place.Stamp();
    }
    interpolatedBodies_.clear();
}

}  // namespace engine
