#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/softbody/net/input_memo.h"
#include "game/softbody/skin/trim_boxes.h"
#include "game/softbody/skin/vertex_weights.h"

namespace engine {
class Mesh;
class MeshRenderer;
class MeshCollider;
class Transform;
}  // namespace engine
class softCollisionChecker;
class CollisionManager;

/// Makes a mesh follow a set of nodes: every vertex is tied once to its nearest nodes, and each frame in which the
/// car touches something it moves by their weighted displacement. After the frame the mesh (and, where set, a
/// collider) receives the result.
class fastNode : public engine::Component {
public:
    bool mob = false;  ///< not the player's car: no penetration gate, displacement multiplier 1
    std::vector<engine::Ref<engine::Transform>>
        controlPoints;                             ///< the nodes; the children unless `noAttachFromChildren`
    engine::Ref<engine::MeshRenderer> filter;      ///< the drawn mesh (made private at start)
    engine::Ref<engine::MeshCollider> filterCol;   ///< when set, its mesh is the one followed
    engine::Ref<engine::MeshCollider> filterCol2;  ///< receives the mesh on request and on repair
    float weight = 5;                              ///< exponent of the inverse-distance weights
    float weightMin = 0.05f;                       ///< normalised weights not above this are dropped
    bool manualWeight = false;                     ///< keep `weight` as set in the template
    bool fadeWeights = false;                      ///< weights fade out at `weightMin` and share the whole vertex
    bool useNodeVertexUpdater = false;             ///< hand the work to a `NodeVertexUpdater` and switch off
    bool copyVertsInChildChild = false;            ///< the nodes are the children of the first child
    bool noAttachFromChildren = false;
    bool updCol = false;         ///< after each frame also give the mesh to `filterCol`
    bool skinnedMesh = false;    ///< measure the node box at creation and do no vertex work
    bool ignoreColSoft = false;  ///< follow `shouldUpd` instead of the penetration state
    bool shouldUpd = false;
    bool turnWithNet = false;       ///< the net swings free: the mesh turns with it as well as following its nodes
    bool shouldUpdNormals = false;  ///< work out the normals anew whenever the mesh moved; for a `mob`, once drawn
    /// The panels whose drawn meshes push this mesh's boxes aside (the cabin trim's seats, dashboard and console): a
    /// box a panel has come into moves back out of its way, as a dashboard driven back by the nose or a seat pushed in
    /// by its door, so that no panel is drawn through it.
    std::vector<engine::Ref<fastNode>> giveWayTo;
    engine::Vec3 initSizesCoef{0};  ///< skinned mode: mean edge lengths of the node box
    engine::Vec3 initSize{1};       ///< skinned mode: the object's local scale at creation

    /// The followed mesh, private to this follower once it has started.
    std::shared_ptr<engine::Mesh> mesh;

    void forceRedraw() { forceUpd_ = true; }
    void updNormals();
    void overwriteCol2();
    void repair();
    /// Ties the vertices to the nodes again, from where both are now.
    void initInternalDeformer();
    /// The largest distance of a drawn vertex from where it started, metres.
    float LargestShift() const;
    /// The mesh's vertices as they were before any node moved.
    const std::vector<engine::Vec3>& RestVertices() const { return originalVertices_; }
    /// How the vertices are tied to the nodes.
    const VertexWeights& Weights() const { return weights_; }
    /// The vertices this follower draws for its nodes at `nodesNow` (in its own frame, in node order), worked out as
    /// a frame does; with `turnWithNet`, `turn` is the net's turn to start from, and is written back.
    void VerticesFor(std::span<const engine::Vec3> nodesNow, std::vector<engine::Vec3>& into, engine::Quat& turn) const;
    /// A box in its own frame that holds every vertex `VerticesFor` would draw for `nodesNow`, without drawing them:
    /// a vertex lies as far from the weighted middle of its nodes as it did at rest, however the net turns, and
    /// further only by a share of the nodes' bend. Empty (low above high) without nodes. With `turnWithNet`, `turn`
    /// is written back as `VerticesFor` would write it.
    void SheetBounds(std::span<const engine::Vec3> nodesNow, engine::Quat& turn, engine::Vec3& low,
                     engine::Vec3& high) const;
    /// With `turnWithNet`: the net's turn from rest that the vertices were last drawn with.
    engine::Quat DrawnTurn() const { return turn_; }
    /// How many times the vertices have been worked out anew since start: a mesh that says the same stood still.
    uint64_t Displacements() const { return displacements_; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;

    std::vector<engine::Vec3> NodeLocalPositions() const;
    /// Ties the vertices to the nodes from `originalVertices_` and `controlPointsOriginal_`.
    void TieVertices();
    /// The same into a list that keeps its room between frames.
    void NodeLocalPositions(std::vector<engine::Vec3>& into) const;
    void GiveMeshTo(engine::MeshCollider& collider);
    /// The normals after the vertices moved: at once, or for a `mob` drawn by its own renderer when it is next drawn.
    void NormalsAfterMove();
    /// Moves each box of the mesh that a vertex of `giveWayTo` lies in out of that panel's way, once anything moved.
    void GiveWay();
    /// One round of it: false when no panel vertex lay in a box.
    bool GiveWayOnce();

    engine::Ref<softCollisionChecker> collisionChecker_;
    engine::Ref<CollisionManager> collisionManager_;
    std::vector<engine::Vec3> controlPointsOriginal_;
    std::vector<engine::Vec3> currentControlPoints_;
    std::vector<engine::Vec3> originalVertices_;
    std::vector<engine::Vec3> resultVerts_;
    VertexWeights weights_;
    // What bounds the drawn sheet without drawing it (see `SheetBounds`).
    engine::Vec3 sheetReach_{0};  ///< m, per axis: the farthest a rest vertex lies from the middle of its nodes
    engine::Vec2 weightSums_{1};  ///< the least and the most a vertex's weights add up to
    std::vector<engine::Vec3> unfollowed_;  ///< vertices that follow no node
    InputMemo displaced_;                   ///< the nodes `resultVerts_` was displaced after
    // What the mesh's normals were last worked out from, and what they came to.
    InputMemo normalsFrom_, normalsMade_;
    uint64_t normalsLayout_ = 0;
    TrimBoxes boxes_;                       ///< with `giveWayTo`: the mesh's boxes, found at start
    std::vector<engine::Vec3> unmoved_;     ///< with `giveWayTo`: the vertices as the nodes put them, before giving way
    uint64_t gaveWayAfter_ = ~uint64_t(0);  ///< the displacements, own and the panels', last given way after
    uint64_t displacements_ = 0;
    uint64_t writtenVersion_ = 0;    ///< the mesh's version when the last late frame left it
    engine::Quat turn_{1, 0, 0, 0};  ///< with `turnWithNet`: the net's turn from rest at the last displacement
    float deformationMultiplyer_ = 1;
    bool inited_ = false;
    bool initedJobs_ = false;
    bool testOne_ = false;
    bool forceUpd_ = false;
    bool computed_ = false;         ///< a displacement has been computed since start
    bool fresh_ = false;            ///< a displacement has been computed since the last late frame
    bool shadedWhenDrawn_ = false;  ///< the renderer works the normals out before it draws the mesh
    bool normalsDue_ = false;       ///< the vertices moved since the normals were last worked out
};
