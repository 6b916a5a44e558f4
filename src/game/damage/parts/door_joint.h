#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/damage/part_kind.h"
#include "game/damage/repairable.h"
#include "game/softbody/clocks.h"

namespace engine {
class Collider;
class HingeJoint;
class MeshRenderer;
class Object;
class RigidBody;
class Transform;
}  // namespace engine
class SimulateCloth;

/// A car part on a hinge to the car's body (a door, the hood, a bumper): the hinge is held shut until an impact
/// frees it to its limits, the player opens and shuts it through its click box, and the part is torn off when its
/// watched nodes are pushed too far or the hinge breaks. The hood is locked shut as a trigger and is breakable only
/// for a moment after a hard impact.
///
/// Held shut, a part rides on the car as a kinematic body with its hinge out of the physics, which is what a hinge
/// locked at 0..0 does, without the hinged weight and the joint's give changing how an undamaged car drives. The
/// first time its limits open it becomes a body of its own on the hinge, moving as its place on the car moves, and
/// stays one until the repair.
class doorJoint : public Repairable {
public:
    static constexpr float HOOD_COLISSION_FORCE_TO_BREAK = 1.0f;  ///< of the soft body's collision force
    static constexpr float kUnbreakable = 555;                    ///< metres: a displacement no node reaches
    static constexpr float kEngineBreak = 2;  ///< metres an engine piece's holder moves before it falls out
    static constexpr int kDoorBoxNode = 8, kHoodBoxNode = 7;  ///< the nodes the click boxes sit on
    /// The catalogue's click boxes by number: a door opening to positive angles, one opening to negative ones, the
    /// hood.
    static constexpr int kPositiveDoorBox = 0, kNegativeDoorBox = 1, kHoodBox = 2;

    float maxLimit = 0, minLimit = 0;      ///< degrees the hinge may open
    bool bothSidesLimit = false;           ///< the part may swing both ways
    engine::Vec3 axisJoint{0, 1, 0};       ///< the hinge's axis, in the part's own frame; the hinge's at creation
    std::vector<int> brakePointN{7};       ///< the nodes watched for the break
    std::vector<float> brakePointDist{0};  ///< metres each watched node has moved from its start
    float brakePointDistMax = 0.15f;       ///< metres of node displacement that tear the part off
    bool brakeByOffsetPoint = false;       ///< the part breaks when a watched node moves too far
    float force = 2000;                    ///< newtons and newton-metres a repaired hinge takes with `manualForce`
    bool manualForce = false;
    float _canBreakCooldownHood = 1;  ///< seconds the hood stays breakable after a hard impact
    bool _isBrokenNow = false;        ///< the hood's breakable window runs

    PartKind kind = PartKind::other;  ///< set by the car's template
    bool isEngine = false;            ///< an engine piece: a trigger that falls out when its holder moves far
    bool partOnly = false;            ///< its materials are its own: no paint or glass of the car's is put on it
    bool cantEnabledMesh = false;     ///< an impact leaves its collider as it is
    bool breaked = false;
    bool canBreak = false;     ///< the hood may break now
    bool isJointWork = false;  ///< its first contact has freed the hinge

    // The material slots that show the car's paint and glass, set by the template or found by `checkMats` by the
    // materials' names while `haveGlass` is off.
    int bodyMatId = 0, glassMatId = 0;
    bool haveGlass = true;
    bool firstFrame = false;  ///< the car's paint and glass have been put on it

    // Opened and shut by the player through its click box, which sits on one of the part's nodes.
    bool dontHaveOpenable = false;    ///< a door or bumper gets no click box
    bool uniqueDoorOpenable = false;  ///< the click box is the catalogue's number `doorOpenableN` on node
    int doorOpenableN = 0;            ///< `controlPointOpenableN`
    int controlPointOpenableN = 0;
    std::string openableCustomObject;  ///< the template of a click box of its own; empty for the catalogue's
    float openSpeed = 55;              ///< degrees per second
    float openVal = 0;                 ///< degrees the player has opened it
    bool nowOpen = false, nowClose = false;
    bool plusValOpen = true;  ///< it opens towards `maxLimit`; towards `minLimit` when `maxLimit` is 0

    // Taken from the part at creation.
    engine::Ref<engine::HingeJoint> hinge;
    engine::Ref<engine::RigidBody> rigid;
    engine::Ref<engine::RigidBody> parentRigid;  ///< the car's, from the first frame
    engine::Ref<engine::Collider> col;
    engine::Ref<engine::MeshRenderer> rend;
    engine::Ref<SimulateCloth> cloth;
    engine::Ref<engine::Object> saveParent;
    engine::Vec3 initPos{0}, initRot{0};  ///< local position and Euler angles
    std::vector<engine::Ref<engine::Transform>> brakePointTransforms;
    std::vector<engine::Vec3> brakePointTransformsInitPos;
    /// Seconds between the hinge breaking and the part's release: 0.08 for the hood, 0 for the rest.
    float delayBrakeTime = 0, delayBrakeTimeMax = 0;
    bool nowDelayingBrake = false;
    bool useCurVel = false;  ///< the released part takes the car's velocities rather than its own (the hood)
    engine::Vec3 saveVel{0}, saveAngularVel{0};

    /// Frees the hinge to its limits (at each impact).
    void enableJoint();
    /// A tap on the click box: a shut or closing part starts opening, an open or opening one starts closing.
    void ToggleOpen();
    /// Tears the part off from outside.
    void breakExternal();
    RepairStep StepOfRepair() const override { return RepairStep::hinges; }
    /// Back on the car on a fresh hinge, held shut.
    void repair() override;
    /// For a run down the container corridor: the hood alone is held fixed on the car, with no hinge to swing on,
    /// until the next repair.
    void setHingeForceHoodMission();
    /// The part's own hull.
    engine::Collider* Hull() const { return col.Get(); }
    /// Finds the paint and glass slots by the names of the renderer's materials ("body", "glass").
    void checkMats();
    /// Degrees the part stands open about its hinge; 0 without a hinge.
    float HingeAngle() const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnJointBreak(float breakForce) override;
    void OnContactEnter(const engine::Contact& contact) override;

    void HoodRule();
    void OpeningMovement();
    void OffsetBreak();
    void Release();
    void SwapMaterials();
    void MakeOpenable();
    void WatchNodes(const std::vector<int>& indices);
    engine::Vec3 BrakePointPlace(const engine::Transform& point) const;
    /// Raises this part's mark on the damage indicator to `level`; parts without a mark of their own have none.
    void MarkDamage(int level);
    /// The part is off the car: `breaked`, and its hull solid.
    void ComeAway();
    /// Opens the hinge's limits; limits other than 0..0 free a part that rides shut onto its hinge.
    void SetLimits(float min, float max);
    void FreeOnHinge();
    /// A part riding on the car becomes a free body moving as its place on the car does.
    void LetGo();
    void MakeHinge();
    float CarSpeed() const;
    engine::Routine EndBreakableWindow();

    softbody::ScenePeriods breakJudgements_{softbody::kBreakJudgePeriod};  ///< when the watched nodes are judged
};
