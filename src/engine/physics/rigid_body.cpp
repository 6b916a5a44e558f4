/*
 * Turns the component's settings, velocities and forces into calls on its Bullet rigid body.
 * Settings are kept in the component's own fields and handed to the physics world when the body
 * has a state, so they can be set while it has none. Calls that read or change motion go through
 * `Live` first, which brings pending structural changes into effect, and have a fallback for when
 * there is no rigid body. Values are checked for being finite before they reach a field or Bullet,
 * because a single NaN would spread through the solver.
 */
#include "engine/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"

namespace engine {

using namespace physics_detail;

namespace {

// Returns true on every call, so a setter can write `if (!Finite(x) && Refused(...)) return;` and
// log only when the check has failed.
bool Refused(const RigidBody& body, const char* what) {
    Log::Error("RigidBody on '{}': refused a non-finite {}", body.Owner().name, what);
    return true;
}

/// The body in the world, built now if it was added since the last step; nullptr while disabled.
btRigidBody* Live(BodyState* state) {
    if (!state) return nullptr;
    PhysicsWorld& world = PhysicsWorld::Get();
    // The world's structure is synced before the state is freshened and `rigid` is read, since a
    // body added just now may not have one until then.
    world.SyncStructure();
    world.Freshen(*state);
    return state->rigid;
}

// Turns the diagonal local inertia into world axes as R · diag(I) · Rᵀ; `scaled` multiplies the
// columns of R. Moments (1, 2, 3) on a body turned 90° about z become (2, 1, 3).
btMatrix3x3 WorldInertia(const btRigidBody& rigid) {
    btVector3 local = rigid.getLocalInertia();
    const btMatrix3x3& basis = rigid.getWorldTransform().getBasis();
    return basis.scaled(local) * basis.transpose();
}

}  // namespace

void RigidBody::OnEnable() { PhysicsWorld::Get().Add(*this); }
void RigidBody::OnDisable() { PhysicsWorld::Get().Remove(*this); }
void RigidBody::OnDestroy() { PhysicsWorld::Get().Remove(*this); }

void RigidBody::SetMass(float kg) {
    // A refused mass leaves the old one in place. Zero is refused too, as Bullet takes a mass of
    // zero to mean a static body.
    if (!std::isfinite(kg) || kg <= 0) {
        Log::Error("RigidBody on '{}': refused mass {}", Owner().name, kg);
        return;
    }
    mass_ = kg;
    if (state_) PhysicsWorld::Get().ApplySettings(*this);
}

void RigidBody::SetDrag(float perSecond) {
    if (!std::isfinite(perSecond) && Refused(*this, "drag")) return;
    drag_ = perSecond;
    if (state_) PhysicsWorld::Get().ApplySettings(*this);
}

void RigidBody::SetAngularDrag(float perSecond) {
    if (!std::isfinite(perSecond) && Refused(*this, "angular drag")) return;
    angularDrag_ = perSecond;
    if (state_) PhysicsWorld::Get().ApplySettings(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    // Unlike the other setters, this one brings the body up to date before applying the new mode,
    // and applies it only if there is a rigid body.
    if (Live(state_)) PhysicsWorld::Get().ApplySettings(*this);
}

void RigidBody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (state_) PhysicsWorld::Get().ApplySettings(*this);
}

void RigidBody::SetConstraints(uint32_t constraints) {
    // Drops bits outside the six axes: 71 (64 + 7) is stored as 7, `FreezePosition`.
    constraints_ = constraints & FreezeAll;
    if (state_) PhysicsWorld::Get().ApplySettings(*this);
}

void RigidBody::SetMaxAngularSpeed(float radiansPerSecond) {
    if (!std::isfinite(radiansPerSecond) && Refused(*this, "maximum angular speed")) return;
    // Negative limits become 0, so the clamp in `SetAngularVelocity` never scales by a negative
    // factor.
    maxAngularSpeed_ = std::max(radiansPerSecond, 0.0f);
}

void RigidBody::SetContinuous(bool continuous) { continuous_ = continuous; }
void RigidBody::SetInterpolate(bool interpolate) { interpolate_ = interpolate; }

Vec3 RigidBody::CentreOfMass() const {
    if (customCentre_ || !Live(state_)) return centreOfMass_;
    Vec3 scale = Owner().LossyScale();
    // The state's centre is in scaled units, so the scale is divided out per axis and its sign put
    // back: 3 under a scale of -2 gives -1.5. The 1e-6 floor avoids dividing by zero, and an axis
    // of zero scale gives 0.
    return state_->centre / glm::max(glm::abs(scale), Vec3(1e-6f)) * glm::sign(scale);
}

void RigidBody::SetCentreOfMass(Vec3 local) {
    if (!Finite(local) && Refused(*this, "centre of mass")) return;
    centreOfMass_ = local;
    customCentre_ = true;
    if (state_) PhysicsWorld::Get().MarkBodyChanged(*state_);
}

void RigidBody::ResetCentreOfMass() {
    customCentre_ = false;
    if (state_) PhysicsWorld::Get().MarkBodyChanged(*state_);
}

Vec3 RigidBody::WorldCentreOfMass() const {
    // Bullet keeps a body's origin at its centre of mass, so the origin of its transform is the
    // answer.
    if (btRigidBody* rigid = Live(state_)) return FromBullet(rigid->getWorldTransform().getOrigin());
    return Owner().TransformPoint(centreOfMass_);
}

Vec3 RigidBody::Inertia() const {
    // Called for its effect alone: pending changes are worked in before the field is read.
    Live(state_);
    return inertia_;
}

void RigidBody::SetInertia(Vec3 moments) {
    // Zero moments are accepted. NaN needs the finite check, because it compares false with
    // `lessThan`.
    if ((!Finite(moments) || glm::any(glm::lessThan(moments, Vec3(0)))) && Refused(*this, "inertia")) return;
    inertia_ = moments;
    customInertia_ = true;
    if (state_) PhysicsWorld::Get().ApplySettings(*this);
}

void RigidBody::ResetInertia() {
    customInertia_ = false;
    if (state_) PhysicsWorld::Get().ApplySettings(*this);
}

Vec3 RigidBody::Velocity() const {
    btRigidBody* rigid = Live(state_);
    return rigid ? FromBullet(rigid->getLinearVelocity()) : Vec3(0);
}

void RigidBody::SetVelocity(Vec3 velocity) {
    if (!Finite(velocity) && Refused(*this, "velocity")) return;
    if (btRigidBody* rigid = Live(state_); rigid && !kinematic_) {
        // The linear factor cancels motion along axes where it is 0. Setting a velocity does not
        // wake a body in Bullet, hence the `activate` after it.
        rigid->setLinearVelocity(ToBullet(velocity) * rigid->getLinearFactor());
        rigid->activate(true);
    }
}

Vec3 RigidBody::AngularVelocity() const {
    btRigidBody* rigid = Live(state_);
    return rigid ? FromBullet(rigid->getAngularVelocity()) : Vec3(0);
}

void RigidBody::SetAngularVelocity(Vec3 velocity) {
    if (!Finite(velocity) && Refused(*this, "angular velocity")) return;
    if (btRigidBody* rigid = Live(state_); rigid && !kinematic_) {
        float length = glm::length(velocity);
        // Keeps the axis and shortens the spin: 14 rad/s under a limit of 7 is scaled by 0.5. A
        // zero vector never gets here, so there is no division by zero.
        if (length > maxAngularSpeed_) velocity *= maxAngularSpeed_ / length;
        rigid->setAngularVelocity(ToBullet(velocity) * rigid->getAngularFactor());
        rigid->activate(true);
    }
}

Vec3 RigidBody::PointVelocity(Vec3 worldPoint) const {
    btRigidBody* rigid = Live(state_);
    if (!rigid || !Finite(worldPoint)) return Vec3(0);
    // Bullet wants the point relative to the centre of mass, in world axes, and returns v + ω × r.
    return FromBullet(rigid->getVelocityInLocalPoint(ToBullet(worldPoint) - rigid->getWorldTransform().getOrigin()));
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    if (!Finite(force) && Refused(*this, "force")) return;
    btRigidBody* rigid = Live(state_);
    if (!rigid || kinematic_) return;
    btVector3 f = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            rigid->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again, so it cancels: 2 m/s² on 1200 kg is applied as
            // 2400 N.
            rigid->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            rigid->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rigid->applyCentralImpulse(f * mass_);
            break;
    }
    rigid->activate(true);
}

