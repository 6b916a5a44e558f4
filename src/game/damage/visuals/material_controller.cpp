/*
 * Finds the windscreen through the current bodyMesh and swaps same-named glass materials under the
 * windscreen's parent for the shared one.
 */
#include "game/damage/visuals/material_controller.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/car_state/body_mesh.h"

namespace {
constexpr const char* kWindscreen = "glass";  ///< the front glass, a panel beside the body
}

void MaterialController::checkBodyGlassSetup() {
    const bodyMesh* look = bodyMesh::instance.Get();
    engine::Object* panels = look ? look->Owner().Parent() : nullptr;
    engine::Object* windscreen = panels ? panels->Find(kWindscreen) : nullptr;
    engine::Object* holder = windscreen ? windscreen->Parent() : nullptr;
    if (!holder || !glassMat) return;
    // The name decides, since separate copies of a glass differ by pointer. Swapping the pointer
    // leaves the copy itself untouched, along with whatever else holds it.
    for (engine::MeshRenderer* drawn : holder->GetAllInChildren<engine::MeshRenderer>(true))
        for (std::shared_ptr<engine::Material>& material : drawn->materials)
            if (material && material != glassMat && material->name == glassMat->name) material = glassMat;
}
