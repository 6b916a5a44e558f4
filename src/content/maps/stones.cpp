#include "content/maps/stones.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/maps/driving_rig.h"
#include "content/maps/kit/far_ring.h"
#include "content/maps/kit/height_grid.h"
#include "content/maps/kit/looks.h"
#include "content/maps/kit/noise.h"
#include "content/maps/kit/path.h"
#include "content/maps/kit/prop_batch.h"
#include "content/maps/kit/ramp.h"
#include "content/maps/kit/road.h"
#include "content/maps/kit/roadside.h"
#include "content/maps/kit/rocks.h"
#include "content/maps/kit/terrain.h"
#include "content/maps/kit/tunnel.h"
#include "content/scenarios/scenario_markers.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/hud/world/dynamic_collider.h"
#include "game/layers/game_layers.h"
#include "game/scenarios/fall_rocks_scenario.h"
#include "game/scenarios/scenario_manager.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace kit;

constexpr float kMapSize = 1800;       ///< metres across
constexpr float kCell = 6;             ///< metres between terrain points
constexpr float kGrade = 0.055f;       ///< the road's climb: metres up per metre along
constexpr float kBench = 9;            ///< metres either side of the road's centre cut level into the mountain
constexpr float kCliff = 1.25f;        ///< metres up per metre across, on the mountain side
constexpr float kDrop = 2.4f;          ///< metres down per metre across, on the valley side: a sheer fall
constexpr float kValleyFloor = -150;   ///< metres
constexpr float kFallBelow = -60;      ///< metres: well down the slope, far above the valley floor
constexpr float kSpawnLift = 0.1f;     ///< metres
constexpr float kSnowLine = 120;       ///< metres
constexpr float kRockfallAt = 420;     ///< metres along the road where rocks come down
constexpr float kRockfallLength = 12;  ///< metres of road the trigger covers, in the middle of the slide
constexpr float kRockfallRunUp = 40;   ///< metres from a spawn slot to the slide
constexpr float kTunnelAt = 900;       ///< metres along the road where it enters the ridge
constexpr float kTunnelLength = 70;    ///< metres
constexpr int kRocks = 20;             ///< in two rows, one landing in each lane
constexpr float kRockMass = 3200;      ///< kg
/// Falling rocks pass through the car's hard hull and loose parts, so that its crumple zones, not its hull, take
/// the blow: they meet the road, each other and the car's contact volume.
constexpr int kFallingRockLayer = 12;
constexpr float kRockSpacing = 3;  ///< metres along the road between rocks of a row
constexpr uint32_t kGrainSeed = 11;

const Vec4 kGrass{0.42f, 0.52f, 0.3f, 1};
const Vec4 kMeadow{0.55f, 0.6f, 0.35f, 1};
const Vec4 kRockGrey{0.5f, 0.49f, 0.47f, 1};
const Vec4 kRockDark{0.38f, 0.37f, 0.36f, 1};
const Vec4 kSnow{0.93f, 0.94f, 0.97f, 1};

Vec4 Mix(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }

Path RoadLine() {
    // Along a mountain's east face, with a few bends where the face folds.
    return Path(
        {{40, -820}, {10, -600}, {-30, -400}, {20, -200}, {-10, 0}, {30, 200}, {-20, 400}, {10, 600}, {-40, 800}});
}

/// The mountain as nature made it: steep rock above the road's line, a long fall below it, both rough.
float NaturalHeight(const Path& road, Vec2 xz) {
    Path::Nearest nearest = road.Closest(xz);
    float base = kGrade * nearest.along;
    float across = nearest.across;  // + right of the road's direction: the valley side
    float rough = 6 * LayeredNoise(xz / 60.0f, 3, 7) + 1.2f * ValueNoise(xz / 11.0f, 9);
    if (across < -kBench) {
        float up = (-across - kBench) * kCliff;
        return base + std::min(up, 260.0f) + rough * SmoothStep(0, 20, up) + 30 * LayeredNoise(xz / 300.0f, 2, 3);
    }
    if (across > kBench) {
        float down = (across - kBench) * kDrop;
        return std::max(base - down + rough * SmoothStep(0, 10, down), kValleyFloor + rough);
    }
    return base;
}

