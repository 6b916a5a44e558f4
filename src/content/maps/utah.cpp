#include "content/maps/utah.h"

#include <cmath>
#include <vector>

#include "content/maps/driving_rig.h"
#include "content/maps/kit/detail_regions.h"
#include "content/maps/kit/far_ring.h"
#include "content/maps/kit/height_grid.h"
#include "content/maps/kit/looks.h"
#include "content/maps/kit/noise.h"
#include "content/maps/kit/path.h"
#include "content/maps/kit/placing.h"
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
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/deform/deform_ground.h"
#include "game/softbody/skin/fast_node.h"
#include "game/world/common/world_trigger_layer.h"
#include "packages/drive/ground_kind.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace kit;

constexpr float kMapSize = 2000;     ///< metres across the drivable ground
constexpr float kCell = 8;           ///< metres between terrain points
constexpr float kEdgeStart = 935;    ///< metres from the centre where the plateau starts to break off
constexpr float kEdgeEnd = 985;      ///< metres: the foot of the cliff
constexpr float kEdgeDrop = 160;     ///< metres from the plateau to the valley below
constexpr float kFallBelow = -60;    ///< metres: lower than the canyon floor, higher than the valley
constexpr float kCanyonDepth = 28;   ///< metres
constexpr float kCanyonFloor = 16;   ///< metres from the canyon's centre line to the foot of its walls
constexpr float kCanyonRim = 34;     ///< metres from the centre line to the rim
constexpr float kCanyonTaper = 160;  ///< metres over which its closed end rises to the plain
constexpr float kStrata = 7;         ///< metres of one rock layer
constexpr float kSpawnLift = 0.1f;   ///< metres above the ground a car appears
constexpr uint32_t kGrainSeed = 5;
constexpr float kTunnelAt = 1120;    ///< metres along the highway where it enters the ridge
constexpr float kTunnelLength = 64;  ///< metres
constexpr int kScatterRegions = 8;   ///< scattered props are batched in 8 x 8 regions, culled apart
/// Metres from a region's middle beyond which its scatter shows its simple version: its nearest edge is then some
/// 250 m away, where a shrub is a few pixels across.
constexpr float kScatterFarFrom = 430;

const Vec4 kSandRed{0.8f, 0.5f, 0.33f, 1};
const Vec4 kSandPale{0.9f, 0.7f, 0.5f, 1};
const Vec4 kRockRed{0.62f, 0.27f, 0.15f, 1};
const Vec4 kRockOrange{0.76f, 0.42f, 0.24f, 1};
const Vec4 kRockCream{0.86f, 0.7f, 0.52f, 1};
const Vec4 kScrub{0.5f, 0.56f, 0.3f, 1};
const Vec4 kSage{0.64f, 0.68f, 0.46f, 1};

Vec4 Mix(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }

struct Layout {
    Path canyon{{{-1010, 430}, {-650, 380}, {-350, 460}, {-80, 360}, {120, 300}}, 5};
    Path highway{{{-180, -1010}, {-120, -600}, {60, -250}, {260, 50}, {330, 400}, {300, 700}, {380, 1010}}};
    /// Leaves the highway's verge towards the canyon.
    std::vector<Vec2> rimTrack{{-60, 40}, {-190, 150}, {-250, 240}, {-257, 306}, {-264, 372}};
    Path butteLoop{{{-340, -300},
                    {-450, -140},
                    {-700, -170},
                    {-860, -400},
                    {-760, -660},
                    {-500, -720},
                    {-330, -560},
                    {-340, -300}}};
};

/// The desert as nature left it: a rolling plain, a canyon cut through it and a cliff all round.
float NaturalHeight(const Layout& layout, Vec2 xz) {
    float height =
        14 * LayeredNoise(xz / 520.0f, 2, 3) + 5 * LayeredNoise(xz / 140.0f, 3, 5) + 0.8f * ValueNoise(xz / 23.0f, 9);
    Path::Nearest nearest = layout.canyon.Closest(xz);
    float across = std::abs(nearest.across);
    if (across < kCanyonRim + 10) {
        float open = SmoothStep(layout.canyon.Length(), layout.canyon.Length() - kCanyonTaper, nearest.along);
        // Sheer walls with a ledge a third of the way down.
        float wall = 1 - SmoothStep(kCanyonFloor, kCanyonRim, across);
        float ledge = 0.25f * (1 - SmoothStep(kCanyonFloor + 6, kCanyonRim + 4, across));
        height -= kCanyonDepth * open * std::min(1.0f, wall * 0.85f + ledge);
        height += 1.5f * ValueNoise(xz / 9.0f, 21) * open * wall;
    }
    float edge = std::max(std::abs(xz.x), std::abs(xz.y));
    return height - kEdgeDrop * SmoothStep(kEdgeStart, kEdgeEnd, edge);
}

