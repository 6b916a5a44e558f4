#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Game::Scripts {

/// A level designer's tool: swaps one material for another in every mesh renderer under its object that holds it,
/// in the slots that hold it or, with `_replaceAllMaterialSlots`, in all of a renderer's slots.
class MaterialReplacer : public engine::Component {
public:
    std::shared_ptr<engine::Material> _targetMaterial;
    std::shared_ptr<engine::Material> _replacementMaterial;
    bool _includeInactive = true;  ///< look at renderers of inactive objects too
    bool _replaceAllMaterialSlots = false;
    int _lastFoundCount = 0;  ///< renderers holding the target found by the last run

    /// Replaces with the component's settings, logging each change and a summary.
    void ReplaceMaterials();
    /// The same with the given settings (the component's own are put back afterwards), without the summary: the
    /// number of renderers changed.
    int ReplaceMaterials(std::shared_ptr<engine::Material> target, std::shared_ptr<engine::Material> replacement,
                         bool includeInactive, bool replaceAllSlots);
    /// How many renderers under the object hold `material` in any slot; 0 for no material.
    int CountMeshRenderersWithMaterial(const std::shared_ptr<engine::Material>& material) const;
    std::vector<engine::MeshRenderer*> FindMeshRenderersWithMaterial(
        const std::shared_ptr<engine::Material>& material) const;
    /// Puts the replacement into the renderer's slots by the settings: 1 if it changed, else 0.
    int ReplaceMaterialInRenderer(engine::MeshRenderer& renderer);

private:
    /// Steps after the checks: finds, replaces, and gives the number changed.
    int ReplaceFound();
};

}  // namespace Game::Scripts
