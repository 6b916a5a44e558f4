#include "content/scenarios/events/accident_scenario.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/bots/bot_car.h"
#include "content/maps/kit/building.h"
#include "content/maps/kit/looks.h"
#include "content/maps/kit/noise.h"
#include "content/maps/kit/prop_batch.h"
#include "content/maps/kit/street_furniture.h"
#include "content/scenarios/events/event_scenarios.h"
#include "content/scenarios/events/event_stage.h"
#include "content/scenarios/scenario_level.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/bots/death/bot_manager.h"
#include "game/scenarios/cutscene/cutscene_camera.h"
#include "game/scenarios/entry/accident_scenario_entry_point.h"
#include "game/scenarios/entry/scenario_content.h"
#include "game/scenarios/resets/position_resets.h"
#include "game/shell/events/levels_order_changers.h"
#include "game/world/movers/move_position.h"

namespace content::events {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace kit;

constexpr float kLane = 3.5f;           ///< metres across a lane
constexpr float kRoadHalf = 2 * kLane;  ///< two lanes each way
constexpr float kPavement = 5;          ///< metres from the kerb to the building line
constexpr float kKerb = 0.15f;          ///< metres
// The avenue reaches far enough behind the start that the oncoming drivers' runs (eight seconds past it) end on it.
constexpr float kAvenueStart = -160, kAvenueEnd = 1150;  ///< metres along z
constexpr float kStreetEvery = 150;                      ///< metres between side streets
constexpr float kStreetHalf = 7;                         ///< metres: half a side street's width
constexpr float kSideReach = 120;                        ///< metres a side street runs out either way
constexpr float kFirstFinish = 300;                      ///< metres to level 0's finish
constexpr float kFinishStep = 70;                        ///< metres further for each level
constexpr float kPlayerLane = kLane / 2;                 ///< the right-hand inner lane, where the car starts
constexpr float kCruise = 13;                            ///< m/s the time limits allow the player on average
constexpr float kSpareSeconds = 14;                      ///< seconds over that
constexpr float kSpawnLift = 0.1f;
constexpr float kFallBelow = -20;
constexpr float kEdgeX = kSideReach + 5;  ///< metres from the avenue's middle to the town's edge, past the side streets
constexpr float kEdgeDepth = 24;          ///< metres the edge's buildings reach at most beyond it
constexpr float kGroundBeyond = 40;       ///< metres of paving past the edge's buildings

const Vec4 kAsphalt{0.16f, 0.16f, 0.18f, 1};
const Vec4 kPaving{0.6f, 0.58f, 0.55f, 1};
const Vec4 kKerbStone{0.72f, 0.7f, 0.66f, 1};
const Vec4 kLineWhite{0.92f, 0.92f, 0.88f, 1};
const Vec4 kLineYellow{0.93f, 0.76f, 0.2f, 1};
const Vec4 kWalls[] = {{0.78f, 0.7f, 0.6f, 1},  {0.62f, 0.42f, 0.34f, 1}, {0.84f, 0.82f, 0.76f, 1},
                       {0.55f, 0.6f, 0.66f, 1}, {0.72f, 0.56f, 0.4f, 1},  {0.9f, 0.86f, 0.72f, 1}};
const Vec4 kAwnings[] = {{0.75f, 0.2f, 0.16f, 1}, {0.16f, 0.42f, 0.3f, 1}, {0.2f, 0.3f, 0.6f, 1}};
const CarType kCrazyCars[] = {CarType::Muscle,   CarType::PickUp, CarType::Microcar,
                              CarType::Supercar, CarType::Police, CarType::OffRoader};

float FinishOf(int level) { return kFirstFinish + kFinishStep * static_cast<float>(level); }
/// Whether z lies where a side street crosses the avenue (they start one interval past the start line).
bool OnSideStreet(float z) {
    float street = std::round(z / kStreetEvery) * kStreetEvery;
    return street >= kStreetEvery && street < kAvenueEnd && std::fabs(z - street) < kStreetHalf + 2;
}

void Flat(PropBatch& batch, Vec3 centre, Vec2 size, Vec4 tint) {
    size_t first = batch.Mesh().positions.size();
    MeshBuilder(batch.Mesh()).Plane(size, 1, {.at = centre});
    batch.Tint(first, tint);
}
void Block(PropBatch& batch, Vec3 centre, Vec3 size, Vec4 tint) {
    size_t first = batch.Mesh().positions.size();
    MeshBuilder(batch.Mesh()).Box(size, 0, {.at = centre});
    batch.Tint(first, tint);
}

/// The ground everything stands on: one flat slab, paved, solid, reaching past the buildings at the town's edge.
void Ground() {
    float beyond = kEdgeDepth + kGroundBeyond;
    Vec2 size(2 * (kEdgeX + beyond), kAvenueEnd - kAvenueStart + 2 * beyond);
    auto mesh = std::make_shared<engine::Mesh>();
    MeshBuilder(*mesh).Plane(size, 24, {.at = {0, 0, (kAvenueStart + kAvenueEnd) / 2}}).Done();
    mesh->colors.assign(mesh->positions.size(), Linear(kPaving));
    Object& ground = engine::NewObject("ground");
    ground.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = mesh;
        drawn.materials = {GroundLook(0.12f, 0.1f, GrainPicture(23), 0.6f)};
        drawn.castShadows = false;
    });
    ground.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) { collider.SetMesh(mesh); });
}