Vec4 GroundTint(Vec3 at, Vec3 normal) {
    Vec2 xz(at.x, at.z);
    float steep = SmoothStep(0.93f, 0.7f, normal.y);
    Vec4 sand = Mix(kSandRed, kSandPale, LayeredNoise(xz / 110.0f, 2, 11));
    sand = Mix(sand, kScrub, 0.3f * SmoothStep(0.62f, 0.8f, ValueNoise(xz / 17.0f, 13)));
    float layer = at.y / kStrata - std::floor(at.y / kStrata);
    Vec4 rock = layer < 0.45f ? kRockRed : layer < 0.75f ? kRockOrange : kRockCream;
    return Mix(sand, rock, steep);
}

RoadStyle Highway() { return {.width = 10, .shoulder = 1.4f, .blend = 24, .grade = 260}; }

RoadStyle DirtTrack() {
    return {.width = 6,
            .shoulder = 1.5f,
            .blend = 12,
            .grade = 60,
            .surface = {0.66f, 0.43f, 0.29f, 1},
            .verge = {0.74f, 0.52f, 0.36f, 1},
            .centreDashes = false,
            .edgeLines = false,
            .ruts = true,
            .rutTint = {0.6f, 0.38f, 0.25f, 1}};
}

void Buttes(const HeightGrid& ground) {
    PropBatch rock("buttes", PropLook(0.1f), true);
    struct Placed {
        Vec2 at;
        float radius, height;
    };
    const Placed buttes[] = {
        {{-600, -420}, 85, 75}, {{650, -620}, 70, 60}, {{-420, 770}, 110, 100}, {{720, 680}, 80, 95},
        {{-850, 720}, 60, 70},  {{100, 790}, 50, 55},  {{-150, -430}, 9, 38},   {{150, -520}, 12, 50},
        {{-480, -40}, 7, 28},   {{540, -160}, 10, 42}, {{-830, 120}, 14, 55},   {{620, 250}, 9, 34},
    };
    uint32_t seed = 1;
    for (const Placed& b : buttes) {
        Butte(rock, {.at = OnGround(ground, b.at),
                     .radius = b.radius,
                     .height = b.height,
                     .seed = seed++,
                     .sides = b.radius < 20 ? 8 : 13});
        // Fallen blocks at its foot.
        for (int k = 0; k < 10; ++k) {
            float angle = Hash01(seed * 17U + static_cast<uint32_t>(k)) * 6.2831853f;
            float reach = b.radius * (1.35f + 0.5f * Hash01(seed * 23U + static_cast<uint32_t>(k)));
            Vec2 xz = b.at + Vec2(std::cos(angle), std::sin(angle)) * reach;
            float size = 1.5f + std::min(b.radius, 40.0f) * 0.08f * Hash01(seed * 29U + static_cast<uint32_t>(k));
            Rock(rock, {.at = OnGround(ground, xz),
                        .size = {size * 1.3f, size, size * 1.1f},
                        .yaw = angle * 40,
                        .seed = seed * 31U + static_cast<uint32_t>(k),
                        .tint = kRockRed});
        }
    }
    rock.Place();
}

/// Far buttes standing in the valley below the plateau's edge: the horizon.
void Horizon() {
    PropBatch far("horizon", PropLook(0.05f), false);
    constexpr int kFarButtes = 22;
    AroundTheHorizon(kFarButtes, 100, 1200, 280, [&](uint32_t seed, Vec2 xz) {
        Butte(far, {.at = {xz.x, -kEdgeDrop - 5, xz.y},
                    .radius = 90 + 140 * Hash01(seed * 5U),
                    .height = 150 + 160 * Hash01(seed * 7U),
                    .seed = seed,
                    .sides = 11});
    });
    size_t first = far.Mesh().positions.size();
    MeshBuilder(far.Mesh()).Plane({6000, 6000}, 4, {.at = {0, -kEdgeDrop + 2, 0}});
    far.Tint(first, kSandRed);
    far.Place(false);
}

