#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class RigidBody;

namespace physics_detail {
struct JointState;
}

/// A constraint between the body on this object and `connectedBody` (or the world when empty). A joint whose
/// force exceeds `breakForce` (or torque `breakTorque`) is removed at the end of the step and its object's components
/// get OnJointBreak(force). Anchors are in this object's local frame; the connected anchor is found from the pose at
/// creation unless `autoConnectedAnchor` is off.
class Joint : public Component {
public:
    RigidBody* ConnectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(RigidBody* body);
    Vec3 Anchor() const { return anchor_; }
    void SetAnchor(Vec3 local);
    Vec3 ConnectedAnchor() const { return connectedAnchor_; }
    /// In the connected body's local frame (world when none); switches `autoConnectedAnchor` off.
    void SetConnectedAnchor(Vec3 local);
    bool AutoConnectedAnchor() const { return autoConnectedAnchor_; }
    void SetAutoConnectedAnchor(bool automatic);
    float BreakForce() const { return breakForce_; }
    /// Newtons; infinity never breaks.
    void SetBreakForce(float newtons);
    float BreakTorque() const { return breakTorque_; }
    void SetBreakTorque(float newtonMetres);
    bool EnableCollision() const { return enableCollision_; }
    /// Whether the two joined bodies still collide with each other.
    void SetEnableCollision(bool enable);
    /// The force the joint applied in the last step, newtons.
    Vec3 CurrentForce() const;

protected:
    enum class Kind { Hinge, Spring, Configurable };
    explicit Joint(Kind kind) : kind_(kind) {}
    /// Applies changed settings to the live constraint.
    void SettingsChanged();
    /// Rebuilds the constraint (anchors or bodies changed).
    void Rebuild();

    physics_detail::JointState* state_ = nullptr;

private:
    friend struct physics_detail::JointState;
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Kind kind_;
    Ref<RigidBody> connectedBody_;
    Vec3 anchor_{0};
    Vec3 connectedAnchor_{0};
    bool autoConnectedAnchor_ = true;
    float breakForce_ = 1e30f;
    float breakTorque_ = 1e30f;
    bool enableCollision_ = false;
};

}  // namespace engine
