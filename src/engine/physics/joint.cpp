// Joints: hinges and configurable joints are Bullet constraints; spring joints are integrated here, implicitly,
// so that a stiffness of 100000 on light nodes stays stable.

#include "engine/physics/joint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/units.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/spring_joint.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {

using namespace physics_detail;

namespace {

/// Break limits may be infinite (never break) but not NaN.
bool CheckLimit(const Joint& joint, float value, const char* what) {
    if (!std::isnan(value)) return true;
    Log::Error("{} on '{}': refused a {} that is not a number", joint.TypeName(), joint.Owner().name, what);
    return false;
}

RigidBody* RunningBody(const Object& object) {
    RigidBody* body = object.Get<RigidBody>();
    return body && body->Running() ? body : nullptr;
}

/// A rotation whose z axis is `axis` (Bullet's hinge turns about the frame's z) and whose x axis is near `hint`.
Quat FrameFor(Vec3 axis, Vec3 hint) {
    Vec3 z = Normalised(axis);
    if (z == Vec3(0)) z = kForward;
    Vec3 x = hint - z * glm::dot(hint, z);
    if (glm::length(x) < 1e-4f) x = std::fabs(z.x) < 0.9f ? glm::cross(kRight, z) : glm::cross(kUp, z);
    x = Normalised(x);
    Vec3 y = glm::cross(z, x);
    return glm::quat_cast(Mat3(x, y, z));
}

bool InWorld(const BodyState* state) { return state && state->rigid; }

void SetHingeDetails(btHingeConstraint& hinge, const HingeJoint& joint, float step) {
    if (joint.UsesLimits()) {
        HingeLimits limits = joint.Limits();
        hinge.setLimit(limits.min * kRadiansPerDegree, limits.max * kRadiansPerDegree, 0.9f, 0.3f, 1.0f);
    } else {
        hinge.setLimit(1, -1);  // lower above upper: no limit
    }
    if (joint.UsesMotor()) {
        HingeMotor motor = joint.Motor();
        hinge.enableAngularMotor(true, motor.targetVelocity * kRadiansPerDegree, motor.force * step);
    } else {
        hinge.enableMotor(false);
    }
}

void SetAxisMotion(btGeneric6DofSpring2Constraint& constraint, int index, JointMotion motion, float low, float high) {
    if (motion == JointMotion::Locked)
        constraint.setLimit(index, 0, 0);
    else if (motion == JointMotion::Limited)
        constraint.setLimit(index, low, high);
    else
        constraint.setLimit(index, 1, -1);
}

void SetDrive(btGeneric6DofSpring2Constraint& constraint, int index, const JointDrive& drive, float target) {
    bool on = drive.spring > 0 || drive.damper > 0;
    constraint.enableSpring(index, on);
    if (!on) return;
    constraint.setStiffness(index, drive.spring);
    constraint.setDamping(index, drive.damper);
    constraint.setEquilibriumPoint(index, target);
}

void ConfigureSixAxes(btGeneric6DofSpring2Constraint& constraint, const ConfigurableJoint& joint) {
    float l = joint.linearLimit;
    SetAxisMotion(constraint, 0, joint.xMotion, -l, l);
    SetAxisMotion(constraint, 1, joint.yMotion, -l, l);
    SetAxisMotion(constraint, 2, joint.zMotion, -l, l);
    SetAxisMotion(constraint, 3, joint.angularXMotion, joint.lowAngularXLimit * kRadiansPerDegree,
                  joint.highAngularXLimit * kRadiansPerDegree);
    SetAxisMotion(constraint, 4, joint.angularYMotion, -joint.angularYLimit * kRadiansPerDegree,
                  joint.angularYLimit * kRadiansPerDegree);
    SetAxisMotion(constraint, 5, joint.angularZMotion, -joint.angularZLimit * kRadiansPerDegree,
                  joint.angularZLimit * kRadiansPerDegree);
    Vec3 angles = glm::eulerAngles(joint.targetRotation);
    SetDrive(constraint, 0, joint.xDrive, joint.targetPosition.x);
    SetDrive(constraint, 1, joint.yDrive, joint.targetPosition.y);
    SetDrive(constraint, 2, joint.zDrive, joint.targetPosition.z);
    for (int i = 0; i < 3; ++i) SetDrive(constraint, 3 + i, joint.angularDrive, angles[i]);
}

}  // namespace

// ---- the component

