#include "content/maps/kit/water_surface.h"

#include <cmath>

#include "content/screens/kit/kit.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/world/common/world_trigger_layer.h"
#include "game/world/water/near_water_checker.h"
#include "game/world/water/river_flow.h"
#include "game/world/water/soft_water.h"
#include "game/world/water/underwater_view.h"
#include "game/world/water/water_ripples.h"
#include "game/world/water/water_tile.h"
#include "game/world/water/water_volume.h"

namespace content::kit {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kVolumeLength = 14;     ///< metres of river per trigger box
constexpr float kVolumeOverlap = 2;     ///< metres neighbouring boxes share, so a car between them stays in water
constexpr float kTileSide = 20;         ///< metres along a tile of still water, and across its soft piece
constexpr float kTileReach = 2.5f;      ///< metres above and below the surface at which a tile's trigger meets a car
constexpr int kSoftPieces = 2;          ///< soft pieces of big water, used in turn
const Vec3 kPiecesParked{0, -5000, 0};  ///< where the soft pieces wait, out of sight, until a car reaches water
constexpr int kUnderHud = -1;           ///< the tint's canvas draws below the HUD, which stays readable
const engine::Vec4 kTint{0.08f, 0.32f, 0.3f, 0.45f};  ///< sRGB and cover of the screen under water

/// The full-screen tint under the surface, hidden until the camera dips.
UnderwaterView& BuildUnderwaterView() {
    engine::Object& screen = content::kit::Screen("UnderwaterView", kUnderHud);
    engine::Object& tint = engine::NewObject("Tint", &screen);
    tint.Add<engine::RectTransform>().Stretch({0, 0, 0, 0});
    engine::Image& face = tint.Add<engine::Image>();
    face.color = kTint;
    face.raycastTarget = false;
    tint.SetActive(false);
    return screen.Add<UnderwaterView>([&](UnderwaterView& view) { view.tint = &tint; });
}

/// The scene's water controller, made by the first water built. Components are created once the scene is built,
/// so `riverFlow::instance` is not set yet while the waters of one scene are laid.
riverFlow& Controller() {
    static engine::Ref<riverFlow> built;
    if (riverFlow* existing = built.Get()) return *existing;
    engine::Object& object = engine::NewObject("water");
    riverFlow& water = object.Add<riverFlow>();
    water.view = &BuildUnderwaterView();
    engine::NewObject("near water").Add<nearWaterChecker>();
    built = &water;
    return water;
}

/// A surface of the scene's big water, which swaps to its underside look while the camera is below it.
engine::Object& Surface(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                        const std::shared_ptr<engine::Material>& look) {
    mesh->MarkChanged();
    engine::Object& object = engine::NewObject(name);
    engine::MeshRenderer& surface = object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = std::move(mesh);
        renderer.materials = {look};
        renderer.castShadows = false;
    });
    riverFlow& water = Controller();
    water.surfaces.emplace_back(&surface);
    if (!water.matDef) water.matDef = look;
    if (!water.matDoubleSide) water.matDoubleSide = UndersideLook(*look);
    return object;
}

/// One square of still water, its corner at the origin.
std::shared_ptr<engine::Mesh> TileQuad() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "water tile";
    for (Vec2 at : {Vec2(0, 0), Vec2(kTileSide, 0), Vec2(0, kTileSide), Vec2(kTileSide, kTileSide)}) {
        mesh->positions.emplace_back(at.x, 0, at.y);
        mesh->normals.emplace_back(0, 1, 0);
        mesh->uvs.push_back(at);
    }
    mesh->subMeshes.push_back({0, 2, 1, 1, 2, 3});
    return mesh;
}

/// The scene's soft-water swapper and its two big pieces, made by the first tiled water.
softWater& Swapper(const std::shared_ptr<engine::Material>& look) {
    static engine::Ref<softWater> built;
    if (softWater* existing = built.Get()) return *existing;
    engine::Object& holder = engine::NewObject("soft water");
    holder.SetPosition(kPiecesParked);
    softWater& swapper = holder.Add<softWater>();
    for (int k = 0; k < kSoftPieces; ++k) {
        engine::Object& piece = Surface("soft water piece", std::make_shared<engine::Mesh>(), look);
        piece.SetParent(&holder);
        piece.Add<waterRipples>([](waterRipples& ripples) { ripples.side = kTileSide; });
        swapper.soft[static_cast<size_t>(k)] = &piece;
    }
    built = &swapper;
    return swapper;
}