void Scatter(const HeightGrid& ground, const std::vector<const Road*>& roads, const Layout& layout) {
    // Boulders and scrub draw together, a call per region; the boulders alone collide.
    DetailRegions drawn("desert scatter", PropLook(0.08f), kMapSize, kScatterRegions);
    RegionBatches boulders("boulders", nullptr, true, kMapSize, kScatterRegions);
    constexpr int kBoulders = 320;
    constexpr int kBushes = 900;
    constexpr int kVergeBushes = 1000;  ///< close to the roads, where they show the speed
    auto inPlay = [&](Vec2 xz) {
        return std::max(std::abs(xz.x), std::abs(xz.y)) < kEdgeStart - 10 &&
               std::abs(layout.canyon.Closest(xz).across) > kCanyonRim + 4;
    };
    for (int k = 0; k < kBoulders; ++k) {
        auto seed = static_cast<uint32_t>(k) * 3U + 7U;
        Vec2 xz((Hash01(seed) - 0.5f) * kMapSize, (Hash01(seed + 1) - 0.5f) * kMapSize);
        if (!inPlay(xz) || NearAnyRoad(roads, xz, 5)) continue;
        float size = 0.7f + 2.6f * std::pow(Hash01(seed + 2), 2.0f);
        RockShape shape{.at = OnGround(ground, xz),
                        .size = {size * 1.2f, size * 0.8f, size},
                        .yaw = Hash01(seed) * 360,
                        .seed = seed,
                        .tint = Mix(kRockRed, kRockOrange, Hash01(seed + 3))};
        Rock(boulders.At(xz), shape);
        Rock(drawn.Near(xz), shape);
        Rock(drawn.Far(xz), shape);
    }
    for (int k = 0; k < kBushes; ++k) {
        auto seed = static_cast<uint32_t>(k) * 5U + 1000U;
        Vec2 xz((Hash01(seed) - 0.5f) * kMapSize, (Hash01(seed + 1) - 0.5f) * kMapSize);
        if (!inPlay(xz) || NearAnyRoad(roads, xz, 1.5f)) continue;
        BushShape bush{.at = xz,
                       .size = 0.8f + 1.1f * Hash01(seed + 2),
                       .seed = seed,
                       .tint = Mix(kScrub, kSage, Hash01(seed + 3))};
        ScatterBush(drawn, ground, bush);
    }
    for (int k = 0; k < kVergeBushes; ++k) {
        auto seed = static_cast<uint32_t>(k) * 7U + 50000U;
        const Road& road = *roads[static_cast<size_t>(k) % roads.size()];
        float distance = Hash01(seed) * road.Centre().Length();
        float side = Hash01(seed + 1) < 0.5f ? -1.0f : 1.0f;
        float across =
            side * (road.Style().width * 0.5f + road.Style().shoulder + 2 + 40 * std::pow(Hash01(seed + 2), 2.0f));
        Vec3 at = road.PointAt(distance, across);
        Vec2 xz(at.x, at.z);
        if (!inPlay(xz) || NearAnyRoad(roads, xz, 1.5f)) continue;
        BushShape bush{.at = xz,
                       .size = 0.5f + 0.9f * Hash01(seed + 3),
                       .seed = seed,
                       .tint = Mix(kScrub, kSage, Hash01(seed + 4))};
        ScatterBush(drawn, ground, bush);
    }
    boulders.PlaceColliders();
    drawn.PlaceSwapped(ground, kScatterFarFrom);
}