void Joint::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Joint::OnDisable() { PhysicsWorld::Get().Remove(*this); }
void Joint::OnDestroy() { PhysicsWorld::Get().Remove(*this); }

void Joint::SettingsChanged() {
    if (state_) PhysicsWorld::Get().ApplySettings(*this);
}
void Joint::Rebuild() {
    if (state_) PhysicsWorld::Get().Rebuild(*this);
}

void Joint::SetConnectedBody(RigidBody* body) {
    connectedBody_ = body;
    Rebuild();
}
void Joint::SetAnchor(Vec3 local) {
    if (!Finite(local)) {
        Log::Error("{} on '{}': refused a non-finite anchor", TypeName(), Owner().name);
        return;
    }
    anchor_ = local;
    Rebuild();
}
void Joint::SetConnectedAnchor(Vec3 local) {
    if (!Finite(local)) {
        Log::Error("{} on '{}': refused a non-finite anchor", TypeName(), Owner().name);
        return;
    }
    connectedAnchor_ = local;
    autoConnectedAnchor_ = false;
    Rebuild();
}
void Joint::SetAutoConnectedAnchor(bool automatic) {
    autoConnectedAnchor_ = automatic;
    Rebuild();
}
void Joint::SetBreakForce(float newtons) {
    if (CheckLimit(*this, newtons, "break force")) breakForce_ = newtons;
    if (state_) PhysicsWorld::Get().BreakLimitsChanged();
}
void Joint::SetBreakTorque(float newtonMetres) {
    if (CheckLimit(*this, newtonMetres, "break torque")) breakTorque_ = newtonMetres;
    if (state_) PhysicsWorld::Get().BreakLimitsChanged();
}
void Joint::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    Rebuild();
}
Vec3 Joint::CurrentForce() const { return state_ ? state_->lastForce : Vec3(0); }

void HingeJoint::SetAxis(Vec3 local) {
    if (!Finite(local)) {
        Log::Error("HingeJoint on '{}': refused a non-finite axis", Owner().name);
        return;
    }
    axis_ = local;
    Rebuild();
}
void HingeJoint::SetUseLimits(bool use) {
    useLimits_ = use;
    SettingsChanged();
}
void HingeJoint::SetLimits(HingeLimits limits) {
    limits_ = limits;
    SettingsChanged();
}
void HingeJoint::SetUseSpring(bool use) { useSpring_ = use; }
void HingeJoint::SetSpring(HingeSpring spring) { spring_ = spring; }
void HingeJoint::SetUseMotor(bool use) {
    useMotor_ = use;
    SettingsChanged();
}
void HingeJoint::SetMotor(HingeMotor motor) {
    motor_ = motor;
    SettingsChanged();
}
float HingeJoint::Angle() const {
    if (!state_) return 0;
    PhysicsWorld::Get().SyncStructure();
    auto* hinge = dynamic_cast<btHingeConstraint*>(state_->constraint);
    return hinge ? hinge->getHingeAngle() / kRadiansPerDegree : 0;
}

// ---- the world's side

void PhysicsWorld::Add(Joint& joint) {
    if (joint.state_) return;
    auto* state = new JointState();
    state->joint = &joint;
    joint.state_ = state;
    joints_.push_back(state);
    jointsPending_ = liveJointsStale_ = true;
}

void PhysicsWorld::Remove(Joint& joint) {
    JointState* state = joint.state_;
    if (!state) return;
    Rebuild(*state);
    std::erase(joints_, state);
    liveJointsStale_ = true;
    joint.state_ = nullptr;
    delete state;
}

void PhysicsWorld::Rebuild(Joint& joint) {
    if (!joint.state_) return;
    joint.state_->framed = false;  // its anchors, axis or bodies changed: take the frames anew
    Rebuild(*joint.state_);
}

void PhysicsWorld::Rebuild(JointState& state) {
    if (state.ignoring) JoinedMeet(state, true);
    if (state.constraint) {
        world_->removeConstraint(state.constraint);
        for (BodyState* body : {state.own, state.other})
            if (body) --body->constraints;
    }
    delete state.constraint;
    state.constraint = nullptr;
    state.own = state.other = nullptr;
    state.built = false;
    jointsPending_ = liveJointsStale_ = true;
}

