/*
 * Works out where one belt piece should lie and how it tilts, then draws it part of the way to its
 * rear neighbour. OnStart stores the rest pose; OnLateFrame picks a control method by Type, which
 * moves the target pose away from rest, and Slide writes the transform. Pieces read each other's
 * stored targets, not their transforms, so the slide never feeds back into the targets.
 * Rear_Script is needed to move at all, and neighbour following needs both neighbours.
 */
#include "game/special/tank/track_belt_piece.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/special/angles.h"

using engine::Finite;
using engine::Vec3;

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
Vec3 LimitLength(Vec3 v, float most) {
    const float length = glm::length(v);
    // A zero vector is returned as it is, which avoids a division by zero; a limit of 0 shortens
    // any other vector to nothing.
    return length > most && length > 0 ? v * (most / length) : v;
}
/// A piece's end half a length along its tilt in the root's (h, a) plane.
Vec3 EndOf(Vec3 position, float angle, float halfLength) {
    // Angle 0 points along z and 90 along x; a negative half length gives the opposite end.
    const float r = glm::radians(angle);
    return position + Vec3(std::sin(r), 0, std::cos(r)) * halfLength;
}
}  // namespace

void TrackBeltPiece::OnStart() {
    if (!This_Transform) This_Transform = Place();
    if (Type == Anchor) {
        // The wheel is looked up by path from the object above the belt's root, and only when both
        // names are set.
        if (!Anchor_Transform && !Anchor_Name.empty() && !Anchor_Parent_Name.empty())
            if (engine::Object* parent = Owner().Parent())
                if (engine::Object* grand = parent->Parent())
                    if (engine::Object* found = grand->Find(Anchor_Parent_Name + "/" + Anchor_Name))
                        Anchor_Transform = found;
        if (engine::Transform* anchor = Anchor_Transform.Get()) {
            initialOwn_ = tank::Along(This_Transform->LocalPosition(), Track_Move_Axis);
            const engine::Transform* space = Owner().Parent();
            // AnchorControl has to measure in this same space and axis, or its difference from
            // this start value would mix two coordinate systems.
            initialAnchor_ = Use_Root_Space_Anchor && space
                                 ? tank::Along(space->InverseTransformPoint(anchor->Position()), Track_Move_Axis)
                                 : tank::Along(anchor->LocalPosition(), Anchor_Move_Axis);
        } else if (!Use_Wheel_Delta_Anchor) {
            engine::Log::Warning("'Anchor_Transform' cannot be found in " + Owner().name + ".");
            // Without a wheel to follow, the piece takes its motion from its neighbours. The
            // wheel-delta mode asks the parent by index and needs no transform here.
            Type = NeighbourFollowing;
        }
    }
    // Slide overwrites this transform, so the rest pose must be taken before the first frame.
    restPosition_ = targetPosition_ = This_Transform->LocalPosition();
    restAngle_ = targetAngle_ = This_Transform->LocalEulerAngles().y;
}

float TrackBeltPiece::Bend(float wanted, float rate) const {
    // Limits the tilt's departure from rest before scaling it. With rest 90, wanted 110, a limit
    // of 8 and a rate of 0.75, the 20 degrees become 8, then 6, giving 96. The limit must not be
    // negative, since std::clamp needs ordered bounds.
    const float deviation =
        std::clamp(special::DeltaDegrees(restAngle_, wanted), -Max_Angle_Deviation, Max_Angle_Deviation);
    return restAngle_ + Clamp01(rate) * deviation;
}

