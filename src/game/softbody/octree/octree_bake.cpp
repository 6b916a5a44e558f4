/*
 * Bakes a world-space triangle mesh into a cube tree and turns that tree into flat arrays.
 * `BuildOctree` makes a root cube around the mesh, and `Builder` splits it recursively, handing
 * each child the parent's triangles to test with `TriangleTouchesCube`. `FlattenOctree` then has
 * `Convert` write the cubes as records with text ids, through which parents are linked to their
 * first child's index. Siblings have to stay next to each other in that list, since a cube stores
 * just the first child's index and a count.
 */
#include "game/softbody/octree/octree_bake.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "engine/math/hash.h"

using engine::Vec3;

static constexpr int kLeastTrianglesToSplit = 10;
// Compared with half the cube's edge, so a 1.2 m cube may split into 0.6 m children while a 0.9 m
// cube stays a leaf.
static constexpr float kLeastChildSize = 0.5f;  ///< metres
// Half of it falls on either side, and it gives even a mesh of a single point a cube with some
// size.
static constexpr float kRootMargin = 0.4f;      ///< metres added to the bounds' largest side
static constexpr float kNoAxis = 1e-10f;        ///< squared length under which an axis separates nothing

static bool InCube(Vec3 p, Vec3 centre, float half) {
    Vec3 d = glm::abs(p - centre);
    return d.x <= half && d.y <= half && d.z <= half;
}

/// Whether the projections of the triangle and of the cube (half extents `half`) on `axis` are apart.
static bool Separates(Vec3 axis, Vec3 a, Vec3 b, Vec3 c, Vec3 centre, float half) {
    // Parallel edges have a cross product of nearly zero, whose projections are mostly rounding
    // noise and could report a gap that isn't there.
    if (glm::dot(axis, axis) < kNoAxis) return false;
    float pa = glm::dot(axis, a), pb = glm::dot(axis, b), pc = glm::dot(axis, c);
    float low = std::min({pa, pb, pc}), high = std::max({pa, pb, pc});
    float middle = glm::dot(axis, centre);
    // Half the cube's width along the axis: for axis (1, 1, 0) and `half` 2 it is 4. The axis need
    // not be of unit length, because the triangle's projections scale with it equally.
    float extent = half * (std::fabs(axis.x) + std::fabs(axis.y) + std::fabs(axis.z));
    return middle - extent > high || low > middle + extent;
}

// A separating axis test: two convex shapes are apart exactly when some axis among the cube's
// three, the triangle's normal and the nine edge cross products shows a gap. The margin grows the
// cube as a cube, so near a corner it also accepts triangles somewhat farther off than `margin`:
// with 0.2 up to about 0.35.
bool TriangleTouchesCube(Vec3 a, Vec3 b, Vec3 c, Vec3 centre, float half, float margin) {
    float h = half + margin;
    // One corner inside settles it early. A large triangle can still cut through the cube with its
    // three corners outside, which the axes below decide.
    if (InCube(a, centre, h) || InCube(b, centre, h) || InCube(c, centre, h)) return true;
    const Vec3 axes[3] = {engine::kRight, engine::kUp, engine::kForward};
    for (Vec3 axis : axes)
        if (Separates(axis, a, b, c, centre, h)) return false;
    Vec3 edges[3] = {b - a, c - b, a - c};
    if (Separates(glm::cross(edges[0], edges[1]), a, b, c, centre, h)) return false;
    // The cube's twelve edges run along the three axes, four each: the cross products repeat per direction.
    for (Vec3 axis : axes)
        for (Vec3 edge : edges)
            if (Separates(glm::cross(axis, edge), a, b, c, centre, h)) return false;
    return true;
}

namespace {

struct Builder {
    const std::vector<Vec3>& vertices;
    const std::vector<int>& triangles;
    float reach;

    bool Touches(int triangle, Vec3 centre, float half) const {
        auto at = [&](int corner) { return vertices[static_cast<size_t>(triangles[static_cast<size_t>(corner)])]; };
        return TriangleTouchesCube(at(3 * triangle), at(3 * triangle + 1), at(3 * triangle + 2), centre, half, reach);
    }