Vec4 GroundTint(Vec3 at, Vec3 normal) {
    Vec2 xz(at.x, at.z);
    float steep = SmoothStep(0.86f, 0.62f, normal.y);
    Vec4 green = Mix(kGrass, kMeadow, LayeredNoise(xz / 80.0f, 2, 5));
    Vec4 rock = Mix(kRockGrey, kRockDark, ValueNoise(xz / 13.0f + Vec2(at.y / 7, 0), 17));
    Vec4 ground = Mix(green, rock, steep);
    float snow = SmoothStep(kSnowLine - 10, kSnowLine + 30, at.y + 12 * ValueNoise(xz / 40.0f, 23));
    return Mix(ground, kSnow, snow * (1 - 0.6f * steep));
}

RoadStyle MountainRoad() {
    return {.width = 8, .shoulder = 1.0f, .blend = 6, .grade = 90, .verge = {0.5f, 0.48f, 0.44f, 1}};
}

/// Posts with a steel rail on the valley side, left open here and there: where it is open, the drop is near.
void GuardRail(const Road& road, PropBatch& batch) {
    constexpr float kSpacing = 4;     ///< metres between posts
    constexpr float kGapEvery = 160;  ///< metres
    constexpr float kGapLength = 24;  ///< metres
    constexpr float kGapPhase = 100;  ///< metres: the first gap is beside the first spawn slot
    float edge = road.Style().width * 0.5f + road.Style().shoulder - 0.2f;
    for (float d = 10; d < road.Centre().Length() - 10; d += kSpacing) {
        if (std::fmod(d + kGapPhase, kGapEvery) < kGapLength) continue;
        if (d > kTunnelAt - 10 && d < kTunnelAt + kTunnelLength + 10) continue;
        Vec3 at = road.PointAt(d, edge), next = road.PointAt(d + kSpacing, edge);
        size_t first = batch.Mesh().positions.size();
        MeshBuilder(batch.Mesh()).Box({0.12f, 0.8f, 0.12f}, 0, {.at = at + Vec3(0, 0.35f, 0)});
        batch.Tint(first, {0.55f, 0.56f, 0.58f, 1});
        Vec3 middle = (at + next) * 0.5f + Vec3(0, 0.62f, 0);
        float heading = glm::degrees(std::atan2(next.x - at.x, next.z - at.z));
        float pitch = -glm::degrees(std::atan2(next.y - at.y, glm::length(Vec2(next.x - at.x, next.z - at.z))));
        first = batch.Mesh().positions.size();
        MeshBuilder(batch.Mesh()).Box({0.05f, 0.3f, kSpacing + 0.05f}, 0, {.at = middle, .euler = {pitch, heading, 0}});
        batch.Tint(first, {0.78f, 0.8f, 0.82f, 1});
    }
}

/// Boulders strewn below the cliff and on the slope, and marker posts along the verge that stream past.
void Scatter(const HeightGrid& ground, const Road& road) {
    RegionBatches boulders("boulders", PropLook(0.12f), true, kMapSize, 8);
    constexpr int kBoulders = 700;
    for (int k = 0; k < kBoulders; ++k) {
        auto seed = static_cast<uint32_t>(k) * 5U + 41U;
        float distance = Hash01(seed) * road.Centre().Length();
        // Scree at the cliff's foot beside the road, and fallen blocks on the valley floor far below.
        bool scree = Hash01(seed + 1) < 0.45f;
        float across = scree ? -(kBench + 2.5f + 4 * Hash01(seed + 2)) : 110 + 300 * Hash01(seed + 2);
        Vec3 at = road.PointAt(distance, across);
        Vec2 xz(at.x, at.z);
        if (std::max(std::abs(xz.x), std::abs(xz.y)) > kMapSize / 2 - 20) continue;
        float size = (scree ? 0.5f : 2.0f) + (scree ? 1.4f : 6.0f) * std::pow(Hash01(seed + 3), 2.0f);
        Rock(boulders.At(xz), {.at = {xz.x, ground.Sample(xz), xz.y},
                               .size = {size * 1.2f, size * 0.8f, size},
                               .yaw = Hash01(seed + 4) * 360,
                               .seed = seed,
                               .tint = Mix(kRockGrey, kRockDark, Hash01(seed + 5))});
    }
    boulders.Place();
    PropBatch posts("marker posts", PropLook(0.3f), false);
    float edge = road.Style().width * 0.5f + road.Style().shoulder + 0.4f;
    for (float d = 25; d < road.Centre().Length(); d += 25) {
        if (d > kTunnelAt - 5 && d < kTunnelAt + kTunnelLength + 5) continue;
        Vec3 at = road.PointAt(d, -edge);
        size_t first = posts.Mesh().positions.size();
        MeshBuilder(posts.Mesh()).Box({0.12f, 1.1f, 0.12f}, 0, {.at = at + Vec3(0, 0.5f, 0)});
        posts.Tint(first, {0.92f, 0.92f, 0.9f, 1});
        first = posts.Mesh().positions.size();
        MeshBuilder(posts.Mesh()).Box({0.13f, 0.14f, 0.13f}, 0, {.at = at + Vec3(0, 0.9f, 0)});
        posts.Tint(first, {0.95f, 0.7f, 0.1f, 1});
    }
    posts.Place();
}

