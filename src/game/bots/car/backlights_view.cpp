/*
 * Switches a car's back lights by swapping one material's main texture between the catalogue's
 * bloom and clear textures. OnStart first gives the renderer its own materials and then puts the
 * lights out.
 */
#include "game/bots/car/backlights_view.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/shell/catalogue/cars_data.h"

void BacklightsView::OnStart() {
    // Each car's lights are its own: the renderer's materials become copies before the lights go out.
    if (engine::MeshRenderer* renderer = _meshRenderer.Get())
        for (size_t i = 0; i < renderer->materials.size(); ++i) renderer->OwnMaterial(i);
    DisableBacklights();
}

void BacklightsView::EnableBacklights() { Show(true); }
void BacklightsView::DisableBacklights() { Show(false); }

void BacklightsView::Show(bool lit) {
    // Recorded before the checks, so Lit() tells what was last asked for even when there is no
    // renderer, valid index or catalogue to show it.
    lit_ = lit;
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    if (!renderer || _materialIndex < 0 || static_cast<size_t>(_materialIndex) >= renderer->materials.size()) return;
    const carsData* catalogue = carsData::OfGame();
    if (!catalogue) return;
    renderer->OwnMaterial(static_cast<size_t>(_materialIndex))
        .SetTexture("_MainTex", lit ? catalogue->bloomTexture : catalogue->clearTexture);
}