/// The avenue's asphalt, its side streets and their markings, drawn just over the slab.
void Roads(PropBatch& paint) {
    float length = kAvenueEnd - kAvenueStart;
    Flat(paint, {0, 0.004f, (kAvenueStart + kAvenueEnd) / 2}, {2 * kRoadHalf, length}, kAsphalt);
    for (float z = kStreetEvery; z < kAvenueEnd; z += kStreetEvery)
        Flat(paint, {0, 0.005f, z}, {2 * kSideReach, 2 * kStreetHalf}, kAsphalt);
    constexpr float kDash = 3, kGap = 6;  ///< metres
    for (float z = kAvenueStart; z < kAvenueEnd; z += kDash + kGap) {
        if (OnSideStreet(z)) continue;
        Flat(paint, {0, 0.012f, z}, {0.16f, kDash}, kLineYellow);
        for (float side : {-1.0f, 1.0f}) Flat(paint, {side * kLane, 0.012f, z}, {0.12f, kDash}, kLineWhite);
    }
    for (float side : {-1.0f, 1.0f})
        for (float z = kAvenueStart; z < kAvenueEnd; z += 2)
            if (!OnSideStreet(z)) Flat(paint, {side * (kRoadHalf - 0.3f), 0.012f, z + 1}, {0.14f, 2}, kLineWhite);
}

/// Kerbed pavements and a row of buildings down each side of the avenue, broken by the side streets.
void Blocks(PropBatch& buildings, PropBatch& pavements, PropBatch& furniture) {
    uint32_t seed = 7;
    for (float side : {-1.0f, 1.0f}) {
        // One block from the avenue's start to the first side street, then one between each two, so that every
        // side street stays open for the drivers that come out of it.
        for (float from = kAvenueStart, street = kStreetEvery; from < kAvenueEnd;
             from = street + kStreetHalf, street += kStreetEvery) {
            float to = std::min(kAvenueEnd, street - kStreetHalf);
            float x = side * (kRoadHalf + kPavement / 2);
            Block(pavements, {x, kKerb / 2, (from + to) / 2}, {kPavement, kKerb, to - from}, kKerbStone);
            for (float z = from + 10; z < to - 6; z += 24)
                StreetFurniture(furniture, {.thing = StreetThing::Tree, .at = {side * (kRoadHalf + 1.4f), kKerb, z}});
            for (float z = from; z < to - 8;) {
                float depth = 16 + 8 * Hash01(++seed);
                float frontage = std::min(14 + 10 * Hash01(++seed), to - z);
                if (frontage < 8) break;
                float across = depth / 2 + kRoadHalf + kPavement;
                Building(buildings, {.at = {side * across, 0, z + frontage / 2},
                                     .footprint = {depth, frontage - 1},
                                     .height = 10 + 30 * std::pow(Hash01(++seed), 1.5f),
                                     .seed = seed,
                                     .wall = kWalls[seed % 6],
                                     .awning = kAwnings[seed % 3]});
                z += frontage;
            }
        }
    }
}

