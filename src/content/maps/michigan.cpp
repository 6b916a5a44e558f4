#include "content/maps/michigan.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/maps/driving_rig.h"
#include "content/maps/kit/detail_regions.h"
#include "content/maps/kit/far_ring.h"
#include "content/maps/kit/flag.h"
#include "content/maps/kit/height_grid.h"
#include "content/maps/kit/looks.h"
#include "content/maps/kit/mud_patch.h"
#include "content/maps/kit/noise.h"
#include "content/maps/kit/pace_notes.h"
#include "content/maps/kit/path.h"
#include "content/maps/kit/placing.h"
#include "content/maps/kit/prop_batch.h"
#include "content/maps/kit/ramp.h"
#include "content/maps/kit/road.h"
#include "content/maps/kit/roadside.h"
#include "content/maps/kit/rocks.h"
#include "content/maps/kit/terrain.h"
#include "content/maps/kit/trees.h"
#include "content/maps/kit/water_surface.h"
#include "content/scenarios/scenario_markers.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/capsule_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace kit;

constexpr float kMapSize = 1600;       ///< metres across the ground
constexpr float kCell = 8;             ///< metres between terrain points
constexpr float kRimStart = 560;       ///< metres from the centre where the hills start to rise into the rim
constexpr float kRimEnd = 790;         ///< metres: the crest of the rim
constexpr float kRimRise = 70;         ///< metres the rim stands over the land inside
constexpr float kFallBelow = -40;      ///< metres: lower than the lake's bed
constexpr float kWaterLevel = 0;       ///< metres: river and lake share one surface
constexpr float kValleyFloor = 1.4f;   ///< metres above the water where the valley's floor lies
constexpr float kValleyWidth = 170;    ///< metres from the river over which the hills ease down to the floor
constexpr float kRiverWidth = 22;      ///< metres of open water
constexpr float kRiverDepth = 2.2f;    ///< metres of water in the middle of the stream
constexpr float kLakeDepth = 8;        ///< metres in the middle of the lake
constexpr float kLakeRadius = 150;     ///< metres
constexpr float kLakeShore = 240;      ///< metres beyond the water over which the hills ease down to it
constexpr float kSpawnLift = 0.1f;     ///< metres above the ground a car appears
constexpr float kStartStraight = 160;  ///< metres of the rally stage's straight start
constexpr float kStageJumpAt = kStartStraight - 30;  ///< metres along the stage of its first jump
constexpr float kStageBigJumpAt = 620;               ///< the steep kicker
constexpr float kStageLastJumpAt = 1240;
constexpr float kMudHoleAt = 260;   ///< metres along the river track
constexpr float kClearing = 22;     ///< metres round mud, jumps and the lake ramp kept free of trees
constexpr float kGroupSquare = 40;  ///< metres: trees in one square of this size make up groups together
constexpr uint32_t kGrainSeed = 9;
constexpr int kScatterRegions = 6;  ///< drawn-only props are batched in 6 x 6 regions, culled apart
/// Metres from a region's middle beyond which its undergrowth is drawn simple (its nearest edge some 250 m away),
/// and beyond which not at all (600 m away, where a tuft is under a pixel).
constexpr float kUndergrowthFarFrom = 440, kUndergrowthGoneFrom = 790;

const Vec4 kGrass{0.36f, 0.5f, 0.22f, 1};
const Vec4 kGrassDry{0.55f, 0.58f, 0.3f, 1};
const Vec4 kMoss{0.26f, 0.4f, 0.2f, 1};
const Vec4 kEarth{0.45f, 0.36f, 0.24f, 1};
const Vec4 kRock{0.5f, 0.5f, 0.47f, 1};
const Vec4 kSand{0.7f, 0.64f, 0.46f, 1};
const Vec4 kRiverBed{0.38f, 0.34f, 0.26f, 1};

Vec4 Mix(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }

