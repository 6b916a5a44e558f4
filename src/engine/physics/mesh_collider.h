#pragma once

#include <memory>

#include "engine/physics/collider.h"

namespace engine {

class Mesh;

/// A triangle mesh, or its convex hull when `convex` is set (a dynamic body needs the hull). The collider copies
/// the mesh when it is assigned: writing the mesh's vertices later changes nothing until the mesh is assigned again,
/// and assigning a trigger's mesh reports its overlaps anew.
class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(Kind::Mesh) {}
    const std::shared_ptr<const Mesh>& SharedMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    bool Convex() const { return convex_; }
    /// Switching it rebuilds the shape from the assigned mesh's current vertices.
    void SetConvex(bool convex);
    /// A convex collider whose shape never changes after it is assigned (a door, an engine block) may keep only the
    /// corners of a coarse hull: every collision test then visits a few dozen points instead of the whole mesh.
    /// Left off, the hull keeps every point, which a deforming hull refreshes in place.
    bool SimplifiedHull() const { return simplifiedHull_; }
    void SetSimplifiedHull(bool simplified);
    /// The geometry taken when the mesh was assigned (or the convex flag switched): what the collider collides with.
    const Mesh* AssignedGeometry() const { return geometry_.get(); }

private:
    void TakeGeometry();

    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<const Mesh> geometry_;
    bool convex_ = false;
    bool simplifiedHull_ = false;
};

}  // namespace engine
