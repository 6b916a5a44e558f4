#include "content/maps/kit/water_surface.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

constexpr float kVolumeOverlap = 2;  ///< metres neighbouring boxes share, so a car between them stays in water
constexpr float kTileSide = 20;      ///< metres along a tile of still water, and across its soft piece
/// metres a river's banks reach under its middle tiles, and how far below them they lie: they fill the corners that
/// square tiles leave on a bend, without flickering where they overlap
constexpr float kBankOverlap = 0.6f, kBankBelow = 0.02f;
/// metres a wedge between two tiles on a bend reaches under each of them, so no seam opens between its edge and
/// theirs, and past the middle of the stream, where the two tiles start to part
constexpr float kJointUnder = 0.05f, kJointPast = 0.5f;
constexpr float kTileReach = 2.5f;      ///< metres above and below the surface at which a tile's trigger meets a car
constexpr int kSoftPieces = 2;          ///< soft pieces of big water, used in turn
const Vec3 kPiecesParked{0, -5000, 0};  ///< where the soft pieces wait, out of sight, until a car reaches water
constexpr int kUnderHud = -1;           ///< the tint's canvas draws below the HUD, which stays readable
const engine::Vec4 kTint{0.08f, 0.32f, 0.3f, 0.45f};  ///< sRGB and cover of the screen under water

}  // namespace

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

namespace {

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

/// One square of still water, centred on the origin.
std::shared_ptr<engine::Mesh> TileQuad() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "water tile";
    constexpr float kHalf = kTileSide / 2;
    for (Vec2 at : {Vec2(-kHalf, -kHalf), Vec2(kHalf, -kHalf), Vec2(-kHalf, kHalf), Vec2(kHalf, kHalf)}) {
        mesh->positions.emplace_back(at.x, 0, at.y);
        mesh->normals.emplace_back(0, 1, 0);
        mesh->uvs.push_back(at);
    }
    mesh->subMeshes.push_back({0, 2, 1, 1, 2, 3});
    return mesh;
}

/// The one tile quad every still and flowing water of a scene shares, so that all their tiles draw as instances.
std::shared_ptr<engine::Mesh> SharedTileQuad() {
    static std::weak_ptr<engine::Mesh> shared;
    if (std::shared_ptr<engine::Mesh> existing = shared.lock()) return existing;
    std::shared_ptr<engine::Mesh> made = TileQuad();
    shared = made;
    return made;
}

/// The scene's soft-water swapper and its two big pieces, made by the first tiled water.
softWater& Swapper(const std::shared_ptr<engine::Material>& look) {
    static engine::Ref<softWater> built;
    if (softWater* existing = built.Get()) return *existing;
    engine::Object& holder = engine::NewObject("soft water");
    holder.SetPosition(kPiecesParked);
    // Every tile, still or flowing, is centred on its object, so the piece sits at its middle.
    softWater& swapper = holder.Add<softWater>([](softWater& made) { made.pieceAt = Vec3(0); });
    for (int k = 0; k < kSoftPieces; ++k) {
        engine::Object& piece = Surface("soft water piece", std::make_shared<engine::Mesh>(), look);
        piece.SetParent(&holder);
        piece.Add<waterRipples>([](waterRipples& ripples) { ripples.side = kTileSide; });
        swapper.soft[static_cast<size_t>(k)] = &piece;
    }
    built = &swapper;
    return swapper;
}

/// Adds to `mesh` the strip of surface at `level` between `across.x` and `across.y` metres right of `course`, from
/// `from` to `to` metres along it, in world coordinates; its texture coordinates are the ground's, so that strips
/// laid side by side flow as one.
void RibbonOf(engine::Mesh& mesh, const Path& course, float from, float to, Vec2 across, float level) {
    constexpr float kStep = 4;  ///< metres between rows, as the path is sampled
    auto& triangles = mesh.subMeshes.empty() ? mesh.subMeshes.emplace_back() : mesh.subMeshes.front();
    auto first = static_cast<uint32_t>(mesh.positions.size());
    uint32_t rows = 0;
    for (float d = from;; d = std::min(d + kStep, to)) {
        Path::Sample sample = course.At(d);
        Vec2 right = RightOf(sample.forward);
        for (float side : {across.x, across.y}) {
            Vec2 at = sample.at + right * side;
            mesh.positions.emplace_back(at.x, level, at.y);
            mesh.normals.emplace_back(0, 1, 0);
            mesh.uvs.push_back(at);
        }
        ++rows;
        if (d >= to) break;
    }
    for (uint32_t k = 0; k + 1 < rows; ++k) {
        uint32_t a = first + 2 * k, b = a + 1, c = a + 2, e = a + 3;
        triangles.insert(triangles.end(), {a, c, b, b, c, e});
    }
}

/// One square tile of a river's middle: its centre, which way the stream runs through it, and the metres of course
/// its trigger covers.
struct RiverTile {
    Vec2 centre;
    Vec2 forward;
    float length = kTileSide;
};

/// The tiles of a river's middle, one every tile side along the course, each facing the stream at its middle.
std::vector<RiverTile> TilesAlong(const Path& course) {
    std::vector<RiverTile> tiles;
    for (float d = 0; d < course.Length(); d += kTileSide) {
        float length = std::min(kTileSide, course.Length() - d);
        Path::Sample middle = course.At(d + length / 2);
        tiles.push_back({middle.at, middle.forward, length});
    }
    return tiles;
}

