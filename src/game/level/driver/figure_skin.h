#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Mesh;
}

/// One mesh drawn from rigid pieces that each follow a bone: a seated figure's body costs one draw per material
/// instead of one per limb. After the bones have been posed for the frame it writes every piece's vertices where its
/// bone now stands, in the space of this object, which carries the renderer.
class FigureSkin : public engine::Component {
public:
    /// Adds the vertices of `piece` (made at its bone's rest, in the bone's own space) as following `bone`.
    void AddPiece(engine::Transform& bone, const engine::Mesh& piece, int subMeshOffset);
    /// The mesh to draw; complete once every piece is added.
    std::shared_ptr<engine::Mesh> mesh;

    /// Stops drawing the pieces that follow `bone` (their triangles fold to a point), or draws them again.
    void SetHidden(const engine::Transform& bone, bool hidden);
    bool IsHidden(const engine::Transform& bone) const;
    /// Poses the mesh now; the late-frame step does this every frame after the figure's own animation.
    void Pose();

private:
    void OnLateFrame() override { Pose(); }

    struct Piece {
        engine::Ref<engine::Transform> bone;
        size_t first = 0, count = 0;
        bool hidden = false;
    };
    std::vector<Piece> pieces_;
    std::vector<engine::Vec3> restPositions_, restNormals_;  ///< in each vertex's bone space
};
