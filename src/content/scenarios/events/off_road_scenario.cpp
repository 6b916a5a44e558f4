/*
 * Builds the off-road event's scene: the ground, the trail across it, the level with its stages,
 * the woods, the camera flights and the components that run the event. Every stage is a stretch of
 * one trail, and its start, finish, time limit, obstacles and flight all come from StartOf,
 * FinishOf and LengthOf, so a change there moves them together. The obstacle callback also fills
 * the list of clearings that Woods reads, which fixes the order of the two. Heights, trees and
 * rocks come from noise and hashes with fixed seeds, not from a running random sequence.
 */
#include "content/scenarios/events/off_road_scenario.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/maps/kit/height_grid.h"
#include "content/maps/kit/looks.h"
#include "content/maps/kit/mud_patch.h"
#include "content/maps/kit/noise.h"
#include "content/maps/kit/path.h"
#include "content/maps/kit/placing.h"
#include "content/maps/kit/prop_batch.h"
#include "content/maps/kit/ramp.h"
#include "content/maps/kit/road.h"
#include "content/maps/kit/rocks.h"
#include "content/maps/kit/solid_piece.h"
#include "content/maps/kit/terrain.h"
#include "content/maps/kit/trees.h"
#include "content/scenarios/events/event_scenarios.h"
#include "content/scenarios/events/event_stage.h"
#include "content/scenarios/scenario_level.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/scenarios/cutscene/cutscene_camera.h"
#include "game/scenarios/entry/scenario_content.h"
#include "game/shell/events/levels_order_changers.h"
#include "game/shell/events/time_limited_events_environment_scenario_entry_point.h"

