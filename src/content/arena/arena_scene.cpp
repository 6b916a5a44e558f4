#include "content/arena/arena_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/arena/arena_bots.h"
#include "content/arena/arena_explosion.h"
#include "content/arena/arena_hazards.h"
#include "content/arena/arena_hud.h"
#include "content/arena/arena_scenario.h"
#include "content/maps/driving_rig.h"
#include "content/maps/kit/height_grid.h"
#include "content/maps/kit/looks.h"
#include "content/maps/kit/noise.h"
#include "content/maps/kit/terrain.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/arena/match/arena_controller.h"
#include "game/arena/records/damage_calculator.h"
#include "game/arena/spawn/spawn_point.h"
#include "game/bots/death/bot_death_explosion_manager.h"
#include "game/damage/meter/survival_chance.h"
#include "game/layers/game_layers.h"
#include "game/pool/object_pool.h"
#include "game/scenarios/timer/timer_playtime.h"

namespace content {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The floor: a square slab on a mesa top, walled but for its open corners, where a car can be shoved off.
constexpr float kHalf = 48;          ///< m from the centre to the floor's edge
constexpr float kSlab = 1.2f;        ///< m thick
constexpr float kCornerGap = 12;     ///< m of open edge either side of each corner
constexpr float kWallHeight = 1.1f;  ///< m
constexpr float kWallThick = 0.8f;   ///< m
constexpr float kBlock = 4;          ///< m: the wall's blocks alternate colour at this length

// The spawn points: a ring round the centre, clear of the player's start at the south edge.
constexpr int kSpawnPoints = 12;     ///< at least the bot-count selector's largest value
constexpr float kSpawnRing = 30;     ///< m from the centre
constexpr float kSpawnLift = 0.05f;  ///< m above the floor
constexpr float kPlayerStart = 41;   ///< m south of the centre
constexpr float kPoolHeight = 40;    ///< m above the centre: out of play for the one frame pooled bots stand there

/// Canvas units per metre on the minimap: its 300-unit window shows about 130 m, the floor and its rim.
constexpr float kMinimapScale = 2.3f;
constexpr float kTimeMatch = 120;  ///< s a time match lasts
constexpr int kExplosionsKept = 4;

// The land round the mesa.
constexpr float kWorld = 900;          ///< m across
constexpr float kCell = 6;             ///< m between the ground's points
constexpr float kMesaRim = kHalf + 2;  ///< m: the mesa's flat top reaches this far
constexpr float kCliff = 14;           ///< m over which the cliff falls
constexpr float kValley = -70;         ///< m: the valley floor's height
constexpr int kLandTiles = 30;         ///< collision tiles along each side: 30 m each
constexpr int kDrawnLandTiles = 8;

std::shared_ptr<engine::Material> Look(const char* shader, Vec4 colour, float gloss) {
    auto material = std::make_shared<engine::Material>(shader);
    material->SetColor("_Color", colour);
    material->SetFloat("_Glossiness", gloss);
    return material;
}

std::shared_ptr<engine::Mesh> BoxMesh(Vec3 size, float bevel = 0) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshBuilder(*mesh).Box(size, bevel).Done();
    return mesh;
}

Object& Drawn(const std::string& name, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> look,
              Vec3 at, bool shadows = true) {
    Object& object = engine::NewObject(name);
    object.SetPosition(at);
    object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = std::move(mesh);
        renderer.materials = {std::move(look)};
        renderer.castShadows = shadows;
    });
    return object;
}

/// A solid box of the floor's layer, which the spawn points look past.
Object& Solid(const std::string& name, Vec3 centre, Vec3 size, std::shared_ptr<engine::Material> look, float bevel) {
    Object& object = Drawn(name, BoxMesh(size, bevel), std::move(look), centre);
    object.Add<engine::BoxCollider>([&](engine::BoxCollider& box) { box.SetSize(size); });
    object.SetLayer(gameLayers::kArenaFloor);
    return object;
}

float Edge(Vec2 xz) { return std::max(std::fabs(xz.x), std::fabs(xz.y)); }