float TrackBeltPiece::NeighbourAngle() const {
    const TrackBeltPiece* rear = Rear_Script.Get();
    const TrackBeltPiece* front = Front_Script.Get();
    if (!rear || !front) return targetAngle_;
    // The tilt is that of the line across the gap this piece fills, from the rear piece's front
    // end to the front piece's rear end.
    const Vec3 from = EndOf(rear->targetPosition_, rear->targetAngle_, rear->Half_Length);
    const Vec3 to = EndOf(front->targetPosition_, front->targetAngle_, -front->Half_Length);
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

void TrackBeltPiece::AnchorControl(const TrackBeltParent& parent) {
    targetPosition_ = restPosition_;
    if (Use_Wheel_Delta_Anchor) {
        // Here a Max_Anchor_Move of 0 holds the piece at rest, while in the transform branch below
        // it means no limit.
        const Vec3 delta = LimitLength(parent.Get_Anchor_Wheel_Delta(Is_Left, Anchor_Wheel_Index), Max_Anchor_Move);
        targetPosition_ += delta * Clamp01(Wheel_Delta_Influence) * Clamp01(Anchor_Follow_Rate);
    } else if (const engine::Transform* anchor = Anchor_Transform.Get()) {
        const engine::Transform* space = Owner().Parent();
        const float now = Use_Root_Space_Anchor && space
                              ? tank::Along(space->InverseTransformPoint(anchor->Position()), Track_Move_Axis)
                              : tank::Along(anchor->LocalPosition(), Anchor_Move_Axis);
        // The follow rate applies before the limit: a wheel rise of 0.6 m at rate 0.75 gives 0.45,
        // cut to 0.35 by the default limit.
        float move = (now - initialAnchor_) * Clamp01(Anchor_Follow_Rate);
        if (Max_Anchor_Move > 0) move = std::clamp(move, -Max_Anchor_Move, Max_Anchor_Move);
        // Only the move axis changes; the other two keep their rest values.
        tank::SetAlong(targetPosition_, Track_Move_Axis, initialOwn_ + move);
    }
    if (!Simple_Flag) targetAngle_ = Bend(NeighbourAngle() + Invert_Angle, Anchor_Follow_Rate);
}

void TrackBeltPiece::NeighbourControl() {
    const TrackBeltPiece* rear = Rear_Script.Get();
    const TrackBeltPiece* front = Front_Script.Get();
    if (!rear || !front) return;
    // Averages how far the neighbours left their rest places, not where they are. Moves of 0.2 and
    // 0.1 m give 0.15, and an influence of 0.5 then leaves 0.075.
    const Vec3 offset = LimitLength(
        ((rear->targetPosition_ - rear->restPosition_) + (front->targetPosition_ - front->restPosition_)) * 0.5f,
        Max_Dynamic_Move);
    targetPosition_ = restPosition_ + offset * Clamp01(Neighbour_Delta_Influence);
    const float wanted = Simple_Flag
                             ? rear->targetAngle_ + special::DeltaDegrees(rear->targetAngle_, front->targetAngle_) / 2
                             : NeighbourAngle() + Invert_Angle;
    targetAngle_ = Bend(wanted, Dynamic_Follow_Rate);
}

void TrackBeltPiece::LowerLineControl(const TrackBeltParent& parent) {
    if (!Use_Lower_Wheel_Line) return;
    Vec3 line;
    float angle = 0;
    // When the parent has no line to give, the previous target stays in force.
    if (!parent.Get_Lower_Wheel_Line(Is_Left, restPosition_, Lower_Line_Horizontal_Axis, Track_Move_Axis,
                                     Lower_Line_Wheel_Radius, Lower_Line_Clearance, Lower_Line_Offset,
                                     Lower_Line_Move_Direction, line, angle))
        return;
    targetPosition_ = restPosition_ + (line - restPosition_) * Clamp01(Lower_Line_Follow_Rate);
    targetAngle_ = Bend(angle, Lower_Line_Follow_Rate);
}

void TrackBeltPiece::Slide(const TrackBeltParent& parent) {
    const TrackBeltPiece* rear = Rear_Script.Get();
    engine::Transform* self = This_Transform.Get();
    if (!rear || !self || !Finite(targetPosition_) || !Finite(rear->targetPosition_)) return;
    const float rate = Is_Left ? parent.Rate_L : parent.Rate_R;
    // std::clamp passes NaN through, so a non-finite rate is replaced by 0, which draws the piece
    // at its own target.
    const float t = std::isfinite(rate) ? Clamp01(rate) : 0;
    // Only y varies; the x and z angles set in the header stay fixed.
    euler_.y = targetAngle_ + t * special::DeltaDegrees(targetAngle_, rear->targetAngle_);
    // At t = 0 the piece is on its own target and at t = 1 on its rear neighbour's, so the belt
    // looks continuous when the fraction wraps.
    self->SetLocalPose(targetPosition_ + (rear->targetPosition_ - targetPosition_) * t, engine::FromEuler(euler_));
}

void TrackBeltPiece::OnLateFrame() {
    const TrackBeltParent* parent = Parent_Script.Get();
    if (!parent || !parent->Is_Visible) return;
    switch (Type) {
        case Anchor:
            AnchorControl(*parent);
            break;
        case NeighbourFollowing:
            NeighbourControl();
            break;
        case LowerLine:
            LowerLineControl(*parent);
            break;
        default:
            break;
    }
    Slide(*parent);
}