namespace content::events {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace kit;

constexpr float kMapSize = 1400;     ///< metres across the ground
constexpr float kCell = 8;           ///< metres between terrain points
// Shorter than any stage, so neighbouring stages overlap: stage 0 runs from 0 to 380 m and stage 1
// from 170 to 580 m.
constexpr float kStageStep = 170;    ///< metres along the trail between two stages' starts
constexpr float kTrailEnd = 30;      ///< metres kept clear at the trail's end
constexpr float kFirstLength = 380;  ///< metres of stage 0
constexpr float kLengthStep = 30;    ///< metres more for each stage after it
constexpr float kTrailSpeed = 11;    ///< m/s the time limits allow on average
// Added whatever the stage's length: stage 0 gets 380 / 11 + 20, about 54.5 s, and stage 9 gets
// 650 / 11 + 20, about 79 s.
constexpr float kSpareSeconds = 20;
constexpr float kSpawnLift = 0.1f;
constexpr float kFallBelow = -30;
constexpr float kClearing = 14;  ///< metres round the event's jumps and mud kept free of trees

const Vec4 kGrass{0.36f, 0.5f, 0.22f, 1};
const Vec4 kGrassDry{0.55f, 0.58f, 0.3f, 1};
const Vec4 kMoss{0.26f, 0.4f, 0.2f, 1};
const Vec4 kEarth{0.45f, 0.36f, 0.24f, 1};
const Vec4 kRock{0.5f, 0.5f, 0.47f, 1};
const Vec4 kRockGrey{0.46f, 0.45f, 0.42f, 1};

Vec4 Mix(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }

/// The trail: a straight run out of the south-west, then winding round the hills of the forest.
Path Trail() {
    // Points are (x, z) in metres. The first four share z = -520 and span 480 m, more than stage
    // 0's 380 m. Stages are measured along this path, so moving a point shifts the starts and
    // finishes beyond it.
    return Path({{-500, -520},
                 {-340, -520},
                 {-180, -520},
                 {-20, -520},
                 {150, -480},
                 {320, -370},
                 {450, -190},
                 {420, 0},
                 {470, 200},
                 {380, 400},
                 {200, 480},
                 {20, 410},
                 {-150, 470},
                 {-330, 420},
                 {-460, 260},
                 {-390, 80},
                 {-470, -110}});
}

// Hills from three sizes of noise, the broadest also the highest, plus a rim that closes the map
// in. The rim begins 560 m out, clear of the trail's points, which stay within 520, and reaches
// its full 60 m at 690, just inside the ground's edge at 700. Taking the larger of |x| and |z|
// makes it square like the map.
float Height(Vec2 xz) {
    float edge = std::max(std::abs(xz.x), std::abs(xz.y));
    return 3 + 26 * LayeredNoise(xz / 360.0f, 3, 44) + 7 * LayeredNoise(xz / 100.0f, 2, 45) +
           0.7f * ValueNoise(xz / 17.0f, 46) + 60 * SmoothStep(560, 690, edge);
}

// Colour follows the slope, read from normal.y, which is 1 on the flat. Earth shows from about 26
// degrees (0.9) and is strongest at 46 (0.7), where rock begins to cover it, fully so at 60 (0.5).
// The edges are passed high to low so that the result grows as normal.y falls.
Vec4 Tint(Vec3 at, Vec3 normal) {
    Vec2 xz(at.x, at.z);
    float steep = SmoothStep(0.9f, 0.7f, normal.y);
    Vec4 grass = Mix(kGrass, kGrassDry, LayeredNoise(xz / 90.0f, 2, 47));
    grass = Mix(grass, kMoss, 0.5f * SmoothStep(0.55f, 0.8f, ValueNoise(xz / 13.0f, 48)));
    return Mix(Mix(grass, kEarth, 0.6f * steep), kRock, SmoothStep(0.7f, 0.5f, normal.y));
}

RoadStyle Gravel() {
    return {.width = 7,
            .shoulder = 1.0f,
            .blend = 12,
            .grade = 60,
            .surface = {0.52f, 0.44f, 0.34f, 1},
            .verge = {0.46f, 0.4f, 0.3f, 1},
            .centreDashes = false,
            .edgeLines = false,
            .ruts = true,
            .rutTint = {0.4f, 0.32f, 0.24f, 1}};
}

float LengthOf(int stage) { return kFirstLength + kLengthStep * static_cast<float>(stage); }
/// Every stage ends on the trail, short of its end.
float StartOf(int stage, float length) {
    // The cap slides a late stage back until it finishes kTrailEnd short of the trail's end, and
    // the floor of 0 keeps its start from going negative. Stage 3 asks for 510 m and is 470 m
    // long, so it keeps that start on a trail of 1010 m or more.
    return std::max(0.0f, std::min(kStageStep * static_cast<float>(stage), length - LengthOf(stage) - kTrailEnd));
}
float FinishOf(int stage, float length) { return StartOf(stage, length) + LengthOf(stage); }

/// Breakable trees along the trail and a drawn wood beyond it, clear of the trail and the event's clearings.
void Woods(const HeightGrid& ground, const Road& trail, const std::vector<Vec2>& clearings) {
    TreeLooks looks = MakeTreeLooks();
    std::vector<const Road*> roads{&trail};
    auto clear = [&](Vec2 xz) {
        return std::none_of(clearings.begin(), clearings.end(),
                            [&](Vec2 c) { return glm::length(xz - c) < kClearing; });
    };
    std::vector<TreeSpot> spots;
    for (int k = 0; k < 1100; ++k) {
        auto seed = static_cast<uint32_t>(k) * 7U + 500U;
        float d = Hash01(seed) * trail.Centre().Length();
        float side = Hash01(seed + 1) < 0.5f ? -1.0f : 1.0f;
        // Trees stand 8 to 53 m from the centre line, and the power crowds them towards it: a hash
        // of 0.5 gives 8 + 45 * 0.35, about 24 m, instead of 30.5.
        Vec3 at = trail.PointAt(d, side * (8 + 45 * std::pow(Hash01(seed + 2), 1.5f)));
        Vec2 xz(at.x, at.z);
        // A spot set off from one bend can land near another part of the trail, so it is tested
        // against the whole road.
        if (NearAnyRoad(roads, xz, 3) || !clear(xz)) continue;
        float pick = Hash01(seed + 3);
        spots.push_back({.at = xz,
                         .kind = pick < 0.3f    ? TreeKind::Birch
                                 : pick < 0.75f ? TreeKind::Spruce
                                                : TreeKind::Pine,
                         .scale = 0.75f + 0.5f * Hash01(seed + 4),
                         .yaw = Hash01(seed + 5) * 360});
    }
    // Brings trees of the same 40 m square together in the list. floor keeps the squares even
    // across zero: -20 / 40 goes to -1 and 20 / 40 to 0, where a cast would put both in 0.
    std::stable_sort(spots.begin(), spots.end(), [](const TreeSpot& a, const TreeSpot& b) {
        return std::pair(std::floor(a.at.y / 40), std::floor(a.at.x / 40)) <
               std::pair(std::floor(b.at.y / 40), std::floor(b.at.x / 40));
    });
    Forest("forest", ground, spots, looks);
    RegionBatches wood("wood", looks.material, false, kMapSize, 6);
    for (int k = 0; k < 2200; ++k) {
        auto seed = static_cast<uint32_t>(k) * 11U + 7000U;
        Vec2 xz((Hash01(seed) - 0.5f) * kMapSize * 0.95f, (Hash01(seed + 1) - 0.5f) * kMapSize * 0.95f);
        // Noise under 0.4 leaves open glades. Keeping 60 m from the trail is also why this loop
        // needs no test of the clearings, which are centred on the trail's obstacles and reach
        // only 14 m.
        if (ValueNoise(xz / 120.0f, 49) < 0.4f || std::abs(trail.Centre().Closest(xz).across) < 60) continue;
        AddTree(wood.At(xz), Hash01(seed + 2) < 0.5f ? TreeKind::Spruce : TreeKind::Pine,
                OnGround(ground, xz) - Vec3(0, 0.25f, 0), 0.8f + 0.6f * Hash01(seed + 3), Hash01(seed + 4) * 360, true);
    }
    wood.Place();
}

/// What the event lays on stage `stage`: a jump, a mud hole and rocks to pick a way between, along its run.
Object& StageObstacles(Object& parent, const Road& trail, const HeightGrid& ground, int stage,
                       std::vector<Vec2>& clearings) {
    Object& group = engine::NewObject("obstacles of stage " + std::to_string(stage), &parent);
    float start = StartOf(stage, trail.Centre().Length());
    // Turns a fraction of the stage's run into metres along the trail: stage 4 starts at 680 m and
    // is 500 m long, so its jump is at 855 m and its mud at 1005 m.
    auto along = [&](float fraction) { return start + LengthOf(stage) * fraction; };
    group.SetActive(false);
    // The first stage only shows the way: a straight run on the gravel.
    if (stage == 0) return group;
    auto look = PropLook(0.25f);
    float jumpAt = along(0.35f);
    RampShape jump = RampOn(trail, jumpAt, 0, 10, 12 + static_cast<float>(stage % 3) * 2, stage % 2 == 1);
    SolidPiece("jump", RampMesh(jump), look, jump.at, jump.heading).SetParent(&group);
    Vec3 hole = trail.PointAt(along(0.65f), 0);
    clearings.push_back({hole.x, hole.z});
    clearings.push_back({jump.at.x, jump.at.z});
    // The mud stays in the forest in any run: only what the event brings comes and goes with its stages.
    MudPatch({.at = OnGround(ground, {hole.x, hole.z}), .size = {12, 16}, .heading = trail.HeadingAt(along(0.65f))},
             [&](Vec2 xz) { return ground.Sample(xz); });
    PropBatch rocks("rocks " + std::to_string(stage), PropLook(0.15f), true);
    // Two rocks on stage 1, rising to six on stage 9, each 4% of the run after the last and on the
    // other side. Stage 4 has four, at 905, 925, 945 and 965 m.
    for (int k = 0; k < 2 + stage / 2; ++k) {
        auto seed = static_cast<uint32_t>(stage * 31 + k);
        float d = along(0.45f + 0.04f * static_cast<float>(k));
        float across = (k % 2 ? 1.0f : -1.0f) * (2.2f + Hash01(seed));  // a gap down the middle to thread
        float size = 0.9f + 0.5f * Hash01(seed + 1);
        Rock(rocks,
             {.at = trail.PointAt(d, across), .size = {size * 1.3f, size, size}, .seed = seed, .tint = kRockGrey});
    }
    // The rocks already carry their places on the trail, so the mesh they share goes at the origin
    // without a turn; anything else would shift them all.
    SolidPiece("rocks", rocks.Finish(), PropLook(0.15f), {0, 0, 0}, 0).SetParent(&group);
    return group;
}

void BuildOffRoadScenario() {
    HeightGrid ground(kMapSize, kCell);
    ground.Fill(Height);
    Road trail(Trail(), Gravel(), ground);
    float length = trail.Centre().Length();
    auto grain = GrainPicture(41);
    Terrain(ground, Tint, GroundLook(0.3f, 0.06f, grain), {.tiles = 8, .drawnTiles = 6});
    trail.Draw("trail", GroundLook(0.4f, 0.05f, grain, 0.35f));

    ScenarioLevelSettings settings;
    settings.scenario = OffRoadScenarioVariantG();
    settings.rig = {.fallBelow = kFallBelow,
                    .sunEuler = {34, 150, 0},
                    .sky = {.zenith = {0.22f, 0.44f, 0.76f, 1},
                            .horizon = {0.76f, 0.82f, 0.86f, 1},
                            .ground = {0.3f, 0.36f, 0.26f, 1},
                            .fogDensity = 0.0009f,
                            .fogHeightFalloff = 0.01f}};
    settings.finishWidth = 12;
    // The event's own part of the forest: off until an event run switches it on.
    std::vector<Vec2> clearings;
    // The callbacks that capture by reference use locals of this function (trail, ground, length,
    // clearings), so they must not be kept and called after it returns.
    auto [level, event] =
        BuildEventLevel(settings, {.places = [&](int stage) -> LevelPlaces {
                                       float finish = FinishOf(stage, length);
                                       return {.start = SlotOn(trail, ground, StartOf(stage, length), kSpawnLift),
                                               .finish = trail.PointAt(finish, 0),
                                               .finishHeading = trail.HeadingAt(finish)};
                                   },
                                   .seconds = [](int stage) { return LengthOf(stage) / kTrailSpeed + kSpareSeconds; },
                                   .content = [&](Object& parent, int stage) -> Object& {
                                       return StageObstacles(parent, trail, ground, stage, clearings);
                                   },
                                   .event = "off-road event"});
    event.SetActive(false);
    // Comes after the level because only then does the list hold the jumps and mud holes; with an
    // empty list trees could stand right beside them.
    Woods(ground, trail, clearings);

    // Every stage opens with a flight from high over its finish down the trail to the car.
    std::vector<std::shared_ptr<const ScenarioData>> scenarios{OffRoadScenario(), OffRoadScenarioVariantG()};
    std::vector<engine::Ref<CutsceneScenarioCamera>> rigs;
    for (int stage = 0; stage < kEventLevels; ++stage) {
        float start = StartOf(stage, length), finish = FinishOf(stage, length);
        float middle = (start + finish) / 2;
        // Rigs are added in stage order. Stage 1 runs from 170 to 580 m, so its flight goes from
        // 600 m along and 45 m up, past 375 m and 30 m to the side, to 154 m, behind the start,
        // looking at 293 m. The 20 m beyond the finish fit into the 30 m that StartOf keeps clear.
        rigs.emplace_back(&BuildCutsceneRig(
            {.waypoints = {trail.PointAt(finish + 20, 0) + Vec3(0, 45, 0), trail.PointAt(middle, 30) + Vec3(0, 32, 0),
                           trail.PointAt(start - 16, 0) + Vec3(0, 5, 0)},
             .lookAt = trail.PointAt(start + (finish - start) * 0.3f, 0),
             .level = stage,
             .scenarios = scenarios,
             .seconds = 6,
             .easeOff = false,
             .parent = &level.root}));
    }

    // Made before the entry point below, which is handed this changer.
    auto& changer = level.root.Add<OffRoadLevelsOrderChanger>([&](OffRoadLevelsOrderChanger& made) {
        made._scenarioContentSwitcher = level.switcher;
        made._cutsceneCameras = rigs;
    });
    level.root.Add<TimeLimitedEventsEnvironmentScenarioEntryPoint>(
        [&](TimeLimitedEventsEnvironmentScenarioEntryPoint& made) {
            made._timeLimetedEventScenarioContainer = event;
            made._spawnPoint = level.switcher._spawnPoint;
            made._levelsOrderChanger = changer;
        });
    level.AddEntryPoint()._scenarioDatas = {OffRoadScenario(), OffRoadScenarioVariantG()};
}

}  // namespace

void RegisterOffRoadScenario() {
    engine::Scenes::Register(kOffRoadScene, [](engine::Scene&) { BuildOffRoadScenario(); });
}

}  // namespace content::events
