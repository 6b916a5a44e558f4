#pragma once

#include "engine/physics/joint.h"

namespace engine {

enum class JointMotion { Locked, Limited, Free };

/// A spring drive along or about one axis towards the target.
struct JointDrive {
    float spring = 0;  ///< N per m (N·m per rad)
    float damper = 0;  ///< N per m/s (N·m per rad/s)
    float maximumForce = 1e30f;
};

/// A joint with each of its six axes locked, limited or free, and spring drives towards a target pose.
/// Axes are the joint frame's: `axis` is x, `secondaryAxis` is y, their cross product z.
class ConfigurableJoint : public Joint {
public:
    ConfigurableJoint() : Joint(Kind::Configurable) {}
    Vec3 axis{1, 0, 0};
    Vec3 secondaryAxis{0, 1, 0};
    JointMotion xMotion = JointMotion::Free, yMotion = JointMotion::Free, zMotion = JointMotion::Free;
    JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
                angularZMotion = JointMotion::Free;
    float linearLimit = 0;        ///< metres either side, for Limited linear axes
    float lowAngularXLimit = 0;   ///< degrees
    float highAngularXLimit = 0;  ///< degrees
    float angularYLimit = 0;      ///< degrees either side
    float angularZLimit = 0;      ///< degrees either side
    JointDrive xDrive, yDrive, zDrive, angularDrive;
    Vec3 targetPosition{0};  ///< joint frame, metres
    Quat targetRotation{1, 0, 0, 0};

    /// Applies changed fields to the live joint.
    void Apply() { Rebuild(); }
};

}  // namespace engine
