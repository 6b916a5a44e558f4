#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/single.h"
#include "game/softbody/octree/octree_bake.h"
#include "game/softbody/octree/octree_push.h"

namespace engine {
class Collider;
class MeshCollider;
}  // namespace engine

/// A baked tree as it is stored: the root with its cubes, and the mesh in world space.
struct octreeData {
    octreeNode rootNode;
    std::vector<engine::Vec3> worldVertices;
    std::vector<int> triangles;
};

/// A baked tree already flattened, as it may be stored beside the scene.
struct octreeDataNative {
    std::vector<octreeNodeNative> newNodesList;
    std::vector<int> trianglesIdsList;
    std::vector<engine::Vec3> worldVerticesA;
    std::vector<int> trianglesA;
};

/// Bakes the triangle octree of its object's mesh collider, in world space, when asked (`build`).
class octree : public engine::Component {
public:
    int maxDepth = 4;
    float reach = 0.2f;  ///< metres: a leaf lists every triangle this near its cube (a node's radius)
    engine::Vec3 pos{0};
    float size = 0;
    std::vector<int> triangles;
    std::vector<int> trianglesIds;
    std::vector<engine::Vec3> worldVertices;
    octreeNode rootNode;
    engine::Ref<engine::MeshCollider> collider;
    bool visualise = true;

    /// Takes the collider's mesh into world space and builds the tree; logs and leaves it empty without a collider.
    void build();
    /// The tree as it is stored.
    std::shared_ptr<octreeData> Data() const;
    /// Draws the leaves' cubes, each in its colour, while `visualise` is set.
    void drawStructure() const;

private:
    void OnFrame() override;
};

/// Holds a stored tree until it is flattened: `load` takes the tree out of its data and lets the data go.
class octreeHolder : public engine::Component {
public:
    std::shared_ptr<octreeData> data;
    octreeNode root;
    bool visualise = false;
    std::vector<engine::Vec3> worldVerticesA;
    std::vector<int> trianglesA;

    void load();
};

/// A world object's baked octree as the node push reads it: the flat cubes, the mesh in world space and the
/// leaves' triangle runs, kept for the component's life. Baked from an `octree` on the same object at creation
/// when nothing was stored in it.
class octreeHolderNative : public engine::Component {
public:
    engine::Ref<octreeHolder> holder;
    // What the bake stored; dropped once copied into the arrays below.
    std::vector<octreeNodeNative> newNodesList;
    std::vector<int> trianglesIdsList;
    std::vector<engine::Vec3> worldVerticesA;
    std::vector<int> trianglesA;

    bool visualise = false;
    engine::Vec3 initPos{0}, offset{0};
    bool calculateOffset = false;  ///< follow how far the object moved from where it was baked, every frame
    bool ISC = false, IAC = false;

    /// Flattens the tree of the `octreeHolder` on this object (made from its `octree` when there is none) into the
    /// stored lists and removes the holder and the bake.
    void build();
    /// The arrays as the push job reads them.
    OctreeArrays Arrays() const {
        return {nodes, worldVertices, triangles, trianglesIds, faces, starts.cube, starts.cells};
    }
    int VertexCount() const { return static_cast<int>(worldVertices.size()); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }

private:
    void OnCreate() override;
    void OnFrame() override;

    std::vector<octreeNodeNative> nodes;  ///< the stored cubes, their leaves split finer (`RefineOctree`)
    std::vector<engine::Vec3> worldVertices;
    std::vector<int> triangles;
    std::vector<int> trianglesIds;
    std::vector<OctreeFace> faces;  ///< each triangle's, worked out once
    OctreeStarts starts;            ///< where each node's leaf search begins
};

/// Marks its object's collider for the collision manager's list of one kind, by the collider's id.
class IAC : public engine::Component {
public:
    engine::Ref<engine::Collider> col;

private:
    void OnStart() override;
};
class ISC : public engine::Component {
public:
    engine::Ref<engine::Collider> col;

private:
    void OnStart() override;
};

/// The scene's soft-body host, known to all while it exists.
class SimulateManager : public engine::Single<SimulateManager> {};
