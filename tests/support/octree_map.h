#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/octree/octree_holder.h"

namespace testing_support {

/// How far the octree paths' pushes may lie from the usual push's, metres, past the usual push's own rounding (its
/// distance from the push worked out in double precision): the two round differently, the usual one working in the
/// collider's own frame and the octree in world space.
inline constexpr float kPushTolerance = 1e-4f;
inline constexpr int kMapOctreeDepth = 8;

/// The player's car's node positions, tipped nose down and sunk into the map's mesh under the car, as a crash
/// into a slope would leave them: some nodes in the surface, some past it, most clear.
struct PressedNet {
    std::vector<engine::Vec3> nodes;
    engine::MeshCollider* ground = nullptr;
};

inline PressedNet PressNetIntoGround(float sink = 0.3f, float tilt = 8) {
    PressedNet net;
    CollisionManager* manager = CollisionManager::instance.Get();
    gameplayManager* driver = gameplayManager::instance.Get();
    if (!manager || !driver || !driver->loadedcar) return net;
    engine::Vec3 centre = driver->loadedcar->Position();
    float groundHeight = centre.y;
    // The first still mesh under the car, past the car's own pieces.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(centre + engine::Vec3(0, 3, 0), {0, -1, 0}, 10))
        if (auto* mesh = dynamic_cast<engine::MeshCollider*>(hit.collider.Get()); mesh && !hit.body) {
            net.ground = mesh;
            groundHeight = hit.point.y;
            break;
        }
    if (!net.ground) return net;
    engine::Quat tip = engine::AngleAxis(tilt, driver->loadedcar->Right());
    float lowest = 1e9f;
    for (const auto& node : manager->ControlPoints()) {
        if (!node) continue;
        net.nodes.push_back(centre + tip * (node->Position() - centre));
        lowest = std::min(lowest, net.nodes.back().y);
    }
    for (engine::Vec3& node : net.nodes) node.y -= lowest - groundHeight + sink;
    return net;
}

/// The push of a node against a mesh worked out in double precision, from the mesh's own vertices through its
/// object's transform: the answer both float pushes round towards. Far from the origin a float's last bit is some
/// 6e-5 m, and a push whose normal comes from two rounded points a few centimetres apart turns by 1e-3.
class ExactPush {
public:
    explicit ExactPush(const engine::MeshCollider& collider) {
        const engine::Mesh* mesh = collider.AssignedGeometry();
        if (!mesh) mesh = collider.SharedMesh().get();
        if (!mesh) return;
        glm::dmat4 toWorld(collider.Owner().LocalToWorld());
        for (engine::Vec3 v : mesh->positions) vertices_.push_back(glm::dvec3(toWorld * glm::dvec4(glm::dvec3(v), 1)));
        for (const auto& subMesh : mesh->subMeshes)
            for (size_t i = 0; i + 2 < subMesh.size(); i += 3)
                triangles_.push_back({subMesh[i], subMesh[i + 1], subMesh[i + 2]});
    }
    /// Zero when the node stands `radius` or more clear of every triangle. `fold`, when given, tells whether the
    /// node stands as near, within the tolerance, to two points of the surface a millimetre or more apart: over a
    /// fold's crease, where a float push may take either side (far out the distances round by some 3e-5 m).
    glm::dvec3 Push(engine::Vec3 node, float radius, bool* fold = nullptr) const {
        glm::dvec3 q(node), nearest(0);
        double reach = static_cast<double>(radius) * radius, best = reach;
        std::vector<std::pair<double, glm::dvec3>> near;
        for (const auto& t : triangles_) {
            glm::dvec3 c = Closest(q, vertices_[t[0]], vertices_[t[1]], vertices_[t[2]]);
            if (double d = glm::dot(q - c, q - c); d < reach) {
                near.emplace_back(std::sqrt(d), c);
                if (d < best) {
                    best = d;
                    nearest = c;
                }
            }
        }
        if (fold) {
            *fold = false;
            for (const auto& [distance, point] : near)
                if (distance - std::sqrt(best) < kPushTolerance && glm::distance(point, nearest) > 1e-3) *fold = true;
        }
        if (near.empty() || best == 0) return glm::dvec3(0);
        double distance = std::sqrt(best);
        return (q - nearest) / distance * (radius - distance);
    }

private:
    static glm::dvec3 Closest(glm::dvec3 p, glm::dvec3 a, glm::dvec3 b, glm::dvec3 c) {
        glm::dvec3 ab = b - a, ac = c - a, ap = p - a;
        double d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
        if (d1 <= 0 && d2 <= 0) return a;
        glm::dvec3 bp = p - b;
        double d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
        if (d3 >= 0 && d4 <= d3) return b;
        double vc = d1 * d4 - d3 * d2;
        if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
        glm::dvec3 cp = p - c;
        double d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
        if (d6 >= 0 && d5 <= d6) return c;
        double vb = d5 * d2 - d1 * d6;
        if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
        double va = d3 * d6 - d5 * d4;
        if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
        double denominator = 1 / (va + vb + vc);
        return a + ab * (vb * denominator) + ac * (vc * denominator);
    }
    std::vector<glm::dvec3> vertices_;
    std::vector<std::array<uint32_t, 3>> triangles_;
};

/// Bakes the octree of `ground` and keeps it there.
inline octreeHolderNative& BakeOctree(engine::MeshCollider& ground) {
    ground.Owner().Add<octree>([](octree& tree) { tree.maxDepth = kMapOctreeDepth; });
    return ground.Owner().Add<octreeHolderNative>();
}

}  // namespace testing_support
