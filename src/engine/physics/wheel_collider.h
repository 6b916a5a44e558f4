#pragma once

// A wheel on a rigid body: a suspension ray down the object's up axis, a spring and damper that hold the body up,
// and a tyre whose forward and sideways grip follow friction curves. Its object is the suspension's mount (the top
// of the travel); forward is the way the wheel rolls when straight, and a positive steer angle turns it right.
//
// One physics step, after the components that drive it have set its torques:
// 1. The ray finds the ground; the travel left gives the spring's push, the compression speed the damper's, and
//    past the end of the travel a bump stop that halts the wheel's share of the body within the step.
// 2. In sub-steps the wheel's spin is stepped implicitly against the tyre's forward force, the motor, the brake and
//    the wheel's own damping, and each sub-step's tyre forces are fed back into the speed of the body's share at
//    the contact. No sub-step's force may reverse that share's slide, so a stiff tyre is stable at any step.
// 3. The body gets the load along the ground's normal and the mean tyre force of the sub-steps at the contact.
// A kinematic body's wheels measure the ground and roll with it, and push nothing.
//
// A car far from everything may look at the ground less often (`SetGroundLookEvery`): the ray is cast at every n-th
// step only, and the steps between meet the plane of the last hit instead, which on a road is the same ground.
//
// A car that nothing can reach may also work its wheels less often (`SetWorkEvery`): at every n-th step the wheel
// casts, works out its suspension and tyre over the n steps to come and pushes the body with the result, and the
// steps between push with the same force at the same point of the body, while the body itself steps at every step.
// A wheel in the air, or one whose rate is set back to 1, works at its next step.

#include <memory>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"

namespace engine {

class RigidBody;
class SphereCollider;

/// Grip against slip: rises from 0 to `extremumValue` at `extremumSlip`, eases to `asymptoteValue` at
/// `asymptoteSlip` and stays there; everything is multiplied by `stiffness`. The value is force per newton of load.
struct WheelFrictionCurve {
    float extremumSlip = 0.2f;     ///< slip of the peak (forward: slip ratio; sideways: radians of slip angle)
    float extremumValue = 1;       ///< grip at the peak
    float asymptoteSlip = 0.5f;    ///< slip from which the sliding grip holds
    float asymptoteValue = 0.75f;  ///< grip while sliding
    float stiffness = 1;           ///< scales the whole curve: the ground's and the tuning's share

    /// Grip at `slip` (either sign; the result is >= 0).
    float Evaluate(float slip) const;
};

/// The suspension's spring and damper.
struct WheelSuspension {
    float spring = 35000;         ///< N/m
    float damper = 4500;          ///< N s/m
    float targetPosition = 0.5f;  ///< share of the travel, from full extension (0) to full compression (1), where
                                  ///< the spring is relaxed
};

/// The wheel's contact with the ground this step.
struct WheelHit {
    Vec3 point{0};              ///< where the tyre touches, world
    Vec3 normal{0, 1, 0};       ///< of the ground, unit
    Vec3 forwardDir{0, 0, 1};   ///< the tyre's rolling direction along the ground, unit
    Vec3 sidewaysDir{1, 0, 0};  ///< to the tyre's right along the ground, unit
    float force = 0;            ///< N the suspension pushes with
    float forwardSlip = 0;      ///< slip ratio: + spinning, -1 locked
    float sidewaysSlip = 0;     ///< radians of slip angle: + sliding to the right
    Ref<Collider> collider;     ///< what it stands on
    Ref<RigidBody> body;        ///< that collider's body, empty for static ground
    int surface = 0;            ///< the ground collider material's `surface`
};

class WheelCollider : public Component {
public:
    float radius = 0.35f;             ///< m
    float mass = 20;                  ///< kg of the wheel; with the radius it gives the wheel's inertia
    float suspensionDistance = 0.3f;  ///< m of travel below the mount
    float forceRaise = 0;             ///< m above the contact, along the suspension, where the tyre's forces act
    float dampingRate = 0.25f;        ///< N m s that slow a free-spinning wheel
    Vec3 centre{0};                   ///< the mount in the object's frame
    WheelSuspension suspension;
    /// Both curves may be written while driving; the next step uses them.
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{
        .extremumSlip = 0.35f, .extremumValue = 1, .asymptoteSlip = 0.8f, .asymptoteValue = 0.8f, .stiffness = 1};
    float steerAngle = 0;   ///< degrees about the suspension axis, + right
    float motorTorque = 0;  ///< N m, + forward
    float brakeTorque = 0;  ///< N m, >= 0
    /// Layers the suspension ray sees; the body's own colliders are skipped whatever their layer.
    LayerMask groundMask = Physics::kAllLayers;
    /// Whether a trigger sphere stands for the tyre, so that zones (a spike strip) meet it. Set before the wheel is
    /// created: a car on ground without zones leaves it out and spares every step its trigger pairs.
    bool meetsZones = true;

