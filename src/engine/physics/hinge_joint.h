#pragma once

#include "engine/physics/joint.h"

namespace engine {

/// Angles of a hinge's swing, degrees, about its axis from the pose at creation.
struct HingeLimits {
    float min = 0;
    float max = 0;
    float bounciness = 0;
};
/// A spring pulling a hinge towards `targetPosition` degrees.
struct HingeSpring {
    float spring = 0;  ///< N·m per radian
    float damper = 0;  ///< N·m per rad/s
    float targetPosition = 0;
};
/// A motor turning a hinge at `targetVelocity` degrees per second with at most `force` N·m.
struct HingeMotor {
    float targetVelocity = 0;
    float force = 0;
};

/// A door's hinge: one axis of rotation, with live limits, spring and motor.
class HingeJoint : public Joint {
public:
    HingeJoint() : Joint(Kind::Hinge) {}
    Vec3 Axis() const { return axis_; }
    /// Local axis of rotation.
    void SetAxis(Vec3 local);
    bool UsesLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    HingeLimits Limits() const { return limits_; }
    void SetLimits(HingeLimits limits);
    bool UsesSpring() const { return useSpring_; }
    void SetUseSpring(bool use);
    HingeSpring Spring() const { return spring_; }
    void SetSpring(HingeSpring spring);
    bool UsesMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    HingeMotor Motor() const { return motor_; }
    void SetMotor(HingeMotor motor);
    /// Current angle, degrees, from the pose at creation.
    float Angle() const;

private:
    friend class PhysicsWorld;
    Vec3 axis_{1, 0, 0};
    bool useLimits_ = false;
    HingeLimits limits_;
    bool useSpring_ = false;
    HingeSpring spring_;
    bool useMotor_ = false;
    HingeMotor motor_;
};

}  // namespace engine
