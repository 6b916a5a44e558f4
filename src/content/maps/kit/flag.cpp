#include "content/maps/kit/flag.h"

#include <map>
#include <memory>
#include <tuple>

#include "content/maps/kit/looks.h"
#include "content/maps/kit/prop_batch.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/world/weather/wind_object.h"

namespace content::kit {

namespace {

constexpr float kFlagLength = 1.8f;  ///< metres from the pole to the free edge
constexpr float kFlagHeight = 1.1f;  ///< metres
constexpr int kAlong = 8;            ///< cloth cells from the pole out
constexpr int kDown = 3;
constexpr float kPoleRadius = 0.05f;  ///< metres
const engine::Vec4 kPoleGrey{0.7f, 0.72f, 0.74f, 1};

/// The cloth: a sheet out along +z whose vertex red says how free it is to sway, nothing at the pole and all at the
/// free edge, as the swaying shader reads it.
std::shared_ptr<engine::Mesh> Cloth() {
    static std::shared_ptr<engine::Mesh> made;
    if (made) return made;
    made = std::make_shared<engine::Mesh>();
    made->name = "flag";
    auto& triangles = made->subMeshes.emplace_back();
    for (int j = 0; j <= kDown; ++j)
        for (int i = 0; i <= kAlong; ++i) {
            float along = static_cast<float>(i) / kAlong;
            made->positions.emplace_back(0, -kFlagHeight * static_cast<float>(j) / kDown, along * kFlagLength);
            made->normals.emplace_back(1, 0, 0);
            made->uvs.emplace_back(along, static_cast<float>(j) / kDown);
            made->colors.emplace_back(along, 0, 0, 1);
        }
    for (uint32_t j = 0; j < kDown; ++j)
        for (uint32_t i = 0; i < kAlong; ++i) {
            uint32_t a = j * (kAlong + 1) + i, b = a + 1, c = a + kAlong + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    made->MarkChanged();
    return made;
}

/// One swaying look per colour, so that the flags of a colour are one instanced draw and the wind reaches them all.
std::shared_ptr<engine::Material> ClothLook(engine::Vec4 tint) {
    static std::map<std::tuple<float, float, float>, std::shared_ptr<engine::Material>> looks;
    auto& look = looks[{tint.x, tint.y, tint.z}];
    if (look) return look;
    look = std::make_shared<engine::Material>("foliage");
    look->name = "flag cloth";
    look->cull = engine::Material::Cull::None;
    look->SetColor("_Color", tint);
    look->SetFloat("_Translucency", 0.5f);
    return look;
}

}  // namespace

engine::Object& WindFlag(engine::Vec3 top, engine::Vec4 tint) {
    engine::Object& flag = engine::NewObject("flag");
    flag.SetPosition(top);
    flag.Add<windObject>();
    flag.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = Cloth();
        renderer.materials = {ClothLook(tint)};
    });
    return flag;
}

engine::Object& FlagPole(engine::Vec3 foot, float height, engine::Vec4 tint) {
    static const std::shared_ptr<engine::Material> metal = PropLook(0.5f);
    static std::shared_ptr<engine::Mesh> pole;
    if (!pole) {
        PropBatch batch("flag pole", metal, false);
        MeshBuilder(batch.Mesh()).Cylinder(kPoleRadius, 1, 8, {.at = {0, 0.5f, 0}});
        batch.Tint(0, kPoleGrey);
        pole = batch.Finish();
    }
    engine::Object& post = engine::NewObject("flag pole");
    post.SetPosition(foot);
    engine::Object& drawn = engine::NewObject("pole", &post);
    drawn.SetLocalScale({1, height, 1});
    drawn.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = pole;
        renderer.materials = {metal};
    });
    post.Add<engine::CapsuleCollider>([&](engine::CapsuleCollider& capsule) {
        capsule.SetRadius(kPoleRadius * 2);
        capsule.SetHeight(height);
        capsule.SetCentre({0, height / 2, 0});
    });
    WindFlag(foot + engine::Vec3(0, height - 0.05f, 0), tint);
    return post;
}

}  // namespace content::kit
