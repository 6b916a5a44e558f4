#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/special/tank/track_belt_parent.h"

/// One piece of a generated track belt: every frame it is drawn a running fraction of the way toward its rear
/// neighbour's pose, its own pose bent toward an anchor road wheel, toward its neighbours or onto the line under the
/// road wheels, by its type.
class TrackBeltPiece : public engine::Component {
public:
    enum PieceType { Plain = 0, Anchor = 1, NeighbourFollowing = 2, LowerLine = 3 };

    engine::Ref<engine::Transform> This_Transform;
    engine::Ref<TrackBeltParent> Parent_Script;
    int Type = Plain;
    engine::Ref<engine::Transform> Front_Transform, Rear_Transform;
    engine::Ref<TrackBeltPiece> Front_Script, Rear_Script;
    std::string Anchor_Name, Anchor_Parent_Name;
    engine::Ref<engine::Transform> Anchor_Transform;
    bool Simple_Flag = false;
    bool Is_Left = true;
    float Invert_Angle = 0;  ///< degrees added to the neighbours' angle
    float Half_Length = 0.125f;
    int Pieces_Count = 0;
    tank::LocalAxis Anchor_Move_Axis = tank::LocalAxis::Y;
    tank::LocalAxis Track_Move_Axis = tank::LocalAxis::X;
    float Anchor_Follow_Rate = 0.75f, Dynamic_Follow_Rate = 0.45f;
    float Max_Anchor_Move = 0.35f, Max_Dynamic_Move = 0.25f;  ///< m
    float Max_Angle_Deviation = 8;                            ///< degrees
    bool Use_Root_Space_Anchor = true;
    bool Use_Wheel_Delta_Anchor = false;
    int Anchor_Wheel_Index = -1;
    float Wheel_Delta_Influence = 1;
    float Neighbour_Delta_Influence = 0.5f;
    bool Use_Lower_Wheel_Line = false;
    tank::LocalAxis Lower_Line_Horizontal_Axis = tank::LocalAxis::Z;
    float Lower_Line_Wheel_Radius = 0.45f, Lower_Line_Clearance = 0.03f, Lower_Line_Offset = 0;
    float Lower_Line_Move_Direction = -1, Lower_Line_Follow_Rate = 1;

    /// The pose this piece aims at this frame, in the root's space: position and tilt in degrees.
    engine::Vec3 TargetPosition() const { return targetPosition_; }
    float TargetAngle() const { return targetAngle_; }
    engine::Vec3 RestPosition() const { return restPosition_; }
    float RestAngle() const { return restAngle_; }

private:
    void OnStart() override;
    void OnLateFrame() override;

    float Bend(float wanted, float rate) const;
    float NeighbourAngle() const;
    void AnchorControl(const TrackBeltParent& parent);
    void NeighbourControl();
    void LowerLineControl(const TrackBeltParent& parent);
    void Slide(const TrackBeltParent& parent);

    engine::Vec3 restPosition_{0}, targetPosition_{0};
    float restAngle_ = 0, targetAngle_ = 0;
    float initialOwn_ = 0, initialAnchor_ = 0;
    engine::Vec3 euler_{0, 0, 270};
};
