/*
 * Builds both track belts as rings of piece objects under a fresh root. Build retires the old
 * root, works out one list of poses and makes a left and a right piece from each. Only then does
 * it link neighbours and hand out roles, since both steps need the complete ring. Whether pieces
 * carry scripts is decided once, before any is made, and the later steps do nothing without them.
 * Roles are written in order, so a lower-line role replaces an anchor or following role set
 * earlier.
 */
#include "game/special/tank/static_track_belt_builder.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/special/tank/track_belt_piece.h"
#include "game/special/tank/track_shapes.h"

using engine::Object;
using engine::Vec3;

void StaticTrackBeltBuilder::OnStart() {
    if (rebuildOnStart) Build();
}

// Finds the root by name among the direct children, so changing generatedRootName between builds
// leaves the earlier root in place. A child already being destroyed is passed over, so a lookup
// after Build does not return the retired root.
Object* StaticTrackBeltBuilder::GeneratedRoot() const {
    for (Object* child : Owner().Children())
        if (child->name == generatedRootName && !child->Destroying()) return child;
    return nullptr;
}

void StaticTrackBeltBuilder::Build() {
    if (Object* old = GeneratedRoot()) {
        old->SetActive(false);
        engine::Destroy(*old);
    }
    Object& root = engine::NewObject(generatedRootName, &Owner());
    root.SetLocalEulerAngles(generatedRootLocalEulerAngles);

    // While this stays null, MakePiece adds no TrackBeltPiece. One missing reference wheel is
    // enough for that: the belts are still built, with a warning, but have no animation or roles.
    TrackBeltParent* parent = nullptr;
    if (addStaticTrackScripts) {
        if (!leftReferenceWheel || !rightReferenceWheel) {
            engine::Log::Warning(kNoReferenceWheels);
        } else {
            parent = root.Get<TrackBeltParent>();
            if (!parent) parent = &root.Add<TrackBeltParent>();
            parent->Reference_L = leftReferenceWheel;
            parent->Reference_R = rightReferenceWheel;
            // The floor keeps the length above zero even when spacing is 0 or negative.
            parent->Length = std::max(spacing, 0.01f);
            parent->Radius_Offset = referenceRadiusOffset;
            parent->Reference_Rotation_Axis = referenceRotationAxis;
            parent->Invert_Left_Rate = invertLeftRate;
            parent->Invert_Right_Rate = invertRightRate;
            parent->Anchor_Wheels_L = leftAnchorWheels;
            parent->Anchor_Wheels_R = rightAnchorWheels;
        }
    }

    // One list of poses serves both belts, so they match piece for piece. Any mode other than
    // ArcLoop takes the trapezoid.
    std::vector<tank::BeltPose> poses;
    if (shapeMode == tank::TrackShapeMode::ArcLoop)
        poses = tank::ArcLoop({.spacing = spacing,
                               .straightPieces = straightPieces,
                               .frontArcStepAngle = frontArcStepAngle,
                               .rearArcStepAngle = rearArcStepAngle});
    else
        poses = tank::TrapezoidProfile({.length = profileLength,
                                        .lowerHeight = profileLowerHeight,
                                        .upperHeight = profileUpperHeight,
                                        .frontInset = profileFrontInset,
                                        .rearInset = profileRearInset,
                                        .lowerPieces = profileLowerPieces,
                                        .upperPieces = profileUpperPieces,
                                        .frontSlopePieces = profileFrontSlopePieces,
                                        .rearSlopePieces = profileRearSlopePieces,
                                        .cornerRadius = profileCornerRadius,
                                        .cornerPieces = profileCornerPieces});
    Side left{.left = true}, right{.left = false};
    for (size_t i = 0; i < poses.size(); ++i) {
        const tank::BeltPose& pose = poses[i];
        const int number = static_cast<int>(i) + 1;
        // The two sides share number and pose and sit at opposite local y: a distance of 2.2 puts
        // them at 1.1 and -1.1.
        left.pieces.push_back(&MakePiece(root, parent, true, number, {pose.h, distance / 2, pose.a}, pose.angle));
        right.pieces.push_back(&MakePiece(root, parent, false, number, {pose.h, -distance / 2, pose.a}, pose.angle));
    }
    for (Side* side : {&left, &right}) {
        LinkRing(*side);
        ConfigureAnchors(*side, root);
        ConfigureLowerLine(*side, root);
    }
}