/// Buildings wall to wall along one side of the town's edge, from `from` to `to` (points on its inner face), each
/// reaching out by 16 to `kEdgeDepth` metres along `out`: no gap between them that a car could nose into.
void EdgeRow(PropBatch& buildings, Vec2 from, Vec2 to, Vec2 out, uint32_t& seed) {
    constexpr float kShortest = 10;  ///< metres: a shorter piece at the row's end joins the building before it
    Vec2 along = glm::normalize(to - from);
    float length = glm::distance(from, to);
    for (float at = 0; at < length;) {
        float frontage = std::min(14 + 10 * Hash01(++seed), length - at);
        if (length - at - frontage < kShortest) frontage = length - at;
        float depth = kEdgeDepth - 8 * Hash01(++seed);
        Vec2 centre = from + along * (at + frontage / 2) + out * (depth / 2);
        Vec2 footprint = glm::abs(along * frontage + out * depth);
        Building(buildings, {.at = {centre.x, 0, centre.y},
                             .footprint = footprint,
                             .height = 12 + 26 * std::pow(Hash01(++seed), 1.5f),
                             .seed = seed,
                             .wall = kWalls[seed % 6],
                             .awning = kAwnings[seed % 3]});
        at += frontage;
    }
}

/// The town's edge: a closed ring of buildings round the avenue, the far ends of its side streets and the yards behind
/// its frontages, so that wherever the car goes it meets a wall before the ground ends.
void Edge(PropBatch& buildings) {
    uint32_t seed = 401;
    float wide = kEdgeX + kEdgeDepth;  // the rows across the avenue's ends also close the corners
    struct Row {
        Vec2 from, to, out;
    };
    const Row rows[] = {{{-wide, kAvenueStart}, {wide, kAvenueStart}, {0, -1}},
                        {{-wide, kAvenueEnd}, {wide, kAvenueEnd}, {0, 1}},
                        {{-kEdgeX, kAvenueStart}, {-kEdgeX, kAvenueEnd}, {-1, 0}},
                        {{kEdgeX, kAvenueStart}, {kEdgeX, kAvenueEnd}, {1, 0}}};
    for (const Row& row : rows) EdgeRow(buildings, row.from, row.to, row.out, seed);
}

/// One crazy driver: a bot car that drives blind along `dir` at `speed`, waits for the intro, goes back to its
/// start whenever the player does, and stops for good once it has rolled over.
void CrazyDriver(Object& group, CarType type, Vec3 at, Vec3 dir, float speed, float seconds) {
    Object& car = engine::NewObject("crazy driver", &group);
    car.SetPosition(at);
    car.SetEulerAngles({0, glm::degrees(std::atan2(dir.x, dir.z)), 0});
    BuildBotCar(type, car, {.disableAfterDeath = false});
    car.Add<movePosition>([&](movePosition& mover) {
        mover.dir = dir;
        mover.speed = speed;
        mover.physicsMove = true;
        mover.maxMoveTime = seconds;
        mover.moveTime = seconds;
    });
    car.Add<AccidentScenarioCar>();
    car.Add<MovePositionRespawn>();
}

/// Level `level`'s drivers: the wrong way down the player's lanes, and across from the side streets it passes.
Object& LevelDrivers(Object& root, int level) {
    Object& group = engine::NewObject("drivers of level " + std::to_string(level), &root);
    float finish = FinishOf(level);
    int oncoming = 1 + level / 3;
    for (int k = 0; k < oncoming; ++k) {
        float z = std::min(finish - 20, 190 + 90 * static_cast<float>(k) + 12 * static_cast<float>(level));
        float lane = (k + level) % 2 ? kPlayerLane : kPlayerLane + kLane;
        float speed = 11 + static_cast<float>(level % 4) + 2 * static_cast<float>(k % 2);
        CrazyDriver(group, kCrazyCars[(k + level) % 6], {lane, kSpawnLift, z}, {0, 0, -1}, speed, z / speed + 8);
    }
    // A side street's driver sets off far out, to reach the avenue about when the player does.
    for (float street = kStreetEvery; street < finish; street += kStreetEvery) {
        if ((static_cast<int>(street / kStreetEvery) + level) % 3 == 0) continue;
        float side = (static_cast<int>(street / kStreetEvery) + level) % 2 ? 1.0f : -1.0f;
        float arrival = std::sqrt(2 * street / 3.5f);  ///< seconds for a car pulling away at about 3.5 m/s²
        float speed = 12;
        float out = std::min(kSideReach - 10, speed * arrival);
        CrazyDriver(group, kCrazyCars[(level + 3) % 6], {side * out, kSpawnLift, street + side * kLane / 2},
                    {-side, 0, 0}, speed, (out + kSideReach) / speed);
    }
    group.SetActive(false);  // its level switches it on; the others' drivers are let go unbuilt
    return group;
}

