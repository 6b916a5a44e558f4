#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/damage/part_kind.h"
#include "game/damage/repairable.h"

namespace engine {
class Collider;
class HingeJoint;
class Object;
class RigidBody;
class Transform;
}  // namespace engine
class SimulateCloth;

/// A car part on a hinge (a door, the hood, a bumper): locked shut until impacts free it to swing, and torn off when
/// its nodes are pushed too far or the hinge breaks. The part then falls away under physics, still in the car.
class doorJoint : public Repairable {
public:
    static constexpr float HOOD_COLISSION_FORCE_TO_BREAK = 1.0f;

    float maxLimit = 0, minLimit = 0;  ///< degrees the hinge may open
    bool bothSidesLimit = false;
    engine::Vec3 axisJoint{0, 1, 0};  ///< the hinge's axis, in the part's own frame
    std::vector<int> brakePointN{7};  ///< the nodes watched for the break
    float brakePointDistMax = 0.15f;  ///< metres of node displacement that tear the part off
    float force = 2000;
    bool manualForce = false;
    float _canBreakCooldownHood = 1;  ///< seconds the hood stays breakable after a hard impact

    PartKind kind = PartKind::other;  ///< set by the car's template
    bool breaked = false;
    bool canBreak = false;
    bool isJointWork = false;
    /// The part rides on the car as a kinematic body with a trigger hull until it is torn off, instead of swinging on
    /// a physics hinge: a light hinged body on a heavy car is not stable at the 0.02 s steps of performance mode.
    /// Once an impact frees its latch it swings about its hinge by its own pendulum, driven by gravity and by how
    /// the car's motion changes, which is stable at any step.
    bool ridesKinematic = true;
    float swingAngle = 0;  ///< degrees open about the hinge axis, within the limits
    float swingRate = 0;   ///< degrees per second

    // Opened and shut by the player through its click box, which sits on one of the part's nodes.
    bool dontHaveOpenable = false;  ///< the part gets no click box
    float openSpeed = 55;           ///< degrees per second
    float openVal = 0;              ///< degrees the player has opened it
    bool nowOpen = false, nowClose = false;
    bool plusValOpen = true;  ///< it opens towards `maxLimit`; towards `minLimit` when `maxLimit` is 0

    /// Frees the hinge to its limits (at each impact).
    void enableJoint();
    /// A tap on the click box: a shut or closing part starts opening, an open or opening one starts closing.
    void ToggleOpen();
    /// Tears the part off from outside.
    void breakExternal();
    RepairStep StepOfRepair() const override { return RepairStep::hinges; }
    void repair() override;
    /// For a run down the container corridor: the hood alone is held fixed on the car, with no hinge to swing on,
    /// until the next repair.
    void setHingeForceHoodMission();
    /// The part's own hull, switched on once it comes away.
    engine::Collider* Hull() const { return col_.Get(); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnJointBreak(float breakForce) override;
    void OnPhysicsStep() override;

    bool Jammed() const;
    void HoodRule();
    void OpeningMovement();
    bool HeldOpen() const { return nowOpen || nowClose || openVal != 0; }
    /// Turns the part `angle` degrees open about its hinge.
    void Swing(float angle);
    void MakeOpenable();
    void OffsetBreak();
    void Release();
    /// Raises this part's mark on the damage indicator to `level`; parts without a mark of their own have none.
    void MarkDamage(int level);
    void LockHinge(bool locked);
    void MakeHinge();
    engine::Routine EndBreakableWindow();

    engine::Ref<engine::HingeJoint> hinge_;
    engine::Ref<engine::RigidBody> rigid_;
    engine::Ref<engine::RigidBody> parentRigid_;
    engine::Ref<engine::Collider> col_;
    engine::Ref<SimulateCloth> cloth_;
    engine::Ref<engine::Object> saveParent_;
    engine::Vec3 initPos_{0}, initRot_{0};
    std::vector<engine::Ref<engine::Transform>> brakePoints_;
    std::vector<engine::Vec3> brakePointsInit_;
    float delayBrakeTime_ = 0, delayBrakeTimeMax_ = 0;
    bool nowDelayingBrake_ = false;
    bool useCurVel_ = false;
    bool isBrokenNow_ = false;
    engine::Vec3 saveVel_{0}, saveAngularVel_{0};
    engine::Vec3 centreOfMass_{0};   ///< local to the part: where its weight hangs from the hinge
    engine::Vec3 hingeVelocity_{0};  ///< world, m/s, at the previous step
    bool hingeVelocityKnown_ = false;
};
