#include "game/softbody/octree/octree_push.h"

#include <algorithm>
#include <cmath>

#include "engine/core/parallel.h"
#include "engine/math/triangle.h"

using engine::Vec3;

static constexpr int kBatch = 24;               ///< nodes a worker takes at a time
static constexpr float kForcePerPush = -50000;  ///< newton seconds per metre of push, at speed
static constexpr float kSlowForce = 50000;      ///< newton seconds along the normal, slow
static constexpr float kSlow = 3;               ///< m/s up to which the force does not grow with the depth
static constexpr float kCoincident = 1e-7f;     ///< metres; a node this near the surface takes the face's normal
static constexpr float kPreBoxHalf = 12.5f, kPreBoxHalfDepth = 0.5f;  ///< metres

/// The child on q's side of each of the cube's middle planes, in the order the bake stores the children (on a middle
/// plane either child holds q, and every triangle within reach of it).
static int ChildToward(const octreeNodeNative& cube, Vec3 q) {
    static constexpr int kChild[2][2][2] = {{{7, 6}, {3, 2}}, {{4, 5}, {0, 1}}};
    return cube.firstChildIndex + kChild[q.x >= cube.pos.x][q.y >= cube.pos.y][q.z >= cube.pos.z];
}

/// The deepest cube, at most `depth` levels down, on the way to `q`'s leaf.
static int CubeAtDepth(std::span<const octreeNodeNative> nodes, Vec3 q, int depth) {
    int at = 0;
    for (int level = 0; level < depth && nodes[static_cast<size_t>(at)].numChildNodes > 0; ++level)
        at = ChildToward(nodes[static_cast<size_t>(at)], q);
    return at;
}

/// The cell of the root's grid that holds `q`, which lies in the root's cube.
static size_t CellOf(const octreeNodeNative& root, int cells, Vec3 q) {
    Vec3 share = (q - (root.pos - Vec3(root.size / 2))) * (static_cast<float>(cells) / root.size);
    auto along = [&](float x) { return static_cast<size_t>(std::clamp(static_cast<int>(x), 0, cells - 1)); };
    auto n = static_cast<size_t>(cells);
    return (along(share.z) * n + along(share.y)) * n + along(share.x);
}

FineOctree RefineOctree(std::span<const octreeNodeNative> nodes, std::span<const int> trianglesIds,
                        std::span<const Vec3> worldVertices, std::span<const int> triangles, float reach,
                        float leastSize, int fewTriangles) {
    FineOctree fine{{nodes.begin(), nodes.end()}, {trianglesIds.begin(), trianglesIds.end()}};
    auto corner = [&](int triangle, int k) {
        return worldVertices[static_cast<size_t>(triangles[static_cast<size_t>(3 * triangle + k)])];
    };
    std::vector<int> run;
    // Cubes are appended while the list is walked: each new child is looked at in its turn.
    for (size_t at = 0; at < fine.nodes.size(); ++at) {
        octreeNodeNative cube = fine.nodes[at];
        if (cube.numChildNodes > 0 || cube.trianglesIdsLength <= fewTriangles || cube.size / 2 < leastSize) continue;
        run.assign(fine.trianglesIds.begin() + cube.firstTrianglesIdsIndex,
                   fine.trianglesIds.begin() + cube.firstTrianglesIdsIndex + cube.trianglesIdsLength);
        const float childSize = cube.size / 2;
        const int first = static_cast<int>(fine.nodes.size());
        for (const auto& sign : kOctreeChildSigns) {
            octreeNodeNative child{.pos = cube.pos + Vec3(sign[0], sign[1], sign[2]) * (cube.size / 4),
                                   .size = childSize,
                                   .firstTrianglesIdsIndex = static_cast<int>(fine.trianglesIds.size())};
            for (int triangle : run)
                if (TriangleTouchesCube(corner(triangle, 0), corner(triangle, 1), corner(triangle, 2), child.pos,
                                        childSize / 2, reach))
                    fine.trianglesIds.push_back(triangle);
            child.trianglesIdsLength = static_cast<int>(fine.trianglesIds.size()) - child.firstTrianglesIdsIndex;
            fine.nodes.push_back(child);
        }
        octreeNodeNative& parent = fine.nodes[at];
        parent.numChildNodes = static_cast<int>(kOctreeChildSigns.size());
        parent.firstChildIndex = first;
        parent.trianglesIdsLength = 0;
    }
    return fine;
}

