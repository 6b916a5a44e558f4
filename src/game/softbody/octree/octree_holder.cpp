/*
 * Turns a mesh collider's triangles into an octree in world space, then into the flat arrays the
 * node push reads. One component bakes the tree, a holder takes a copy of it through shared data,
 * and the native holder flattens that copy, removes the other two and refines the result at
 * creation. The markers at the end enter their object's collider in a list of the collision
 * manager.
 */
#include "game/softbody/octree/octree_holder.h"

#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/lines.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "game/softbody/collision/collision_manager.h"

using engine::Vec3;

static constexpr int kStartDepth = 4;     ///< levels of the tree a node's leaf search skips: 16^3 cells, 16 kB
// Must not exceed the reach of the bake: a finer leaf picks from its parent's triangles, so one
// the bake left out cannot come back.
static constexpr float kReach = 0.2f;     ///< metres: a node's radius, as the leaves are baked for
// A 2 m cube may be cut into eight of 1 m; a 1.5 m cube stays whole, since its children would be
// 0.75 m.
static constexpr float kFineLeaf = 1.0f;  ///< metres: the run-time leaves are split down to cubes this small
static constexpr int kFewTriangles = 2;   ///< a run-time leaf of this many triangles or fewer is not split

void octree::build() {
    collider = Owner().Get<engine::MeshCollider>();
    triangles.clear();
    trianglesIds.clear();
    worldVertices.clear();
    rootNode = {};
    const engine::MeshCollider* meshCollider = collider.Get();
    const engine::Mesh* mesh = meshCollider ? meshCollider->AssignedGeometry() : nullptr;
    if (meshCollider && !mesh) mesh = meshCollider->SharedMesh().get();
    if (!mesh) {
        engine::Log::Warning("[octree] there is no Mesh Collider! ({})", Owner().name);
        return;
    }
    for (Vec3 v : mesh->positions) worldVertices.push_back(Owner().TransformPoint(v));
    // Indices left over after a sub-mesh's last full triple are dropped: 7 indices give two
    // triangles. Triangle t has its corners at 3t to 3t + 2.
    for (const auto& subMesh : mesh->subMeshes)
        for (size_t i = 0; i + 2 < subMesh.size(); i += 3)
            for (size_t k = 0; k < 3; ++k) triangles.push_back(static_cast<int>(subMesh[i + k]));
    for (int i = 0; i < static_cast<int>(triangles.size() / 3); ++i) trianglesIds.push_back(i);
    rootNode = BuildOctree(worldVertices, triangles, maxDepth, reach);
    pos = rootNode.pos;
    size = rootNode.size;
}

std::shared_ptr<octreeData> octree::Data() const {
    auto data = std::make_shared<octreeData>();
    data->rootNode = rootNode;
    data->worldVertices = worldVertices;
    data->triangles = triangles;
    return data;
}

static void DrawLeaves(const octreeNode& node) {
    if (!node.nodes.empty()) {
        for (const octreeNode& child : node.nodes) DrawLeaves(child);
        return;
    }
    if (node.trianglesIds.empty()) return;
    float h = node.size / 2;
    engine::Vec4 colour(node.debugColor, 1);
    // Four edges per axis, one for each pair of signs: axis 0 with a = -1 and b = 1 runs from (-h,
    // -h, h) to (h, -h, h).
    for (int axis = 0; axis < 3; ++axis)
        for (int a = -1; a <= 1; a += 2)
            for (int b = -1; b <= 1; b += 2) {
                Vec3 from(0), to(0);
                int u = (axis + 1) % 3, v = (axis + 2) % 3;
                from[axis] = -h;
                to[axis] = h;
                from[u] = to[u] = a * h;
                from[v] = to[v] = b * h;
                engine::Lines::Add(node.pos + from, node.pos + to, colour);
            }
}

void octree::drawStructure() const { DrawLeaves(rootNode); }

void octree::OnFrame() {
    if (visualise && !Destroying()) drawStructure();
}

void octreeHolder::load() {
    if (!data) return;
    root = data->rootNode;
    worldVerticesA = data->worldVertices;
    trianglesA = data->triangles;
    data.reset();
}

// A holder already present is flattened from its root as it stands; one made here is loaded first,
// as its root is empty until then.
void octreeHolderNative::build() {
    octree* source = Owner().Get<octree>();
    if (!holder) holder = Owner().Get<octreeHolder>();
    if (!holder && source) {
        if (source->worldVertices.empty()) source->build();
        holder = &Owner().Add<octreeHolder>([&](octreeHolder& h) { h.data = source->Data(); });
        holder->load();
    }
    if (!holder) return;
    Owner().name += " [octree]";
    FlatOctree flat = FlattenOctree(holder->root, holder->worldVerticesA, holder->trianglesA);
    newNodesList = std::move(flat.nodes);
    trianglesIdsList = std::move(flat.trianglesIds);
    worldVerticesA = std::move(flat.worldVertices);
    trianglesA = std::move(flat.triangles);
    engine::Destroy(*holder);
    if (source) engine::Destroy(*source);
}

void octreeHolderNative::OnCreate() {
    if (newNodesList.empty()) build();
    worldVertices = worldVerticesA;
    triangles = trianglesA;
    // Refining comes before the start grid, whose cells store indices into the refined list.
    // Without a tree these lists stay empty and a leaf search returns -1.
    FineOctree fine =
        RefineOctree(newNodesList, trianglesIdsList, worldVertices, triangles, kReach, kFineLeaf, kFewTriangles);
    nodes = std::move(fine.nodes);
    trianglesIds = std::move(fine.trianglesIds);
    faces = OctreeFaces(worldVertices, triangles);
    starts = OctreeStartGrid(nodes, kStartDepth);
    newNodesList = {};
    worldVerticesA = {};
    trianglesA = {};
    trianglesIdsList = {};
    initPos = Owner().Position();
}

void octreeHolderNative::OnFrame() {
    // An object moved 2 m along +x since creation gives (-2, 0, 0). Turning is not covered.
    if (calculateOffset) offset = initPos - Owner().Position();
}

template <class Marker>
static void JoinMarked(Marker& marker, std::vector<uint32_t> CollisionManager::*list) {
    marker.col = marker.Owner().template Get<engine::Collider>();
    // A marker that starts without a manager or a collider is not listed, and nothing here tries
    // again.
    CollisionManager* manager = CollisionManager::instance.Get();
    if (manager && marker.col) (manager->*list).push_back(marker.col->Slot());
}

void IAC::OnStart() { JoinMarked(*this, &CollisionManager::IACIDs); }
void ISC::OnStart() { JoinMarked(*this, &CollisionManager::ISCIDs); }
