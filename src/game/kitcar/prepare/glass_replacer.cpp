/*
 * Swaps the windscreen of each child car for a deformable one. For each car it looks up the body,
 * the "glass" beside it and the mesh at the same index, and passes over the car if the glass or
 * the mesh is lacking. Otherwise it hides the old glass, builds the new one in its place and hands
 * it to the car's damage owner.
 */
#include "game/kitcar/prepare/glass_replacer.h"

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/owner/deformation_test.h"
#include "game/level/car_state/body_mesh.h"

namespace {

/// The material drawn on the first sub-mesh that has triangles: the glass of a windscreen drawn in one surface.
std::shared_ptr<engine::Material> GlassOf(const engine::MeshRenderer& whole) {
    const std::vector<std::vector<uint32_t>>& parts = whole.mesh->subMeshes;
    // Sub-mesh i is drawn with material i, so an empty first sub-mesh and a filled second one give
    // the second material.
    for (size_t i = 0; i < parts.size() && i < whole.materials.size(); ++i)
        if (!parts[i].empty()) return whole.materials[i];
    return whole.materials.empty() ? nullptr : whole.materials.front();
}

}  // namespace

int glassReplacer::setup() {
    const int cars = Owner().ChildCount();
    bodyMeshes.assign(static_cast<size_t>(cars), {});
    int fitted = 0;
    for (int i = 0; i < cars; ++i) {
        engine::Object& car = Owner().Child(i);
        bodyMesh* body = car.GetInChildren<bodyMesh>(true);
        // Stored even when null, so that the index still matches the child's.
        bodyMeshes[static_cast<size_t>(i)] = body;
        engine::Object* parts = body ? body->Owner().Parent() : nullptr;
        engine::Object* whole = parts ? parts->Find("glass") : nullptr;
        engine::MeshRenderer* wholeDrawn = whole ? whole->Get<engine::MeshRenderer>() : nullptr;
        const size_t slot = static_cast<size_t>(i);
        // A list shorter than the number of cars counts as having no mesh for the rest.
        std::shared_ptr<engine::Mesh> deformed = slot < deformedMeshes.size() ? deformedMeshes[slot] : nullptr;
        if (!wholeDrawn || !wholeDrawn->mesh || !deformed) {
            engine::Log::Warning("[glassReplacer] {}: {}", car.name,
                                 !wholeDrawn ? "no drawn \"glass\" beside the body" : "no deformable windscreen mesh");
            continue;
        }
        // Renamed before the copy is made, so that the two never share the name "glass" under the
        // same parent.
        whole->name = "glass normal";
        engine::Object& copy = engine::NewObject("glass", parts);
        copy.SetLayer(whole->Layer());
        copy.SetLocalPosition(whole->LocalPosition());
        copy.SetLocalRotation(whole->LocalRotation());
        copy.SetLocalScale(whole->LocalScale());
        const std::shared_ptr<engine::Material> glass = GlassOf(*wholeDrawn);
        copy.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
            drawn.mesh = deformed;
            // The same glass fills two slots, so a mesh of two sub-meshes is drawn in it
            // throughout.
            drawn.materials = {glass, glass};
        });
        whole->SetActive(false);
        // The deformable copy is the windscreen the damage owner puts back in its place at a repair.
        if (deformationTest* owner = car.GetInChildren<deformationTest>(true)) owner->frontGlassTransform = &copy;
        ++fitted;
    }
    return fitted;
}