    /// Sub-steps per physics step: `below` while the body is slower than `speedThreshold` m/s, else `above`.
    void ConfigureSubsteps(float speedThreshold, int below, int above);
    /// Casts the suspension ray at every `steps`-th physics step only (1, the default: at every step); between two
    /// casts the wheel meets the plane of the last one's hit. Airborne, on a moving body's back or where the plane
    /// leaves the reach of the travel, it casts at every step. Taking 1 again casts at the next step.
    void SetGroundLookEvery(int steps);
    int GroundLookEvery() const { return lookEvery_; }
    /// Works out the wheel at every `steps`-th physics step only (1, the default: at every step), over the time of
    /// those steps, and holds its push on the body at the steps between. Taking 1 again works at the next step.
    void SetWorkEvery(int steps);
    int WorkEvery() const { return workEvery_; }

    bool IsGrounded() const { return grounded_; }
    /// The contact of the last step; false (and `hit` untouched) when airborne.
    bool GetGroundHit(WheelHit& hit) const;
    float Rpm() const;
    /// rad/s, + rolling forward.
    float Spin() const { return spin_; }
    /// Sets the wheel turning at `rpm`, as a car launched at speed would be.
    void SetRpm(float rpm);
    /// kg of the body this wheel carries now: its load against gravity.
    float SprungMass() const;
    /// m of travel used, 0 fully extended.
    float Compression() const { return compression_; }
    /// Where the visible wheel goes: its centre and its turn (steer, then spin about its axle).
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    /// The body this wheel holds up: the nearest above it.
    RigidBody* AttachedBody() const;
    /// The trigger sphere that stands for the tyre, so that zones (a spike strip) meet it; none without `meetsZones`.
    SphereCollider* Presence() const { return presence_.Get(); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

    struct Ground {
        float load = 0;
        float forwardSpeed = 0, sideSpeed = 0;
        float forwardSum = 0, sideSum = 0;
    };
    bool FindGround(RaycastHit& found, Vec3 mount, Vec3 down, float length, const RigidBody* own);
    /// The ground of this step: the ray, or between two casts of a wheel that looks less often, the last plane.
    bool LookForGround(RaycastHit& found, Vec3 mount, Vec3 down, float length, const RigidBody* own);
    bool MeetLastPlane(RaycastHit& found, Vec3 mount, Vec3 down, float length) const;
    float Suspend(const RigidBody& body, const RaycastHit& found, Vec3 up, float length, float massShare, float dt);
    void Roll(Ground& ground, float massShare, float dt, int substeps);
    /// A step between two works: the last push again, at the same point of the body.
    bool HoldPush(RigidBody& body, float dt);
    int Substeps(float speed) const;
    void PlacePresence();
    /// Joins the rays of the body's other wheels, or starts their neighbourhood.
    void ShareRays(RigidBody& body);

    Ref<RigidBody> body_;
    std::shared_ptr<RayNeighbourhood> near_;  ///< shared by the body's wheels
    Ref<SphereCollider> presence_;
    WheelHit hit_;
    bool grounded_ = false;
    float compression_ = 0;
    float spin_ = 0;
    float rotation_ = 0;  ///< degrees turned so far, for the visible wheel
    Vec3 lastMount_{0};   ///< the mount at the last work
    bool hasLastMount_ = false;
    size_t shareOf_ = 1;  ///< wheels on the body, which share its mass
    bool warnedNonFinite_ = false;
    float substepSpeed_ = 5;
    int substepsBelow_ = 8;
    int substepsAbove_ = 4;
    int lookEvery_ = 1;
    int sinceLook_ = 0;       ///< steps since the last cast
    bool planeHeld_ = false;  ///< `lastCast_` holds a hit whose plane the steps between casts meet
    RaycastHit lastCast_;
    int workEvery_ = 1;
    int sinceWork_ = 0;      ///< steps since the last work
    bool pushHeld_ = false;  ///< the last work left a push for the steps between
    Vec3 heldPush_{0};       ///< N, world
    Vec3 heldAt_{0};         ///< where it acts, in the body's object's frame
};

}  // namespace engine
