#include "game/damage/scratches/crease.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"
#include "engine/render/mesh_triangles.h"

using engine::Vec3;

static constexpr float kShortestEdge = 1e-4f;  ///< metres: a weld, along which a normal may turn at once

namespace {

/// The largest squared turn of either set of normals along each vertex's edges, over the edge's squared length.
std::vector<float> SquaredBend(std::span<const Vec3> positions, std::span<const Vec3> normals,
                               std::span<const Vec3> otherNormals, std::span<const uint32_t> triangles) {
    std::vector<float> bend(positions.size(), 0.0f);
    const size_t count = std::min({positions.size(), normals.size(), otherNormals.size()});
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        for (int corner = 0; corner < 3; ++corner) {
            uint32_t a = triangles[t + static_cast<size_t>(corner)];
            uint32_t b = triangles[t + static_cast<size_t>((corner + 1) % 3)];
            if (a >= count || b >= count) continue;
            Vec3 along = positions[a] - positions[b];
            float length = glm::dot(along, along);
            if (length < kShortestEdge * kShortestEdge) continue;
            Vec3 turn = normals[a] - normals[b], otherTurn = otherNormals[a] - otherNormals[b];
            float squared = std::max(glm::dot(turn, turn), glm::dot(otherTurn, otherTurn)) / length;
            bend[a] = std::max(bend[a], squared);
            bend[b] = std::max(bend[b], squared);
        }
    return bend;
}

}  // namespace

std::vector<float> VertexBend(std::span<const Vec3> positions, std::span<const Vec3> normals,
                              std::span<const uint32_t> triangles) {
    std::vector<float> bend = SquaredBend(positions, normals, normals, triangles);
    for (float& b : bend) b = std::sqrt(b);
    return bend;
}

void StoreRestBend(engine::Mesh& mesh) {
    const std::vector<uint32_t> triangles = engine::AllTriangles(mesh);
    // The normals a deformed panel is drawn with, worked out from its triangles as the mesh does.
    const std::vector<Vec3> anew = engine::SmoothNormals(mesh);
    const std::vector<Vec3>& p = mesh.positions;
    const std::vector<Vec3>& own = mesh.normals.size() == p.size() ? mesh.normals : anew;
    std::vector<float> bend = SquaredBend(p, own, anew, triangles);
    mesh.uvs2.assign(p.size(), engine::Vec2(0));
    for (size_t v = 0; v < p.size(); ++v) mesh.uvs2[v].x = std::sqrt(bend[v]);
    mesh.MarkChanged();
}
