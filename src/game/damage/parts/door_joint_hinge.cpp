// The hinge that holds a part to the car's body, as a repair gives it back: held shut, and out of the physics while
// the part rides on the car.

#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/damage/parts/door_joint.h"

static constexpr float kHingeStrength = 100000;  ///< newtons and newton-metres a repaired hinge takes to break

void doorJoint::MakeHinge() {
    // A hinge torn off is made anew; a whole one is set up again as a fresh one would be.
    auto setUp = [&](engine::HingeJoint& made) {
        made.SetUseLimits(true);
        made.SetAxis(axisJoint);
        made.SetLimits({0, 0});
        made.SetEnableCollision(true);
        if (parentRigid) made.SetConnectedBody(parentRigid.Get());
        made.SetBreakForce(manualForce ? force : kHingeStrength);
        made.SetBreakTorque(manualForce ? force : kHingeStrength);
    };
    if (engine::HingeJoint* joint = hinge.Get()) {
        setUp(*joint);
        joint->SetEnabled(false);
    } else {
        hinge = Owner().Add<engine::HingeJoint>([&](engine::HingeJoint& made) {
            setUp(made);
            made.SetEnabled(false);
        });
    }
}
