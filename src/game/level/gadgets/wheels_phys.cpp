/*
 * Collects the brake disc materials and stores them in the body mesh, at the first frame and again
 * whenever that mesh is found with an empty list.
 */
#include "game/level/gadgets/wheels_phys.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/layers/game_layers.h"
#include "game/level/car_state/body_mesh.h"

namespace {
constexpr const char* kDiscGlow = "_EmissionColor";
}  // namespace

void wheelsPhys::OnStart() {
    body_ = Owner().GetInChildren<bodyMesh>(true);
    if (bodyMesh* body = body_.Get()) HandOver(*body);
    for (engine::Ref<engine::Object>& tyre : rubbers)
        if (engine::Object* object = tyre.Get()) object->SetLayer(gameLayers::kCarParts);
}

void wheelsPhys::OnFrame() {
    if (!body_) body_ = Owner().GetInChildren<bodyMesh>(true);
    // An empty list marks a body mesh not yet served; if no disc qualifies, this tries again every
    // frame.
    if (bodyMesh* body = body_.Get(); body && body->discSeparateWheels.empty()) HandOver(*body);
}

void wheelsPhys::HandOver(bodyMesh& body) {
    std::vector<std::shared_ptr<engine::Material>> discs;
    for (engine::Ref<engine::MeshRenderer>& disc : wheels) {
        engine::MeshRenderer* drawn = disc.Get();
        if (!drawn || discSlot >= drawn->materials.size() || !drawn->materials[discSlot]) continue;
        drawn->OwnMaterial(discSlot).SetColor(kDiscGlow, {0, 0, 0, 1});
        // Read after `OwnMaterial`, so the list holds the renderer's own material and not a shared
        // one.
        discs.push_back(drawn->materials[discSlot]);
    }
    body.discSeparateWheels = discs;
}
