/*
 * Lays out one grid of vertices twice, as a drawn surface with lumps and a fading rim, and as a
 * smoother floor that only collides. Both follow the ground height and share one triangle list.
 * The patch object holds the drawn mesh, the trigger box and `simulateDirt`, while a child object
 * holds the floor's collider. The patch's pose has to be set before the grid is built, since
 * vertices are turned into world points to sample the ground and the noise.
 */
#include "content/maps/kit/mud_patch.h"

#include <cmath>

#include "content/maps/kit/looks.h"
#include "content/maps/kit/noise.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/world/common/world_trigger_layer.h"
#include "game/world/mud/simulate_dirt.h"
#include "packages/drive/ground_kind.h"

namespace content::kit {

namespace {
constexpr float kFloorLift = 0.02f;  ///< metres the mud's floor lies over the ground, so wheels meet it first
constexpr float kTriggerHeight = 3;  ///< metres of the trigger above the mud
constexpr float kRimFade = 0.6f;     ///< metres over which the mud thins to nothing at its edge
constexpr float kLumps = 0.06f;      ///< metres of unevenness of the surface
constexpr float kMudFriction = 0.45f;
constexpr float kWetGloss = 0.3f;  ///< wet enough to catch the sun, not so much that it mirrors the sky
}  // namespace

void MudPatch(const MudShape& shape, const std::function<float(engine::Vec2)>& groundHeight) {
    engine::Object& patch = engine::NewObject("mud");
    patch.tag = "mud";
    worldTriggers::Use(patch);
    patch.SetPosition(shape.at);
    patch.SetEulerAngles({0, shape.heading, 0});
    // Rounded, not truncated, so that a quotient just under a whole number doesn't lose a row. The
    // default 12 by 10 at 0.25 gives 48 by 40 cells, hence 49 by 41 vertices.
    auto cellsX = static_cast<int>(std::round(shape.size.x / shape.spacing));
    auto cellsZ = static_cast<int>(std::round(shape.size.y / shape.spacing));

    // The surface: a grid in the patch's frame that follows the ground and rises to `thickness` inside its rim.
    auto surface = std::make_shared<engine::Mesh>();
    surface->name = "mud";
    auto floor = std::make_shared<engine::Mesh>();
    auto& triangles = surface->subMeshes.emplace_back();
    auto& floorTriangles = floor->subMeshes.emplace_back();
    engine::Vec4 tint = Linear(shape.tint);
    for (int j = 0; j <= cellsZ; ++j)
        for (int i = 0; i <= cellsX; ++i) {
            engine::Vec3 local(-shape.size.x / 2 + static_cast<float>(i) * shape.spacing, 0,
                               -shape.size.y / 2 + static_cast<float>(j) * shape.spacing);
            engine::Vec3 world = patch.TransformPoint(local);
            // The callback answers in world height, and taking off the patch's own height makes it
            // local: ground at 5.3 under a patch at 5 gives 0.3. This holds because the patch
            // turns about y only.
            float ground = groundHeight ? groundHeight({world.x, world.z}) - shape.at.y : 0;
            // Distance to the nearest side, 0 on the rim. At 0.3 m in, halfway through the fade,
            // the default mud is 0.11 m deep before lumps.
            float edge = std::min({shape.size.x / 2 - std::abs(local.x), shape.size.y / 2 - std::abs(local.z)});
            float depth = shape.thickness * SmoothStep(0, kRimFade, edge) +
                          kLumps * (ValueNoise({world.x * 1.7f, world.z * 1.7f}, 77) - 0.5f);
            // The lumps swing 3 cm either way and are not faded at the rim, so the depth there can
            // be negative; the floor of 1 cm keeps the surface above the ground.
            surface->positions.emplace_back(local.x, ground + std::max(depth, 0.01f), local.z);
            floor->positions.emplace_back(local.x, ground + kFloorLift, local.z);
            // Brightness from 0.8 to 1.1 of the tint. It has its own seed and a broader scale, so
            // the shades don't follow the lumps.
            float wet = 0.8f + 0.3f * ValueNoise({world.x * 0.5f, world.z * 0.5f}, 78);
            surface->colors.push_back(engine::Vec4(engine::Vec3(tint) * wet, 1));
            surface->uvs.emplace_back(local.x, local.z);
        }
    auto stride = static_cast<uint32_t>(cellsX + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(cellsZ); ++j)
        for (uint32_t i = 0; i < static_cast<uint32_t>(cellsX); ++i) {
            uint32_t p00 = j * stride + i, p10 = p00 + 1, p01 = p00 + stride, p11 = p01 + 1;
            // Both triangles are wound so that the cross product of their edges points up;
            // swapping two indices would turn a face over.
            triangles.insert(triangles.end(), {p00, p01, p10, p11, p10, p01});
        }
    // Valid for the floor because both grids were filled in the same vertex order.
    floorTriangles = triangles;
    surface->RecalculateNormals();
    surface->MarkChanged();
    floor->MarkChanged();

    auto look = std::make_shared<engine::Material>("standard");
    look->SetColor("_Color", {1, 1, 1, 1});
    look->SetFloat("_Glossiness", kWetGloss);
    patch.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = surface;
        renderer.materials = {look};
        renderer.castShadows = false;
    });
    patch.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        // Raised by half its height, so the box starts at the patch's origin and reaches 3 m up.
        box.SetCentre({0, kTriggerHeight / 2, 0});
        box.SetSize({shape.size.x, kTriggerHeight, shape.size.y});
        box.SetTrigger(true);
    });
    patch.Add<simulateDirt>();

    engine::Object& bottom = engine::NewObject("mud floor", &patch);
    bottom.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) {
        collider.SetMesh(floor);
        collider.SetMaterial({.name = "mud",
                              .surface = static_cast<int>(drive::GroundKind::Mud),
                              .dynamicFriction = kMudFriction,
                              .staticFriction = kMudFriction});
    });
}

}  // namespace content::kit