    /// Fills `node` from the triangles of its parent (a triangle that touches a child touches its parent too).
    void Build(octreeNode& node, const std::vector<int>& candidates, uint64_t place) const {
        // The grown cubes of neighbours overlap, so one triangle can be listed in several leaves.
        for (int id : candidates)
            if (Touches(id, node.pos, node.size / 2)) node.trianglesIds.push_back(id);
        engine::Fnv1a colour;
        colour.Add(place);
        node.debugColor = Vec3(colour.value & 0xff, (colour.value >> 8) & 0xff, (colour.value >> 16) & 0xff) / 255.0f;
        // Any one condition makes the cube a leaf that keeps its triangles. With `maxDepth` 0 the
        // root itself stays a leaf; with 1 it may split once.
        if (static_cast<int>(node.trianglesIds.size()) < kLeastTrianglesToSplit || node.size / 2 < kLeastChildSize ||
            node.depth + 1 > node.maxDepth)
            return;
        // Sized once before the loop, so the reference to each child stays valid while its own
        // subtree is built.
        node.nodes.resize(kOctreeChildSigns.size());
        for (size_t j = 0; j < kOctreeChildSigns.size(); ++j) {
            octreeNode& child = node.nodes[j];
            child.depth = node.depth + 1;
            child.maxDepth = node.maxDepth;
            child.size = node.size / 2;
            // A child's centre lies a quarter of the edge away on each axis: a 4 m cube at the
            // origin puts the child with signs (1, 1, -1) at (1, 1, -1), 2 m wide.
            child.pos = node.pos + Vec3(kOctreeChildSigns[j][0], kOctreeChildSigns[j][1], kOctreeChildSigns[j][2]) *
                                       (node.size / 4);
            Build(child, node.trianglesIds, place * 8 + j + 1);
        }
        // The children read this list as their candidates, so it can be emptied only after the
        // loop. An inner cube thereby ends up with a run of length 0.
        node.trianglesIds.clear();
        node.trianglesIds.shrink_to_fit();
    }
};

// Records the children of `node` but not `node` itself, which is why the root is added separately.
// All siblings are written before any of them is descended into; recursing inside the first loop
// would put grandchildren between them.
void Convert(const octreeNode& node, const std::string& id, std::vector<octreeNodeNativeTimed>& records,
             std::vector<int>& ids) {
    for (size_t j = 0; j < node.nodes.size(); ++j) {
        const octreeNode& child = node.nodes[j];
        octreeNodeNativeTimed record;
        record.id = id + " " + std::to_string(j);
        record.pos = child.pos;
        record.size = child.size;
        record.numChildNodes = static_cast<int>(child.nodes.size());
        record.parentId = id;
        record.groupId = static_cast<int>(j);
        // Taken before the append: with 5 ids already listed, a leaf of 3 gets start 5 and length
        // 3, and the next run starts at 8.
        record.firstTrianglesIdsIndex = static_cast<int>(ids.size());
        record.trianglesIdsLength = static_cast<int>(child.trianglesIds.size());
        ids.insert(ids.end(), child.trianglesIds.begin(), child.trianglesIds.end());
        records.push_back(std::move(record));
    }
    for (size_t j = 0; j < node.nodes.size(); ++j) Convert(node.nodes[j], id + " " + std::to_string(j), records, ids);
}

}  // namespace

octreeNode BuildOctree(const std::vector<Vec3>& worldVertices, const std::vector<int>& triangles, int maxDepth,
                       float reach) {
    octreeNode root;
    root.maxDepth = maxDepth;
    if (worldVertices.empty()) return root;
    Vec3 low = worldVertices[0], high = worldVertices[0];
    for (Vec3 v : worldVertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    Vec3 extent = high - low;
    root.pos = (low + high) / 2.0f;
    // A mesh measuring 10 by 3 by 6 m gets an edge of 10.4 m.
    root.size = std::max({extent.x, extent.y, extent.z}) + kRootMargin;
    std::vector<int> all(triangles.size() / 3);
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    Builder{worldVertices, triangles, reach}.Build(root, all, 0);
    return root;
}

FlatOctree FlattenOctree(const octreeNode& root, std::vector<Vec3> worldVertices, std::vector<int> triangles) {
    FlatOctree flat;
    std::vector<octreeNodeNativeTimed> records;
    Convert(root, "0", records, flat.trianglesIds);
    // A first child's place in the flat list (one after its record's, the root coming first) is its parent's
    // `firstChildIndex`.
    std::unordered_map<std::string, size_t> byId;
    for (size_t a = 0; a < records.size(); ++a) byId.emplace(records[a].id, a);
    int rootChildren = 0;
    for (size_t a = 0; a < records.size(); ++a) {
        // Only the first of each eight siblings sets a link. If the root's child 2 is the first to
        // split, its children begin at record 8, so its `firstChildIndex` becomes 9, the root
        // having taken place 0.
        if (records[a].groupId != 0) continue;
        if (records[a].parentId == "0") {
            rootChildren = static_cast<int>(a + 1);
            continue;
        }
        records[byId.at(records[a].parentId)].firstChildIndex = static_cast<int>(a + 1);
    }
    flat.nodes.push_back({.pos = root.pos,
                          .size = root.size,
                          .numChildNodes = static_cast<int>(root.nodes.size()),
                          .firstChildIndex = rootChildren,
                          .firstTrianglesIdsIndex = static_cast<int>(flat.trianglesIds.size()),
                          .trianglesIdsLength = static_cast<int>(root.trianglesIds.size())});
    // A tree that never split is one leaf: its triangles follow the (empty) runs of the children.
    flat.trianglesIds.insert(flat.trianglesIds.end(), root.trianglesIds.begin(), root.trianglesIds.end());
    for (const octreeNodeNativeTimed& r : records)
        flat.nodes.push_back({.pos = r.pos,
                              .size = r.size,
                              .numChildNodes = r.numChildNodes,
                              .firstChildIndex = r.firstChildIndex,
                              .firstTrianglesIdsIndex = r.firstTrianglesIdsIndex,
                              .trianglesIdsLength = r.trianglesIdsLength});
    flat.worldVertices = std::move(worldVertices);
    flat.triangles = std::move(triangles);
    return flat;
}
