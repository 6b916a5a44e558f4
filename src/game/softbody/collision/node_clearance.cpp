#include "game/softbody/collision/node_clearance.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/transform.h"

namespace {

/// A collider answered by the tree of its triangles; the closed forms of the others cost less than asking twice.
bool IsTriangleMesh(const engine::Collider& collider) {
    return collider.ShapeKind() == engine::Collider::Kind::Mesh &&
           !static_cast<const engine::MeshCollider&>(collider).Convex();
}

}  // namespace

void NodeClearance::Find(const std::vector<engine::Ref<engine::Transform>>& nodes, const std::vector<float>& radii,
                         const std::vector<engine::Ref<engine::Collider>>& colliders) {
    sphereOf_.assign(nodes.size(), kNotAsked);
    spheres_.clear();
    for (size_t i = 0; i < nodes.size() && i < radii.size(); ++i) {
        const engine::Transform* node = nodes[i].Get();
        if (!node) continue;
        // A node flung to no place would stretch the one query over the whole mesh; it asks alone, as before.
        engine::Vec3 at = node->Position();
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) continue;
        sphereOf_[i] = static_cast<int>(spheres_.size());
        spheres_.push_back({at, radii[i]});
    }
    depths_.resize(spheres_.size());
    colliderCount_ = colliders.size();
    clear_.assign(colliderCount_ * spheres_.size(), 0);
    for (size_t k = 0; k < colliderCount_; ++k) {
        const engine::Collider* collider = colliders[k].Get();
        if (!collider || !IsTriangleMesh(*collider)) continue;
        engine::Physics::Penetrations(*collider, spheres_, depths_);
        for (size_t s = 0; s < spheres_.size(); ++s) {
            // A sphere that touches gets a depth above zero or, at a centre on the surface, a normal.
            const engine::SpherePenetration& found = depths_[s];
            clear_[k * spheres_.size() + s] = found.depth == 0 && found.normal == engine::Vec3(0);
        }
    }
}

bool NodeClearance::Clear(size_t collider, size_t node, engine::Vec3 position) const {
    if (collider >= colliderCount_ || node >= sphereOf_.size() || sphereOf_[node] == kNotAsked) return false;
    const size_t sphere = static_cast<size_t>(sphereOf_[node]);
    return spheres_[sphere].centre == position && clear_[collider * spheres_.size() + sphere];
}
