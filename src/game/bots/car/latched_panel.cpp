/*
 * Switches a panel between two states. Latched, its body and hinge are disabled and its mass is
 * added to the car's body; freed, both are enabled, the mass is taken off the car again and a
 * routine watches for the moment to latch. Damage leads to Unlatch, while start, repair and the
 * routine lead to Latch. The car's body is found through the joint controller's deformation
 * component, and without it no mass is moved.
 */
#include "game/bots/car/latched_panel.h"

#include <cmath>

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
    // The controller is initialised before Latch disables the hinge and the body.
    if (JointController* joint = _joint.Get()) joint->Init();
    Latch();
}

engine::RigidBody* LatchedPanel::CarBody() const {
    const JointController* joint = _joint.Get();
    const SoftDeformation* dents = joint ? joint->_softDeformation.Get() : nullptr;
    return dents ? dents->Owner().Get<engine::RigidBody>() : nullptr;
}

void LatchedPanel::CarryMass(bool carry) {
    engine::RigidBody* car = CarBody();
    const engine::RigidBody* body = Owner().Get<engine::RigidBody>();
    // The flag lets Latch run twice in a row, as when a shut panel is repaired, and still add the
    // mass only once.
    if (!car || !body || carry == massCarried_) return;
    // Shut, the panel weighs on the car as its hinge would make it: the car's springs hold the same load.
    car->SetMass(car->Mass() + (carry ? body->Mass() : -body->Mass()));
    massCarried_ = carry;
}

void LatchedPanel::Latch() {
    if (engine::HingeJoint* hinge = Owner().Get<engine::HingeJoint>()) hinge->SetEnabled(false);
    if (engine::RigidBody* body = Owner().Get<engine::RigidBody>()) body->SetEnabled(false);
    CarryMass(true);
    latched_ = true;
}

void LatchedPanel::Unlatch() {
    if (!latched_) return;
    latched_ = false;
    engine::RigidBody* body = Owner().Get<engine::RigidBody>();
    if (!body) return;
    CarryMass(false);
    const engine::RigidBody* car = CarBody();
    body->SetEnabled(true);
    if (car) {
        // The car's velocity is taken at the panel's own position, so it includes the part that
        // comes from the car's turning.
        body->SetVelocity(car->PointVelocity(Owner().Position()));
        body->SetAngularVelocity(car->AngularVelocity());
    }
    // The hinge comes back last, when the body it holds is enabled and already moves with the car.
    if (engine::HingeJoint* hinge = Owner().Get<engine::HingeJoint>()) hinge->SetEnabled(true);
    // A repair can latch the panel while the earlier routine is still waiting; a new hit before it
    // wakes would otherwise leave two routines running.
    StopRoutine(settling_);
    settling_ = StartRoutine(LatchOnceShut());
}

bool LatchedPanel::ShutAndStill() const {
    const JointController* joint = _joint.Get();
    const engine::HingeJoint* hinge = Owner().Get<engine::HingeJoint>();
    const engine::RigidBody* body = Owner().Get<engine::RigidBody>();
    const engine::RigidBody* car = CarBody();
    if (!joint || joint->Broken() || !hinge || !hinge->Enabled() || !body || !car) return false;
    // A hinge without a spring is taken to be shut at angle 0.
    const float shut = hinge->UsesSpring() ? hinge->Spring().targetPosition : 0;
    return std::fabs(hinge->Angle() - shut) < _shutWithin &&
           glm::length(body->AngularVelocity() - car->AngularVelocity()) < _stillBelow;
}

engine::Routine LatchedPanel::LatchOnceShut() {
    // A few looks a second: a panel still swinging is seen again, one torn off stops the looking.
    constexpr float kLookEvery = 0.1f;  ///< s
    float still = 0;
    while (!latched_) {
        co_await engine::Seconds(kLookEvery);
        const JointController* joint = _joint.Get();
        // The latch is tested again because a repair may have shut the panel during the wait.
        if (latched_ || !joint || joint->Broken()) co_return;
        still = ShutAndStill() ? still + kLookEvery : 0;
        // The half interval absorbs rounding in the sum of 0.1 s looks. With `_latchAfter` at 0.5,
        // four still looks in a row give 0.45 and the panel stays free; the fifth gives 0.55 and
        // latches it. One look that fails starts the count again.
        if (still + kLookEvery / 2 >= _latchAfter) Latch();
    }
}

void LatchedPanel::Impact(const DamageData& data) {
    if (!latched_) return;
    const JointController* joint = _joint.Get();
    // A missing or broken joint skips the distance test, so a hit anywhere frees the panel.
    if (!joint || joint->Broken() || joint->IsWithin(data.DamagePoint, _unlatchReach)) Unlatch();
}