OctreeStarts OctreeStartGrid(std::span<const octreeNodeNative> nodes, int depth) {
    OctreeStarts starts;
    if (nodes.empty() || depth <= 0) return starts;
    const octreeNodeNative& root = nodes[0];
    starts.cells = 1 << depth;
    starts.cube.resize(static_cast<size_t>(starts.cells) * starts.cells * starts.cells);
    float cell = root.size / static_cast<float>(starts.cells);
    Vec3 low = root.pos - Vec3(root.size / 2);
    for (int z = 0; z < starts.cells; ++z)
        for (int y = 0; y < starts.cells; ++y)
            for (int x = 0; x < starts.cells; ++x) {
                Vec3 middle = low + (Vec3(x, y, z) + 0.5f) * cell;
                starts.cube[CellOf(root, starts.cells, middle)] = CubeAtDepth(nodes, middle, depth);
            }
    return starts;
}

static bool Holds(const octreeNodeNative& cube, Vec3 q) {
    Vec3 d = glm::abs(q - cube.pos);
    float half = cube.size / 2;
    return d.x <= half && d.y <= half && d.z <= half;
}

int OctreeLeaf(const OctreeArrays& tree, Vec3 q, int hint) {
    if (tree.nodes.empty()) return -1;
    if (hint > 0 && static_cast<size_t>(hint) < tree.nodes.size()) {
        const octreeNodeNative& cube = tree.nodes[static_cast<size_t>(hint)];
        if (cube.numChildNodes == 0 && Holds(cube, q)) return hint;
    }
    const octreeNodeNative& root = tree.nodes[0];
    if (!Holds(root, q)) return -1;
    // The grid skips the first levels: the cube it names holds the whole cell, q's leaf lies in it.
    auto cells = static_cast<size_t>(std::max(tree.startCells, 0));
    bool grid = cells > 0 && tree.starts.size() == cells * cells * cells;
    int at = grid ? tree.starts[CellOf(root, tree.startCells, q)] : 0;
    while (tree.nodes[static_cast<size_t>(at)].numChildNodes > 0)
        at = ChildToward(tree.nodes[static_cast<size_t>(at)], q);
    return at;
}

namespace {

/// The nearest point of the triangle to `q` when it is nearer than `best` (a squared distance). The tests before the
/// full measure only rule out a triangle whose every point is at least that far, so the answer is the full measure's.
bool NearerOnFace(const OctreeFace& face, Vec3 q, float best, Vec3& closest, float& distanceSquared) {
    if (face.normal != Vec3(0)) {
        Vec3 r = q - face.a;
        float fromPlane = glm::dot(face.normal, r);
        float planeSquared = fromPlane * fromPlane;
        if (planeSquared >= best) return false;
        // How far outside the edges' lines the node's foot on the plane lies: no point of the triangle is nearer.
        float outside = std::min({glm::dot(face.inward[0], r), glm::dot(face.inward[1], r) - face.bcOffset,
                                  glm::dot(face.inward[2], r), 0.0f});
        if (planeSquared + outside * outside >= best) return false;
    }
    closest = engine::ClosestOnTriangle(q, face.a, face.b, face.c);
    Vec3 offset = q - closest;
    distanceSquared = glm::dot(offset, offset);
    return distanceSquared < best;
}

}  // namespace

bool OctreeNearest(const OctreeArrays& tree, Vec3 q, float reach, Vec3& point, Vec3& normal, int* hint) {
    int leaf = OctreeLeaf(tree, q, hint ? *hint : -1);
    if (hint) *hint = leaf;
    if (leaf < 0) return false;
    const octreeNodeNative& cube = tree.nodes[static_cast<size_t>(leaf)];
    float best = reach * reach;
    bool found = false;
    Vec3 faceNormal{0};
    const bool faces = tree.faces.size() * 3 == tree.triangles.size();
    const int* ids = tree.trianglesIds.data() + cube.firstTrianglesIdsIndex;
    for (int k = 0; k < cube.trianglesIdsLength; ++k) {
        auto triangle = static_cast<size_t>(ids[k]);
        Vec3 closest, face;
        float distanceSquared;
        if (faces) {
            const OctreeFace& known = tree.faces[triangle];
            if (!NearerOnFace(known, q, best, closest, distanceSquared)) continue;
            face = known.normal;
        } else {
            Vec3 a = tree.worldVertices[static_cast<size_t>(tree.triangles[3 * triangle])];
            Vec3 b = tree.worldVertices[static_cast<size_t>(tree.triangles[3 * triangle + 1])];
            Vec3 c = tree.worldVertices[static_cast<size_t>(tree.triangles[3 * triangle + 2])];
            closest = engine::ClosestOnTriangle(q, a, b, c);
            distanceSquared = glm::dot(q - closest, q - closest);
            if (distanceSquared >= best) continue;
            face = engine::Normalised(glm::cross(b - a, c - a));
        }
        best = distanceSquared;
        point = closest;
        faceNormal = glm::dot(face, q - closest) < 0 ? -face : face;
        found = true;
    }
    if (!found) return false;
    float distance = std::sqrt(best);
    normal = distance > kCoincident ? (q - point) / distance : faceNormal;
    return true;
}