/// Snow-capped peaks all round, beyond the valley.
void Horizon() {
    PropBatch far("peaks", PropLook(0.05f), false);
    FarRing(far, {.count = 30,
                  .base = kValleyFloor - 8,
                  .distance = 1150,
                  .depth = 250,
                  .radius = {120, 120},
                  .height = {260, 260},
                  .sides = 7,
                  .seed = 500,
                  .look = {.wall = {0.44f, 0.45f, 0.48f, 1}, .band = {0.56f, 0.57f, 0.6f, 1}, .cap = kSnow}});
    far.Place(false);
}

/// The slide: slabs that break off the cliff above the road, and the stretch of road that sets them off.
void Rockfall(const Road& road) {
    auto look = PropLook(0.15f);
    engine::Physics::SetLayersCollide(kFallingRockLayer, gameLayers::kHull, false);
    engine::Physics::SetLayersCollide(kFallingRockLayer, gameLayers::kCarParts, false);
    engine::Object& zone = engine::NewObject("rockfall");
    Vec3 centre = road.PointAt(kRockfallAt, 0);
    zone.SetPosition(centre);
    zone.SetEulerAngles({0, road.HeadingAt(kRockfallAt), 0});
    zone.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetTrigger(true);
        box.SetSize({road.Style().width, 4, kRockfallLength});
        box.SetCentre({0, 2, 0});
    });
    std::vector<engine::Ref<engine::RigidBody>> rocks;
    Vec3 towardsRoad = road.PointAt(kRockfallAt, 1) - road.PointAt(kRockfallAt, 0);
    for (int k = 0; k < kRocks; ++k) {
        int row = k % 2;
        float along = kRockfallAt + (static_cast<float>(k / 2) - (kRocks / 2 - 1) / 2.0f) * kRockSpacing +
                      kRockSpacing / 2 * static_cast<float>(row);
        float across = (row ? -11.5f : -7.5f) - Hash01(static_cast<uint32_t>(k) * 3U + 90U);
        Vec3 at = road.PointAt(along, across) + Vec3(0, 14 + 4 * Hash01(static_cast<uint32_t>(k) + 70U), 0);
        PropBatch shape("falling rock", look, false);
        Rock(shape, {.at = {0, -0.35f, 0},
                     .size = {1.1f, 1.0f, 1.0f},
                     .seed = static_cast<uint32_t>(k) * 7U + 3U,
                     .tint = kRockGrey});
        shape.Facet(0);
        engine::Mesh& mesh = shape.Mesh();
        mesh.uvs.resize(mesh.positions.size(), Vec2(0));
        mesh.colors.resize(mesh.positions.size(), Vec4(1));
        mesh.MarkChanged();
        auto shared = std::make_shared<engine::Mesh>(mesh);
        engine::Object& rock = engine::NewObject("falling rock");
        rock.SetPosition(at);
        rock.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
            renderer.mesh = shared;
            renderer.materials = {look};
        });
        rock.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) {
            collider.SetConvex(true);
            collider.SetMesh(shared);
        });
        rock.Add<dynamicCollider>();
        rocks.emplace_back(&rock.Add<engine::RigidBody>([](engine::RigidBody& body) {
            body.SetMass(kRockMass);
            body.SetKinematic(false);
        }));
        rock.SetLayer(kFallingRockLayer);
        rock.SetActive(false);  // out of the world until the cliff lets go
    }
    zone.Add<fallRocksScenario>([&](fallRocksScenario& scenario) {
        scenario.rocks = rocks;
        scenario.minSize = 0.9f;
        scenario.maxSize = 1.3f;
        scenario.forceDir = engine::Normalised(towardsRoad) * 0.17f + Vec3(0, -0.2f, 0);
        scenario.torqueDir = engine::Normalised(towardsRoad) * 0.05f;
        scenario.rumble = 2.5f;
    });
    engine::NewObject("scenario").Add<scenarioManager>();
}