// Only the direction is turned to world axes, by the object's transform; `AddForce` does the
// checks.
void RigidBody::AddRelativeForce(Vec3 force, ForceMode mode) { AddForce(Owner().TransformDirection(force), mode); }

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!Finite(torque) && Refused(*this, "torque")) return;
    btRigidBody* rigid = Live(state_);
    if (!rigid || kinematic_) return;
    btVector3 t = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            rigid->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Torque is inertia times angular acceleration, and the inertia must be in world axes
            // because the torque is.
            rigid->applyTorque(WorldInertia(*rigid) * t);
            break;
        case ForceMode::Impulse:
            rigid->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Added straight to the spin, so no inertia is needed; the angular factor has to be
            // applied by hand here.
            rigid->setAngularVelocity(rigid->getAngularVelocity() + t * rigid->getAngularFactor());
            break;
    }
    rigid->activate(true);
}

void RigidBody::AddRelativeTorque(Vec3 torque, ForceMode mode) { AddTorque(Owner().TransformDirection(torque), mode); }

void RigidBody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    if ((!Finite(force) || !Finite(worldPoint)) && Refused(*this, "force or position")) return;
    btRigidBody* rigid = Live(state_);
    if (!rigid || kinematic_) return;
    btVector3 f = ToBullet(force);
    btVector3 arm = ToBullet(worldPoint) - rigid->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force:
            rigid->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            // The mass cancels only for the linear part. The turn caused by the arm still depends
            // on the body's inertia.
            rigid->applyForce(f * mass_, arm);
            break;
        case ForceMode::Impulse:
            rigid->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            rigid->applyImpulse(f * mass_, arm);
            break;
    }
    rigid->activate(true);
}

bool RigidBody::IsSleeping() const {
    btRigidBody* rigid = Live(state_);
    return rigid && rigid->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::Sleep() {
    btRigidBody* rigid = Live(state_);
    if (!rigid || kinematic_) return;
    // Both velocities are cleared first, so the body does not resume its old motion when something
    // wakes it.
    rigid->setLinearVelocity(btVector3(0, 0, 0));
    rigid->setAngularVelocity(btVector3(0, 0, 0));
    rigid->forceActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    if (btRigidBody* rigid = Live(state_); rigid && !kinematic_) {
        // The forced state takes hold even where Bullet would ignore an ordinary change of state;
        // `activate` then also resets the timer that counts towards sleep.
        rigid->forceActivationState(ACTIVE_TAG);
        rigid->activate(true);
    }
}

Vec3 RigidBody::Position() const {
    if (!Live(state_)) return Owner().Position();
    // The simulation's own pose, which can differ from the object's transform; without a rigid
    // body the transform is all there is.
    return state_->current.position;
}

Quat RigidBody::Rotation() const {
    if (!Live(state_)) return Owner().Rotation();
    return state_->current.rotation;
}

}  // namespace engine