/// Posts along the highway's verges and warning signs before its bends: they stream past and show the speed.
void Roadside(const HeightGrid& ground, const Road& highway, PropBatch& batch) {
    constexpr float kPostSpacing = 50;  ///< metres
    float edge = highway.Style().width * 0.5f + highway.Style().shoulder + 0.6f;
    for (float d = 20; d < highway.Centre().Length(); d += kPostSpacing) {
        if (d > kTunnelAt - 5 && d < kTunnelAt + kTunnelLength + 5) continue;
        for (float side : {-1.0f, 1.0f}) {
            Vec3 at = highway.PointAt(d, side * edge);
            size_t first = batch.Mesh().positions.size();
            MeshBuilder(batch.Mesh()).Box({0.12f, 1.0f, 0.12f}, 0, {.at = at + Vec3(0, 0.45f, 0)});
            batch.Tint(first, {0.92f, 0.92f, 0.9f, 1});
            first = batch.Mesh().positions.size();
            MeshBuilder(batch.Mesh()).Box({0.13f, 0.12f, 0.13f}, 0, {.at = at + Vec3(0, 0.8f, 0)});
            batch.Tint(first, {0.85f, 0.15f, 0.08f, 1});
        }
    }
    for (float d : {480.0f, 900.0f, 1400.0f}) {
        Vec3 at = highway.PointAt(d, edge + 1);
        Sign(batch, ground, {.at = {at.x, at.z}, .facing = highway.HeadingAt(d) + 180});
    }
}

void Jumps(const Road& highway, const Road& rimTrack, const Road& butteLoop) {
    auto look = PropLook(0.25f);
    Ramp(RampOn(highway, 200, 2.5f, 12, 16), look);
    Ramp(RampOn(highway, 760, -2.5f, 12, 16), look);
    Ramp(RampOn(rimTrack, 70, 0, 8, 12), look);
    Ramp(RampOn(rimTrack, 230, 0, 10, 16, true), look);
    // The canyon jump: the track runs out just short of the rim, over a steep ramp.
    Ramp(RampOn(rimTrack, rimTrack.Centre().Length() - 14, 0, 14, 20), look);
    for (float d : {55.0f, 260.0f, 520.0f, 800.0f, 1050.0f})
        Ramp(RampOn(butteLoop, d, 0, 9 + static_cast<float>(static_cast<int>(d) % 3), 15, true), look);
}

void Obstacles(const HeightGrid& ground, const Road& highway, const Road& rimTrack, const Road& butteLoop) {
    PropBatch solid("roadside", PropLook(0.3f), false);
    float verge = highway.Style().width * 0.5f + highway.Style().shoulder;
    // A crash line of blocks on the outside of the first bend, and a chicane of them on the loop.
    for (float d = 205; d < 400; d += 30) {
        Vec3 a = highway.PointAt(d, verge + 1.5f), b = highway.PointAt(d + 27, verge + 1.5f);
        Barriers(solid, ground, {.from = {a.x, a.z}, .to = {b.x, b.z}});
    }
    for (float d : {140.0f, 380.0f, 650.0f}) {
        float side = static_cast<int>(d) % 2 ? 1.0f : -1.0f;
        Vec3 a = butteLoop.PointAt(d, side * 1.5f), b = butteLoop.PointAt(d + 9, side * 1.5f);
        Barriers(solid, ground, {.from = {a.x, a.z}, .to = {b.x, b.z}});
    }
    // A wall of blocks across the end of the rim track's first straight: something to hit from slot 1.
    Vec3 a = rimTrack.PointAt(150, -4), b = rimTrack.PointAt(150, 4);
    Barriers(solid, ground, {.from = {a.x, a.z}, .to = {b.x, b.z}});
    Roadside(ground, highway, solid);
    solid.Place();
}

/// A drift of soft sand blown across a track: a square grid of nodes lying on the ground that the tyres rut as the
/// car ploughs through, over a firm floor that the tyres read as sand, so a car slows but never sinks.
struct SandDriftShape {
    Vec3 at{0};            ///< centre, on the ground
    float heading = 0;     ///< degrees
    float size = 10;       ///< metres across
    int nodes = 41;        ///< per side
    float depth = 0.16f;   ///< metres of sand over the floor at the drift's crest
    float rimFade = 1.2f;  ///< metres over which it thins out to its rim
};