namespace {

/// The joint's frames at today's pose, kept in the two objects' frames so that rebuilding the constraint later
/// (a collider of either body changed) keeps the angle it rests at.
void FrameJoint(JointState& state, const Pose& ownObject, const Pose& otherObject) {
    Joint& joint = *state.joint;
    RigidBody* other = joint.ConnectedBody();
    Vec3 anchor = joint.Owner().TransformPoint(joint.Anchor());
    Vec3 connected = other ? other->Owner().TransformPoint(joint.ConnectedAnchor()) : joint.ConnectedAnchor();
    Quat frame{1, 0, 0, 0};
    if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
        frame = FrameFor(joint.Owner().TransformDirection(hinge->Axis()), joint.Owner().TransformDirection(kUp));
    } else if (auto* six = dynamic_cast<ConfigurableJoint*>(&joint)) {
        Quat zFrame =
            FrameFor(joint.Owner().TransformDirection(six->axis), joint.Owner().TransformDirection(six->secondaryAxis));
        // FrameFor puts the primary axis on z and the secondary on x; the joint wants them on x and y.
        Mat3 basis = glm::mat3_cast(zFrame);
        frame = glm::quat_cast(Mat3(basis[2], basis[0], basis[1]));
    }
    state.ownFrame = ownObject.Inverse() * Pose{anchor, frame};
    state.otherFrame = otherObject.Inverse() * Pose{connected, frame};
    state.framed = true;
}

}  // namespace

void PhysicsWorld::BuildJoint(JointState& state) {
    Joint& joint = *state.joint;
    RigidBody* own = RunningBody(joint.Owner());
    RigidBody* other = joint.connectedBody_.Get();
    if (!own || !InWorld(own->state_)) return;
    if (other && !InWorld(other->state_)) return;
    state.own = own->state_;
    state.other = other ? other->state_ : nullptr;
    state.built = true;
    liveJointsStale_ = true;

    Pose ownObject{joint.Owner().Position(), joint.Owner().Rotation()};
    Pose otherObject = other ? Pose{other->Owner().Position(), other->Owner().Rotation()} : Pose{};
    if (!state.framed) {
        if (joint.autoConnectedAnchor_) {
            Vec3 anchor = joint.Owner().TransformPoint(joint.anchor_);
            joint.connectedAnchor_ = other ? other->Owner().InverseTransformPoint(anchor) : anchor;
        }
        FrameJoint(state, ownObject, otherObject);
    }
    // Centres of mass from the objects' poses, which may be newer than the bodies' until the next step.
    Pose ownCentre{ownObject * state.own->centre, ownObject.rotation};
    Pose otherCentre = other ? Pose{otherObject * state.other->centre, otherObject.rotation} : Pose{};
    Pose inOwn = ownCentre.Inverse() * ownObject * state.ownFrame;
    Pose inOther = otherCentre.Inverse() * otherObject * state.otherFrame;
    state.ownAnchor = inOwn.position;
    state.otherAnchor = inOther.position;
    if (joint.kind_ == Joint::Kind::Spring) {
        if (other && other != own && !joint.enableCollision_) JoinedMeet(state, false);
        return;
    }

    btTransform frameA = ToBullet(inOwn);
    btTransform frameB = ToBullet(inOther);
    btRigidBody& a = *state.own->rigid;
    btRigidBody& b = other ? *state.other->rigid : btTypedConstraint::getFixedBody();
    if (joint.kind_ == Joint::Kind::Hinge) {
        auto* hinge = new btHingeConstraint(a, b, frameA, frameB);
        SetHingeDetails(*hinge, static_cast<HingeJoint&>(joint), Time::PhysicsStep());
        state.constraint = hinge;
    } else {
        auto* six = new btGeneric6DofSpring2Constraint(a, b, frameA, frameB);
        ConfigureSixAxes(*six, static_cast<ConfigurableJoint&>(joint));
        state.constraint = six;
    }
    state.constraint->enableFeedback(true);
    for (BodyState* body : {state.own, state.other})
        if (body) {
            ++body->constraints;
            Freshen(*body);
        }
    world_->addConstraint(state.constraint, !joint.enableCollision_);
    Wake(a);
}

void PhysicsWorld::JoinedMeet(JointState& state, bool meet) {
    btRigidBody& a = *state.own->rigid;
    btRigidBody& b = *state.other->rigid;
    a.setIgnoreCollisionCheck(&b, !meet);
    b.setIgnoreCollisionCheck(&a, !meet);
    state.ignoring = !meet;
    btBroadphaseProxy* pa = a.getBroadphaseHandle();
    btBroadphaseProxy* pb = b.getBroadphaseHandle();
    if (!pa || !pb) return;
    // A pair they already have goes with what it held, or it would go on pushing them apart; and as the broadphase
    // pairs boxes only as they come to overlap, two that already do and stand still would never meet again.
    if (!meet)
        world_->getPairCache()->removeOverlappingPair(pa, pb, dispatcher_);
    else if (TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax))
        world_->getPairCache()->addOverlappingPair(pa, pb);
}