std::vector<OctreeFace> OctreeFaces(std::span<const Vec3> worldVertices, std::span<const int> triangles) {
    std::vector<OctreeFace> faces;
    faces.reserve(triangles.size() / 3);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        OctreeFace face{.a = worldVertices[static_cast<size_t>(triangles[i])],
                        .b = worldVertices[static_cast<size_t>(triangles[i + 1])],
                        .c = worldVertices[static_cast<size_t>(triangles[i + 2])]};
        face.normal = engine::Normalised(glm::cross(face.b - face.a, face.c - face.a));
        const Vec3 from[3] = {face.a, face.b, face.c}, to[3] = {face.b, face.c, face.a};
        for (int e = 0; e < 3; ++e) {
            Vec3 inward = engine::Normalised(glm::cross(face.normal, to[e] - from[e]));
            // Turned towards the corner the edge leaves out.
            if (glm::dot(inward, from[(e + 2) % 3] - from[e]) < 0) inward = -inward;
            face.inward[e] = inward;
        }
        // An edge of no length gives no inward direction: such a sliver is measured in full.
        if (face.inward[0] == Vec3(0) || face.inward[1] == Vec3(0) || face.inward[2] == Vec3(0)) face.normal = Vec3(0);
        face.bcOffset = glm::dot(face.inward[1], face.b - face.a);
        faces.push_back(face);
    }
    return faces;
}

Vec3 OctreeReaction(Vec3 normal, Vec3 push, float speed) {
    return speed > kSlow ? push * kForcePerPush * speed : normal * kSlowForce * speed;
}

void testOcTreeCollision::Execute(int i) const {
    auto at = static_cast<size_t>(i);
    Vec3 q = controlPoints[at];
    forceDirs[at] = Vec3(0);
    resultControlPoints[at] = q;
    if (at < n.size()) n[at] = Vec3(0);
    Vec3 p, normal;
    int* leaf = at < leaves.size() ? &leaves[at] : nullptr;
    if (!OctreeNearest(tree, q, radius, p, normal, leaf)) return;
    // The normal runs from p to q: along it the distance needs no second root.
    float d = glm::dot(normal, q - p);
    if (!(d < radius)) return;
    Vec3 push = normal * (d - radius);
    resultControlPoints[at] = q - push;
    forceP[at] = p;
    forceDirs[at] = OctreeReaction(normal, push, rigidVelMagnitude);
    if (at < n.size()) n[at] = normal;
}

void testOcTreeCollision::Run() const {
    engine::ParallelFor(0, static_cast<int>(controlPoints.size()), kBatch, [this](int begin, int end) {
        for (int i = begin; i < end; ++i) Execute(i);
    });
}

void testOcTreeCollisionSingle::Execute() {
    resultControlPoint = controlPoint;
    Vec3 p, normal;
    if (!OctreeNearest(tree, controlPoint, radius, p, normal)) return;
    float d = glm::distance(controlPoint, p);
    if (!(d < radius)) return;
    bool taken = (std::fabs(glm::dot(normal, rigidRight)) <= 0.7f || glm::dot(normal, rigidVelNorm) < -0.5f) &&
                 !(glm::dot(normal, rigidUp) > 0.45f);
    if (taken) resultControlPoint = controlPoint - normal * (d - radius);
}

void testOABBJob::Execute(int i) const {
    auto at = static_cast<size_t>(i);
    resultPointsInPrebox[at] = 0;
    for (size_t box = 0; box < preBoxPos.size() && box < preBoxRot.size(); ++box) {
        Vec3 local = glm::inverse(preBoxRot[box]) * (controlPointsPos[at] - preBoxPos[box]);
        if (std::fabs(local.x) < kPreBoxHalf && std::fabs(local.y) < kPreBoxHalf &&
            std::fabs(local.z) < kPreBoxHalfDepth) {
            resultPointsInPrebox[at] = 1;
            return;
        }
    }
}

void collisionJobAll::Execute() const {
    for (size_t i = 0; i < positionsJ.size() && i < resultPositionsJ.size(); ++i) resultPositionsJ[i] = positionsJ[i];
    for (size_t row = 0; row < sizeBeamsJ.size(); ++row) {
        Vec3& a = resultPositionsJ[static_cast<size_t>(vertIndicesSortedJ[row])];
        for (int k = 0; k < sizeBeamsJ[row]; ++k) {
            auto entry = static_cast<size_t>(startIndexBeamsJ[row] + k);
            Vec3& b = resultPositionsJ[static_cast<size_t>(vertIndicesSortedJ[static_cast<size_t>(beamsJ[entry])])];
            float length = glm::distance(a, b);
            float error = initDistJ[entry] - length;
            if (!(std::fabs(error) > TOLERANCEJ) || length <= 0) continue;
            Vec3 along = (a - b) / length;
            float delta = error * f1J;
            a += along * delta;
            b -= along * delta;
        }
    }
}
