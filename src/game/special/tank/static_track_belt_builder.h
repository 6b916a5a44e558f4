#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_material.h"
#include "engine/scene/component.h"
#include "game/special/tank/track_belt_parent.h"

namespace engine {
class Material;
class Mesh;
class Object;
}  // namespace engine
class TrackBeltPiece;

namespace tank {
enum class TrackShapeMode { ArcLoop = 0, TrapezoidProfile = 1 };
}

/// Generates the tank's two track belts as closed loops of piece objects under one root, names and equips every
/// piece, and (with `addStaticTrackScripts`) gives the root and the pieces their animation and each piece its role:
/// plain, anchored to a road wheel, following its neighbours, or lying on the line under the road wheels.
class StaticTrackBeltBuilder : public engine::Component {
public:
    std::string generatedRootName = "Generated_Track_Belt";
    engine::Vec3 generatedRootLocalEulerAngles{0, 0, 90};
    float pieceAdditionalYRotation = 180;  ///< degrees added to every piece's tilt
    int generatedPiecesLayer = 8;
    bool rebuildOnStart = false;
    tank::TrackShapeMode shapeMode = tank::TrackShapeMode::ArcLoop;
    float distance = 2.2f;  ///< m between the belts
    float spacing = 0.25f;  ///< m, piece pitch
    int straightPieces = 16;
    float frontArcStepAngle = 15, rearArcStepAngle = 15;  ///< degrees per piece
    float profileLength = 6;
    float profileLowerHeight = 0, profileUpperHeight = 1.2f;
    float profileFrontInset = 0.55f, profileRearInset = 0.55f;
    int profileLowerPieces = 24, profileUpperPieces = 18, profileFrontSlopePieces = 5, profileRearSlopePieces = 5;
    float profileCornerRadius = 0.25f;
    int profileCornerPieces = 4;
    std::shared_ptr<engine::Mesh> leftTrackMesh, rightTrackMesh;
    std::vector<std::shared_ptr<engine::Material>> trackMaterials;
    bool useSecondPiece = false;
    std::shared_ptr<engine::Mesh> leftSecondTrackMesh, rightSecondTrackMesh;
    std::vector<std::shared_ptr<engine::Material>> secondTrackMaterials;
    bool addBoxCollider = true;
    engine::Vec3 colliderCenter{0}, colliderSize{0.3f, 0.1f, 0.2f};
    engine::PhysicsMaterial colliderMaterial;
    bool addStaticTrackScripts = true;
    engine::Ref<engine::Transform> leftReferenceWheel, rightReferenceWheel;
    tank::RotationAxis referenceRotationAxis = tank::RotationAxis::X;
    bool invertLeftRate = false, invertRightRate = false;
    float referenceRadiusOffset = 0;
    std::vector<engine::Ref<engine::Transform>> leftAnchorWheels, rightAnchorWheels;
    bool adaptTrackToAnchorWheels = true;
    float anchorEffectiveRange = 0.35f;
    int dynamicPiecesAroundAnchors = 2;
    float anchorFollowRate = 0.75f, dynamicFollowRate = 0.2f, neighbourDeltaInfluence = 0.45f;
    float maxAnchorMove = 0.25f, maxDynamicMove = 0.08f, maxAngleDeviation = 6;
    bool useRootSpaceAnchor = true, useWheelDeltaAnchors = true;
    tank::LocalAxis anchorInfluenceHorizontalAxis = tank::LocalAxis::Z;
    tank::LocalAxis anchorWheelMoveAxis = tank::LocalAxis::Y;
    tank::LocalAxis trackMoveAxis = tank::LocalAxis::X;
    bool useLowerWheelLine = true;
    tank::LocalAxis lowerLineHorizontalAxis = tank::LocalAxis::Z;
    float lowerLineWheelRadius = 0.45f, lowerLineClearance = 0.04f, lowerLineOffset = 0;
    float lowerLineMoveDirection = -1, lowerLineFollowRate = 1;

    static constexpr const char* kNoReferenceWheels =
        "StaticTrackBeltBuilder: Reference wheels are not assigned. Track pieces will be created without "
        "Track_Belt animation scripts.";

    /// Regenerates both belts, replacing the old root and its pieces.
    void Build();
    engine::Object* GeneratedRoot() const;

private:
    void OnStart() override;

    struct Side {
        bool left = true;
        std::vector<engine::Object*> pieces;
    };
    engine::Object& MakePiece(engine::Object& root, TrackBeltParent* parent, bool left, int number, engine::Vec3 at,
                              float angle);
    void LinkRing(Side& side) const;
    void ConfigureAnchors(Side& side, engine::Object& root) const;
    void ConfigureLowerLine(Side& side, engine::Object& root) const;
};