engine::Routine BuildStones() {
    HeightGrid ground(kMapSize, kCell);
    Path line = RoadLine();
    ground.Fill([&](Vec2 xz) { return NaturalHeight(line, xz); });
    Road road(line, MountainRoad(), ground);
    co_await engine::Scenes::Stage(0.15f);
    auto grain = GrainPicture(kGrainSeed);
    Terrain(ground, GroundTint, GroundLook(0.3f, 0.08f, grain), {.tiles = 10});
    co_await engine::Scenes::Stage(0.3f);
    road.Draw("mountain road", GroundLook(0.2f, 0.2f, grain, 0.5f));
    Tunnel(road,
           {.from = kTunnelAt,
            .length = kTunnelLength,
            .width = 11,
            .ridgeWidth = 60,
            .ridgeHeight = 24,
            .rock = kRockGrey,
            .band = kRockDark,
            .bore = {0.3f, 0.29f, 0.28f, 1},
            .gnomeHole = true},
           PropLook(0.1f));
    PropBatch rails("guard rail", PropLook(0.5f), true);
    GuardRail(road, rails);
    rails.Place();
    co_await engine::Scenes::Stage(0.45f);
    Scatter(ground, road);
    Horizon();
    Rockfall(road);
    // A lay-by jump on the valley side, with the drop beyond it.
    Ramp({.at = road.PointAt(640, 2),
          .heading = road.HeadingAt(640),
          .length = 9,
          .width = 4,
          .angle = 14,
          .kicker = true},
         PropLook(0.25f));
    // Fallen slabs already lying across the road's inside lane: something to hit.
    PropBatch debris("rock debris", PropLook(0.12f), true);
    for (float d : {180.0f, 560.0f, 1120.0f}) {
        Vec3 at = road.PointAt(d, -2.5f);
        Rock(debris,
             {.at = at, .size = {2.2f, 1.4f, 1.8f}, .yaw = d, .seed = static_cast<uint32_t>(d), .tint = kRockDark});
    }
    debris.Place();
    co_await engine::Scenes::Stage(0.6f);

    auto slotAt = [&](float distance) {
        Vec3 at = road.PointAt(distance, 1.5f);
        return SpawnSlot{.at = at + Vec3(0, kSpawnLift, 0), .heading = road.HeadingAt(distance)};
    };
    const RigSettings rig{
        .slots = {slotAt(72), slotAt(kRockfallAt - kRockfallRunUp), slotAt(600), slotAt(kTunnelAt - 60)},
        .fallBelow = kFallBelow,
        .sunEuler = {34, 240, 0},
        .sky = {.zenith = {0.16f, 0.34f, 0.72f, 1},
                .horizon = {0.72f, 0.78f, 0.86f, 1},
                .ground = {0.4f, 0.44f, 0.38f, 1},
                .fogDensity = 0.0007f,
                .fogHeightFalloff = 0.006f},
        .defaultScenario = "EndlesRace2Bots"};
    co_await BuildDrivingRigInStages(rig);
    // Down the road from the first slot, in the lane under the cliff: the race of a pack of bots to a finish line.
    scenarios::MarkerAt(road.SurfaceAt(130, -2.5f), "EndlesRace2Bots");
}

}  // namespace

void RegisterStones() {
    engine::Scenes::RegisterStaged("one stones", [](engine::Scene&) { return BuildStones(); });
}

}  // namespace content
