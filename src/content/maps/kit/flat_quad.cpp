#include "content/maps/kit/flat_quad.h"

#include <utility>

#include "content/maps/kit/looks.h"

namespace content::kit {

void FlatQuad(engine::Mesh& mesh, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 outward,
              engine::Vec4 tint) {
    engine::Vec3 normal = engine::Normalised(glm::cross(b - a, c - a));
    if (glm::dot(normal, outward) < 0) {
        std::swap(b, c);
        normal = -normal;
    }
    if (mesh.subMeshes.empty()) mesh.subMeshes.emplace_back();
    auto first = static_cast<uint32_t>(mesh.positions.size());
    engine::Vec4 linear = Linear(tint);
    for (engine::Vec3 p : {a, b, c, d}) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back({p.x, p.z});
        mesh.colors.push_back(linear);
    }
    // With b and c swapped, d still lies opposite a: the triangles are a b c and b d c in the new order.
    mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
}

}  // namespace content::kit
