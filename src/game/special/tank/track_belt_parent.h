#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Transform;
}

namespace tank {
/// An axis of a local Euler angle or of a position.
enum class RotationAxis { X, Y, Z };
using LocalAxis = RotationAxis;
float Along(engine::Vec3 v, LocalAxis axis);
void SetAlong(engine::Vec3& v, LocalAxis axis, float value);
/// The turn of a wheel's local rotation about one of its axes, degrees in (-180, 180]. It is the wheel's Euler angle
/// on that axis where that reads true, and stays true past the quarter turns where an Euler angle about x folds
/// back on itself.
float TurnAbout(engine::Quat rotation, RotationAxis axis);
}  // namespace tank

/// The root of the tank's generated belts: it turns each side's reference wheel's rotation into a running fraction
/// of a piece length that the pieces slide by, and tells them where the road wheels have moved to.
class TrackBeltParent : public engine::Component {
public:
    engine::Ref<engine::Transform> Reference_L, Reference_R;
    std::string Reference_Name_L, Reference_Name_R;
    std::string Reference_Parent_Name_L, Reference_Parent_Name_R;
    float Length = 0.25f;  ///< m, the piece pitch
    float Radius_Offset = 0;
    float Manual_Reference_Radius_L = 0.5f, Manual_Reference_Radius_R = 0.5f;
    float Anti_Stroboscopic_Min = 0.125f, Anti_Stroboscopic_Max = 0.375f;  ///< share of a piece per frame at most
    tank::RotationAxis Reference_Rotation_Axis = tank::RotationAxis::X;
    bool Invert_Left_Rate = false, Invert_Right_Rate = false;
    std::vector<engine::Ref<engine::Transform>> Anchor_Wheels_L, Anchor_Wheels_R;

    // Run-time.
    float Reference_Radius_L = 0, Reference_Radius_R = 0;
    float Left_Ang_Rate = 0, Right_Ang_Rate = 0;  ///< degrees of wheel turn per piece length
    float Rate_L = 0, Rate_R = 0;                 ///< running fraction 0..1 of a piece length
    bool Is_Visible = false;

    static constexpr const char* kMissingWheels = "'Reference wheels' for Track_Belt cannot be found.";
    static constexpr const char* kBadLeftRadius = "'Track_Belt' has invalid left reference radius.";
    static constexpr const char* kBadRightRadius = "'Track_Belt' has invalid right reference radius.";
    static constexpr const char* kBadLength = "'Track_Belt' has invalid Length or reference wheel radius.";

    /// The anchor wheel's present position in the root's space minus its first one; zero for a bad index.
    engine::Vec3 Get_Anchor_Wheel_Delta(bool isLeft, int wheelIndex) const;
    /// The line under one side's road wheels at a piece's rest position: its target and tilt there.
    bool Get_Lower_Wheel_Line(bool isLeft, engine::Vec3 restPosition, tank::LocalAxis horizontalAxis,
                              tank::LocalAxis moveAxis, float wheelRadius, float clearance, float offset,
                              float direction, engine::Vec3& targetPosition, float& targetAngle) const;
    /// One side's running fraction after the reference wheel turned by `delta` degrees, at most `limit` degrees
    /// counted: the arithmetic of every frame.
    static float Advance(float rate, float delta, float degreesPerPiece, float limit);

private:
    void OnStart() override;
    void OnFrame() override;

    bool FindReference(engine::Ref<engine::Transform>& wheel, const std::string& parent, const std::string& name);
    float RadiusOf(const engine::Transform& wheel, float manual) const;
    engine::Vec3 InRoot(const engine::Transform& wheel) const;

    float previousAngleL_ = 0, previousAngleR_ = 0;
    std::vector<engine::Vec3> anchorStartL_, anchorStartR_;
};