struct Layout {
    Path river{{{-640, 760}, {-560, 560}, {-430, 400}, {-330, 180}, {-200, 20}, {-60, -130}, {60, -250}, {120, -300}},
               6};
    Vec2 lake{230, -380};
    Path highway{
        {{-760, -700}, {-400, -640}, {-60, -620}, {230, -610}, {470, -540}, {520, -330}, {470, -140}, {440, -100}}};
    /// The rally stage: a straight start, then a winding run through the forest of the east.
    Path stage{{{440, -80},
                {440, 0},
                {440, 80},
                {470, 190},
                {560, 260},
                {610, 390},
                {540, 500},
                {600, 620},
                {470, 680},
                {330, 600},
                {280, 430},
                {180, 330},
                {220, 180},
                {300, 90},
                {330, -20}}};
    /// West of the river, off the highway's start.
    std::vector<Vec2> riverTrack{{-610, -560}, {-560, -260}, {-470, 0}, {-500, 260}, {-600, 470}};
    /// From the river track down to the water.
    std::vector<Vec2> ford{{-420, 150}, {-385, 160}, {-355, 166}};
};

float RimRise(Vec2 xz) {
    float edge = std::max(std::abs(xz.x), std::abs(xz.y));
    return kRimRise * SmoothStep(kRimStart, kRimEnd, edge);
}

/// Rolling hills, eased down to a flat valley floor along the river and to the lake's shore, and cut by both.
float NaturalHeight(const Layout& layout, Vec2 xz) {
    float hills = 4 + 22 * LayeredNoise(xz / 380.0f, 3, 4) + 6 * LayeredNoise(xz / 110.0f, 2, 6) +
                  0.7f * ValueNoise(xz / 17.0f, 8) + RimRise(xz);
    float river = std::abs(layout.river.Closest(xz).across);
    float lake = glm::length(xz - layout.lake);
    float valley = std::max(1 - SmoothStep(kRiverWidth, kValleyWidth, river),
                            1 - SmoothStep(kLakeRadius, kLakeRadius + kLakeShore, lake));
    float height = hills + (kValleyFloor + 0.6f * ValueNoise(xz / 30.0f, 12) - hills) * valley;
    // The stream's channel and the lake's basin, below the water.
    float channel = 1 - SmoothStep(kRiverWidth * 0.5f - 2, kRiverWidth * 0.5f + 6, river);
    float basin = 1 - SmoothStep(kLakeRadius * 0.4f, kLakeRadius + 4, lake);
    float bank = kValleyFloor + 0.3f;
    height -= std::max(channel * (bank + kRiverDepth), basin * (bank + kLakeDepth));
    return height;
}

Vec4 GroundTint(const Layout& layout, Vec3 at, Vec3 normal) {
    Vec2 xz(at.x, at.z);
    float steep = SmoothStep(0.9f, 0.7f, normal.y);
    Vec4 grass = Mix(kGrass, kGrassDry, LayeredNoise(xz / 90.0f, 2, 14));
    grass = Mix(grass, kMoss, 0.5f * SmoothStep(0.55f, 0.8f, ValueNoise(xz / 13.0f, 15)));
    Vec4 ground = Mix(grass, kEarth, 0.6f * steep);
    ground = Mix(ground, kRock, SmoothStep(0.7f, 0.5f, normal.y));
    // Sand and gravel at the water's edge, mud-brown under it.
    float wet = SmoothStep(kValleyFloor + 0.8f, kWaterLevel + 0.2f, at.y);
    float river = std::abs(layout.river.Closest(xz).across);
    float shore = std::max(1 - SmoothStep(kRiverWidth * 0.5f, kRiverWidth * 0.5f + 8, river),
                           1 - SmoothStep(kLakeRadius, kLakeRadius + 14, glm::length(xz - layout.lake)));
    ground = Mix(ground, kSand, shore * wet);
    return Mix(ground, kRiverBed, SmoothStep(kWaterLevel, kWaterLevel - 1, at.y));
}

RoadStyle Tarmac() {
    return {.width = 8, .shoulder = 1.2f, .blend = 18, .grade = 200, .verge = {0.5f, 0.46f, 0.36f, 1}};
}