float LandHeight(Vec2 xz) {
    const float out = Edge(xz) - kMesaRim;
    if (out <= 0) return -kSlab;
    const float fall = std::clamp(out / kCliff, 0.0f, 1.0f);
    const float cliff = -kSlab + (kValley + kSlab) * (fall * fall * (3 - 2 * fall));
    // Beyond the cliff the valley rolls and rises to far ridges.
    const float far = std::clamp((Edge(xz) - 150) / 250, 0.0f, 1.0f);
    const float roll = 6 * kit::LayeredNoise(xz / 90.0f, 3, 11) + 90 * far * far;
    return cliff + (out > kCliff ? roll * std::clamp((out - kCliff) / 40, 0.0f, 1.0f) : 0);
}

Vec4 LandTint(Vec3 at, Vec3 normal) {
    const Vec4 rock = kit::Linear({0.55f, 0.36f, 0.25f, 1}), sand = kit::Linear({0.78f, 0.62f, 0.42f, 1});
    const Vec4 dark = kit::Linear({0.42f, 0.27f, 0.2f, 1});
    const float steep = std::clamp((0.85f - normal.y) * 3, 0.0f, 1.0f);
    const Vec4 flat = glm::mix(sand, dark, 0.5f * kit::LayeredNoise(Vec2(at.x, at.z) / 40.0f, 2, 5));
    // Bands of strata down the cliff.
    const float band = 0.5f + 0.5f * std::sin(at.y * 0.9f);
    return glm::mix(flat, glm::mix(rock, dark, band * 0.6f), steep);
}

void Land() {
    kit::HeightGrid ground(kWorld, kCell);
    ground.Fill(LandHeight);
    // Collided in small tiles, so that those under the floor lie flat below it and no car on the floor pairs with
    // the land at all; drawn in large ones.
    kit::Terrain(ground, LandTint, kit::GroundLook(0.3f, 0.06f, kit::GrainPicture(27)),
                 {.tiles = kLandTiles, .drawnTiles = kDrawnLandTiles});
    // The land is the floor's layer, which the spawn points look past. The scene being built is not loaded yet, so
    // the land is found among its roots rather than by a search of the loaded scenes.
    Object& probe = engine::NewObject("land probe");
    for (Object* root : probe.OwnerScene()->Roots())
        if (root->name == "terrain") root->SetLayerRecursively(gameLayers::kArenaFloor);
    engine::Destroy(probe);
}

void Floor() {
    auto concrete = Look("standard", {0.42f, 0.42f, 0.44f, 1}, 0.12f);
    Solid("arena floor", {0, -kSlab / 2, 0}, {2 * kHalf, kSlab, 2 * kHalf}, concrete, 0.1f);
    // The drawn top: worn concrete whose grit streams past at speed.
    auto worn = Look("standard", {0.5f, 0.5f, 0.52f, 1}, 0.1f);
    worn->SetTexture("_MainTex", kit::GrainPicture(41));
    auto top = std::make_shared<engine::Mesh>();
    MeshBuilder(*top).Plane({2 * kHalf - 0.2f, 2 * kHalf - 0.2f}, 16).Done();
    Drawn("arena floor top", top, worn, {0, 0.002f, 0}, false);
    // Paint on the floor: joints every 10 m, a ring at the centre and warning stripes at the open edges.
    auto joint = Look("standard", {0.38f, 0.38f, 0.4f, 1}, 0.1f);
    for (int k = -4; k <= 4; ++k) {
        const float at = 10.0f * static_cast<float>(k);
        Drawn("joint x " + std::to_string(k), BoxMesh({0.12f, 0.01f, 2 * kHalf - 1}), joint, {at, 0.005f, 0}, false);
        Drawn("joint z " + std::to_string(k), BoxMesh({2 * kHalf - 1, 0.01f, 0.12f}), joint, {0, 0.005f, at}, false);
    }
    auto paint = Look("standard", {0.9f, 0.45f, 0.08f, 1}, 0.3f);
    auto ring = std::make_shared<engine::Mesh>();
    MeshBuilder(*ring).Ring(9, 0.35f, 64, 4, {.at = {0, 0, 0}}).Done();
    Object& circle = Drawn("centre ring", ring, paint, {0, -0.3f, 0}, false);
    circle.SetLocalScale({1, 0.06f, 1});
    auto stripe = Look("standard", {0.95f, 0.78f, 0.1f, 1}, 0.3f);
    auto dark = Look("standard", {0.08f, 0.08f, 0.09f, 1}, 0.3f);
    // Warning chevrons along the open corners' edges.
    constexpr int kStripes = 6;
    for (int side = 0; side < 4; ++side) {
        const float turn = glm::radians(90.0f * static_cast<float>(side));
        for (int end = -1; end <= 1; end += 2)
            for (int i = 0; i < kStripes; ++i) {
                const float along =
                    static_cast<float>(end) * (kHalf - kCornerGap * (static_cast<float>(i) + 0.5f) / kStripes);
                const float out = kHalf - 0.9f;
                const Vec3 at{along * std::cos(turn) + out * std::sin(turn), 0.006f,
                              -along * std::sin(turn) + out * std::cos(turn)};
                Object& mark = Drawn("edge stripe", BoxMesh({kCornerGap / kStripes - 0.05f, 0.01f, 1.6f}),
                                     i % 2 ? dark : stripe, at, false);
                mark.SetEulerAngles({0, 90.0f * static_cast<float>(side), 0});
            }
    }
}

