#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/physics.h"

namespace engine {
class Transform;
}  // namespace engine

/// Which nodes stand clear of each triangle mesh the car is inside of, found at the start of a collision tick with
/// one tree query per mesh for all nodes, where each node's own depth query walks the mesh's tree again. A node
/// still where it was then skips its own query, which could only answer the same: whether a sphere touches a mesh
/// does not depend on the other spheres asked with it nor on the order the triangles come in. The meshes stand still
/// while the nodes are pushed.
class NodeClearance {
public:
    /// Asks every triangle mesh among `colliders` about every node's sphere where it stands now.
    void Find(const std::vector<engine::Ref<engine::Transform>>& nodes, const std::vector<float>& radii,
              const std::vector<engine::Ref<engine::Collider>>& colliders);
    /// Whether `node`, found at `position`, certainly stays clear of collider `collider` of the list given to `Find`.
    bool Clear(size_t collider, size_t node, engine::Vec3 position) const;
    /// The collider list changed: nothing is known until the next `Find`.
    void Forget() { colliderCount_ = 0; }

private:
    static constexpr int kNotAsked = -1;
    std::vector<int> sphereOf_;  ///< per node: its place in `spheres_`, or `kNotAsked`
    std::vector<engine::Sphere> spheres_;
    std::vector<engine::SpherePenetration> depths_;
    std::vector<uint8_t> clear_;  ///< [collider × spheres + sphere]: 1 when the sphere stood clear of that mesh
    size_t colliderCount_ = 0;
};
