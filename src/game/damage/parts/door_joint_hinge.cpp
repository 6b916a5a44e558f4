// A part on a physics hinge to the car's body: locked shut, freed to its limits by an impact, and torn off when the
// hinge breaks.

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/damage/parts/door_joint.h"

static constexpr float kHingeStrength = 100000;  ///< newtons and newton-metres a repaired hinge takes to break

void doorJoint::LockHinge(bool locked) {
    engine::HingeJoint* hinge = hinge_.Get();
    if (!hinge) return;
    hinge->SetUseLimits(true);
    hinge->SetLimits(locked ? engine::HingeLimits{0, 0} : engine::HingeLimits{minLimit, maxLimit});
}

void doorJoint::OnJointBreak(float) {
    MarkDamage(indicatorDamage::kBroken);
    nowDelayingBrake_ = true;
    delayBrakeTime_ = delayBrakeTimeMax_;
    if (engine::RigidBody* body = rigid_.Get()) {
        saveVel_ = body->Velocity();
        saveAngularVel_ = body->AngularVelocity();
        body->SetKinematic(true);
    }
    breaked = true;
}

void doorJoint::MakeHinge() {
    engine::HingeJoint& hinge = Owner().Add<engine::HingeJoint>([&](engine::HingeJoint& made) {
        made.SetAxis(axisJoint);
        made.SetUseLimits(true);
        made.SetLimits({0, 0});
        made.SetEnableCollision(false);
        made.SetBreakForce(manualForce ? force : kHingeStrength);
        made.SetBreakTorque(manualForce ? force : kHingeStrength);
        if (parentRigid_) made.SetConnectedBody(parentRigid_.Get());
    });
    hinge_ = hinge;
}
