/*
 * Swaps a material across the renderers below the owner. Both ReplaceMaterials overloads check
 * their materials and then share ReplaceFound, which collects the matching renderers and changes
 * them one by one. The settings travel through the component's fields, so the overload with
 * arguments fills those fields for the run and puts them back.
 */
#include "game/world/lod/material_replacer.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace Game::Scripts {

std::vector<engine::MeshRenderer*> MaterialReplacer::FindMeshRenderersWithMaterial(
    const std::shared_ptr<engine::Material>& material) const {
    std::vector<engine::MeshRenderer*> found;
    if (!material) return found;
    for (engine::MeshRenderer* renderer : Owner().GetAllInChildren<engine::MeshRenderer>(_includeInactive))
        if (std::find(renderer->materials.begin(), renderer->materials.end(), material) != renderer->materials.end())
            found.push_back(renderer);
    return found;
}

int MaterialReplacer::CountMeshRenderersWithMaterial(const std::shared_ptr<engine::Material>& material) const {
    return static_cast<int>(FindMeshRenderersWithMaterial(material).size());
}

int MaterialReplacer::ReplaceMaterialInRenderer(engine::MeshRenderer& renderer) {
    std::vector<std::shared_ptr<engine::Material>> slots = renderer.materials;
    bool changed = false;
    for (auto& slot : slots) {
        // With target A and replacement R, slots A, B, A become R, B, R, or R, R, R when all slots
        // are replaced.
        if (!_replaceAllMaterialSlots && slot != _targetMaterial) continue;
        slot = _replacementMaterial;
        changed = true;
    }
    // Nothing is written back or logged for a renderer without a matching slot, so the sum in
    // ReplaceFound counts real replacements.
    if (!changed) return 0;
    renderer.materials = std::move(slots);
    engine::Log::Info("MaterialReplacer: Replaced material in '" + renderer.Owner().name + "'");
    return 1;
}

int MaterialReplacer::ReplaceFound() {
    // Both materials must be set by now: the log below reads the target's name unchecked, and an
    // empty replacement would be written into the slots.
    std::vector<engine::MeshRenderer*> found = FindMeshRenderersWithMaterial(_targetMaterial);
    _lastFoundCount = static_cast<int>(found.size());
    if (found.empty()) {
        engine::Log::Info("MaterialReplacer: No MeshRenderers found with material '" + _targetMaterial->name + "'");
        return 0;
    }
    int changed = 0;
    for (engine::MeshRenderer* renderer : found) changed += ReplaceMaterialInRenderer(*renderer);
    return changed;
}

void MaterialReplacer::ReplaceMaterials() {
    if (!_targetMaterial) {
        engine::Log::Warning("MaterialReplacer: Target material is not assigned!");
        return;
    }
    if (!_replacementMaterial) {
        engine::Log::Warning("MaterialReplacer: Replacement material is not assigned!");
        return;
    }
    int changed = ReplaceFound();
    // ReplaceFound has already logged that nothing matched, so the summary is left out.
    if (_lastFoundCount == 0) return;
    engine::Log::Info(
        fmt::format("MaterialReplacer: Successfully replaced material in {0} MeshRenderer(s). ", changed) +
        "Material '" + _targetMaterial->name + "' -> '" + _replacementMaterial->name + "'");
}

int MaterialReplacer::ReplaceMaterials(std::shared_ptr<engine::Material> target,
                                       std::shared_ptr<engine::Material> replacement, bool includeInactive,
                                       bool replaceAllSlots) {
    if (!target || !replacement) {
        engine::Log::Warning("MaterialReplacer: Target or replacement material is null!");
        return 0;
    }
    // Copies of the shared pointers, which keep the component's own materials alive while its
    // fields hold the caller's. `_lastFoundCount` is not among them and keeps this run's result.
    auto kept = std::tuple(_targetMaterial, _replacementMaterial, _includeInactive, _replaceAllMaterialSlots);
    _targetMaterial = std::move(target);
    _replacementMaterial = std::move(replacement);
    _includeInactive = includeInactive;
    _replaceAllMaterialSlots = replaceAllSlots;
    int changed = ReplaceFound();
    std::tie(_targetMaterial, _replacementMaterial, _includeInactive, _replaceAllMaterialSlots) = kept;
    return changed;
}

}  // namespace Game::Scripts
