#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/vector.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/octree/octree_holder.h"

namespace testing_support {

/// How far the octree paths' pushes may lie from the usual push's, metres: the two round differently, the usual
/// one working in the collider's own frame and the octree in world space.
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

/// Bakes the octree of `ground` and keeps it there.
inline octreeHolderNative& BakeOctree(engine::MeshCollider& ground) {
    ground.Owner().Add<octree>([](octree& tree) { tree.maxDepth = kMapOctreeDepth; });
    return ground.Owner().Add<octreeHolderNative>();
}

}  // namespace testing_support
