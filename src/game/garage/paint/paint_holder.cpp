/*
 * Prepares the display car for painting. FindPaintParts walks the object tree for the body-paint
 * slots, rims and tyres, and gives the plate and the rims materials of their own;
 * CreateCombinedMeshCollider then joins the body-paint pieces into one collider, so it has to run
 * second. paintParts and paintPartsId are parallel lists, a renderer and its material slot at the
 * same index, and setMainMat relies on them later.
 */
#include "game/garage/paint/paint_holder.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/car_state/plate_picture.h"
#include "packages/painter/combined_mesh.h"

void paintHolder::OnCreate() {
    FindPaintParts();
    CreateCombinedMeshCollider();
}

void paintHolder::FindPaintParts() {
    paintParts.clear();
    paintPartsId.clear();
    paintRims.clear();
    paintTires.clear();
    std::shared_ptr<engine::Material> plateShared = plateMat;
    bool plateFound = false;
    // The copy keeps the text drawn by ShowPlate off other users of the shared material. The
    // shared pointer is still needed to recognise the slots to swap.
    if (plateShared) plateMat = std::make_shared<engine::Material>(*plateShared);
    Owner().ForEachInTree([&](engine::Object& part) {
        engine::MeshRenderer* drawn = part.Get<engine::MeshRenderer>();
        if (!drawn) return;
        for (std::shared_ptr<engine::Material>& material : drawn->materials)
            if (plateShared && material == plateShared) {
                material = plateMat;
                plateFound = true;
            }
        // A renderer with the body paint in slots 0 and 2 is entered twice, once with each slot
        // number.
        for (size_t slot = 0; slot < drawn->materials.size(); ++slot)
            if (bodyPaint && drawn->materials[slot] == bodyPaint) {
                paintParts.emplace_back(drawn);
                paintPartsId.push_back(static_cast<int>(slot));
            }
        bool rim = part.name == kRimName || part.name.find("Rim") != std::string::npos;
        bool tyre =
            part.name == kTyreName || part.name == kTandemTyreName || part.name.find("Rubber") != std::string::npos;
        for (size_t slot = 0; slot < drawn->materials.size(); ++slot) {
            if (rim) paintRims.emplace_back(drawn);
            if (tyre) paintTires.emplace_back(drawn);
        }
    });
    // No part wears the plate material, so ShowPlate has nothing to draw on and returns early.
    if (!plateFound) plateMat = nullptr;
    // The four wheels' rims share it; a renderer stands in the lists once per material slot, so the wheels are told
    // apart by their renderers.
    std::vector<engine::MeshRenderer*> rims;
    for (const auto& entry : paintRims)
        if (engine::MeshRenderer* rim = entry.Get(); rim && std::find(rims.begin(), rims.end(), rim) == rims.end())
            rims.push_back(rim);
    if (rims.size() < 4)
        engine::Log::Warning("[paintHolder] The display car has {} rims, not four: the rim colour paints those",
                             rims.size());
    if (rims.empty() || rims[0]->materials.empty()) return;
    // One copy, taken from the first rim's first slot, goes into all slots of up to four rims, so
    // a change to rimMat recolours them together.
    rimMat = std::make_shared<engine::Material>(*rims[0]->materials[0]);
    for (size_t i = 0; i < rims.size() && i < 4; ++i)
        for (std::shared_ptr<engine::Material>& material : rims[i]->materials) material = rimMat;
}

void paintHolder::CreateCombinedMeshCollider() {
    std::vector<painter::MeshPiece> pieces;
    for (size_t i = 0; i < paintParts.size(); ++i) {
        engine::MeshRenderer* part = paintParts[i].Get();
        if (!part || !part->mesh) continue;
        // A part whose mesh lacks the paint's sub-mesh is left out.
        if (static_cast<size_t>(paintPartsId[i]) >= part->mesh->subMeshes.size()) continue;
        // The part's pose is taken as it is now; the combined mesh does not follow a part that
        // moves afterwards.
        pieces.push_back({part->mesh.get(), paintPartsId[i], part->Owner().LocalToWorld()});
    }
    combinedMesh = painter::CombineMeshes(pieces);
    engine::Object& holder = engine::NewObject(kColliderName, &Owner());
    holder.SetLocalScale(engine::Vec3(1));
    // The combined mesh is in world space: its collider stands at the world's origin whatever the car's pose.
    holder.SetPosition(engine::Vec3(0));
    holder.SetRotation(engine::Quat(1, 0, 0, 0));
    engine::MeshCollider& collider = holder.Add<engine::MeshCollider>();
    collider.SetMesh(combinedMesh);
    combinedCollider = collider;
    OnCreateMesh(combinedMesh);
}

// Goes by the recorded slots rather than by looking for bodyPaint, because after the first change
// those slots hold another material and a search would find nothing. Renderers that are gone, or
// now have too few slots, are passed over.
void paintHolder::setMainMat(const std::shared_ptr<engine::Material>& material) {
    for (size_t i = 0; i < paintParts.size(); ++i)
        if (engine::MeshRenderer* part = paintParts[i].Get())
            if (static_cast<size_t>(paintPartsId[i]) < part->materials.size())
                part->materials[static_cast<size_t>(paintPartsId[i])] = material;
}

void paintHolder::ShowPlate(const std::string& text) {
    if (!plateMat) return;
    plateText = text;
    plateMat->SetTexture("_MainTex", carState::PlatePicture(text));
}
