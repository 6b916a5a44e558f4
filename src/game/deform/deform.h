#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "game/deform/delaunay.h"

namespace engine {
class BoxCollider;
class Collider;
class Mesh;
class MeshCollider;
class MeshRenderer;
class RigidBody;
enum class ForceMode;
}  // namespace engine

/// The links of one control point of a `Deform` net, each kept with where it was when the net was built.
struct KelvoNode {
    std::vector<engine::Vec3> pointsConnect;        ///< world positions of the linked points when the net was built
    std::vector<int> pointsConnectId;               ///< their indices
    std::vector<engine::Vec3> pointsOriginalLocal;  ///< their local positions then
    std::vector<engine::Vec3> offsetPoints;         ///< how far each linked point is from there, refreshed each frame
    std::vector<float> distPointInitial;            ///< metres: local distance to each linked point then
    std::vector<float> distPoints;                  ///< 0..1: how close each linked point has come since
    float addY = 0;                                 ///< metres this control point has been lifted
};

/// One face of the net as control point indices.
struct TriangleIds {
    int p0 = 0, p1 = 0, p2 = 0;
};

/// Bends a mesh after a set of control point objects: every vertex follows a fixed inverse-distance blend of the
/// control points' moves from where they started. After each frame a control point rises along its forward axis
/// when its linked neighbours crowd it, and every link, a thin capsule, is pushed out of the box colliders, the more
/// the faster the component's body moves. The links come from a Delaunay net built while the scene is made
/// (`buildNodes`). Control points keep where they are pushed to: nothing springs them back but `repair`.
class Deform : public engine::Component {
public:
    // What the scene sets.
    engine::Ref<engine::MeshCollider> mCollider;     ///< when set, its mesh is the one bent, and it gets the result
    engine::Ref<engine::MeshCollider> mColliderSet;  ///< also gets the bent mesh
    engine::Ref<engine::MeshRenderer> filter;        ///< the drawn mesh, when `mCollider` is not set
    std::vector<engine::Ref<engine::Transform>> controlPoints;         ///< in the mesh's own frame
    float weight = 5;                                                  ///< exponent of the inverse-distance weights
    bool useRotation = true;                                           ///< `calculateControlPointRotations` fits turns
    float axisMinDist = 1;                                             ///< metres: longest link the net keeps
    float maxAddY = 0.2f;                                              ///< metres: highest lift of a control point
    std::vector<engine::Ref<engine::Transform>> sphereCol;             ///< sphere pushers; radius half their x scale
    std::vector<engine::Ref<engine::RigidBody>> sphereCollidersRigid;  ///< their bodies, where they have one
    std::vector<engine::Ref<engine::BoxCollider>> boxCol;              ///< boxes the links are pushed out of
    std::vector<engine::Ref<engine::RigidBody>> boxCollidersRigid;     ///< their bodies, where they have one
    float nodeSphereRadius = 0.05f;        ///< metres: radius of a link's capsule and of a control point
    float bounceForce = 0.005f;            ///< push of the contact operations, in the units of `mode`
    float selfBounce = 0.005f;             ///< newtons of the ground probe's push per unit of its normal
    engine::Ref<engine::RigidBody> rigid;  ///< the component's body (required)
    float torqueM = 0.1f;                  ///< newtons per m/s of the edge contact's push on the body
    float friction = 1;                    ///< the ground probe's factor on the body's velocities
    engine::LayerMask mask = engine::Physics::kAllLayers;  ///< layers the ground probe meets
    float sphereCastRadius = 0.05f;                        ///< metres
    float sphereCastDist = 0.1f;                           ///< metres down
    engine::Ref<engine::Collider> meshCollider;            ///< obstacle of `calculateMeshCollisions`
    bool useCloserPT = false;            ///< edge contact pushes only the nearer end of a link, and pushes the body
    bool testCL = false;                 ///< with `useCloserPT`: the nearer end moves too
    bool moveTr = false;                 ///< the body's object is moved out of the box
    engine::Ref<engine::Transform> com;  ///< centre of mass marker (required)
    engine::Ref<engine::Transform> pointsCom;  ///< placed at the control points' mean by `calculatePointsCom`
    engine::Vec3 inertTensor{0};               ///< axis of the constant torque and of the pull
    float torq = 0;                            ///< newton-metres per unit of `inertTensor`, every physics step
    float forceT = 0;                          ///< newtons per unit of `inertTensor` of `pullTest`
    float velControl = 50;                     ///< m/s of the body that give full elasticity

    // The net, built while the scene is made and kept with it.
    std::vector<KelvoNode> connections;     ///< per control point
    std::vector<engine::Vec3> points;       ///< control point world positions the net was built from
    std::vector<delaunay::Face> triangles;  ///< faces of the net
    std::vector<TriangleIds> triangleIds;   ///< the same faces by control point

    // Run-time state, public for the tests.
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<engine::Vec3> controlPointsOriginal, currentControlPoints;
    std::vector<engine::Vec3> originalVertices, resultVerts, computeVerts;
    std::vector<float> vertexControlWeights;          ///< [i · n + j]: control point j's share of vertex i
    std::vector<engine::Quat> controlPointRotations;  ///< all-zero until fitted
    std::vector<engine::Vec3> restingIntraControlPointDisplacements;  ///< [i · n + j] = rest j − rest i
    std::vector<std::vector<engine::Vec3>> boxLatestNormal;           ///< per box, per control point
    float lastWeight = 0;
    float elastic = 1;  ///< share of a contact push a control point takes
    float latestY = 0, latestYVel = 0;
    float multi = 1;      ///< set at start; kept for the scene
    bool velCol = false;  ///< set at start; kept for the scene
    int mode = 0;         ///< force kind of the contact pushes: 0 force, 1 acceleration, 2 impulse, 3 velocity change
    bool overlapMeshCollider = false;
    engine::Vec3 normalMeshCollider{0};
    float distOverlapMeshCollider = 0;
    std::vector<float> weightMassP, massPoints;
    float allMassVals = 0;

    // Steps the frame runs.
    void initInternalDeformer();
    void calculateVertexWeights();
    void jobsDoing();
    void lateJobsDoing();
    void checkOffsetPoints();
    void checkCapsuleLightCollisions();

    // Building the net and the other operations the frame does not run.
    void buildVars();
    void buildNodes();
    static std::vector<delaunay::Face> GetDelaunayTriangles(std::vector<engine::Vec3> points);
    static std::vector<engine::Vec3> Triangulate(const std::vector<engine::Vec3>& points);
    void calculateTrianglesControlPoints();
    void calculateControlPointRotations();
    void calculateVertexDisplacement();
    void repair();
    void calculateMassPoints();
    void calculatePointsCom();
    void pullTest();
    void checkCollisionSphere();
    void checkCollisionBox();
    void calculateMeshCollisions();

    /// The closest point of the triangle a b c to `point`.
    static engine::Vec3 ClosestPointOnTriangle(engine::Vec3 point, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c);
    /// How far the farthest vertex of the bent mesh is from where it started, metres.
    float LargestShift() const;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;

    void DampVertical();
    /// Adds the link from control point `from` to the point at `to` unless it is there already.
    void AddConnection(engine::Vec3 from, engine::Vec3 to);
    engine::ForceMode Mode() const;
    engine::Vec3 ControlPosition(size_t j) const;
    void MoveControl(size_t j, engine::Vec3 by);
    /// Moves the object that carries the body (the deformer may sit below it), or this one without a body.
    void MoveBody(engine::Vec3 by);

    bool started_ = false;
    bool pending_ = false;  ///< this frame's blend waits for the late frame
};
