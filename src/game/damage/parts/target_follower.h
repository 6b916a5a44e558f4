#pragma once

#include <array>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class HingeJoint;
class MeshRenderer;
}  // namespace engine
class doorJoint;

/// Which side of a follower faces its aim point.
struct Direction {
    enum class EnumDirection { None, Forward, Back, Left, Right, Up, Down };
    EnumDirection direction = EnumDirection::None;
};

/// Components a follower switches off when it breaks away.
struct ScriptDisableEntry {
    std::vector<engine::Ref<engine::Component>> scriptsToDisable;
};

/// A small piece that rides along with the car: stuck to a moving transform or to the surface of a deforming mesh,
/// optionally aimed at another point. It breaks away when its hinged part comes off, when its own hinge is gone, or
/// when it drifts too far from its place on the car; a car reset puts it back.
class TargetFollower : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Vec3 offset{0};  ///< from the target: in its rotation with `followRotation`, else only y, along own up
    bool followRotation = false;
    engine::Vec3 rotationOffset{0};  ///< degrees, after the target's rotation
    bool excludeRotationX = false, excludeRotationY = false, excludeRotationZ = false;
    bool useLookAt = false;
    engine::Ref<engine::Transform> lookAtTarget;
    engine::Vec3 lookAtOffset{0};  ///< the aim point in the aim target's frame
    Direction lookAtDirection;
    bool useClothMode = true;  ///< follow the surface of `meshFilter` instead of `target`
    engine::Ref<engine::MeshRenderer> meshFilter;
    bool useDistanceBreak = true;
    float maxDistance = 1;  ///< metres of drift that break it away; also the range it aims within
    std::vector<ScriptDisableEntry> scriptsToDisableOnBreak;

    /// Takes the start state: where it sits now, which hinge it hangs on, which surface points it follows.
    void Init();
    /// What a car reset does.
    void Repair();

private:
    void OnCreate() override;
    void OnLateFrame() override;

    void OnResetCar();
    void SetUpSurface();
    /// How far it has moved from its place in the car's own frame.
    float Drift() const;
    bool ShouldBreak() const;
    void Break();
    void Follow();
    void Aim();
    void SetRotation(engine::Quat rotation);

    engine::Ref<doorJoint> _dj;
    engine::Ref<engine::HingeJoint> _hinge;
    bool _hadHingeAtStart = false;
    engine::Vec3 _initPosition{0};       ///< in the root's frame, so that turning the car is no drift
    engine::Vec3 _initWorldPosition{0};  ///< where surface mode measures the surface's movement from
    bool _broken = false;
    bool surfaceReady_ = false;
    std::array<int, 3> _closestVertexIndices{0, 0, 0};
    std::array<engine::Vec3, 3> _initVertexWorldPositions{};
    engine::Vec3 createdLocalPosition_{0};
    engine::Quat createdLocalRotation_{1, 0, 0, 0};
};
