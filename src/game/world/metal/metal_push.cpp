/*
 * Works out where each metal node ends up when car spheres and a box press on it. Each push starts
 * from the node's original position, so pushes replace one another instead of adding up, and the
 * box is tested last.
 */
#include "game/world/metal/metal_push.h"

#include <cmath>

#include "game/world/common/sphere_reach.h"

namespace metal {

namespace {
constexpr float kShortest = 1e-5f;  ///< metres: a shorter normal has no direction
}

void Push(std::span<const engine::Vec3> nodes, std::span<const engine::Vec3> carNodes, float radius, const Box& box,
          float nodeRange, std::span<engine::Vec3> results) {
    float reach = nodeRange + radius;
    engine::Quat inverse = glm::inverse(box.rotation);
    for (size_t i = 0; i < nodes.size(); ++i) {
        engine::Vec3 p = nodes[i];
        results[i] = p;
        for (engine::Vec3 node : carNodes) {
            engine::Vec3 normal;
            float depth;
            if (WithinReach(p, node, reach, normal, depth)) results[i] = p + normal * depth;
        }
        // In the box's own frame the nearest box point is a plain clamp: with half-extents of 1, a
        // local x of 1.1 clamps to 1 and leaves 0.1 outside, so a `nodeRange` of 0.2 moves the
        // node 0.1 further out.
        engine::Vec3 local = inverse * (p - box.centre);
        engine::Vec3 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
        engine::Vec3 outside = local - nearest;
        float squared = glm::dot(outside, outside);
        if (squared > nodeRange * nodeRange) continue;
        float distance = std::sqrt(squared);
        engine::Vec3 normal(0);
        if (distance > 0) {
            engine::Vec3 world = box.rotation * outside;
            float length = glm::length(world);
            if (length > kShortest) normal = world / length;
        }
        results[i] = p + normal * (nodeRange - distance);
    }
}

}  // namespace metal