RoadStyle Gravel() {
    return {.width = 7,
            .shoulder = 1.0f,
            .blend = 12,
            .grade = 70,
            .surface = {0.56f, 0.5f, 0.42f, 1},
            .verge = {0.5f, 0.46f, 0.34f, 1},
            .centreDashes = false,
            .edgeLines = false,
            .ruts = true,
            .rutTint = {0.44f, 0.38f, 0.3f, 1}};
}

/// The start of the stage: a white line across it, a board over it on two posts, and the place the start
/// lights stand on, at the left verge of the line.
void StartLine(const Road& stage, PropBatch& batch) {
    constexpr float kLineAt = 14;  ///< metres along the stage
    float half = stage.Style().width * 0.5f + stage.Style().shoulder;
    float heading = stage.HeadingAt(kLineAt);
    Vec3 centre = stage.PointAt(kLineAt, 0);
    size_t first = batch.Mesh().positions.size();
    MeshBuilder(batch.Mesh())
        .Box({stage.Style().width, 0.03f, 0.5f}, 0, {.at = centre + Vec3(0, 0.02f, 0), .euler = {0, heading, 0}});
    batch.Tint(first, {0.95f, 0.95f, 0.92f, 1});
    for (float side : {-1.0f, 1.0f}) {
        Vec3 foot = stage.PointAt(kLineAt, side * (half + 0.6f));
        first = batch.Mesh().positions.size();
        MeshBuilder(batch.Mesh()).Box({0.25f, 5, 0.25f}, 0.02f, {.at = foot + Vec3(0, 2.5f, 0)});
        batch.Tint(first, {0.2f, 0.2f, 0.22f, 1});
        WindFlag(foot + Vec3(0, 4.95f, 0), side < 0 ? kit::kFlagBlue : kit::kFlagYellow);
        engine::Object& post = engine::NewObject("start post");
        post.SetPosition(foot + Vec3(0, 2.5f, 0));
        post.Add<engine::CapsuleCollider>([](engine::CapsuleCollider& capsule) {
            capsule.SetRadius(0.18f);
            capsule.SetHeight(5);
        });
    }
    first = batch.Mesh().positions.size();
    MeshBuilder(batch.Mesh())
        .Box({2 * half + 1.2f, 0.9f, 0.15f}, 0.02f, {.at = centre + Vec3(0, 5.2f, 0), .euler = {0, heading, 0}});
    batch.Tint(first, {0.85f, 0.2f, 0.1f, 1});
    constexpr float kLightsOut = 1.6f;  ///< metres beyond the verge
    RallyStartLights(stage.PointAt(kLineAt, -(half + kLightsOut)), heading, 2 * half, half + kLightsOut);
}

/// The co-driver's notes along the stage: its bends as the road turns, its jumps and its end.
void StageNotes(const Road& stage) {
    using Call = coDriverPoint::typeAction;
    constexpr float kJumpWarning = 60;  ///< metres before a jump that it is called
    std::vector<PaceNote> extra = {{.at = kStageJumpAt - kJumpWarning, .call = Call::jump},
                                   {.at = kStageBigJumpAt - kJumpWarning, .call = Call::bigJump},
                                   {.at = kStageLastJumpAt - kJumpWarning, .call = Call::jump},
                                   {.at = stage.Centre().Length() - kJumpWarning, .call = Call::finish}};
    PaceNotes(stage, extra);
}

TreeKind KindAt(Vec2 xz, uint32_t seed) {
    float pick = Hash01(seed);
    float birchy = ValueNoise(xz / 160.0f, 31);
    if (pick < 0.25f + 0.4f * birchy) return TreeKind::Birch;
    return pick < 0.75f ? TreeKind::Spruce : TreeKind::Pine;
}

bool ClearOfWater(const Layout& layout, Vec2 xz, float clearance) {
    return std::abs(layout.river.Closest(xz).across) > kRiverWidth * 0.5f + clearance &&
           glm::length(xz - layout.lake) > kLakeRadius + clearance;
}

