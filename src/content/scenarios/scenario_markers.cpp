/*
 * Builds a scenario's marker as one parent object with three drawn children: a ring, a column and
 * a turning icon. MarkerAt looks the scenario up among the cards first, then gives the parent its
 * children, a trigger box and a ScenarioMarker holding the card's data. The meshes are function
 * statics shared between markers, while the materials are made anew on each call.
 */
#include "content/scenarios/scenario_markers.h"

#include <memory>

#include "content/scenarios/scenario_catalogue.h"
#include "content/shapes/mesh_builder.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/scenarios/entry/scenario_marker.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/world/movers/steady_movers.h"

namespace content::scenarios {

namespace {

using engine::Object;
using engine::Vec3;

constexpr float kRingRadius = 3.2f;      ///< metres
constexpr float kColumnHeight = 7;       ///< metres of the light's column
constexpr float kSignHeight = 4.2f;      ///< metres from the ground to the icon's centre
constexpr float kSignSize = 2.4f;        ///< metres across the icon
constexpr float kSignTurn = 60;          ///< degrees a second the icon turns
// The box is centred at half its height, so it spans 0 to 4 m above the marker's origin. It
// reaches 3.75 m from the centre along x and z, a little past the ring's 3.2 m.
constexpr Vec3 kTrigger{7.5f, 4, 7.5f};  ///< metres: the ground the car drives into

// Additive light only brightens what lies behind it. Without depth writes the glow does not cut
// off things drawn later behind it, and without culling the column's far wall shows as well.
std::shared_ptr<engine::Material> Glow(engine::Vec4 colour) {
    auto look = std::make_shared<engine::Material>("unlit");
    look->name = "marker glow";
    look->SetColor("_Color", colour);
    look->blend = engine::Material::Blend::Additive;
    look->depthWrite = false;
    look->cull = engine::Material::Cull::None;
    return look;
}

// Both pointers are taken by value, so moving them on leaves the caller's static mesh in place for
// the next marker.
void Drawn(Object& object, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> look) {
    object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = std::move(mesh);
        drawn.materials = {std::move(look)};
    });
}

}  // namespace

void MarkerAt(Vec3 at, const std::string& scenarioName) {
    const Card* card = Find(scenarioName);
    // Returns before any object is made, so an unknown name leaves nothing half built in the
    // scene.
    if (!card || !card->data) {
        engine::Log::Warning("no scenario card named {}: its marker is left out", scenarioName);
        return;
    }
    const engine::Vec4 accent{1.0f, 0.48f, 0.1f, 1};  // the accent of the screens, in sRGB
    Object& marker = engine::NewObject("scenario marker " + scenarioName);
    marker.SetPosition(at);

    // Built on the first call and shared from then on: changing this mesh for one marker would
    // change it for all.
    static auto ring = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder(*made).Ring(kRingRadius, 0.16f, 48, 6, {{0, 0.06f, 0}}).Done();
        return made;
    }();
    Drawn(engine::NewObject("ring", &marker), ring, Glow(accent));
    static auto column = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder(*made).Cylinder(kRingRadius * 0.92f, kColumnHeight, 40, {{0, kColumnHeight / 2, 0}}).Done();
        return made;
    }();
    // A tenth of the accent, about (0.1, 0.048, 0.01), keeps the column a faint veil beside the
    // full-strength ring.
    Drawn(engine::NewObject("column", &marker), column, Glow(accent * engine::Vec4(0.1f, 0.1f, 0.1f, 1)));

    // The icon, both faces, turning so that it reads from every side.
    Object& sign = engine::NewObject("icon", &marker);
    sign.SetLocalPosition({0, kSignHeight, 0});
    sign.Add<RotateBehaviourFixed>([](RotateBehaviourFixed& spin) { spin.RotationAmount = {0, kSignTurn, 0}; });
    static auto face = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder build(*made);
        build.Card({kSignSize, kSignSize});
        // Turned half round, so the back shows the icon the right way round, not mirrored.
        build.Card({kSignSize, kSignSize}, {{0, 0, 0}, {0, 180, 0}});
        build.Done();
        return made;
    }();
    auto picture = std::make_shared<engine::Material>("unlit");
    picture->name = "marker icon";
    picture->SetColor("_Color", {1, 1, 1, 1});
    if (!card->data->ScenarioIcon.empty())
        picture->SetTexture("_MainTex", engine::Resources::Load<engine::Texture>(card->data->ScenarioIcon));
    picture->blend = engine::Material::Blend::Alpha;
    Drawn(sign, face, picture);

    marker.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
        box.SetSize(kTrigger);
        box.SetCentre({0, kTrigger.y / 2, 0});
        box.SetTrigger(true);
    });
    marker.Add<ScenarioMarker>([&](ScenarioMarker& made) {
        made._scenarioData = card->data;
        made._scenarioDataVariantG = card->variantG;
    });
}

}  // namespace content::scenarios
