#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/softbody/net/beam_table.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/world/player_car_overlap.h"

namespace engine {
class BoxCollider;
class Mesh;
class MeshCollider;
class RigidBody;
class SphereCollider;
}  // namespace engine
namespace drive {
class CarController;
}
class fastNode;

/// A link from one ground node (grid index) to nodes of a soft-body part, with their rest distances.
struct constraintSoft {
    int node = 0;
    std::vector<int> connectedNodes;
    std::vector<float> connectedNodesDistInit;  ///< metres
};

/// A patch of soft ground: a square grid of node objects held at their rest distances like a small cloth. While the
/// player's car is on it, each frame the nodes are pushed out of the pushing spheres (the car's tyres among them) and
/// out of the boxes (the first is the car's body), the grid relaxes towards its rest lengths, where it is strained
/// beyond `TOLERANCE`, with up to four corners pinned, and the drawn ground (`nodeController`) follows the nodes.
/// Ruts stay unless `autoRepair` eases the nodes back. The grid is laid out by the authoring operations below,
/// which the map's builder runs.
class DeformGround : public engine::Component {
public:
    // What the scene sets.
    engine::Ref<engine::RigidBody> rigid;  ///< kept for the scene; nothing reads it in play
    float TOLERANCE = 0;                   ///< metres: a rest length is only restored when it is off by more
    int iterations = 100;                  ///< relaxation sweeps a frame
    bool autoRepair = false;               ///< nodes ease back to their rest shape every frame
    float dampRepair = 0.1f;               ///< seconds: smooth time of that easing
    float f1 = 0.5f;                       ///< share of a rest length's error taken off each end per correction
    std::vector<engine::Ref<engine::SphereCollider>> spheres;  ///< pushers
    std::vector<engine::Ref<engine::BoxCollider>> boxes;       ///< pushers; the first becomes the car's body box
    std::array<bool, 4> isPositionLocked{};                    ///< corners pinned where they were authored
    engine::Ref<SimulateCloth> mainSoft;                       ///< soft-body part ground nodes may be linked to
    bool calculateLatestNormals = false;                       ///< lets `boxNormalsCalculating` run
    bool mainBody = false;                                     ///< kept for the scene; nothing reads it in play
    engine::Ref<fastNode> nodeController;                      ///< the drawn ground following the nodes
    bool playerInside = false;                                 ///< the patch works only while set
    /// The player's car in this object's trigger sets `playerInside`; without, only the scene does.
    bool insideFromTrigger = true;
    /// The player's tyres push as spheres of their radius times `wheelReach`, besides `spheres`.
    bool wheelsPush = true;
    float wheelReach = 1;
    // Authoring values.
    int blockSize = 7;                       ///< nodes per side of a new grid
    float width = 3;                         ///< metres: side of a new grid
    engine::Vec3 sceneCamPos{0};             ///< where a free new node goes
    std::vector<int> nodeToLatest;           ///< the authoring selection (grid indices)
    int selectedNodeHandle = 0;              ///< grid index picked by the tools
    std::vector<int> nodeConnectedToLatest;  ///< soft-body nodes picked for the link tool
    int nodeForConstraint = 0;
    float ySave = 0;
    engine::Vec3 invertedCopy{0};
    engine::Ref<engine::MeshCollider> colSoft;    ///< receives `trianglesMesh`
    engine::Ref<engine::RigidBody> colSoftRigid;  ///< kept for the scene

    // The authored grid, kept with the scene.
    std::vector<int> vertIndicesSorted;  ///< grid index to node index
    std::vector<engine::Ref<engine::Transform>> controlPoints;
    std::vector<engine::Vec3> vertices;      ///< node local positions
    std::vector<engine::Vec3> positions;     ///< node world positions
    std::vector<engine::Vec3> oldPositions;  ///< copy made by the sort
    float restLength = 0;                    ///< metres: grid spacing
    float restLengthDiagonal = 0;            ///< metres
    int sqrtVertCount = 0;                   ///< nodes per grid row
    std::vector<bm> beams;                   ///< per grid index: the grid indices it is held to
    std::vector<dst> initDist;               ///< per grid index: those rest lengths
    std::vector<TriangleSoft> triangles;     ///< by grid index
    std::shared_ptr<engine::Mesh> trianglesMesh;
    std::vector<constraintSoft> constraintsConnect;

    // Run-time state, public for the tests and the playtest report.
    std::vector<engine::Vec3> initVertices;                  ///< the rest shape, node local positions
    std::vector<engine::Vec3> refVerts;                      ///< the easing's velocity per node
    std::vector<std::vector<engine::Vec3>> boxLatestNormal;  ///< per box, per node
    std::array<engine::Vec3, 4> lockedPositions{};
    std::array<engine::Ref<engine::Transform>, 4> wheels;  ///< the player's wheel centres

    void calculateAll();
    /// Sphere step, then box step, for node `i`'s working position.
    void SatisfyEnvironmentConstraints(int i);
    void satisfyConnectedConstraints(const constraintSoft& link);
    void boxNormalsCalculating();
    void repair();
    /// How far the node that moved most is from its rest place, metres.
    float LargestDent() const;

    // Authoring.
    void createNet();
    void prepareNet();
    void prepareInitSort();
    void preBeams() { beams.clear(); }
    void buildVars() { initDist.clear(); }
    void calculateBeams();
    void calculateInitDistances();
    void renameBySort();
    void pointsToVertices();
    void plusNodeToLatest(int n);
    void minusNodeToLatest(int n);
    void createTriangle();
    void createMeshFromTriangles();
    void AddBeamToLatestNode();
    void deleteBeams();
    void createConstraint();
    void createSingleNode();
    void createSingleNodeToSelectNode();
    void saveY();
    void applyY();
    void saveInverted();
    void applyInverted();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void TakeCar();
    void CarChanged(drive::CarController&) { TakeCar(); }
    void PinCorners();
    int NodeOf(int grid) const;
    void AddNodeAt(engine::Vec3 world);
    void RefreshFromObjects();

    std::vector<float> wheelRadii_;
    std::array<engine::Vec3, 4> wheelCentres_{};
    size_t wheelCount_ = 0;
    bool started_ = false;
    PlayerCarOverlap overlap_;
};
