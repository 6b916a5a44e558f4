#include "game/softbody/octree/octree_push.h"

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

int OctreeLeaf(const OctreeArrays& tree, Vec3 q) {
    if (tree.nodes.empty()) return -1;
    const octreeNodeNative& root = tree.nodes[0];
    Vec3 d = glm::abs(q - root.pos);
    float half = root.size / 2;
    if (!(d.x <= half && d.y <= half && d.z <= half)) return -1;
    // The child on q's side of each of the cube's middle planes, in the order the bake stores the children (on a
    // middle plane either child holds q, and every triangle within reach of it).
    static constexpr int kChild[2][2][2] = {{{7, 6}, {3, 2}}, {{4, 5}, {0, 1}}};
    int at = 0;
    while (tree.nodes[static_cast<size_t>(at)].numChildNodes > 0) {
        const octreeNodeNative& cube = tree.nodes[static_cast<size_t>(at)];
        at = cube.firstChildIndex + kChild[q.x >= cube.pos.x][q.y >= cube.pos.y][q.z >= cube.pos.z];
    }
    return at;
}

bool OctreeNearest(const OctreeArrays& tree, Vec3 q, float reach, Vec3& point, Vec3& normal) {
    int leaf = OctreeLeaf(tree, q);
    if (leaf < 0) return false;
    const octreeNodeNative& cube = tree.nodes[static_cast<size_t>(leaf)];
    float best = reach * reach;
    bool found = false;
    Vec3 faceNormal{0};
    const bool planes = tree.planes.size() * 3 == tree.triangles.size();
    for (int k = 0; k < cube.trianglesIdsLength; ++k) {
        auto triangle = static_cast<size_t>(tree.trianglesIds[static_cast<size_t>(cube.firstTrianglesIdsIndex + k)]);
        if (planes) {
            // The plane is nearer than any point of the triangle: a plane already too far rules the triangle out.
            engine::Vec4 plane = tree.planes[triangle];
            float fromPlane = glm::dot(Vec3(plane), q) - plane.w;
            if (fromPlane * fromPlane >= best && Vec3(plane) != Vec3(0)) continue;
        }
        Vec3 a = tree.worldVertices[static_cast<size_t>(tree.triangles[3 * triangle])];
        Vec3 b = tree.worldVertices[static_cast<size_t>(tree.triangles[3 * triangle + 1])];
        Vec3 c = tree.worldVertices[static_cast<size_t>(tree.triangles[3 * triangle + 2])];
        Vec3 closest = engine::ClosestOnTriangle(q, a, b, c);
        Vec3 offset = q - closest;
        float distanceSquared = glm::dot(offset, offset);
        if (distanceSquared >= best) continue;
        best = distanceSquared;
        point = closest;
        Vec3 face = planes ? Vec3(tree.planes[triangle]) : engine::Normalised(glm::cross(b - a, c - a));
        faceNormal = glm::dot(face, offset) < 0 ? -face : face;
        found = true;
    }
    if (!found) return false;
    float distance = std::sqrt(best);
    normal = distance > kCoincident ? (q - point) / distance : faceNormal;
    return true;
}

std::vector<engine::Vec4> TrianglePlanes(std::span<const Vec3> worldVertices, std::span<const int> triangles) {
    std::vector<engine::Vec4> planes;
    planes.reserve(triangles.size() / 3);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vec3 a = worldVertices[static_cast<size_t>(triangles[i])];
        Vec3 b = worldVertices[static_cast<size_t>(triangles[i + 1])];
        Vec3 c = worldVertices[static_cast<size_t>(triangles[i + 2])];
        Vec3 normal = engine::Normalised(glm::cross(b - a, c - a));
        planes.emplace_back(normal, glm::dot(normal, a));
    }
    return planes;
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
    if (!OctreeNearest(tree, q, radius, p, normal)) return;
    float d = glm::distance(q, p);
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