void SandDrift(const HeightGrid& ground, const SandDriftShape& shape, std::shared_ptr<engine::Texture> grain) {
    constexpr float kFloorLift = 0.02f;  ///< metres the firm floor lies over the ground, so tyres meet it first
    constexpr float kHidden = 0.08f;     ///< metres under the ground the grid lies beyond the drift's rim
    constexpr float kMargin = 0.3f;      ///< metres between the drift's widest reach and the grid's edge
    constexpr float kAlongShare = 0.8f;  ///< the drift is longer across the track than along it
    constexpr float kRagged = 0.22f;     ///< share of its reach by which the rim wanders in and out
    constexpr float kRipples = 0.025f;   ///< metres of wind ripples on the surface
    constexpr float kTriggerHeight = 3;  ///< metres of the zone that wakes the sand above it
    constexpr float kSandGrip = 0.5f;
    constexpr float kStrain = 0.03f;  ///< metres a rest length may be off before the sand flows
    constexpr int kSweeps = 6;        ///< relaxation sweeps a frame: enough to round off a rut's walls
    const Vec4 kDriftSand{0.93f, 0.74f, 0.55f, 1};

    engine::Object& patch = engine::NewObject("sand drift");
    worldTriggers::Use(patch);
    patch.SetPosition(shape.at);
    patch.SetEulerAngles({0, shape.heading, 0});
    auto& sand = patch.Add<DeformGround>([&](DeformGround& drift) {
        drift.blockSize = shape.nodes;
        drift.width = shape.size;
        drift.TOLERANCE = kStrain;
        drift.iterations = kSweeps;
        drift.isPositionLocked = {true, true, true, true};
    });
    sand.createNet();
    // The rest shape: a heap along the drift's crest inside a ragged oval, thinning to its rim; beyond the rim the
    // grid lies just under the ground, out of sight.
    const float across = shape.size / 2 - kMargin, along = across * kAlongShare;
    auto surfaceAt = [&](Vec3 local) {
        Vec3 world = patch.TransformPoint(local);
        float u = local.x / across, v = local.z / along;
        float ragged = 1 - kRagged * ValueNoise({std::atan2(v, u) * 1.7f, 0.5f}, 93);
        float inside = SmoothStep(0, shape.rimFade, (ragged - std::sqrt(u * u + v * v)) * along);
        float crest = 1 - 0.4f * std::abs(v);
        float depth =
            (shape.depth * crest + kRipples * (ValueNoise({world.x * 2.3f, world.z * 0.9f}, 91) - 0.5f)) * inside -
            kHidden * (1 - inside);
        return ground.Sample({world.x, world.z}) - shape.at.y + kFloorLift + depth;
    };
    for (auto& node : sand.controlPoints) {
        Vec3 local = node->LocalPosition();
        node->SetLocalPosition({local.x, surfaceAt(local), local.z});
    }
    sand.prepareNet();
    sand.prepareInitSort();
    sand.calculateBeams();
    sand.calculateInitDistances();

    // The drawn sand: one vertex on each node, so the skin follows the nodes exactly.
    auto surface = std::make_shared<engine::Mesh>();
    surface->name = "sand drift";
    auto floor = std::make_shared<engine::Mesh>();
    auto& triangles = surface->subMeshes.emplace_back();
    for (size_t i = 0; i < sand.controlPoints.size(); ++i) {
        Vec3 local = sand.controlPoints[i]->LocalPosition();
        Vec3 world = patch.TransformPoint(local);
        surface->positions.push_back(local);
        surface->uvs.emplace_back(local.x, local.z);
        float shade = 0.9f + 0.12f * ValueNoise({world.x * 0.7f, world.z * 0.7f}, 92);
        surface->colors.push_back(Linear(Vec4(Vec3(kDriftSand) * shade, 1)));
        floor->positions.push_back({local.x, ground.Sample({world.x, world.z}) - shape.at.y + kFloorLift, local.z});
    }
    // createNet lays node i * side + j at column i (x) and row j (z).
    auto side = static_cast<uint32_t>(shape.nodes);
    for (uint32_t i = 0; i + 1 < side; ++i)
        for (uint32_t j = 0; j + 1 < side; ++j) {
            uint32_t p00 = i * side + j, p01 = p00 + 1, p10 = p00 + side, p11 = p10 + 1;
            triangles.insert(triangles.end(), {p00, p01, p10, p10, p01, p11});
        }
    floor->subMeshes.push_back(triangles);
    surface->RecalculateNormals();
    surface->MarkChanged();
    floor->MarkChanged();
    patch.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = surface;
        renderer.materials = {GroundLook(0.3f, 0.05f, std::move(grain), 0.35f)};
        renderer.castShadows = false;
    });
    patch.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetCentre({0, kTriggerHeight / 2, 0});
        box.SetSize({shape.size, kTriggerHeight, shape.size});
        box.SetTrigger(true);
    });
    sand.nodeController = &patch.Add<fastNode>([](fastNode& skin) {
        skin.mob = true;
        skin.ignoreColSoft = true;
        skin.shouldUpdNormals = true;
    });

    engine::Object& firm = engine::NewObject("sand drift floor");
    firm.SetPosition(shape.at);
    firm.SetEulerAngles({0, shape.heading, 0});
    firm.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) {
        collider.SetMesh(floor);
        collider.SetMaterial({.name = "sand",
                              .surface = static_cast<int>(drive::GroundKind::Sand),
                              .dynamicFriction = kSandGrip,
                              .staticFriction = kSandGrip});
    });
}