/// Trees, kept off the roads, the water and the clearings: a breakable forest near the stage and a wood with
/// solid trunks on the far hills.
void GrowForest(const HeightGrid& ground, const Layout& layout, const Road& stage,
                const std::vector<const Road*>& roads, const std::vector<Vec2>& clearings, const TreeLooks& looks) {
    std::vector<TreeSpot> spots;
    // Birches in a row along both sides of the start straight: the first thing to crash into.
    for (float d = 30; d < kStartStraight - 10; d += 5)
        for (float side : {-1.0f, 1.0f}) {
            Vec3 at = stage.PointAt(d, side * 9.5f);
            auto seed = static_cast<uint32_t>(d * 10 + side);
            spots.push_back({.at = {at.x, at.z},
                             .kind = TreeKind::Birch,
                             .scale = 0.85f + 0.3f * Hash01(seed),
                             .yaw = Hash01(seed + 1) * 360});
        }
    // The forest round the stage.
    constexpr int kStageTrees = 900;
    for (int k = 0; k < kStageTrees; ++k) {
        auto seed = static_cast<uint32_t>(k) * 7U + 300U;
        float d = Hash01(seed) * stage.Centre().Length();
        float side = Hash01(seed + 1) < 0.5f ? -1.0f : 1.0f;
        float across = side * (10 + 50 * std::pow(Hash01(seed + 2), 1.5f));
        Vec3 at = stage.PointAt(d, across);
        Vec2 xz(at.x, at.z);
        if (NearAnyRoad(roads, xz, 3) || !ClearOfWater(layout, xz, 6)) continue;
        spots.push_back({.at = xz,
                         .kind = KindAt(xz, seed + 3),
                         .scale = 0.75f + 0.5f * Hash01(seed + 4),
                         .yaw = Hash01(seed + 5) * 360});
    }
    std::erase_if(spots, [&](const TreeSpot& spot) {
        for (Vec2 clear : clearings)
            if (glm::length(spot.at - clear) < kClearing) return true;
        return false;
    });
    // Each group's four trees should stand together: sorted by the square they stand in, neighbours come in turn.
    auto square = [](Vec2 xz) {
        return std::pair(static_cast<int>(std::floor(xz.y / kGroupSquare)),
                         static_cast<int>(std::floor(xz.x / kGroupSquare)));
    };
    std::stable_sort(spots.begin(), spots.end(),
                     [&](const TreeSpot& a, const TreeSpot& b) { return square(a.at) < square(b.at); });
    Forest("forest", ground, spots, looks);

    // The wood on the far hills is drawn only, its trunks solid.
    RegionBatches wood("wood", looks.material, false, kMapSize, kScatterRegions);
    constexpr int kWoodTrees = 2600;
    for (int k = 0; k < kWoodTrees; ++k) {
        auto seed = static_cast<uint32_t>(k) * 11U + 9000U;
        Vec2 xz((Hash01(seed) - 0.5f) * kMapSize * 0.98f, (Hash01(seed + 1) - 0.5f) * kMapSize * 0.98f);
        // Clumps: only where the woodland noise is thick, and not near the stage's own forest.
        if (ValueNoise(xz / 120.0f, 40) < 0.42f) continue;
        if (std::abs(stage.Centre().Closest(xz).across) < 70) continue;
        if (NearAnyRoad(roads, xz, 6) || !ClearOfWater(layout, xz, 10)) continue;
        if (std::any_of(clearings.begin(), clearings.end(),
                        [&](Vec2 clear) { return glm::length(xz - clear) < kClearing; }))
            continue;
        TreeKind kind = KindAt(xz, seed + 2);
        float scale = 0.8f + 0.6f * Hash01(seed + 3);
        Vec3 foot = OnGround(ground, xz) - Vec3(0, 0.25f, 0);
        AddTree(wood.At(xz), kind, foot, scale, Hash01(seed + 4) * 360, true);
        engine::Object& trunk = engine::NewObject("wood trunk");
        trunk.SetPosition(foot + Vec3(0, 2, 0));
        trunk.Add<engine::CapsuleCollider>([&](engine::CapsuleCollider& capsule) {
            capsule.SetRadius(0.3f * scale);
            capsule.SetHeight(4);
        });
    }
    wood.Place();
}

