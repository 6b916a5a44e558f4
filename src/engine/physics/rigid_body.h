#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

namespace physics_detail {
struct BodyState;
}

/// How a force-like value is applied.
enum class ForceMode {
    Force,           ///< newtons, integrated over the next step
    Acceleration,    ///< m/s², integrated over the next step whatever the mass
    Impulse,         ///< newton-seconds, changes the velocity at once
    VelocityChange,  ///< m/s, changes the velocity at once whatever the mass
};

/// Axes a body may not move along or turn about (world axes), combined as bits.
enum RigidBodyConstraints : uint32_t {
    FreezeNone = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePositionZ = 4,
    FreezeRotationX = 8,
    FreezeRotationY = 16,
    FreezeRotationZ = 32,
    FreezePosition = 7,
    FreezeRotation = 56,
    FreezeAll = 63,
};

/// A simulated body. It owns the colliders on its object and below it, down to the next body (a door's body under
/// the car's). Forces add up until the next physics step and are then cleared; velocity changes act at once.
/// Writing the object's transform moves the body at the next step; moving an ancestor carries it along.
/// A non-finite mass, force, velocity or pose is refused with a logged error.
class RigidBody : public Component {
public:
    float Mass() const { return mass_; }
    /// kg, > 0.
    void SetMass(float kg);
    float Drag() const { return drag_; }
    /// Linear damping per second, 0..
    void SetDrag(float perSecond);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    bool IsKinematic() const { return kinematic_; }
    /// A kinematic body follows its transform and pushes others; forces do nothing to it.
    void SetKinematic(bool kinematic);
    bool UsesGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    uint32_t Constraints() const { return constraints_; }
    /// Bits of `RigidBodyConstraints`.
    void SetConstraints(uint32_t constraints);
    float MaxAngularSpeed() const { return maxAngularSpeed_; }
    /// rad/s, 7 unless set; faster spins are clamped each step (a loose wheel needs more).
    void SetMaxAngularSpeed(float radiansPerSecond);
    /// Swept collision against fast motion (a wheel at 250 km/h): the body never passes through a surface in one step.
    bool IsContinuous() const { return continuous_; }
    void SetContinuous(bool continuous);
    /// A kinematic body moved through its transform takes, for the next step, the velocity that carries it there, so
    /// that what it meets is pushed at its speed (a traffic car), not only shoved out of its way. Off, it moves
    /// without a velocity. A long jump (a respawn) would then throw what it lands in: switch this off for it.
    bool MovesWithVelocity() const { return movesWithVelocity_; }
    void SetMovesWithVelocity(bool moves) { movesWithVelocity_ = moves; }
    /// The next move of the transform is a jump (a pooled car put on the road): it gives the body no velocity, even
    /// when it moves with velocity.
    void SkipNextMoveVelocity() { skipMoveVelocity_ = true; }
    /// Draws the body between its last two steps when frames are shorter than steps (see physics_world.h).
    bool Interpolates() const { return interpolate_; }
    void SetInterpolate(bool interpolate);

    /// In the object's local frame; automatic (the colliders' volume-weighted centre) until set.
    Vec3 CentreOfMass() const;
    void SetCentreOfMass(Vec3 local);
    void ResetCentreOfMass();
    Vec3 WorldCentreOfMass() const;
    /// Principal moments of inertia, kg·m², about the body's local axes through the centre of mass; automatic (from
    /// the colliders' boxes) until set.
    Vec3 Inertia() const;
    void SetInertia(Vec3 moments);
    void ResetInertia();

    /// World, m/s.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    /// World, rad/s.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);
    /// The velocity of the body's material at a world point.
    Vec3 PointVelocity(Vec3 worldPoint) const;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// A force in the body's local axes.
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    /// Pose of the simulation (the transform's pose after the last step).
    Vec3 Position() const;
    Quat Rotation() const;

private:
    friend struct physics_detail::BodyState;
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool continuous_ = false;
    bool interpolate_ = false;
    bool movesWithVelocity_ = false;
    bool skipMoveVelocity_ = false;
    uint32_t constraints_ = FreezeNone;
    float maxAngularSpeed_ = 7;  ///< rad/s
    bool customCentre_ = false;
    bool customInertia_ = false;
    Vec3 centreOfMass_{0};
    Vec3 inertia_{1};
    physics_detail::BodyState* state_ = nullptr;
};

}  // namespace engine
