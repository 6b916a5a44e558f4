/*
 * Reads a mesh's index lists to gather its triangles or to derive per-vertex normals, leaving the
 * mesh untouched.
 */
#include "engine/render/mesh_triangles.h"

#include "engine/render/mesh.h"

namespace engine {

std::vector<uint32_t> AllTriangles(const Mesh& mesh) {
    std::vector<uint32_t> triangles;
    for (const auto& surface : mesh.subMeshes) triangles.insert(triangles.end(), surface.begin(), surface.end());
    return triangles;
}

std::vector<Vec3> SmoothNormals(const Mesh& mesh) {
    const std::vector<Vec3>& positions = mesh.positions;
    std::vector<Vec3> normals(positions.size(), Vec3(0));
    for (const auto& list : mesh.subMeshes) {
        // Writing `i + 2 < size` avoids unsigned wrap-around on an empty list and ignores one or
        // two leftover indices.
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            uint32_t a = list[i], b = list[i + 1], c = list[i + 2];
            if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
            // Left at its own length, which is twice the triangle's area, so larger triangles
            // weigh more: legs of 2 and 2 at a right angle add a vector of length 4.
            Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (Vec3& n : normals) n = Normalised(n);
    return normals;
}

}  // namespace engine