void Volume(Vec3 centre, float heading, Vec3 size, int kind, const char* tag) {
    engine::Object& volume = engine::NewObject("water volume");
    volume.tag = tag;
    worldTriggers::Use(volume);
    volume.SetPosition(centre);
    volume.SetEulerAngles({0, heading, 0});
    volume.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetSize(size);
        box.SetTrigger(true);
    });
    volume.Add<waterVolume>([&](waterVolume& water) { water.kind = kind; });
}

}  // namespace

std::shared_ptr<engine::Material> UndersideLook(const engine::Material& above) {
    auto below = std::make_shared<engine::Material>(above);
    below->name = "water from below";
    below->SetFloat("_Below", 1);
    return below;
}

std::shared_ptr<engine::Material> WaterLook() {
    auto look = std::make_shared<engine::Material>("water");
    look->blend = engine::Material::Blend::Alpha;
    look->cull = engine::Material::Cull::None;
    look->SetColor("_Color", {0.05f, 0.17f, 0.2f, 0.88f});
    look->SetColor("_ShallowColor", {0.12f, 0.3f, 0.28f, 1});
    look->SetFloat("_WaveScale", 0.5f);
    return look;
}

void River(const RiverWater& river, std::shared_ptr<engine::Material> look) {
    const Path& course = *river.course;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "river";
    auto& triangles = mesh->subMeshes.emplace_back();
    for (const Path::Sample& sample : course.Samples()) {
        Vec2 right = RightOf(sample.forward) * (river.width / 2);
        for (float side : {-1.0f, 1.0f}) {
            Vec2 at = sample.at + right * side;
            mesh->positions.emplace_back(at.x, river.level, at.y);
            mesh->normals.emplace_back(0, 1, 0);
            mesh->uvs.push_back(at);
        }
    }
    for (uint32_t k = 0; k + 1 < course.Samples().size(); ++k) {
        uint32_t a = 2 * k, b = a + 1, c = a + 2, d = a + 3;
        triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
    Surface("river", mesh, look);

    riverFlow& water = Controller();
    water.flowSpeed = river.current;
    for (float d = 0; d <= course.Length(); d += river.pointSpacing) {
        Path::Sample at = course.At(d);
        engine::Object& point = engine::NewObject("flow point", &water.Owner());
        point.SetPosition({at.at.x, river.level, at.at.y});
        water.points.emplace_back(&point);
    }
    for (float d = 0; d < course.Length(); d += kVolumeLength) {
        float length = std::min(kVolumeLength, course.Length() - d);
        Path::Sample middle = course.At(d + length / 2);
        float heading = glm::degrees(std::atan2(middle.forward.x, middle.forward.y));
        Volume({middle.at.x, river.level - river.depth / 2, middle.at.y}, heading,
               {river.width, river.depth, length + kVolumeOverlap}, riverFlow::kRiver, "water");
    }
}

void Lake(const StillWater& lake, std::shared_ptr<engine::Material> look) {
    // Square tiles over the round basin, reaching under the banks where no car goes; each is one instance of a
    // shared quad, so the whole lake is drawn in one call, and the tile a car drives into turns soft.
    std::shared_ptr<engine::Mesh> quad = TileQuad();
    softWater& swapper = Swapper(look);
    int across = static_cast<int>(std::ceil(lake.radius / kTileSide));
    for (int i = -across; i < across; ++i)
        for (int j = -across; j < across; ++j) {
            Vec2 corner = lake.centre + Vec2(static_cast<float>(i), static_cast<float>(j)) * kTileSide;
            Vec2 nearest = glm::clamp(lake.centre, corner, corner + Vec2(kTileSide));
            if (glm::length(nearest - lake.centre) > lake.radius) continue;
            engine::Object& tile = Surface("lake tile", quad, look);
            tile.SetPosition({corner.x, lake.level, corner.y});
            worldTriggers::Use(tile);
            tile.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
                box.SetCentre({kTileSide / 2, 0, kTileSide / 2});
                box.SetSize({kTileSide, 2 * kTileReach, kTileSide});
                box.SetTrigger(true);
            });
            tile.Add<waterTile>();
        }
    swapper.pieceAt = {kTileSide / 2, 0, kTileSide / 2};
    Controller();
    // Boxes inside the round shore; the water reaches past them under the banks, where no car goes.
    float side = lake.radius * 2 / 3;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            Volume({lake.centre.x + static_cast<float>(i) * side, lake.level - lake.depth / 2,
                    lake.centre.y + static_cast<float>(j) * side},
                   0, {side * (i == 0 || j == 0 ? 1.0f : 0.8f), lake.depth, side * (i == 0 || j == 0 ? 1.0f : 0.8f)},
                   riverFlow::kLeak, "waterLeak");
}

}  // namespace content::kit