void PhysicsWorld::ApplySettings(Joint& joint) {
    JointState* state = joint.state_;
    if (!state || !state->constraint) return;
    if (auto* hinge = dynamic_cast<btHingeConstraint*>(state->constraint))
        SetHingeDetails(*hinge, static_cast<HingeJoint&>(joint), Time::PhysicsStep());
    Wake(state->constraint->getRigidBodyA());
}

namespace {

constexpr int kSpringIterations = 8;  ///< passes over the springs per step; stiff chains need several

/// One stretched spring of this step, as a soft constraint along the line between its anchors.
struct SpringRow {
    JointState* state;
    btRigidBody* a;
    btRigidBody* b;  ///< nullptr: anchored to the world
    bool aFixed, bFixed;
    btVector3 normal, armA, armB;
    float bias;         ///< step × stiffness × stretch, newton-seconds
    float gain;         ///< step × (stiffness × step + damper)
    float inverseMass;  ///< along the normal at the anchors
    float accumulated = 0;
};

/// The spring's row for this step, or false when it is slack or both ends are fixed (a frozen net costs nothing).
bool MakeSpringRow(JointState& state, const SpringJoint& spring, float step, SpringRow& row) {
    btRigidBody* a = state.own->rigid;
    btRigidBody* b = state.other ? state.other->rigid : nullptr;
    row.aFixed = a->isStaticOrKinematicObject();
    row.bFixed = !b || b->isStaticOrKinematicObject();
    if (row.aFixed && row.bFixed) return false;
    btVector3 pa = a->getWorldTransform() * ToBullet(state.ownAnchor);
    btVector3 pb = b ? b->getWorldTransform() * ToBullet(state.otherAnchor) : ToBullet(state.otherAnchor);
    btVector3 d = pb - pa;
    float length = d.length();
    float low = spring.minDistance - spring.tolerance, high = spring.maxDistance + spring.tolerance;
    float stretch = length > high ? length - high : length < low ? length - low : 0;
    state.lastForce = Vec3(0);
    if (stretch == 0 || length < 1e-6f) return false;
    row = {&state,
           a,
           b,
           row.aFixed,
           row.bFixed,
           d / length,
           pa - a->getWorldTransform().getOrigin(),
           b ? pb - b->getWorldTransform().getOrigin() : btVector3(0, 0, 0),
           0,
           0,
           0};
    float stiffness = std::max(spring.spring, 0.0f), damper = std::max(spring.damper, 0.0f);
    row.bias = step * stiffness * stretch;
    row.gain = step * (stiffness * step + damper);
    const btVector3& n = row.normal;
    if (!row.aFixed)
        row.inverseMass += a->getInvMass() + (a->getInvInertiaTensorWorld() * row.armA.cross(n)).cross(row.armA).dot(n);
    if (!row.bFixed)
        row.inverseMass += b->getInvMass() + (b->getInvInertiaTensorWorld() * row.armB.cross(n)).cross(row.armB).dot(n);
    return std::isfinite(row.bias) && std::isfinite(row.gain) && std::isfinite(row.inverseMass);
}

/// Implicit: the impulse J that satisfies J = bias + gain × (separating speed after J), so that any stiffness is
/// stable. Solved over all springs together by repeated passes.
void SolveSpringRow(SpringRow& row) {
    btVector3 vb = row.b ? row.b->getVelocityInLocalPoint(row.armB) : btVector3(0, 0, 0);
    float separating = (vb - row.a->getVelocityInLocalPoint(row.armA)).dot(row.normal);
    float delta = (row.bias + row.gain * separating - row.accumulated) / (1 + row.gain * row.inverseMass);
    row.accumulated += delta;
    if (!row.aFixed) row.a->applyImpulse(row.normal * delta, row.armA);
    if (!row.bFixed) row.b->applyImpulse(-row.normal * delta, row.armB);
}

}  // namespace