/// On a bend two square tiles meet at the inside of the bend and part at the outside, leaving a wedge from the middle
/// of the stream to their corners where the river bed shows. Each wedge is closed by a quad at `level`, which lies
/// just below the tiles; beyond the corners the banks take over.
void CloseBendWedges(engine::Mesh& mesh, const std::vector<RiverTile>& tiles, float level) {
    constexpr float kHalf = kTileSide / 2;
    auto& triangles = mesh.subMeshes.empty() ? mesh.subMeshes.emplace_back() : mesh.subMeshes.front();
    for (size_t k = 0; k + 1 < tiles.size(); ++k) {
        const RiverTile& behind = tiles[k];
        const RiverTile& ahead = tiles[k + 1];
        Vec2 front = behind.centre + behind.forward * kHalf, back = ahead.centre - ahead.forward * kHalf;
        for (float side : {-1.0f, 1.0f}) {
            Vec2 outBehind = RightOf(behind.forward) * side, outAhead = RightOf(ahead.forward) * side;
            Vec2 corner = front + outBehind * kHalf;
            // The tile ahead reaches back past this corner: they overlap on this side.
            if (glm::dot(corner - ahead.centre, ahead.forward) >= -kHalf) continue;
            Vec2 underBehind = -behind.forward * kJointUnder, underAhead = ahead.forward * kJointUnder;
            auto first = static_cast<uint32_t>(mesh.positions.size());
            for (Vec2 at : {front - outBehind * kJointPast + underBehind, corner + underBehind,
                            back + outAhead * kHalf + underAhead, back - outAhead * kJointPast + underAhead}) {
                mesh.positions.emplace_back(at.x, level, at.y);
                mesh.normals.emplace_back(0, 1, 0);
                mesh.uvs.push_back(at);
            }
            triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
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
    Swapper(look);
    std::vector<RiverTile> tiles = TilesAlong(course);
    // The water beside the middle, under and along the banks, is one ribbon on each side, and the same surface closes
    // the wedges the tiles open on the bends.
    auto banks = std::make_shared<engine::Mesh>();
    banks->name = "river banks";
    float inner = kTileSide / 2 - kBankOverlap;
    RibbonOf(*banks, course, 0, course.Length(), {inner, river.width / 2}, river.level - kBankBelow);
    RibbonOf(*banks, course, 0, course.Length(), {-river.width / 2, -inner}, river.level - kBankBelow);
    CloseBendWedges(*banks, tiles, river.level - kBankBelow);
    Surface("river banks", banks, look);

    riverFlow& water = Controller();
    for (float d = 0; d <= course.Length(); d += river.pointSpacing) {
        Path::Sample at = course.At(d);
        engine::Object& point = engine::NewObject("flow point", &water.Owner());
        point.SetPosition({at.at.x, river.level, at.at.y});
        water.points.emplace_back(&point);
    }
    // The middle of the stream in square tiles a soft piece wide, each its own trigger of river water: the tile the
    // car drives into turns soft round it. They are instances of one quad, as the
    // lake's are, so the whole river draws in a call or two; on a bend the banks beneath them fill the corners.
    std::shared_ptr<engine::Mesh> quad = SharedTileQuad();
    for (const RiverTile& laid : tiles) {
        float heading = glm::degrees(std::atan2(laid.forward.x, laid.forward.y));
        engine::Object& tile = Surface("river tile", quad, look);
        tile.SetPosition({laid.centre.x, river.level, laid.centre.y});
        tile.SetEulerAngles({0, heading, 0});
        tile.tag = "waterX";
        worldTriggers::Use(tile);
        tile.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
            box.SetCentre({0, -river.depth / 2, 0});
            box.SetSize({river.width, river.depth, laid.length + kVolumeOverlap});
            box.SetTrigger(true);
        });
        tile.Add<waterVolume>([](waterVolume& volume) { volume.kind = riverFlow::kRiver; });
        tile.Add<waterTile>();
    }
}

void Lake(const StillWater& lake, std::shared_ptr<engine::Material> look) {
    // Square tiles over the round basin, reaching under the banks where no car goes; each is one instance of a
    // shared quad, so the whole lake is drawn in one call, and the tile a car drives into turns soft.
    std::shared_ptr<engine::Mesh> quad = SharedTileQuad();
    Swapper(look);
    int across = static_cast<int>(std::ceil(lake.radius / kTileSide));
    for (int i = -across; i < across; ++i)
        for (int j = -across; j < across; ++j) {
            Vec2 corner = lake.centre + Vec2(static_cast<float>(i), static_cast<float>(j)) * kTileSide;
            Vec2 nearest = glm::clamp(lake.centre, corner, corner + Vec2(kTileSide));
            if (glm::length(nearest - lake.centre) > lake.radius) continue;
            engine::Object& tile = Surface("lake tile", quad, look);
            tile.SetPosition({corner.x + kTileSide / 2, lake.level, corner.y + kTileSide / 2});
            worldTriggers::Use(tile);
            tile.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
                box.SetSize({kTileSide, 2 * kTileReach, kTileSide});
                box.SetTrigger(true);
            });
            tile.Add<waterTile>();
        }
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
