/*
 * Builds new meshes from the triangles of others and leaves the sources unchanged. GetSubmesh cuts
 * one sub-mesh out and renumbers its vertices; Combine moves several meshes into one frame and
 * joins them, so the parts cut by the first can feed the second. Both drop triangles that point
 * past the vertices, as well as one or two leftover corners at the end of a list.
 */
#include "game/damage/scratches/mesh_extension.h"

#include <algorithm>
#include <unordered_map>

#include "engine/render/mesh.h"

namespace MeshExtension {

namespace {

/// Appends vertex `index` of `from` to `to` when the source has this attribute at all; a source without it gives a
/// part without it.
template <typename T>
void Keep(const std::vector<T>& from, std::vector<T>& to, uint32_t index) {
    // An attribute shorter than the positions is filled up with zeros, which keeps the part's
    // arrays equally long and its indices valid for all of them.
    if (!from.empty()) to.push_back(index < from.size() ? from[index] : T(0));
}

}  // namespace

std::shared_ptr<engine::Mesh> GetSubmesh(const engine::Mesh& mesh, int index) {
    if (index < 0 || index >= static_cast<int>(mesh.subMeshes.size())) return nullptr;
    auto part = std::make_shared<engine::Mesh>();
    part->name = mesh.name;
    part->subMeshes.resize(1);
    const std::vector<uint32_t>& corners = mesh.subMeshes[static_cast<size_t>(index)];
    std::unordered_map<uint32_t, uint32_t> kept;
    for (size_t first = 0; first + 3 <= corners.size(); first += 3) {
        // A triangle with a corner past the vertices is left out whole, its good corners with it.
        if (std::any_of(corners.begin() + static_cast<std::ptrdiff_t>(first),
                        corners.begin() + static_cast<std::ptrdiff_t>(first + 3),
                        [&](uint32_t corner) { return corner >= mesh.positions.size(); }))
            continue;
        for (size_t k = first; k < first + 3; ++k) {
            uint32_t corner = corners[k];
            // The new number is the count of vertices so far, and is used only if the corner is
            // new: triangles 7 9 4 and 4 9 2 become 0 1 2 and 2 1 3.
            auto [found, added] = kept.emplace(corner, static_cast<uint32_t>(part->positions.size()));
            if (added) {
                part->positions.push_back(mesh.positions[corner]);
                Keep(mesh.normals, part->normals, corner);
                Keep(mesh.tangents, part->tangents, corner);
                Keep(mesh.uvs, part->uvs, corner);
                Keep(mesh.uvs2, part->uvs2, corner);
                Keep(mesh.colors, part->colors, corner);
            }
            part->subMeshes[0].push_back(found->second);
        }
    }
    part->MarkChanged();
    return part;
}

std::shared_ptr<engine::Mesh> Combine(const std::vector<CombineEntry>& entries) {
    auto combined = std::make_shared<engine::Mesh>();
    combined->name = "combined";
    combined->subMeshes.resize(1);
    for (const CombineEntry& entry : entries) {
        // GetSubmesh returns null for an index the mesh lacks, and such an entry adds nothing.
        if (!entry.mesh) continue;
        const engine::Mesh& mesh = *entry.mesh;
        // Taken before this entry's vertices are added: after 100 earlier vertices, its corner 3
        // becomes 103. That holds because all its vertices are copied, even unused ones.
        uint32_t first = static_cast<uint32_t>(combined->positions.size());
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            combined->positions.push_back(engine::Vec3(entry.transform * engine::Vec4(mesh.positions[i], 1)));
            // Filled with zero where missing, since a gap would shift the coordinates of the
            // entries that follow.
            combined->uvs.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : engine::Vec2(0));
        }
        for (const auto& triangles : mesh.subMeshes)
            for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
                if (triangles[i] >= mesh.positions.size() || triangles[i + 1] >= mesh.positions.size() ||
                    triangles[i + 2] >= mesh.positions.size())
                    continue;
                for (size_t k = 0; k < 3; ++k) combined->subMeshes[0].push_back(first + triangles[i + k]);
            }
    }
    combined->MarkChanged();
    return combined;
}

}  // namespace MeshExtension
