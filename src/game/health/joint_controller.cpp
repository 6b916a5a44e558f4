/*
 * Tears a hinged car part off after a hard, close impact and hangs it back on repair. `Init`
 * records the mounting: parent, local pose and hinge settings. `Impact` decides on `Break`, which
 * frees the part and starts a timed swap from its mesh collider to a box; `Repair` cancels the
 * swap and rebuilds the mounting from the record. `_breaked` ties them together: it blocks a
 * second break by impact and lets the swap go through.
 */
#include "game/health/joint_controller.h"

#include <cmath>
#include <limits>

#include "engine/physics/box_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "game/softbody/simple/damage_data.h"
#include "game/softbody/simple/soft_deformation.h"
#include "game/softbody/skin/fast_node.h"

static constexpr float kBreakingSpeed = 10;       ///< m/s an impact must exceed to tear the part off
static constexpr float kCloseHitDistance = 0.5f;  ///< metres from a node
/// Seconds after coming off before a part takes its box: its first flight, and the car that tore it off and drives on
/// through it, meet the panel's hull.
static constexpr float kLyingAfter = 1;
/// m: the least thickness of that box, so that a flat panel's box still has an inside.
static constexpr float kThinnestLyingBox = 0.03f;
static constexpr engine::HingeSpring kRepairedSpring{.spring = 50, .damper = 50, .targetPosition = 0};

void JointController::OnCreate() {
    if (SoftDeformation* dents = _softDeformation.Get()) {
        Listen(*dents, dents->OnGetDamage, &JointController::Impact);
        Listen(*dents, dents->OnRepair, &JointController::Repair);
    }
}

void JointController::OnStart() { Init(); }

void JointController::Init() {
    // The record must describe the hung part. Running again after a break would store the loose
    // pose and an empty parent, and `Repair` would put the part back there.
    if (_inited) return;
    _inited = true;
    _rigidbody = Owner().Get<engine::RigidBody>();
    _meshCollider = Owner().Get<engine::MeshCollider>();
    _parent = Owner().Parent();
    _localPosition = Owner().LocalPosition();
    _startRotation = Owner().LocalRotation();
    if (engine::HingeJoint* hinge = _hingeJoint.Get()) {
        _connectedAnchor = hinge->ConnectedAnchor();
        autoConfigureConnectedAnchor = hinge->AutoConnectedAnchor();
        _minLimit = hinge->Limits().min;
        _maxLimit = hinge->Limits().max;
        _axis = hinge->Axis();
    }
}

bool JointController::IsCloseHit(engine::Vec3 point) const { return IsWithin(point, kCloseHitDistance); }

// The distance must be below the reach: at 0.5 a node 0.4 from the point counts and one exactly
// 0.5 away does not. Without a follower or living nodes nothing is close, so no impact tears the
// part off.
bool JointController::IsWithin(engine::Vec3 point, float reach) const {
    const fastNode* follower = _fastNode.Get();
    if (!follower) return false;
    for (const auto& node : follower->controlPoints)
        if (const engine::Transform* at = node.Get(); at && glm::distance(at->Position(), point) < reach) return true;
    return false;
}

void JointController::Impact(const DamageData& data) {
    if (_breaked || !_hingeJoint) return;
    if (IsCloseHit(data.DamagePoint) && glm::length(data.DamageForce) > kBreakingSpeed) Break();
}

void JointController::Break() {
    if (engine::MeshCollider* collider = _meshCollider.Get()) collider->SetEnabled(true);
    if (engine::HingeJoint* hinge = _hingeJoint.Get()) {
        // Once loose, the part can bump against the car it hung on; with no break force or torque
        // left, the hinge has nothing to hold it with.
        hinge->SetEnableCollision(true);
        hinge->SetBreakForce(0);
        hinge->SetBreakTorque(0);
        hinge->SetUseSpring(false);
    }
    _breaked = true;
    Owner().SetParent(nullptr);
    coarsening_ = StartRoutine(CoarsenHullOnceDown());
}

engine::Routine JointController::CoarsenHullOnceDown() {
    co_await engine::Seconds(kLyingAfter);
    engine::MeshCollider* collider = _meshCollider.Get();
    const engine::Mesh* shape = collider ? collider->AssignedGeometry() : nullptr;
    // Checked after the wait, because collider and state may have changed meanwhile. Without a
    // shape there is nothing to measure, and the mesh collider is left as it is.
    if (!shape || shape->positions.empty() || !_breaked) co_return;
    engine::BoxCollider* box = _lyingBox.Get();
    if (!box) {
        box = &Owner().Add<engine::BoxCollider>();
        _lyingBox = box;
    }
    engine::Vec3 low(INFINITY), high(-INFINITY);
    for (engine::Vec3 point : shape->positions) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    // A panel spanning 1.2 by 0.8 by 0.01 gets a box of 1.2 by 0.8 by 0.03, still centred on the
    // mesh's bounds.
    box->SetSize(glm::max(high - low, engine::Vec3(kThinnestLyingBox)));
    box->SetCentre((low + high) * 0.5f);
    box->SetEnabled(true);
    collider->SetEnabled(false);
}

void JointController::Repair() {
    // A part hung back before its wait was out starts its wait afresh when it next comes off.
    StopRoutine(coarsening_);
    if (engine::MeshCollider* collider = _meshCollider.Get()) collider->SetEnabled(false);
    if (engine::BoxCollider* box = _lyingBox.Get()) box->SetEnabled(false);
    if (engine::RigidBody* body = _rigidbody.Get()) body->SetVelocity(engine::Vec3(0));
    // Parent first: the recorded pose is relative to it.
    Owner().SetParent(_parent.Get());
    Owner().SetLocalPose(_localPosition, _startRotation);
    engine::HingeJoint* hinge = _hingeJoint.Get();
    // The broken hinge may no longer exist, and a new one has none of the old settings, so they
    // are set again below.
    if (!hinge) {
        hinge = &Owner().Add<engine::HingeJoint>();
        _hingeJoint = hinge;
    }
    engine::RigidBody* carBody = nullptr;
    if (SoftDeformation* dents = _softDeformation.Get()) carBody = dents->Owner().Get<engine::RigidBody>();
    hinge->SetConnectedBody(carBody);
    hinge->SetSpring(kRepairedSpring);
    // Undoes the zero limits from `Break`: load alone no longer parts the hinge, and tearing off
    // is again up to `Impact`.
    hinge->SetBreakForce(std::numeric_limits<float>::infinity());
    hinge->SetBreakTorque(std::numeric_limits<float>::infinity());
    hinge->SetLimits({.min = _minLimit, .max = _maxLimit, .bounciness = 0});
    hinge->SetUseSpring(true);
    hinge->SetUseLimits(true);
    hinge->SetAxis(_axis);
    hinge->SetConnectedAnchor(_connectedAnchor);
    hinge->SetAutoConnectedAnchor(autoConfigureConnectedAnchor);
    hinge->SetEnableCollision(false);
    _breaked = false;
}
