#include "game/bots/car/latched_panel.h"

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/health/joint_controller.h"
#include "game/softbody/simple/damage_data.h"
#include "game/softbody/simple/soft_deformation.h"

void LatchedPanel::OnCreate() {
    if (!_joint) _joint = Owner().Get<JointController>();
    JointController* joint = _joint.Get();
    SoftDeformation* dents = joint ? joint->_softDeformation.Get() : nullptr;
    if (!dents) return;
    // Heard after the joint controller's own handlers: a repair has put the hinge back before it is latched.
    Listen(*dents, dents->OnGetDamage, &LatchedPanel::Impact);
    Listen(*dents, dents->OnRepair, &LatchedPanel::Latch);
}

void LatchedPanel::OnStart() {
    if (JointController* joint = _joint.Get()) joint->Init();
    Latch();
}

void LatchedPanel::Latch() {
    if (engine::HingeJoint* hinge = Owner().Get<engine::HingeJoint>()) hinge->SetEnabled(false);
    if (engine::RigidBody* body = Owner().Get<engine::RigidBody>()) body->SetEnabled(false);
    latched_ = true;
}

void LatchedPanel::Unlatch() {
    if (!latched_) return;
    latched_ = false;
    engine::RigidBody* body = Owner().Get<engine::RigidBody>();
    if (!body) return;
    JointController* joint = _joint.Get();
    SoftDeformation* dents = joint ? joint->_softDeformation.Get() : nullptr;
    const engine::RigidBody* car = dents ? dents->Owner().Get<engine::RigidBody>() : nullptr;
    body->SetEnabled(true);
    if (car) {
        body->SetVelocity(car->PointVelocity(Owner().Position()));
        body->SetAngularVelocity(car->AngularVelocity());
    }
    if (engine::HingeJoint* hinge = Owner().Get<engine::HingeJoint>()) hinge->SetEnabled(true);
}

void LatchedPanel::Impact(const DamageData& data) {
    if (!latched_) return;
    const JointController* joint = _joint.Get();
    if (!joint || joint->Broken() || joint->IsWithin(data.DamagePoint, _unlatchReach)) Unlatch();
}