// Makes one piece, named by side and padded number, such as TrackBelt_L_001. Mesh, collider and
// script are each optional. The script starts as Plain with every setting filled in, and the
// Configure methods later change the role of chosen pieces.
Object& StaticTrackBeltBuilder::MakePiece(Object& root, TrackBeltParent* parent, bool left, int number, Vec3 at,
                                          float angle) {
    Object& piece = engine::NewObject(fmt::format("TrackBelt_{0}_{1:03}", left ? "L" : "R", number), &root);
    piece.SetLocalPosition(at);
    piece.SetLocalEulerAngles({0, pieceAdditionalYRotation + angle, -90});
    piece.SetLayer(generatedPiecesLayer);
    // Numbers start at 1, so the second, fourth and following even pieces take the alternate look.
    const bool second = useSecondPiece && number % 2 == 0;
    std::shared_ptr<engine::Mesh> mesh = left ? leftTrackMesh : rightTrackMesh;
    // A side without a second mesh keeps its first one. The materials below fall back in the same
    // way, from the second set to the main set, and are left untouched when both are empty.
    if (second)
        if (const auto& other = left ? leftSecondTrackMesh : rightSecondTrackMesh) mesh = other;
    if (mesh) {
        piece.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
            drawn.mesh = mesh;
            if (second && !secondTrackMaterials.empty())
                drawn.materials = secondTrackMaterials;
            else if (!trackMaterials.empty())
                drawn.materials = trackMaterials;
        });
    }
    if (addBoxCollider)
        piece.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
            box.SetCentre(colliderCenter);
            box.SetSize(colliderSize);
            box.SetMaterial(colliderMaterial);
        });
    if (parent)
        piece.Add<TrackBeltPiece>([&](TrackBeltPiece& made) {
            made.This_Transform = piece;
            made.Parent_Script = *parent;
            made.Type = TrackBeltPiece::Plain;
            made.Is_Left = left;
            // With a spacing of 0.25 this is 0.125, the reach from the piece's middle to either
            // end.
            made.Half_Length = spacing / 2;
            // The pieces stand turned by the extra rotation: their neighbours' line is read the same way round.
            made.Invert_Angle = pieceAdditionalYRotation;
            made.Use_Root_Space_Anchor = useRootSpaceAnchor;
            made.Neighbour_Delta_Influence = neighbourDeltaInfluence;
            made.Anchor_Move_Axis = anchorWheelMoveAxis;
            made.Track_Move_Axis = trackMoveAxis;
            made.Anchor_Follow_Rate = anchorFollowRate;
            made.Dynamic_Follow_Rate = dynamicFollowRate;
            made.Max_Anchor_Move = maxAnchorMove;
            made.Max_Dynamic_Move = maxDynamicMove;
            made.Max_Angle_Deviation = maxAngleDeviation;
            made.Lower_Line_Horizontal_Axis = lowerLineHorizontalAxis;
            made.Lower_Line_Wheel_Radius = lowerLineWheelRadius;
            made.Lower_Line_Clearance = lowerLineClearance;
            made.Lower_Line_Offset = lowerLineOffset;
            made.Lower_Line_Move_Direction = lowerLineMoveDirection;
            made.Use_Lower_Wheel_Line = useLowerWheelLine;
            made.Lower_Line_Follow_Rate = lowerLineFollowRate;
        });
    return piece;
}