/// Hills beyond the rim, dark with forest: the horizon.
void Horizon() {
    PropBatch far("horizon", PropLook(0.03f), false);
    constexpr int kFarHills = 30;
    AroundTheHorizon(kFarHills, 500, 1150, 250, [&](uint32_t seed, Vec2 xz) {
        float radius = 180 + 160 * Hash01(seed * 5U);
        size_t first = far.Mesh().positions.size(), firstIndex = far.Mesh().subMeshes[0].size();
        MeshBuilder(far.Mesh())
            .Sphere(radius, 9, {.at = {xz.x, kRimRise - radius * 0.72f, xz.y}},
                    {1, 0.55f + 0.3f * Hash01(seed * 7U), 1});
        far.Tint(first, Mix({0.2f, 0.32f, 0.22f, 1}, {0.3f, 0.4f, 0.3f, 1}, Hash01(seed * 11U)));
        far.Facet(firstIndex);
    });
    far.Place(false);
}

void Rocks(const HeightGrid& ground, const Layout& layout, const std::vector<const Road*>& roads) {
    PropBatch rocks("rocks", PropLook(0.12f), true);
    constexpr int kBoulders = 260;
    for (int k = 0; k < kBoulders; ++k) {
        auto seed = static_cast<uint32_t>(k) * 13U + 700U;
        Vec2 xz((Hash01(seed) - 0.5f) * kMapSize * 0.9f, (Hash01(seed + 1) - 0.5f) * kMapSize * 0.9f);
        // Most of them in the river valley, where the water rolled them.
        bool valley = std::abs(layout.river.Closest(xz).across) < 60;
        if (!valley && Hash01(seed + 2) < 0.6f) continue;
        if (NearAnyRoad(roads, xz, 4) || !ClearOfWater(layout, xz, 2)) continue;
        float size = 0.6f + 2.2f * std::pow(Hash01(seed + 3), 2.0f);
        Rock(rocks, {.at = OnGround(ground, xz),
                     .size = {size * 1.2f, size * 0.75f, size},
                     .yaw = Hash01(seed + 4) * 360,
                     .seed = seed,
                     .tint = Mix(kRock, {0.42f, 0.4f, 0.36f, 1}, Hash01(seed + 5))});
    }
    rocks.Place();
}

void Grass(const HeightGrid& ground, const Layout& layout, const std::vector<const Road*>& roads) {
    DetailRegions tufts("undergrowth", PropLook(0.05f), kMapSize, kScatterRegions);
    constexpr float kTuftsPerMetre = 0.22f;  ///< along each road, both verges together
    for (const Road* road : roads) {
        int count = static_cast<int>(road->Centre().Length() * kTuftsPerMetre);
        for (int k = 0; k < count; ++k) {
            auto seed = static_cast<uint32_t>(k) * 5U + 20000U + static_cast<uint32_t>(road->Centre().Length());
            float d = Hash01(seed) * road->Centre().Length();
            float side = Hash01(seed + 1) < 0.5f ? -1.0f : 1.0f;
            float across = side * (road->Style().width * 0.5f + road->Style().shoulder + 1.5f +
                                   30 * std::pow(Hash01(seed + 2), 2.0f));
            Vec3 at = road->PointAt(d, across);
            Vec2 xz(at.x, at.z);
            if (NearAnyRoad(roads, xz, 1) || !ClearOfWater(layout, xz, 1)) continue;
            BushShape tuft{.at = xz,
                           .size = 0.4f + 0.6f * Hash01(seed + 3),
                           .seed = seed,
                           .tint = Mix(kMoss, kGrassDry, Hash01(seed + 4))};
            ScatterBush(tufts, ground, tuft);
        }
    }
    tufts.PlaceGrouped(ground, kUndergrowthFarFrom, kUndergrowthGoneFrom, false);
}

