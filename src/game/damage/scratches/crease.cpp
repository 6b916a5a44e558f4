#include "game/damage/scratches/crease.h"

#include <algorithm>

#include "engine/render/mesh.h"

using engine::Vec3;

static constexpr float kShortestEdge = 1e-4f;  ///< metres: a weld, along which a normal may turn at once

std::vector<float> VertexBend(std::span<const Vec3> positions, std::span<const Vec3> normals,
                              std::span<const uint32_t> triangles) {
    std::vector<float> bend(positions.size(), 0.0f);
    const size_t count = std::min(positions.size(), normals.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        for (int corner = 0; corner < 3; ++corner) {
            uint32_t a = triangles[t + static_cast<size_t>(corner)];
            uint32_t b = triangles[t + static_cast<size_t>((corner + 1) % 3)];
            if (a >= count || b >= count) continue;
            float length = glm::distance(positions[a], positions[b]);
            if (length < kShortestEdge) continue;
            float turn = glm::distance(normals[a], normals[b]) / length;
            bend[a] = std::max(bend[a], turn);
            bend[b] = std::max(bend[b], turn);
        }
    return bend;
}

void StoreRestBend(engine::Mesh& mesh) {
    std::vector<uint32_t> triangles;
    for (const auto& surface : mesh.subMeshes) triangles.insert(triangles.end(), surface.begin(), surface.end());
    std::vector<float> own = VertexBend(mesh.positions, mesh.normals, triangles);
    engine::Mesh worked = mesh;
    worked.RecalculateNormals();
    std::vector<float> anew = VertexBend(worked.positions, worked.normals, triangles);
    mesh.uvs2.assign(mesh.positions.size(), engine::Vec2(0));
    for (size_t v = 0; v < mesh.positions.size(); ++v) mesh.uvs2[v].x = std::max(own[v], anew[v]);
    mesh.MarkChanged();
}
