/*
 * Walks from each car's bodyMesh up to its parent and extends the material lists of the renderers
 * below, with the logo picked through the car's entry in `brandIds`.
 */
#include "game/damage/visuals/assign_brand_logos.h"

#include <algorithm>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/car_state/body_mesh.h"

void assignBrandLogos::replaceBrandMats() {
    for (size_t i = 0; i < cars.size() && i < brandIds.size(); ++i) {
        auto* car = static_cast<engine::Object*>(cars[i].Get());
        int brand = brandIds[i];
        if (!car || brand < 0 || static_cast<size_t>(brand) >= brandMats.size()) continue;
        const bodyMesh* look = car->GetInChildren<bodyMesh>(true);
        engine::Object* panels = look ? look->Owner().Parent() : nullptr;
        if (!panels) continue;
        for (engine::MeshRenderer* drawn : panels->GetAllInChildren<engine::MeshRenderer>(true)) {
            size_t slots = drawn->mesh ? drawn->mesh->subMeshes.size() : 0;
            // A mesh of 3 sub-meshes with 2 materials gets the logo in slot 2; a second run finds
            // 3 materials and leaves it alone. No mesh means 0 slots, so `list.back()` never meets
            // an empty list.
            if (drawn->materials.size() >= slots) continue;
            std::vector<std::shared_ptr<engine::Material>> list(slots);
            std::copy(drawn->materials.begin(), drawn->materials.end(), list.begin());
            list.back() = brandMats[static_cast<size_t>(brand)];
            drawn->materials = std::move(list);
        }
    }
}