void Jumps(const Road& stage, const Road& highway, const Road& riverTrack) {
    auto look = PropLook(0.25f);
    Ramp(RampOn(stage, kStageJumpAt, 0, 12, 14), look);
    Ramp(RampOn(stage, kStageBigJumpAt, 0, 10, 15, true), look);
    Ramp(RampOn(stage, kStageLastJumpAt, 0, 12, 12), look);
    Ramp(RampOn(highway, 520, 2.2f, 12, 16), look);
    Ramp(RampOn(riverTrack, 420, 0, 10, 14, true), look);
}

/// A ramp off the lake's south shore, facing the water from the highway's nearest point.
struct LakeJump {
    Vec2 from{0};  ///< on the highway
    Vec2 lip{0};
    float heading = 0;  ///< degrees, towards the lake
};
LakeJump PlanLakeJump(const Layout& layout, const Road& highway) {
    Path::Nearest nearest = highway.Centre().Closest(layout.lake);
    Vec3 road = highway.PointAt(nearest.along, 0);
    LakeJump jump;
    jump.from = {road.x, road.z};
    Vec2 toLake = glm::normalize(layout.lake - jump.from);
    jump.lip = layout.lake - toLake * (kLakeRadius + 14);
    jump.heading = glm::degrees(std::atan2(toLake.x, toLake.y));
    return jump;
}

void Obstacles(const HeightGrid& ground, const Road& stage, const Road& riverTrack) {
    PropBatch solid("barriers", PropLook(0.3f), false);
    // Hay-bale-coloured blocks at the outside of the stage's first bend, and a gate across the river track's end.
    for (float d = 200; d < 300; d += 25) {
        Vec3 a = stage.PointAt(d, 6.5f), b = stage.PointAt(d + 22, 6.5f);
        Barriers(solid, ground, {.from = {a.x, a.z}, .to = {b.x, b.z}, .tint = {0.86f, 0.74f, 0.42f, 1}});
    }
    Vec3 a = riverTrack.PointAt(riverTrack.Centre().Length() - 8, -4),
         b = riverTrack.PointAt(riverTrack.Centre().Length() - 8, 4);
    Barriers(solid, ground, {.from = {a.x, a.z}, .to = {b.x, b.z}});
    for (float side : {-1.0f, 1.0f}) {
        Vec3 from = riverTrack.PointAt(kMudHoleAt + 10, side * 6.5f),
             to = riverTrack.PointAt(kMudHoleAt + 16, side * 6.5f);
        Barriers(solid, ground, {.from = {from.x, from.z}, .to = {to.x, to.z}, .tint = {0.86f, 0.74f, 0.42f, 1}});
    }
    for (float d : {300.0f, 900.0f, 1500.0f}) {
        Vec3 at = stage.PointAt(d, stage.Style().width * 0.5f + 2);
        Sign(solid, ground, {.at = {at.x, at.z}, .facing = stage.HeadingAt(d) + 180});
    }
    solid.Place();
}

