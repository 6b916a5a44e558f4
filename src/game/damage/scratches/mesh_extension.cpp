#include "game/damage/scratches/mesh_extension.h"

#include <unordered_map>

#include "engine/render/mesh.h"

namespace MeshExtension {

std::shared_ptr<engine::Mesh> GetSubmesh(const engine::Mesh& mesh, int index) {
    auto part = std::make_shared<engine::Mesh>();
    part->name = mesh.name;
    part->subMeshes.resize(1);
    if (index < 0 || index >= static_cast<int>(mesh.subMeshes.size())) return part;
    std::unordered_map<uint32_t, uint32_t> kept;
    for (uint32_t corner : mesh.subMeshes[static_cast<size_t>(index)]) {
        if (corner >= mesh.positions.size()) continue;
        auto [found, added] = kept.emplace(corner, static_cast<uint32_t>(part->positions.size()));
        if (added) {
            part->positions.push_back(mesh.positions[corner]);
            part->uvs.push_back(corner < mesh.uvs.size() ? mesh.uvs[corner] : engine::Vec2(0));
        }
        part->subMeshes[0].push_back(found->second);
    }
    // A triangle whose corner was out of range loses its place: keep whole triangles only.
    part->subMeshes[0].resize(part->subMeshes[0].size() / 3 * 3);
    part->MarkChanged();
    return part;
}

std::shared_ptr<engine::Mesh> Combine(const std::vector<CombineEntry>& entries) {
    auto combined = std::make_shared<engine::Mesh>();
    combined->name = "combined";
    combined->subMeshes.resize(1);
    for (const CombineEntry& entry : entries) {
        if (!entry.mesh) continue;
        const engine::Mesh& mesh = *entry.mesh;
        uint32_t first = static_cast<uint32_t>(combined->positions.size());
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            combined->positions.push_back(engine::Vec3(entry.transform * engine::Vec4(mesh.positions[i], 1)));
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
