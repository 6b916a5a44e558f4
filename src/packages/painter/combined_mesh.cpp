/*
 * Appends the vertices of each accepted piece to one mesh, moved to world space, and shifts its
 * triangle indices to match. A piece brings all the vertices of its mesh, used by the sub-mesh or
 * not, so a constant shift is enough.
 */
#include "packages/painter/combined_mesh.h"

#include "engine/render/mesh.h"

namespace painter {

std::shared_ptr<engine::Mesh> CombineMeshes(const std::vector<MeshPiece>& pieces) {
    auto combined = std::make_shared<engine::Mesh>();
    combined->name = "CombinedMesh";
    combined->subMeshes.emplace_back();
    std::vector<uint32_t>& triangles = combined->subMeshes[0];
    for (const MeshPiece& piece : pieces) {
        const engine::Mesh* mesh = piece.mesh;
        if (!mesh || piece.subMesh < 0 || static_cast<size_t>(piece.subMesh) >= mesh->subMeshes.size()) continue;
        if (mesh->uvs.size() != mesh->positions.size()) continue;
        // With 100 vertices already in place, index 5 of this piece becomes 105.
        auto first = static_cast<uint32_t>(combined->positions.size());
        // The inverse transpose keeps normals at right angles to the surface under uneven scaling,
        // where the plain matrix would tilt them.
        engine::Mat3 turn = glm::transpose(glm::inverse(engine::Mat3(piece.toWorld)));
        bool normals = mesh->normals.size() == mesh->positions.size();
        for (size_t i = 0; i < mesh->positions.size(); ++i) {
            combined->positions.push_back(engine::Vec3(piece.toWorld * engine::Vec4(mesh->positions[i], 1)));
            combined->normals.push_back(normals ? engine::Normalised(turn * mesh->normals[i]) : engine::Vec3(0));
            combined->uvs.push_back(mesh->uvs[i]);
        }
        const std::vector<uint32_t>& own = mesh->subMeshes[static_cast<size_t>(piece.subMesh)];
        size_t count = mesh->positions.size();
        // An incomplete last triangle is ignored, and one that points past the vertices is
        // dropped.
        for (size_t t = 0; t + 2 < own.size(); t += 3)
            if (own[t] < count && own[t + 1] < count && own[t + 2] < count)
                triangles.insert(triangles.end(), {first + own[t], first + own[t + 1], first + own[t + 2]});
    }
    combined->MarkChanged();
    return combined;
}

}  // namespace painter
