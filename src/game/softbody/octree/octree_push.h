#pragma once

#include <span>
#include <vector>

#include "engine/math/vector.h"
#include "game/softbody/octree/octree_bake.h"

// The node push against a baked octree: for each node the leaf it stands in, the nearest of the leaf's triangles
// within the node's radius, and the push that puts the node back on its radius from that point, with the same
// contact point and normal as the physics engine's sphere depth gives (the point of the surface nearest the node,
// the normal from it to the node).

/// One triangle as the push tests it, worked out once from its corners: its plane and, in that plane, the inward
/// normals of its three edges (ab, bc, ca). A node's distance from the plane and from the edges' lines rules most
/// triangles out before the nearest point is measured.
struct OctreeFace {
    engine::Vec3 a{0}, b{0}, c{0};
    engine::Vec3 normal{0};    ///< unit; zero for a triangle of no area, which is always measured in full
    engine::Vec3 inward[3]{};  ///< unit, in the plane, from edge ab, bc and ca towards the triangle's inside
    float bcOffset = 0;        ///< edge bc's distance from corner a along `inward[1]`
};

/// A baked tree split further for the push, in the same flat form: the baked cubes keep their places, and a leaf
/// of more than `fewTriangles` triangles is cut in eight while its children are at least `leastSize` metres, each
/// child listing those of its parent's triangles that come within `reach` of it. A node then measures only the
/// triangles near it, and one clear of the surface by more than the reach finds its leaf empty.
struct FineOctree {
    std::vector<octreeNodeNative> nodes;
    std::vector<int> trianglesIds;
};
FineOctree RefineOctree(std::span<const octreeNodeNative> nodes, std::span<const int> trianglesIds,
                        std::span<const engine::Vec3> worldVertices, std::span<const int> triangles, float reach,
                        float leastSize, int fewTriangles);

/// The root's cube cut into `cells` along each side, each cell naming the deepest cube (down to the grid's depth)
/// that holds it whole: a node's leaf search starts there instead of at the root.
struct OctreeStarts {
    int cells = 0;
    std::vector<int> cube;  ///< x fastest, then y, then z
};

/// The grid of the tree's cubes `depth` levels down (2^depth cells along each side).
OctreeStarts OctreeStartGrid(std::span<const octreeNodeNative> nodes, int depth);

/// The four arrays of one baked mesh as a job reads them, and optionally each triangle's face, which lets a node
/// skip the triangles out of its reach cheaply, and the grid that shortens the way to a leaf.
struct OctreeArrays {
    std::span<const octreeNodeNative> nodes;
    std::span<const engine::Vec3> worldVertices;
    std::span<const int> triangles;
    std::span<const int> trianglesIds;
    std::span<const OctreeFace> faces;
    std::span<const int> starts;  ///< `OctreeStarts::cube`, or empty to search from the root
    int startCells = 0;
};

/// The face of every triangle.
std::vector<OctreeFace> OctreeFaces(std::span<const engine::Vec3> worldVertices, std::span<const int> triangles);

/// The leaf whose cube holds `q` (a point on a face between two cubes belongs to the first of them), or -1. When
/// `hint` names a leaf whose cube holds `q`, that leaf: a node's leaf of the last push mostly still holds it, and
/// either of two leaves sharing a face lists every triangle within reach of a point on it.
int OctreeLeaf(const OctreeArrays& tree, engine::Vec3 q, int hint = -1);

/// The nearest point of the octree's surface within `reach` of `q`, and the unit normal from it towards `q` (the
/// face's normal, turned to `q`'s side, when `q` lies on the surface). False when nothing is that near. `leaf`, when
/// given, is where the search starts (`OctreeLeaf`'s hint) and is left holding `q`'s leaf, or -1 outside the tree.
bool OctreeNearest(const OctreeArrays& tree, engine::Vec3 q, float reach, engine::Vec3& point, engine::Vec3& normal,
                   int* leaf = nullptr);

/// The force on the car body of one node's push `push` (minus the normal times the penetration) along `normal`,
/// before the collision-force divisors: at speed it grows with the depth, slow it does not.
engine::Vec3 OctreeReaction(engine::Vec3 normal, engine::Vec3 push, float speed);

/// The push of every node of a car against one octree, one node a call of `Execute`: where the node is moved to,
/// and the force at the contact point. A node without contact keeps its place and gets a zero force.
struct testOcTreeCollision {
    float radius = 0.2f;  ///< metres, every node's
    std::span<const engine::Vec3> controlPoints;
    OctreeArrays tree;
    engine::Vec3 rigidUp{0, 1, 0}, rigidRight{1, 0, 0}, rigidVelNorm{0};
    float rigidVelMagnitude = 0;                  ///< m/s
    std::span<engine::Vec3> resultControlPoints;  ///< where each node is pushed to
    std::span<engine::Vec3> forceDirs;            ///< the force each node puts on the car body, newtons
    std::span<engine::Vec3> forceP;               ///< and where, on the surface
    std::span<engine::Vec3> n;                    ///< the contact normal of each node, zero without contact
    /// Each node's leaf, kept from one push to the next so that a node still in its leaf skips the search (-1 for
    /// none yet); may be left empty.
    std::span<int> leaves;
    bool ISC = false, IAC = false;  ///< carried with the octree

    void Execute(int i) const;
    /// Every node, in batches of 24 over the workers (a car's net alone is quicker on the calling thread).
    void Run() const;
};

/// One node's push without a force, taken only when the contact's normal is not across the car nor up relative to
/// it, unless the car drives into it.
struct testOcTreeCollisionSingle {
    float radius = 0.2f;
    engine::Vec3 controlPoint{0};
    OctreeArrays tree;
    engine::Vec3 rigidUp{0, 1, 0}, rigidRight{1, 0, 0}, rigidVelNorm{0};
    engine::Vec3 resultControlPoint{0};

    void Execute();
};

/// Which nodes lie inside any of a car's pre-boxes (25 × 25 × 1 m slabs in each box's own frame): 1 inside, else 0.
struct testOABBJob {
    std::span<const engine::Quat> preBoxRot;
    std::span<const engine::Vec3> preBoxPos;
    std::span<const engine::Vec3> controlPointsPos;
    std::span<int> resultPointsInPrebox;

    void Execute(int i) const;
};

/// One sweep of beam relaxation over a whole net at once: each beam whose length is off its rest length by more
/// than the tolerance moves both its ends by the error times `f1J` along the beam.
struct collisionJobAll {
    std::span<const engine::Vec3> positionsJ;
    std::span<const int> beamsJ;              ///< the partners of all rows, one row after the other
    std::span<const int> sizeBeamsJ;          ///< each row's length
    std::span<const int> startIndexBeamsJ;    ///< each row's start in `beamsJ`
    std::span<const float> initDistJ;         ///< rest lengths, parallel to `beamsJ`
    std::span<const int> vertIndicesSortedJ;  ///< the node of each row, and the node each partner index names
    float TOLERANCEJ = 0;
    float f1J = 0;
    std::span<engine::Vec3> resultPositionsJ;  ///< filled from `positionsJ` and relaxed in place

    void Execute() const;
};
