/*
 * Builds one mesh out of chosen sub-meshes of others. A first pass over the instances settles
 * which optional attributes the result carries. The second copies each instance's triangles,
 * adding a vertex when a triangle first needs it and renumbering the corners to match. Each vertex
 * adds one entry to every attribute list in use, so those lists stay as long as the positions.
 */
#include "engine/render/mesh_combine.h"

#include <limits>

#include "engine/render/mesh.h"

namespace engine {

namespace {

// Marks a source vertex not yet copied for the current instance.
constexpr uint32_t kUnused = std::numeric_limits<uint32_t>::max();

/// Which optional attributes the combined mesh carries: those any instance has.
struct Attributes {
    bool normals = false, tangents = false, uvs = false, uvs2 = false, colors = false;
};

Attributes Present(const std::vector<CombineInstance>& instances) {
    Attributes present;
    for (const CombineInstance& instance : instances) {
        if (!instance.mesh) continue;
        present.normals |= !instance.mesh->normals.empty();
        present.tangents |= !instance.mesh->tangents.empty();
        present.uvs |= !instance.mesh->uvs.empty();
        present.uvs2 |= !instance.mesh->uvs2.empty();
        present.colors |= !instance.mesh->colors.empty();
    }
    return present;
}

// Covers both an absent attribute list and one shorter than the positions.
template <typename T>
T At(const std::vector<T>& values, uint32_t index, T fallback) {
    return index < values.size() ? values[index] : fallback;
}

/// Appends vertex `index` of `from` to `to`, moved by `transform` when `useMatrices`.
void AddVertex(const Mesh& from, uint32_t index, const Attributes& present, bool useMatrices, const Mat4& transform,
               const Mat3& normalTurn, Mesh& to) {
    // `index` must lie within the positions; the caller checks it. The position gets w = 1 so that
    // translation applies, while the tangent goes through the 3x3 part alone, being a direction.
    Vec3 position = from.positions[index];
    to.positions.push_back(useMatrices ? Vec3(transform * Vec4(position, 1)) : position);
    if (present.normals) {
        Vec3 normal = At(from.normals, index, Vec3(0, 1, 0));
        to.normals.push_back(useMatrices ? Normalised(normalTurn * normal) : normal);
    }
    if (present.tangents) {
        Vec4 tangent = At(from.tangents, index, Vec4(1, 0, 0, 1));
        Vec3 along = useMatrices ? Normalised(Mat3(transform) * Vec3(tangent)) : Vec3(tangent);
        to.tangents.emplace_back(along, tangent.w);
    }
    if (present.uvs) to.uvs.push_back(At(from.uvs, index, Vec2(0)));
    if (present.uvs2) to.uvs2.push_back(At(from.uvs2, index, Vec2(0)));
    if (present.colors) to.colors.push_back(At(from.colors, index, Vec4(1)));
}

}  // namespace

std::shared_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes,
                                    bool useMatrices) {
    auto combined = std::make_shared<Mesh>();
    combined->name = "combined";
    if (mergeSubMeshes) combined->subMeshes.emplace_back();
    const Attributes present = Present(instances);
    std::vector<uint32_t> remap;
    for (const CombineInstance& instance : instances) {
        // Added before the instance is checked, so that sub-mesh i belongs to instance i even when
        // that instance is skipped.
        if (!mergeSubMeshes) combined->subMeshes.emplace_back();
        if (!instance.mesh || instance.subMesh < 0 ||
            instance.subMesh >= static_cast<int>(instance.mesh->subMeshes.size()))
            continue;
        const Mesh& mesh = *instance.mesh;
        const std::vector<uint32_t>& corners = mesh.subMeshes[static_cast<size_t>(instance.subMesh)];
        // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
        // turns normal (1, 1, 0) into (0.5, 1, 0), still at right angles to the stretched slope
        // (2, -1, 0).
        const Mat3 normalTurn = glm::transpose(glm::inverse(Mat3(instance.transform)));
        // A mirroring transform turns the triangles inside out unless their corners are swapped back.
        const bool mirrored = useMatrices && glm::determinant(Mat3(instance.transform)) < 0;
        std::vector<uint32_t>& into = combined->subMeshes.back();
        // Only the vertices this sub-mesh uses, each once, numbered in order of first use.
        remap.assign(mesh.positions.size(), kUnused);
        for (size_t first = 0; first + 3 <= corners.size(); first += 3) {
            // Checked before any corner is copied, so a rejected triangle leaves no stray vertices
            // behind.
            if (corners[first] >= mesh.positions.size() || corners[first + 1] >= mesh.positions.size() ||
                corners[first + 2] >= mesh.positions.size())
                continue;
            uint32_t triangle[3];
            for (size_t k = 0; k < 3; ++k) {
                uint32_t corner = corners[first + k];
                if (remap[corner] == kUnused) {
                    // The new number is the vertex count before the append, so this must precede
                    // AddVertex. With 10 vertices already combined, corners 7 2 9 and 9 2 4 become
                    // 10 11 12 and 12 11 13.
                    remap[corner] = static_cast<uint32_t>(combined->positions.size());
                    AddVertex(mesh, corner, present, useMatrices, instance.transform, normalTurn, *combined);
                }
                triangle[k] = remap[corner];
            }
            if (mirrored) std::swap(triangle[1], triangle[2]);
            into.insert(into.end(), triangle, triangle + 3);
        }
    }
    // A new mesh holds zero bounds that are not marked stale; this makes the next query compute
    // them from the vertices.
    combined->MarkChanged();
    return combined;
}

}  // namespace engine
