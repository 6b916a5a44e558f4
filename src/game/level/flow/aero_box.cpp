/*
 * Gathers the flow lines directly under one holder, merges the car's cloth-carrying parts into a
 * single trigger collider and has the lines trace it. The work is spread over late frames: one
 * builds the collider and hands it to the lines, the next traces them, and later ones trace again
 * only while `inUpd` is set.
 */
#include "game/level/flow/aero_box.h"

#include <memory>

#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/layers/game_layers.h"
#include "game/level/flow/aero_dynamic_shower.h"
#include "game/softbody/net/simulate_cloth.h"

namespace {
constexpr float kLineHeight = 0.55f;  ///< m above the car's origin the holder sits
constexpr float kFacingBack = 180;    ///< degrees: the lines run from the nose towards the tail
const char* const kColliderName = "aeroCollider";

/// Appends `from`, placed by `toCombined`, to `into`.
void Append(engine::Mesh& into, const engine::Mesh& from, const engine::Mat4& toCombined) {
    // Taken before the new vertices go in, since `from` counts its indices from 0: with 100
    // vertices already present, its index 3 becomes 103.
    const uint32_t base = static_cast<uint32_t>(into.positions.size());
    for (const engine::Vec3& position : from.positions)
        into.positions.push_back(engine::Vec3(toCombined * engine::Vec4(position, 1)));
    // Every submesh is folded into submesh 0, which the caller must have created beforehand.
    for (const std::vector<uint32_t>& triangles : from.subMeshes)
        for (uint32_t index : triangles) into.subMeshes[0].push_back(base + index);
}
}  // namespace

aeroBox* aeroBox::OfCar(const engine::Object& car) { return car.GetInChildren<aeroBox>(true); }

void aeroBox::OnCreate() {
    showers.clear();
    for (engine::Object* child : Owner().Children())
        if (aeroDynamicShower* shower = child->Get<aeroDynamicShower>()) showers.push_back(shower);
}

void aeroBox::OnStart() {
    // Only the height is overridden; x and z stay as set on the component.
    initPos.y = kLineHeight;
    Owner().SetLocalPosition(initPos);
    Owner().SetLocalEulerAngles({0, kFacingBack, 0});
    Owner().SetActive(startShown);
}

void aeroBox::OnLateFrame() {
    // Tested ahead of the build below, so a flag set there is acted on one late frame later. The
    // return keeps `inUpd` from tracing twice in that frame.
    if (shouldReDo) {
        calculateAllUpd();
        shouldReDo = false;
        return;
    }
    if (!combined) {
        mainCollider = makeFullCollider();
        for (engine::Ref<aeroDynamicShower>& shower : showers)
            if (shower) shower->col = mainCollider;
        combined = true;
        shouldReDo = true;  // the collider takes its shape in the physics world before the rays meet it
    }
    if (inUpd) calculateAllUpd();
}

void aeroBox::calculateAll() {
    for (int i = 0; i < Owner().ChildCount(); ++i)
        if (aeroDynamicShower* shower = Owner().Child(i).Get<aeroDynamicShower>()) shower->calculateFlow();
}

// Uses the list gathered in `OnCreate`, whereas `calculateAll` looks through the children afresh
// and so also finds lines added since.
void aeroBox::calculateAllUpd() {
    for (engine::Ref<aeroDynamicShower>& shower : showers)
        if (shower) shower->calculateFlow();
}

engine::MeshCollider* aeroBox::makeFullCollider() {
    engine::Object* car = Owner().Parent();
    if (!car) return nullptr;
    engine::Object& holder = engine::NewObject(kColliderName, car);
    holder.SetLocalPose({0, 0, 0}, {1, 0, 0, 0});
    // The scratch layer meets nothing: the skin is there for these rays alone.
    holder.SetLayer(gameLayers::kScratch);
    auto skin = std::make_shared<engine::Mesh>();
    skin->name = "aero skin";
    skin->subMeshes.resize(1);
    // The holder sits at the car's origin without rotation, so vertices stored in its space stay
    // fitted to the car wherever it drives.
    const engine::Mat4 toHolder = holder.WorldToLocal();
    car->ForEachInTree([&](engine::Object& part) {
        engine::MeshRenderer* drawn = part.Get<engine::MeshRenderer>();
        if (!drawn || !part.Get<SimulateCloth>() || !drawn->mesh) return;
        Append(*skin, *drawn->DrawnMesh(), toHolder * part.LocalToWorld());
    });
    skin->RecalculateBounds();
    engine::MeshCollider& collider = holder.Add<engine::MeshCollider>();
    collider.SetTrigger(true);
    collider.SetMesh(skin);
    return &collider;
}