void BuildAccidentScenario() {
    PropBatch buildings("buildings", PropLook(0.2f), true);
    PropBatch pavements("pavements", GroundLook(0.12f, 0.1f, GrainPicture(21), 0.6f), true);
    PropBatch furniture("street furniture", PropLook(0.35f), true);
    PropBatch paint("road", GroundLook(0.18f, 0.22f, GrainPicture(17), 0.5f), false);
    Ground();
    Roads(paint);
    Blocks(buildings, pavements, furniture);
    Edge(buildings);
    buildings.Place();
    pavements.Place(false);
    furniture.Place();
    paint.Place(false);

    ScenarioLevelSettings settings;
    settings.scenario = CrazyDriverScenarioVariantG();
    settings.rig = {.fallBelow = kFallBelow,
                    .sunEuler = {38, 215, 0},
                    .sky = {.zenith = {0.2f, 0.36f, 0.7f, 1},
                            .horizon = {0.86f, 0.74f, 0.62f, 1},
                            .ground = {0.5f, 0.48f, 0.45f, 1},
                            .ambientIntensity = 1.5f,
                            .fogDensity = 0.0012f,
                            .fogHeightFalloff = 0.01f}};
    settings.finishWidth = 2 * kRoadHalf + 2;
    auto [level, drivers] = BuildEventLevel(
        settings,
        {.places = [](int stage) -> LevelPlaces {
             return {.start = {.at = {kPlayerLane, kSpawnLift, 0}, .heading = 0}, .finish = {0, 0, FinishOf(stage)}};
         },
         .seconds = [](int stage) { return FinishOf(stage) / kCruise + kSpareSeconds; },
         .content = [](Object& event, int stage) -> Object& { return LevelDrivers(event, stage); },
         .event = "crazy drivers"});

    std::vector<std::shared_ptr<const ScenarioData>> scenarios{CrazyDriverScenario(), CrazyDriverScenarioVariantG()};
    std::vector<engine::Ref<CutsceneScenarioCamera>> rigs;
    for (int i = 0; i < kEventLevels; ++i) {
        float finish = FinishOf(i);
        // Every level opens with a flight down the avenue to its finish and back over the car.
        rigs.emplace_back(&BuildCutsceneRig({.waypoints = {{-6, 14, finish + 30}, {8, 22, finish * 0.5f}, {4, 6, -14}},
                                             .lookAt = {0, 1, finish * 0.4f},
                                             .level = i,
                                             .scenarios = scenarios,
                                             .seconds = 6,
                                             .easeOff = false,
                                             .smoothLookAt = false,
                                             .parent = &level.root}));
    }
    auto& changer = level.root.Add<RuzazAzadozLevelsOrderChanger>([&](RuzazAzadozLevelsOrderChanger& made) {
        made._scenarioContentSwitcher = level.switcher;
        made._cutsceneCameras = rigs;
    });
    AccidentScenarioEntryPoint& entry = level.AddEntryPoint<AccidentScenarioEntryPoint>();
    entry._ruzazAzadozLevelsOrderChanger = changer;
    entry._scenarioDatas = scenarios;
    entry._releaseInactiveBotsRoot = drivers;
}

}  // namespace

void RegisterAccidentScenario() {
    engine::Scenes::Register(kAccidentScene, [](engine::Scene&) { BuildAccidentScenario(); });
}

}  // namespace content::events
