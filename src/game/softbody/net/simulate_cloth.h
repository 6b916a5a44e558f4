#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/damage/part_kind.h"
#include "game/damage/repairable.h"
#include "game/softbody/net/beam_solver.h"
#include "game/softbody/net/beam_table.h"
#include "game/softbody/net/input_memo.h"
#include "game/softbody/net/part_health.h"

namespace engine {
class Mesh;
class MeshCollider;
class RigidBody;
class Transform;
}  // namespace engine
class softCollisionChecker;
class fastNode;
class CollisionManager;
class CabinRoom;
class deformationTest;

/// One triangle of a part's optional coarse collision mesh, its corners net indices of the part.
struct TriangleSoft {
    std::array<int, 3> p{0, 0, 0};
};

/// One deformable part of a car (body, hood, glass, a door, a fender, a bumper, a soft box): a net of nodes joined by
/// beams. The collision manager pushes its nodes out of the world; on its own repeating tick the part pulls the net
/// back towards its rest lengths, so a push becomes a dent, and its health falls with how far its nodes move.
class SimulateCloth : public Repairable, public PartHealth {
public:
    /// Raised by the glass checks with a node's displacement and the force of the impact.
    static inline engine::Event<float, float> OnMeshDeform;
    /// metres: a part node's collision radius, unless the template keeps its own (`useInspectorSettings`)
    static constexpr float kNodeRadius = 0.2f;

    PartKind kind = PartKind::other;  ///< set by the car's template
    bool boxSoft = false, boxSoftSmall = false;

    // The net, as the car's template stores it.
    std::vector<engine::Ref<engine::Transform>> controlPoints;  ///< the nodes, children of the part
    std::vector<int> vertIndicesSorted;                         ///< net index to node index
    std::vector<bm> beams;
    std::vector<dst> initDist;
    std::vector<engine::Vec3> vertices;   ///< node local positions at authoring
    std::vector<engine::Vec3> positions;  ///< node world positions at authoring
    float restLength = 0, restLengthDiagonal = 0;
    int sqrtVertCount = 0;
    /// An optional coarse collision mesh over the nodes, built at creation into `trianglesMesh` for `colSoft`.
    std::vector<TriangleSoft> triangles;
    std::shared_ptr<engine::Mesh> trianglesMesh;
    engine::Ref<engine::MeshCollider> colSoft;

    // The solver.
    float TOLERANCE = 0.1f;
    int iterations = 5;
    float savedF1 = 0.0025f;  ///< the template's stiffness, used in slow motion
    float newF1 = 0;          ///< the stiffness of normal play, chosen at creation
    /// The stiffness: the fraction of a beam's error corrected at each end per visit. `newF1` from creation on; the
    /// solver takes it up at its first solve, at each slow-motion switch, and whenever `testOne` is cleared.
    float f1 = 0;
    bool useRelativeDeformation = false;
    /// Multiple of its rest length a beam may be drawn out to before the solver brings it back at once; 0: no limit.
    float stretchLimit = 0;
    bool useInspectorSettings = false;  ///< keep the template's stiffness and rangeNode
    bool separateUpdate = false;        ///< solve on every tick, whatever the car's contact state
    float rangeNode = 0.1f;             ///< node collision radius; 0.2 from start on unless useInspectorSettings
    float maxReduce = 0.8f;             ///< push wave: factor per step
    float fenderReduce = 0.8f;          ///< push wave: sideways fold of fender nodes
    /// The cabin's room that the part's drawn sheet stays out of while it rides on the car: each solve takes the nodes
    /// under any part of the sheet that a crash drove into it back out (a hood shoved back over the cowl).
    engine::Ref<CabinRoom> keepOutOf;

    // Run-time state.
    engine::Ref<engine::RigidBody> rigid;
    engine::Ref<softCollisionChecker> collisionChecker;
    engine::Ref<fastNode> nodeController;
    engine::Ref<CollisionManager> colManager;
    int pointStartInColManager = 0;
    std::vector<engine::Vec3> initVertices;     ///< node local positions at start: the rest shape
    std::vector<engine::Vec3> lastHitVertices;  ///< node local positions at the previous health update
    std::vector<engine::Vec3> lockedPositions;
    std::vector<bool> isPositionLocked;
    bool inited = false;
    bool testOne = false;
    bool deformedGlass = false;
    bool frameRepair = false;

    /// The repeating tick: one solve and health update.
    void fUpdate();
    void reInvoke(float period);
    void onSlowMotion();
    void offSlowMotion();
    /// Moves a node of the hood or a fender and, recursively, its neighbours, by less each step.
    void waveForce(engine::Vec3 offset, int node, int depth, int maxDepth);
    /// From now on the part's nodes push no force into the car.
    void blockPartPointsForForce();
    /// Glass damage from a hard impact.
    void checkNodeDistance(float force);
    RepairStep StepOfRepair() const override { return RepairStep::softParts; }
    void repair() override;

    static bool IsFinite(float x, float y, float z);
    /// The car's damage owner, looked up once on this part and its parents.
    deformationTest* OwnerDeform();
    int NodeCount() const { return static_cast<int>(controlPoints.size()); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;

    /// False, with the reason logged, for a net too small for its kind's locked nodes.
    bool LockNodes();
    /// Fills the solver's job from the settings as they are now, with `stiffness`.
    void UseStiffness(float stiffness);
    void BuildTrianglesMesh();
    void BuildSolverArrays();
    void checkGlassNodeDistance();
    /// Takes the nodes out of `keepOutOf` as far as the sheet they carry came into it; true when any moved.
    bool KeepOutOfRoom();
    std::vector<engine::Vec3> LocalNodePositions() const;
    /// The same into a list that keeps its room: the tick's own, which allocates nothing.
    void LocalNodePositions(std::vector<engine::Vec3>& into) const;

    engine::Ref<deformationTest> ownerDeform_;
    bool ownerDeformResolved_ = false;
    BeamRows rows_;
    BeamSolverSettings job_;
    std::vector<engine::Vec3> resultPositions_;
    std::vector<engine::Vec3> solvedFrom_;        ///< the same before the solve: a node it left alone is not written
    std::vector<engine::Vec3> localPositions_;    ///< the tick's node positions in the part's frame
    std::vector<engine::Vec3> checkedPositions_;  ///< the same for the glass and crack checks
    std::vector<engine::Vec3> computePositions_;  ///< the last solve's result
    InputMemo solved_;                            ///< what the last solve started from
    std::vector<engine::Vec3> roomMoves_;         ///< each node's move out of the cabin's room
};