engine::Routine BuildUtah() {
    Layout layout;
    HeightGrid ground(kMapSize, kCell);
    ground.Fill([&](Vec2 xz) { return NaturalHeight(layout, xz); });
    Road highway(layout.highway, Highway(), ground);
    Road rimTrack(Branch(highway, layout.rimTrack), DirtTrack(), ground);
    Road butteLoop(layout.butteLoop, DirtTrack(), ground);
    co_await engine::Scenes::Stage(0.15f);

    auto grain = GrainPicture(kGrainSeed);
    Terrain(ground, GroundTint, GroundLook(0.35f, 0.08f, grain), {.tiles = 10});
    co_await engine::Scenes::Stage(0.3f);
    highway.Draw("highway", GroundLook(0.2f, 0.2f, grain, 0.5f));
    auto dirt = GroundLook(0.45f, 0.06f, grain, 0.35f);
    rimTrack.Draw("rim track", dirt);
    butteLoop.Draw("butte loop", dirt);
    Buttes(ground);
    Horizon();
    co_await engine::Scenes::Stage(0.45f);
    Scatter(ground, {&highway, &rimTrack, &butteLoop}, layout);
    Jumps(highway, rimTrack, butteLoop);
    Tunnel(highway, {.from = kTunnelAt, .length = kTunnelLength}, PropLook(0.1f));
    Obstacles(ground, highway, rimTrack, butteLoop);
    // Sand blown across the butte loop just past its spawn slot.
    constexpr float kDriftAt = 34;  ///< metres along the loop
    SandDrift(ground, {.at = butteLoop.PointAt(kDriftAt, 0), .heading = butteLoop.HeadingAt(kDriftAt)}, grain);
    co_await engine::Scenes::Stage(0.6f);

    auto slotOn = [&](const Road& road, float distance) { return SlotOn(road, ground, distance, kSpawnLift); };
    const RigSettings rig{.slots = {slotOn(highway, 140), slotOn(rimTrack, 14), slotOn(butteLoop, 12),
                                    slotOn(rimTrack, rimTrack.Centre().Length() - 100)},
                          .fallBelow = kFallBelow,
                          .sunEuler = {38, 215, 0},
                          .sky = {.zenith = {0.2f, 0.42f, 0.78f, 1},
                                  .horizon = {0.8f, 0.82f, 0.84f, 1},
                                  .ground = {0.62f, 0.4f, 0.28f, 1},
                                  .fogDensity = 0.0005f,
                                  .fogHeightFalloff = 0.008f},
                          .pictures = {.centre = {0, 0, 0}, .size = kMapSize + 2 * (kEdgeEnd - kMapSize / 2) + 60},
                          .defaultScenario = "ChaseScenario"};
    co_await BuildDrivingRigInStages(rig);
    // Up the highway from its slot, in the other lane: the chase down a desert road.
    scenarios::MarkerAt(highway.SurfaceAt(200, -6), "ChaseScenario");
}

}  // namespace

void RegisterUtah() {
    engine::Scenes::RegisterStaged("one utah", [](engine::Scene&) { return BuildUtah(); });
}

}  // namespace content
