/*
 * Measures a box of eight child nodes, gathers a follower's nodes and picks the mesh it deforms.
 */
#include "game/softbody/skin/node_box.h"

#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

engine::Vec3 NodeBoxEdges(const engine::Object& box) {
    if (box.ChildCount() < 8) return engine::Vec3(0);
    auto p = [&](int i) { return box.Child(i).LocalPosition(); };
    auto mean = [&](int a, int b, int c, int d, int e, int f, int g, int h) {
        return (glm::distance(p(a), p(b)) + glm::distance(p(c), p(d)) + glm::distance(p(e), p(f)) +
                glm::distance(p(g), p(h))) /
               4;
    };
    // The paired indices differ by 1, 4 and 2, so the children must be ordered that way: child 5
    // shares edges with 4, 1 and 7.
    return {mean(0, 1, 2, 3, 4, 5, 6, 7), mean(0, 4, 1, 5, 2, 6, 3, 7), mean(0, 2, 1, 3, 4, 6, 5, 7)};
}

std::vector<engine::Ref<engine::Transform>> ChildNodes(engine::Object& owner, bool inFirstChild) {
    engine::Object* holder = &owner;
    // An owner without children falls through to itself and yields an empty list.
    if (inFirstChild && holder->ChildCount() > 0) holder = &holder->Child(0);
    std::vector<engine::Ref<engine::Transform>> nodes;
    for (engine::Object* child : holder->Children()) nodes.emplace_back(child);
    return nodes;
}

std::shared_ptr<engine::Mesh> FollowedMesh(engine::Object& owner, const engine::Ref<engine::MeshCollider>& collider,
                                           engine::Ref<engine::MeshRenderer>& renderer) {
    if (collider) {
        // A collider without a mesh ends the search; the renderer is not tried instead.
        if (!collider->SharedMesh()) return nullptr;
        return std::make_shared<engine::Mesh>(*collider->SharedMesh());
    }
    // The renderer found here is also stored in the caller's reference.
    if (!renderer) renderer = owner.Get<engine::MeshRenderer>();
    if (!renderer || !renderer->mesh) return nullptr;
    renderer->OwnMesh();  // each car deforms its own copy
    return renderer->mesh;
}
