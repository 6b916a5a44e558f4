#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Mesh;
}

/// One mesh drawn from rigid pieces that each follow a bone: a seated figure's body costs one draw per material
/// instead of one per limb. When the renderer on this object is about to draw it, once a frame, the bones are posed
/// (`OnPose`) and every piece's vertices are written where its bone now stands, in the space of this object: a figure
/// that nobody draws (no display, off screen, too far) costs nothing.
class FigureSkin : public engine::Component {
public:
    /// Adds the vertices of `piece` (made at its bone's rest, in the bone's own space) as following `bone`.
    void AddPiece(engine::Transform& bone, const engine::Mesh& piece, int subMeshOffset);
    /// The mesh to draw; complete once every piece is added.
    std::shared_ptr<engine::Mesh> mesh;

    /// Stops drawing the pieces that follow `bone` (their triangles fold to a point), or draws them again.
    void SetHidden(const engine::Transform& bone, bool hidden);
    bool IsHidden(const engine::Transform& bone) const;
    /// Raised first in `Pose`: whoever animates the bones for the eye poses them here.
    engine::Event<> OnPose;
    /// Poses the bones and the mesh now; the renderer asks for it before it draws the figure.
    void Pose();

private:
    void OnStart() override;

    struct Piece {
        engine::Ref<engine::Transform> bone;
        size_t first = 0, count = 0;
        bool hidden = false;
    };
    std::vector<Piece> pieces_;
    std::vector<engine::Vec3> restPositions_, restNormals_;  ///< in each vertex's bone space
};
