#include "game/world/lod/fast_combine.h"

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_combine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/scratches/mesh_extension.h"

void fastCombine::OnStart() {
    engine::Object& self = Owner();
    meshFilters.clear();
    for (engine::MeshRenderer* renderer : self.GetAllInChildren<engine::MeshRenderer>())
        meshFilters.emplace_back(renderer);
    for (size_t i = 0; i < meshFilters.size() && i < extractSubmesh.size() && i < idExtractSubmesh.size(); ++i) {
        engine::MeshRenderer& filter = *meshFilters[i];
        if (!extractSubmesh[i] || !filter.mesh) continue;
        if (auto part = MeshExtension::GetSubmesh(*filter.mesh, idExtractSubmesh[i]))
            filter.mesh = std::move(part);
        else
            engine::Log::Warning("[fastCombine] '{}' has no sub-mesh {}: its first is kept", filter.Owner().name,
                                 idExtractSubmesh[i]);
    }
    // Placed in the prop's own space, so that the merged mesh stands where its pieces stood wherever the prop is.
    const engine::Mat4 toProp = self.WorldToLocal();
    std::vector<engine::CombineInstance> entries;
    std::shared_ptr<engine::Material> firstMaterial;
    for (const auto& ref : meshFilters) {
        engine::MeshRenderer& filter = *ref;
        entries.push_back({filter.mesh, 0, toProp * filter.Owner().LocalToWorld()});
        if (!firstMaterial && !filter.materials.empty()) firstMaterial = filter.materials.front();
        filter.Owner().SetActive(false);
    }
    self.SetActive(false);
    auto* own = self.Get<engine::MeshRenderer>();
    if (!own) {
        // A prop without a renderer of its own draws the merged mesh with its first piece's material.
        own = &self.Add<engine::MeshRenderer>();
        if (firstMaterial) own->materials = {firstMaterial};
    }
    own->mesh = engine::CombineMeshes(entries);
    own->mesh->name = self.name + " combined";
    self.SetActive(true);
}