// Joins each piece to the next and the previous one, wrapping at the ends so the belt closes. In a
// ring of 40, piece 39 has piece 0 in front and piece 0 has piece 39 behind. Adding n before
// subtracting 1 keeps the unsigned index from wrapping below zero.
void StaticTrackBeltBuilder::LinkRing(Side& side) const {
    const size_t n = side.pieces.size();
    for (size_t i = 0; i < n; ++i) {
        TrackBeltPiece* piece = side.pieces[i]->Get<TrackBeltPiece>();
        if (!piece) continue;
        Object* front = side.pieces[(i + 1) % n];
        Object* rear = side.pieces[(i + n - 1) % n];
        piece->Front_Transform = *front;
        piece->Rear_Transform = *rear;
        piece->Front_Script = front->Get<TrackBeltPiece>();
        piece->Rear_Script = rear->Get<TrackBeltPiece>();
        piece->Pieces_Count = static_cast<int>(n);
    }
}

// Ties pieces to the road wheels of their side. Each wheel first has to lie close enough to its
// nearest piece; then the pieces within reach along the influence axis become its anchors.
// Afterwards the plain pieces around the anchors may be set to follow their neighbours.
void StaticTrackBeltBuilder::ConfigureAnchors(Side& side, Object& root) const {
    const auto& wheels = side.left ? leftAnchorWheels : rightAnchorWheels;
    // Scripts are on all pieces or on none, so testing the first one covers the unchecked
    // dereferences below.
    if (wheels.empty() || side.pieces.empty() || !side.pieces.front()->Get<TrackBeltPiece>()) return;
    // The range decides whether a wheel counts at all, and the reach decides which pieces it
    // takes. The reach is never shorter than one spacing: a range of 0 with a spacing of 0.25
    // gives a reach of 0.25.
    const float range = std::max(anchorEffectiveRange, 0.0f), reach = std::max(anchorEffectiveRange, spacing);
    std::vector<int> anchors;
    auto isAnchor = [&](int index) { return std::find(anchors.begin(), anchors.end(), index) != anchors.end(); };
    for (size_t k = 0; k < wheels.size(); ++k) {
        const engine::Transform* wheel = wheels[k].Get();
        if (!wheel) continue;
        // Pieces are placed in the root's space, so the wheel is brought there before measuring.
        const Vec3 at = root.InverseTransformPoint(wheel->Position());
        int nearest = -1;
        float best = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < side.pieces.size(); ++i) {
            const Vec3 p = side.pieces[i]->LocalPosition();
            // Local y is the sideways offset between the belts, so it is left out of the distance.
            const float d = std::hypot(p.x - at.x, p.z - at.z);
            if (d < best) {
                best = d;
                nearest = static_cast<int>(i);
            }
        }
        // A wheel whose nearest piece already belongs to an earlier wheel is skipped entirely.
        if (nearest < 0 || best > range || isAnchor(nearest)) continue;
        const float wheelAlong = tank::Along(at, anchorInfluenceHorizontalAxis);
        for (size_t i = 0; i < side.pieces.size(); ++i) {
            // Only the distance along the influence axis counts here, so a piece on the opposite
            // run at the same spot is taken too.
            const float d =
                std::fabs(tank::Along(side.pieces[i]->LocalPosition(), anchorInfluenceHorizontalAxis) - wheelAlong);
            if (d > reach) continue;
            TrackBeltPiece& piece = *side.pieces[i]->Get<TrackBeltPiece>();
            piece.Type = TrackBeltPiece::Anchor;
            // Where two accepted wheels reach the same piece, the later one takes it over.
            piece.Anchor_Transform = wheels[k];
            piece.Anchor_Wheel_Index = static_cast<int>(k);
            piece.Use_Root_Space_Anchor = useRootSpaceAnchor;
            piece.Use_Wheel_Delta_Anchor = useWheelDeltaAnchors;
            piece.Anchor_Follow_Rate = anchorFollowRate;
            piece.Max_Anchor_Move = maxAnchorMove;
            // The influence fades with distance but never below 0.2: with a reach of 0.35, a piece
            // 0.07 away gets 0.8 and one at 0.35 gets 0.2.
            piece.Wheel_Delta_Influence = std::max(0.2f, 1 - d / reach);
            if (!isAnchor(static_cast<int>(i))) anchors.push_back(static_cast<int>(i));
        }
    }
    // Without adapting, the anchors stay set and only the following pieces are left out.
    if (!adaptTrackToAnchorWheels) return;
    std::sort(anchors.begin(), anchors.end());
    const int count = static_cast<int>(side.pieces.size());
    // The span is clamped to valid indices, and anchors inside it keep their role: anchors 5 and 6
    // with 2 pieces around each turn 3, 4, 7 and 8 into followers.
    for (int anchor : anchors)
        for (int i = std::max(0, anchor - dynamicPiecesAroundAnchors);
             i <= std::min(count - 1, anchor + dynamicPiecesAroundAnchors); ++i) {
            if (isAnchor(i)) continue;
            TrackBeltPiece& piece = *side.pieces[static_cast<size_t>(i)]->Get<TrackBeltPiece>();
            piece.Type = TrackBeltPiece::NeighbourFollowing;
            piece.Dynamic_Follow_Rate = dynamicFollowRate;
            piece.Max_Dynamic_Move = maxDynamicMove;
            piece.Neighbour_Delta_Influence = neighbourDeltaInfluence;
        }
}

