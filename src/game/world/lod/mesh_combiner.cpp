/*
 * Merges the meshes below the owner into one mesh with a sub-mesh per material. Sub-meshes are
 * first sorted into lists by material, each list is merged, and the results are joined in the
 * order of `materials`. That shared order must hold, since it pairs each sub-mesh with its
 * material.
 */
#include "game/world/lod/mesh_combiner.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_combine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

void MeshCombiner::Combine(bool includeInactive) {
    engine::Object& self = Owner();
    const engine::Mat4 m = self.WorldToLocal();
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<std::vector<engine::CombineInstance>> entries;  // per material, parallel to `materials`
    for (engine::MeshRenderer* renderer : self.GetAllInChildren<engine::MeshRenderer>(includeInactive)) {
        if (!renderer->mesh) continue;
        // A mesh with nothing to draw it with stands for a mesh without its renderer.
        if (renderer->materials.empty()) {
            engine::Log::Error("MeshFilter does not have a coresponding MeshRenderer.");
            continue;
        }
        for (size_t j = 0; j < renderer->mesh->subMeshes.size(); ++j) {
            // Sub-meshes past the materials are drawn with the last one, and so are combined with it.
            const auto& material = renderer->materials[std::min(j, renderer->materials.size() - 1)];
            // Compared by pointer. Pieces with materials A, B and then B give two lists, one entry
            // for A and two for B.
            auto found = std::find(materials.begin(), materials.end(), material);
            if (found == materials.end()) {
                materials.push_back(material);
                entries.emplace_back();
                found = materials.end() - 1;
            }
            entries[static_cast<size_t>(found - materials.begin())].push_back(
                {renderer->mesh, static_cast<int>(j), m * renderer->Owner().LocalToWorld()});
        }
    }
    std::vector<engine::CombineInstance> perMaterial;
    for (const auto& list : entries) perMaterial.push_back({engine::CombineMeshes(list, true, true), 0});
    auto combined = engine::CombineMeshes(perMaterial, false, false);
    combined->name = self.name + " combined";
    auto* renderer = self.Get<engine::MeshRenderer>();
    if (!renderer) renderer = &self.Add<engine::MeshRenderer>();
    // Written last, because the owner's own renderer may be among the sources read above.
    renderer->mesh = std::move(combined);
    renderer->materials = std::move(materials);
}