/// Each side's wall: a run of blocks between the open corners, red and white in turn.
void Walls() {
    auto red = Look("standard", {0.72f, 0.1f, 0.08f, 1}, 0.35f);
    auto white = Look("standard", {0.9f, 0.9f, 0.88f, 1}, 0.35f);
    const float run = 2 * (kHalf - kCornerGap);
    const int blocks = static_cast<int>(std::round(run / kBlock));
    const float length = run / static_cast<float>(blocks);
    for (int side = 0; side < 4; ++side) {
        const float turn = glm::radians(90.0f * static_cast<float>(side));
        for (int i = 0; i < blocks; ++i) {
            const float along = -run / 2 + length * (static_cast<float>(i) + 0.5f);
            const float out = kHalf - kWallThick / 2;
            const Vec3 at{along * std::cos(turn) + out * std::sin(turn), kWallHeight / 2,
                          -along * std::sin(turn) + out * std::cos(turn)};
            const Vec3 size =
                side % 2 == 0 ? Vec3(length, kWallHeight, kWallThick) : Vec3(kWallThick, kWallHeight, length);
            Solid("wall", at, size, i % 2 ? red : white, 0.08f);
        }
    }
}

/// A floodlight mast beside each wall's middle, its lamps turned to the floor.
void Masts() {
    auto steel = Look("standard", {0.5f, 0.52f, 0.55f, 1}, 0.6f);
    auto lamp = Look("unlit", {1, 0.97f, 0.86f, 1}, 0);
    constexpr float kMastHeight = 16, kOut = kHalf + 1.2f;
    auto pole = std::make_shared<engine::Mesh>();
    MeshBuilder(*pole)
        .Cylinder(0.22f, kMastHeight, 12, {.at = {0, kMastHeight / 2, 0}})
        .Box({3.2f, 0.3f, 0.3f}, 0.05f, {.at = {0, kMastHeight, 0}})
        .Done();
    auto lamps = std::make_shared<engine::Mesh>();
    for (int k = -1; k <= 1; ++k)
        MeshBuilder(*lamps).Box(
            {0.8f, 0.55f, 0.12f}, 0.04f,
            {.at = {static_cast<float>(k) * 1.05f, kMastHeight + 0.55f, -0.2f}, .euler = {-25, 0, 0}});
    MeshBuilder(*lamps).Done();
    for (int side = 0; side < 4; ++side) {
        const float heading = 90.0f * static_cast<float>(side);
        const float turn = glm::radians(heading);
        const Vec3 at{kOut * std::sin(turn), -kSlab, kOut * std::cos(turn)};
        Object& mast = Drawn("floodlight mast", pole, steel, at);
        mast.SetEulerAngles({0, heading, 0});
        Object& head = Drawn("floodlights", lamps, lamp, at, false);
        head.SetEulerAngles({0, heading, 0});
    }
}

// A crater in the middle spits rocks over the floor, rocks fall round the player, barrels stand in the ways the
// bots come, and two bonuses float off the spawn ring.
const ArenaHazards kMatchHazards{
    .craters = {{0, 0, 0}},
    .barrels = {{12, 0, 20}, {-12, 0, 20}, {20, 0, -10}, {-20, 0, -10}, {0, 0, -24}, {34, 0, 30}, {-34, 0, -30}},
    .pickups = {{16, 0, -18}, {-16, 0, 16}},
};