const std::vector<JointState*>& PhysicsWorld::LiveJoints() {
    if (liveJointsStale_) {
        liveJointsStale_ = false;
        liveJoints_.clear();
        for (JointState* state : joints_) {
            if (!state->built) continue;
            // Both ends of a spring held (a frozen net): it pulls on nothing and its force stays as it was, which
            // breaks it only if it already exceeds its limit.
            const Joint& joint = *state->joint;
            bool frozen = joint.kind_ == Joint::Kind::Spring && state->own->rigid->isStaticOrKinematicObject() &&
                          (!state->other || state->other->rigid->isStaticOrKinematicObject());
            if (frozen && !(glm::length(state->lastForce) > joint.breakForce_)) continue;
            liveJoints_.push_back(state);
        }
    }
    return liveJoints_;
}

void PhysicsWorld::ApplySpringJoints(float step) {
    static std::vector<SpringRow> springRows;  // main thread only; kept to avoid an allocation per step
    springRows.clear();
    for (JointState* state : LiveJoints()) {
        Joint& joint = *state->joint;
        if (joint.kind_ == Joint::Kind::Spring) {
            // A spring with a moving end reads both ends' poses: one left out while frozen comes in now.
            bool moving = !state->own->rigid->isStaticOrKinematicObject() ||
                          (state->other && !state->other->rigid->isStaticOrKinematicObject());
            if (moving) {
                Freshen(*state->own);
                if (state->other) Freshen(*state->other);
            }
            SpringRow row;
            if (MakeSpringRow(*state, static_cast<SpringJoint&>(joint), step, row)) springRows.push_back(row);
            continue;
        }
        if (!state->constraint) continue;
        float threshold = std::min(joint.breakForce_, joint.breakTorque_) * step;
        state->constraint->setBreakingImpulseThreshold(threshold);
        auto* hinge = dynamic_cast<btHingeConstraint*>(state->constraint);
        auto& hingeJoint = static_cast<HingeJoint&>(joint);
        if (!hinge || !hingeJoint.useSpring_) continue;
        // Spring towards the target angle as a torque on both bodies about the hinge axis.
        btRigidBody& a = hinge->getRigidBodyA();
        btRigidBody& b = hinge->getRigidBodyB();
        btVector3 axis = a.getWorldTransform().getBasis() * hinge->getAFrame().getBasis().getColumn(2);
        float angle = hinge->getHingeAngle();
        float rate = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis);  // the angle grows as A turns
        HingeSpring s = hingeJoint.spring_;
        float torque = s.spring * (angle - s.targetPosition * kRadiansPerDegree) + s.damper * rate;
        if (!std::isfinite(torque)) continue;
        a.applyTorque(-axis * torque);
        b.applyTorque(axis * torque);
        Wake(a);
    }
    for (int pass = 0; pass < kSpringIterations; ++pass)
        for (SpringRow& row : springRows) SolveSpringRow(row);
    for (SpringRow& row : springRows) {
        row.state->lastForce = FromBullet(row.normal) * (row.accumulated / step);
        Wake(*row.a);
        if (row.b) Wake(*row.b);
    }
}

void PhysicsWorld::CheckJointBreaks(float step) {
    std::vector<std::pair<Ref<Joint>, float>> broken;
    // Something changed since the springs were applied: every joint is looked at, as the step left it.
    for (JointState* state : liveJointsStale_ ? joints_ : liveJoints_) {
        Joint& joint = *state->joint;
        float force = 0;
        if (state->constraint) {
            if (state->constraint->isEnabled()) {
                state->lastForce = Vec3(state->constraint->getAppliedImpulse() / step);
                continue;
            }
            // The solver leaves the breaking impulse unreported: the force was at least the limit.
            force = std::max(std::fabs(state->constraint->getAppliedImpulse()) / step,
                             std::min(joint.breakForce_, joint.breakTorque_));
        } else if (state->built && joint.kind_ == Joint::Kind::Spring) {
            force = glm::length(state->lastForce);
            if (!(force > joint.breakForce_)) continue;
        } else {
            continue;
        }
        broken.emplace_back(&joint, force);
    }
    for (auto& [joint, force] : broken) {
        Joint* target = joint.Get();
        if (!target || !target->state_) continue;
        Remove(*target);
        std::vector<Ref<Component>> receivers;
        for (const auto& component : target->Owner().Components()) receivers.emplace_back(component.get());
        float reported = force;
        for (const Ref<Component>& receiver : receivers)
            if (Component* component = receiver.Get(); component && component->Running())
                Runtime::Guard("OnJointBreak", component, [&] { SendJointBreak(*component, reported); });
        if (Joint* still = joint.Get()) Destroy(*still);
    }
}

}  // namespace engine