// Puts pieces on the line under the road wheels. A piece qualifies when it lies between the
// outermost wheels along the horizontal axis and on the chosen side of the wheels' mean position
// along the move axis.
void StaticTrackBeltBuilder::ConfigureLowerLine(Side& side, Object& root) const {
    const auto& wheels = side.left ? leftAnchorWheels : rightAnchorWheels;
    if (!useLowerWheelLine || wheels.empty() || side.pieces.empty() || !side.pieces.front()->Get<TrackBeltPiece>())
        return;
    // The infinities are replaced by the first wheel present, so the span needs no special first
    // case.
    float least = std::numeric_limits<float>::infinity(), most = -least, mean = 0;
    int present = 0;
    for (const auto& wheel : wheels) {
        if (!wheel) continue;
        const Vec3 at = root.InverseTransformPoint(wheel->Position());
        least = std::min(least, tank::Along(at, lowerLineHorizontalAxis));
        most = std::max(most, tank::Along(at, lowerLineHorizontalAxis));
        mean += tank::Along(at, trackMoveAxis);
        ++present;
    }
    // With every wheel reference empty there is no span, and the mean would divide by zero.
    if (present == 0) return;
    mean /= static_cast<float>(present);
    for (Object* object : side.pieces) {
        const Vec3 p = object->LocalPosition();
        const float along = tank::Along(p, lowerLineHorizontalAxis), move = tank::Along(p, trackMoveAxis);
        if (along < least || along > most) continue;
        // A negative direction keeps pieces at or below the mean, any other keeps those at or
        // above it. With a mean of 0.4 and a direction of -1, a piece at 0 is kept and one at 1.2
        // is passed over.
        if (lowerLineMoveDirection < 0 ? move > mean : move < mean) continue;
        TrackBeltPiece& piece = *object->Get<TrackBeltPiece>();
        piece.Type = TrackBeltPiece::LowerLine;
        piece.Use_Lower_Wheel_Line = true;
        piece.Lower_Line_Horizontal_Axis = lowerLineHorizontalAxis;
        piece.Lower_Line_Wheel_Radius = lowerLineWheelRadius;
        piece.Lower_Line_Clearance = lowerLineClearance;
        piece.Lower_Line_Offset = lowerLineOffset;
        piece.Lower_Line_Move_Direction = lowerLineMoveDirection;
        piece.Lower_Line_Follow_Rate = lowerLineFollowRate;
    }
}