std::vector<engine::Ref<engine::Transform>> SpawnPoints() {
    std::vector<engine::Ref<engine::Transform>> points;
    for (int k = 0; k < kSpawnPoints; ++k) {
        const float angle = glm::radians(15.0f + 360.0f * static_cast<float>(k) / kSpawnPoints);
        Object& point = engine::NewObject("arena spawn point " + std::to_string(k));
        const Vec3 at{kSpawnRing * std::sin(angle), kSpawnLift, kSpawnRing * std::cos(angle)};
        point.SetPosition(at);
        point.SetEulerAngles({0, glm::degrees(std::atan2(-at.x, -at.z)), 0});  // facing the centre
        point.Add<arena::SpawnPoint>(
            [](arena::SpawnPoint& spawn) { spawn._ignoreLayer = 1u << gameLayers::kArenaFloor; });
        points.emplace_back(&point);
    }
    return points;
}

RigSettings ArenaRig() {
    return {.slots = {{.at = {0, 0.4f, -kPlayerStart}, .heading = 0}},
            .sky = {.zenith = {0.24f, 0.46f, 0.82f, 1},
                    .horizon = {0.86f, 0.8f, 0.72f, 1},
                    .ground = {0.55f, 0.4f, 0.3f, 1},
                    .fogDensity = 0.0016f,
                    .fogHeightFalloff = 0.012f},
            .pictures = {.centre = {0, 0, 0},
                         .size = 2 * kHalf + 24,
                         .heroFrom = {46, 30, -58},
                         .heroAt = {0, 0, 0},
                         .minimapUnitsPerMetre = kMinimapScale}};
}

engine::Routine BuildArena() {
    BuildArenaWorld();
    co_await engine::Scenes::Stage(0.4f);
    co_await BuildDrivingRigInStages(ArenaRig());
    engine::NewObject("arena").Add<ArenaContext>();

    ObjectPool& pool = engine::NewObject("arena pool").Add<ObjectPool>([](ObjectPool& made) {
        made._pools = {{std::string(BotDeathExplosionManager::EXPLOSION_POOL_TAG),
                        engine::Resources::FindTemplate(kArenaExplosionPath), kExplosionsKept}};
    });
    Object& explosionsHolder = engine::NewObject("bot explosions");
    explosionsHolder.SetActive(false);
    BotDeathExplosionManager& explosions = explosionsHolder.Add<BotDeathExplosionManager>(
        [&](BotDeathExplosionManager& made) { made._objectPool = pool; });
    Object& tallyHolder = engine::NewObject("damage tally");
    tallyHolder.SetActive(false);
    DamageCalculator& tally = tallyHolder.Add<DamageCalculator>();

    TimerPlaytime& clock =
        engine::NewObject("match clock").Add<TimerPlaytime>([](TimerPlaytime& made) { made._timeSec = kTimeMatch; });
    Object& poolPoint = engine::NewObject("bot pool point");
    poolPoint.SetPosition({0, kPoolHeight, 0});
    Object* meter = engine::FindByName("survival meter");

    ArenaController& arena = engine::NewObject("match").Add<ArenaController>([&](ArenaController& made) {
        made._botTypesHolderSO = ArenaBotTypes();
        made._botDeathExplosionManager = explosions;
        made._damageCalculator = tally;
        made._spawnPoints = SpawnPoints();
        made._poolSpawnPoint = poolPoint;
        made._time = clock;
        if (meter) made._playerSurvivalChance = meter->Get<survivalChance>();
    });
    PlaceArenaHazards(kMatchHazards);
    ArenaHud hud = BuildArenaHud(arena, tally);
    arena._timeText = hud.clock;
    tally._arenaController = arena;
    tally._killedText = hud.killed;
    tally._damageText = hud.damage;
}

}  // namespace

void BuildArenaWorld() {
    Land();
    Floor();
    Walls();
    Masts();
}

RigSettings ArenaRigSettings() { return ArenaRig(); }

void RegisterArena() {
    RegisterArenaBots();
    RegisterArenaExplosion();
    RegisterArenaHazards();
    engine::Scenes::RegisterStaged("Arena", [](engine::Scene&) { return BuildArena(); });
    RegisterArenaScenario();
}

}  // namespace content
