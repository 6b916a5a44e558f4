/*
 * Builds a standing panel as a fine grid of vertices, with two posts beside it, under a frame
 * object that carries the place and heading. The grid is laid out in the frame's own space, with y
 * = 0 on the ground, and goes to a renderer on the same object as the component that simulates the
 * metal. Each call makes its own mesh, so sheets share no vertices.
 */
#include "content/maps/kit/sheet_metal.h"

#include <cmath>

#include "content/maps/kit/looks.h"
#include "content/shapes/mesh_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/world/metal/simulate_metal.h"

namespace content::kit {

namespace {
constexpr float kPostSize = 0.12f;    ///< metres square
constexpr float kStripeShare = 0.2f;  ///< of the height, the band across the middle
}  // namespace

void SheetMetal(const SheetMetalShape& shape) {
    engine::Object& frame = engine::NewObject("sheet metal");
    frame.SetPosition(shape.at);
    frame.SetEulerAngles({0, shape.heading, 0});

    auto panel = std::make_shared<engine::Mesh>();
    panel->name = "sheet metal";
    // This refers into subMeshes, so no further submesh may be added while the triangles are being
    // filled.
    auto& triangles = panel->subMeshes.emplace_back();
    // The spacing is a target, adjusted to fit whole cells: 4.5 by 1.8 m at 0.18 gives 25 by 10
    // cells, or 26 by 11 vertices. Both counts must be at least 1, since positions divide by them.
    auto across = static_cast<int>(std::round(shape.size.x / shape.spacing));
    auto up = static_cast<int>(std::round(shape.size.y / shape.spacing));
    engine::Vec4 plain = Linear(shape.tint), band = Linear(shape.stripe);
    for (int j = 0; j <= up; ++j)
        for (int i = 0; i <= across; ++i) {
            float x = -shape.size.x / 2 + static_cast<float>(i) * shape.size.x / static_cast<float>(across);
            float y = static_cast<float>(j) * shape.size.y / static_cast<float>(up);
            panel->positions.emplace_back(x, shape.clearance + y, 0);
            panel->normals.emplace_back(0, 0, -1);
            panel->uvs.emplace_back(x, y);
            // Here y runs from the panel's lower edge, so clearance does not shift the band. At a
            // height of 1.8, the row at 0.9 gives 0.5 and is in; the row at 0.54 gives 0.3 and is
            // out.
            bool inBand = std::abs(y / shape.size.y - 0.5f) < kStripeShare / 2;
            panel->colors.push_back(inBand ? band : plain);
        }
    auto stride = static_cast<uint32_t>(across + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(up); ++j)
        for (uint32_t i = 0; i < static_cast<uint32_t>(across); ++i) {
            // With a stride of 26, cell i = 2, j = 1 has corners 28, 29, 54 and 55; both its
            // triangles wind the same way.
            uint32_t p00 = j * stride + i, p10 = p00 + 1, p01 = p00 + stride, p11 = p01 + 1;
            triangles.insert(triangles.end(), {p00, p01, p10, p11, p10, p01});
        }
    panel->MarkChanged();

    auto metal = std::make_shared<engine::Material>("standard");
    metal->SetColor("_Color", {1, 1, 1, 1});
    metal->SetFloat("_Glossiness", 0.6f);
    metal->SetFloat("_Metallic", 0.6f);
    // The sheet is a single layer of triangles, so its back shows only with culling off.
    metal->cull = engine::Material::Cull::None;
    engine::Object& sheet = engine::NewObject("sheet", &frame);
    sheet.SetLocalPosition({0, 0, 0});
    sheet.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = panel;
        renderer.materials = {metal};
    });
    sheet.Add<simulateMetal>();

    // Posts standing clear of the panel's ends: they hold it up in the picture, not in the way.
    auto posts = std::make_shared<engine::Mesh>();
    float height = shape.clearance + shape.size.y + 0.1f;
    MeshBuilder builder(*posts);
    // Each post's centre is 0.12 beyond the panel's end and its half width is 0.06, which leaves a
    // 0.06 gap. No collider is added to them.
    for (float side : {-1.0f, 1.0f})
        builder.Box({kPostSize, height, kPostSize}, 0.01f,
                    {.at = {side * (shape.size.x / 2 + kPostSize), height / 2, 0}});
    builder.Done();
    auto postLook = PropLook(0.3f);
    postLook->SetColor("_Color", {0.3f, 0.3f, 0.32f, 1});
    engine::NewObject("posts", &frame).Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = posts;
        renderer.materials = {postLook};
    });
}

}  // namespace content::kit
