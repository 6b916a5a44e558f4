#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math/vector.h"

// A triangle octree of a still world mesh, baked once from its collider: a cube around the mesh split into eight
// while a cube holds many triangles, and flattened into one array that the node push walks on the processor or in a
// compute kernel. Every position is in world space.

/// One cube of the flat tree, exactly as the compute kernel reads it (32 bytes a cube). Cube 0 is the root.
struct octreeNodeNative {
    engine::Vec3 pos{0};             ///< centre of the cube
    float size = 0;                  ///< edge length, metres
    int numChildNodes = 0;           ///< 0 for a leaf, else 8
    int firstChildIndex = 0;         ///< the children are consecutive from here
    int firstTrianglesIdsIndex = 0;  ///< a leaf's run in the triangle-id array
    int trianglesIdsLength = 0;
};
static_assert(sizeof(octreeNodeNative) == 32, "the compute kernel reads cubes of 32 bytes");

/// One cube while the tree is being built.
struct octreeNode {
    int depth = 0, maxDepth = 0;
    engine::Vec3 debugColor{1};  ///< the colour its leaf is drawn in, made from its place in the tree
    engine::Vec3 pos{0};
    float size = 0;
    std::vector<octreeNode> nodes;  ///< eight or none
    std::vector<int> trianglesIds;  ///< leaves only
};

/// A cube on its way into the flat list: its place in the tree as the child indices from the root ("0", "0 3",
/// "0 3 7", ...), its parent's place and its index among its siblings.
struct octreeNodeNativeTimed {
    std::string id;
    engine::Vec3 pos{0};
    float size = 0;
    int numChildNodes = 0;
    int firstChildIndex = 0;
    int firstTrianglesIdsIndex = 0;
    int trianglesIdsLength = 0;
    std::string parentId;
    int groupId = 0;
};

/// What the baking of one mesh gives: the flat cubes, the mesh in world space and each leaf's triangles.
struct FlatOctree {
    std::vector<octreeNodeNative> nodes;
    std::vector<engine::Vec3> worldVertices;
    std::vector<int> triangles;     ///< three vertex indices a triangle
    std::vector<int> trianglesIds;  ///< the leaves' runs of triangle numbers, one after the other
};

/// Signs of x, y and z of a cube's eight children's offsets from its centre, in the order the children are stored.
inline constexpr std::array<std::array<int, 3>, 8> kOctreeChildSigns = {
    {{1, 1, -1}, {1, 1, 1}, {-1, 1, 1}, {-1, 1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}}};

/// Whether triangle abc touches the cube of centre `centre` and half edge `half` grown by `margin` on every side.
bool TriangleTouchesCube(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 centre, float half, float margin);

/// The tree of a world-space mesh: the root cube is centred on the mesh's bounds with the largest of their sides
/// plus 0.4 m as its edge; a cube of at least 10 triangles whose children would be at least 0.5 m is split while
/// the depth allows. A leaf lists every triangle that comes within `reach` metres of its cube, so that a sphere of
/// that radius centred anywhere in the leaf finds all it can touch there.
octreeNode BuildOctree(const std::vector<engine::Vec3>& worldVertices, const std::vector<int>& triangles, int maxDepth,
                       float reach);

/// The tree flattened for the node push: the root, then every cube's children as they are reached, each leaf's
/// triangles appended to one id list.
FlatOctree FlattenOctree(const octreeNode& root, std::vector<engine::Vec3> worldVertices, std::vector<int> triangles);
