// A part riding on the car as a kinematic body: once an impact frees its latch it swings about its hinge by its own
// pendulum, driven by gravity and by how the car's motion changes, unless a dent has jammed it in its frame.

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/units.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/damage/parts/door_joint.h"

#include "engine/math/units.h"
#include "game/softbody/net/simulate_cloth.h"

using engine::Vec3;

static constexpr float kJamDent = 0.05f;           ///< metres a door's node is pushed in before the door jams shut
static constexpr float kSwingDamping = 1.5f;       ///< per second: the hinge's friction slows the swing
static constexpr float kLimitBounce = 0.3f;        ///< share of the swing speed kept when the door meets a stop
static constexpr float kRodInertia = 4.0f / 3.0f;  ///< a panel hinged at one edge: m (2 r)^2 / 3 = 4/3 m r^2

bool doorJoint::Jammed() const {
    SimulateCloth* cloth = cloth_.Get();
    if (!cloth) return false;
    for (size_t i = 0; i < cloth->controlPoints.size() && i < cloth->initVertices.size(); ++i)
        if (engine::Transform* node = cloth->controlPoints[i].Get();
            node && glm::distance(Owner().InverseTransformPoint(node->Position()), cloth->initVertices[i]) > kJamDent)
            return true;
    return false;
}

void doorJoint::OnPhysicsStep() {
    engine::RigidBody* car = parentRigid_.Get();
    if (!ridesKinematic || !isJointWork || breaked || !car || HeldOpen()) return;
    float step = engine::Time::Delta();
    if (!(step > 0)) return;
    Vec3 hinge = Owner().Position();
    Vec3 velocity = car->PointVelocity(hinge);
    Vec3 acceleration = hingeVelocityKnown_ ? (velocity - hingeVelocity_) / step : Vec3(0);
    hingeVelocity_ = velocity;
    hingeVelocityKnown_ = true;
    // In the car's frame the door's weight feels gravity and the opposite of the hinge's acceleration: a hard stop
    // throws an unlatched door open, a pull away swings it shut.
    Vec3 arm = Owner().TransformVector(centreOfMass_);
    float reach = glm::length(arm);
    engine::Object* parent = Owner().Parent();
    if (reach < 1e-3f || !parent) return;
    Vec3 axis = glm::normalize(parent->TransformVector(axisJoint));
    Vec3 pull = engine::Physics::Gravity() - acceleration;
    float angular = glm::dot(glm::cross(arm, pull), axis) / (kRodInertia * reach * reach);
    if (!std::isfinite(angular)) return;
    swingRate += angular * engine::kDegreesPerRadian * step;
    swingRate *= std::exp(-kSwingDamping * step);
    swingAngle += swingRate * step;
    if (swingAngle < minLimit || swingAngle > maxLimit) {
        swingAngle = std::clamp(swingAngle, minLimit, maxLimit);
        swingRate *= -kLimitBounce;
    }
    Swing(swingAngle);
}

void doorJoint::Swing(float angle) {
    Owner().SetLocalRotation(engine::FromEuler(initRot_) * glm::angleAxis(glm::radians(angle), axisJoint));
}