engine::Routine BuildMichigan() {
    Layout layout;
    HeightGrid ground(kMapSize, kCell);
    ground.Fill([&](Vec2 xz) { return NaturalHeight(layout, xz); });
    Road highway(layout.highway, Tarmac(), ground);
    Road stage(layout.stage, Gravel(), ground);
    Road riverTrack(Branch(highway, layout.riverTrack), Gravel(), ground);
    Road ford(Branch(riverTrack, layout.ford), Gravel(), ground);
    std::vector<const Road*> roads{&highway, &stage, &riverTrack, &ford};
    co_await engine::Scenes::Stage(0.15f);

    auto grain = GrainPicture(kGrainSeed);
    Terrain(ground, [&](Vec3 at, Vec3 normal) { return GroundTint(layout, at, normal); },
            GroundLook(0.3f, 0.06f, grain), {.tiles = 8, .drawnTiles = 6});
    co_await engine::Scenes::Stage(0.3f);
    highway.Draw("highway", GroundLook(0.2f, 0.2f, grain, 0.5f));
    auto gravel = GroundLook(0.4f, 0.05f, grain, 0.35f);
    stage.Draw("stage", gravel);
    riverTrack.Draw("river track", gravel);
    ford.Draw("ford", gravel);

    auto water = WaterLook();
    // Wide enough that its edges lie under the banks rather than over the channel's slopes.
    River({.course = &layout.river, .width = kRiverWidth + 12, .level = kWaterLevel, .depth = kRiverDepth + 3}, water);
    Lake({.centre = layout.lake, .radius = kLakeRadius + 6, .level = kWaterLevel, .depth = kLakeDepth + 3}, water);
    co_await engine::Scenes::Stage(0.4f);

    LakeJump lakeJump = PlanLakeJump(layout, highway);
    Ramp({.at = OnGround(ground, lakeJump.lip),
          .heading = lakeJump.heading,
          .length = 14,
          .width = 6,
          .angle = 18,
          .kicker = true},
         PropLook(0.25f));
    Vec3 beside = stage.PointAt(60, -24);
    Vec3 hole = riverTrack.PointAt(kMudHoleAt, 0);
    std::vector<Vec2> clearings{{beside.x, beside.z}, {hole.x, hole.z}, lakeJump.lip};
    TreeLooks looks = MakeTreeLooks();
    GrowForest(ground, layout, stage, roads, clearings, looks);
    co_await engine::Scenes::Stage(0.55f);
    Horizon();
    Rocks(ground, layout, roads);
    Grass(ground, layout, roads);
    Jumps(stage, highway, riverTrack);
    Obstacles(ground, stage, riverTrack);
    PropBatch start("start line", PropLook(0.3f), false);
    StartLine(stage, start);
    start.Place();
    StageNotes(stage);
    co_await engine::Scenes::Stage(0.65f);

    auto sample = [&](Vec2 xz) { return ground.Sample(xz); };
    // Mud beside the stage's start, and a mud hole across the river track.
    MudPatch({.at = OnGround(ground, {beside.x, beside.z}), .size = {16, 22}, .heading = stage.HeadingAt(60)}, sample);
    // Wider than the track, so that it shows past a car heading into it, with a block at each corner of its far end.
    MudPatch({.at = OnGround(ground, {hole.x, hole.z}), .size = {15, 18}, .heading = riverTrack.HeadingAt(kMudHoleAt)},
             sample);

    auto slotOn = [&](const Road& road, float distance) { return SlotOn(road, ground, distance, kSpawnLift); };
    const RigSettings rig{
        .slots = {slotOn(stage, 4),
                  slotOn(ford, 6),
                  {.at = OnGround(ground, lakeJump.from) + Vec3(0, kSpawnLift, 0), .heading = lakeJump.heading},
                  slotOn(riverTrack, 215)},
        .fallBelow = kFallBelow,
        .sunEuler = {34, 150, 0},
        .sky = {.zenith = {0.22f, 0.44f, 0.76f, 1},
                .horizon = {0.76f, 0.82f, 0.86f, 1},
                .ground = {0.3f, 0.36f, 0.26f, 1},
                .fogDensity = 0.0009f,
                .fogHeightFalloff = 0.01f},
        .defaultScenario = "EndlesRoadNight"};
    co_await BuildDrivingRigInStages(rig);
    // On the left verge of the stage's start straight, past the start gate and short of its birches: the night run
    // down an endless road.
    Vec3 marker = stage.PointAt(24, -8.5f);
    scenarios::MarkerAt(OnGround(ground, {marker.x, marker.z}), "EndlesRoadNight");
}

}  // namespace

void RegisterMichigan() {
    engine::Scenes::RegisterStaged("one michigan", [](engine::Scene&) { return BuildMichigan(); });
}

}  // namespace content
