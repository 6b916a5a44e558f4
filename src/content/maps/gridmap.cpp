#include "content/maps/gridmap.h"

#include <array>
#include <memory>
#include <string>

#include "content/maps/driving_rig.h"
#include "content/maps/kit/corridor.h"
#include "content/maps/kit/flag.h"
#include "content/maps/kit/looks.h"
#include "content/maps/kit/loop.h"
#include "content/maps/kit/mud_patch.h"
#include "content/maps/kit/ramp.h"
#include "content/maps/kit/road_devices.h"
#include "content/maps/kit/sheet_metal.h"
#include "content/maps/kit/stunts.h"
#include "content/maps/kit/truck.h"
#include "content/maps/kit/tyre_stack.h"
#include "content/scenarios/scenario_markers.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/scenarios/run_for_life_scenario.h"
#include "game/scenarios/scenario_manager.h"
#include "game/scenarios/two_trucks_scenario.h"
#include "game/world/common/world_trigger_layer.h"
#include "game/world/lod/fast_combine.h"
#include "game/world/movers/move_fixed_update.h"

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace content {

namespace {

constexpr float kStraightLength = 400;  ///< metres from the spawn slot to the crash wall
constexpr float kStraightWidth = 30;    ///< metres
constexpr float kWallThickness = 2;
constexpr float kStuntPark = 110;     ///< metres: the middle lane of the stunt park, right of the straight
constexpr float kTestLane = 185;      ///< metres: the lane of bumps, spikes and the speed gate, beyond it
constexpr float kParkLength = 330;    ///< metres of both pads along z
constexpr float kLanePitch = 25;      ///< metres between the stunt park's lanes
constexpr float kLoopCrown = 5;       ///< metres: the loop's radius of curvature over its top
constexpr float kLoopEntry = 12;      ///< metres: its radius of curvature where it leaves and meets the pad
constexpr float kLoopEase = 10;       ///< metres of deck over which its curvature grows from flat to that
constexpr int kGateKmh = 80;          ///< the speed gate breaks at this or faster
constexpr float kStartLine = 4;       ///< metres along the test lane: the start gantry, just ahead of its slot
constexpr float kFlagPoleHeight = 7;  ///< metres
constexpr float kTyreWall = 300;      ///< metres along the test lane: the tyre stack near its end
constexpr float kGlassPane = 155;     ///< metres along the test lane: the pane of glass, between spikes and gate
constexpr float kSqueeze = 228;     ///< metres: the squeeze pad's middle, right of the test lane, in sight of its slot
constexpr float kSqueezeAt = 70;    ///< metres along z: where the two trucks close
constexpr float kTruckStand = 14;   ///< metres from the pad's middle to each waiting truck
constexpr float kTruckRoll = 6.8f;  ///< metres each truck rolls before braking: into a car between them
constexpr float kCorridor =
    -150;  ///< metres: the corridor's middle line, far left, clear of the lanes a hard drive takes
constexpr float kCorridorStart = 120;  ///< metres along z: its entrance, ahead and left of the start; it runs back
constexpr float kCorridorSlot = 3;     ///< metres inside the entrance where its spawn slot stands
constexpr float kWallRide = -56;       ///< metres: the foot of the wall ride, left of the start, facing it

std::shared_ptr<engine::Material> Surface(const char* shader, Vec4 colour, float gloss = 0.3f) {
    auto material = std::make_shared<engine::Material>(shader);
    material->SetColor("_Color", colour);
    material->SetFloat("_Glossiness", gloss);
    return material;
}

struct Palette {
    std::shared_ptr<engine::Material> grass = Surface("terrain", {0.35f, 0.47f, 0.24f, 1}, 0.1f);
    std::shared_ptr<engine::Material> asphalt = Surface("terrain", {0.19f, 0.19f, 0.2f, 1}, 0.25f);
    std::shared_ptr<engine::Material> line = Surface("standard", {0.93f, 0.91f, 0.84f, 1}, 0.3f);
    std::shared_ptr<engine::Material> concrete = Surface("standard", {0.66f, 0.64f, 0.6f, 1}, 0.15f);
    std::shared_ptr<engine::Material> hazard = Surface("standard", {0.86f, 0.12f, 0.08f, 1}, 0.4f);
    std::shared_ptr<engine::Material> steel = Surface("standard", {0.72f, 0.74f, 0.76f, 1}, 0.7f);
    std::shared_ptr<engine::Material> yellow = Surface("standard", {0.95f, 0.72f, 0.1f, 1}, 0.45f);
    /// Every line painted on the ground goes under this, in the `line` look: merged into one mesh when the map
    /// starts, the lines of the whole ground draw in one call.
    engine::Object* paint = nullptr;
};

engine::Object& LanePaint(const Palette& palette) {
    engine::Object& paint = engine::NewObject("lane paint");
    paint.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.materials = {palette.line};
        renderer.castShadows = false;
    });
    paint.Add<fastCombine>();
    return paint;
}

engine::Object& Draw(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                     std::shared_ptr<engine::Material> material, Vec3 at, bool shadows = true,
                     engine::Object* parent = nullptr) {
    engine::Object& object = engine::NewObject(name, parent);
    object.SetPosition(at);
    object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = std::move(mesh);
        renderer.materials = {std::move(material)};
        renderer.castShadows = shadows;
    });
    return object;
}

std::shared_ptr<engine::Mesh> BoxMesh(Vec3 size, float bevel) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshBuilder(*mesh).Box(size, bevel).Done();
    return mesh;
}

/// A solid, drawn box standing on the ground: walls, barriers, blocks.
engine::Object& Block(const std::string& name, Vec3 centre, Vec3 size, std::shared_ptr<engine::Material> material,
                      float bevel = 0.04f) {
    engine::Object& object = Draw(name, BoxMesh(size, bevel), std::move(material), centre);
    object.Add<engine::BoxCollider>([&](engine::BoxCollider& box) { box.SetSize(size); });
    return object;
}

void Ground(const Palette& palette) {
    auto grass = std::make_shared<engine::Mesh>();
    MeshBuilder(*grass).Plane({3000, 3000}, 60).Done();
    Draw("grass", grass, palette.grass, {0, -0.02f, 0}, false);
    // The ground is a flat triangle mesh: rays and sphere tests against it stay exact however far it reaches.
    auto flat = std::make_shared<engine::Mesh>();
    MeshBuilder(*flat).Plane({3000, 3000}, 30).Done();
    engine::Object& solid = engine::NewObject("ground");
    solid.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) { collider.SetMesh(flat); });
}

void Straight(const Palette& palette) {
    float length = kStraightLength + 30;
    auto road = std::make_shared<engine::Mesh>();
    MeshBuilder(*road).Plane({kStraightWidth, length}, 40).Done();
    Draw("straight", road, palette.asphalt, {0, 0, length / 2 - 20}, false);
    // Edge lines and a dashed centre line.
    auto edge = std::make_shared<engine::Mesh>();
    MeshBuilder(*edge).Plane({0.2f, length}, 1).Done();
    for (float side : {-1.0f, 1.0f})
        Draw("edge line", edge, palette.line, {side * (kStraightWidth / 2 - 0.6f), 0.005f, length / 2 - 20}, false,
             palette.paint);
    auto dash = std::make_shared<engine::Mesh>();
    MeshBuilder(*dash).Plane({0.15f, 3}, 1).Done();
    for (float z = -10; z < kStraightLength - 10; z += 9)
        Draw("centre dash", dash, palette.line, {0, 0.005f, z}, false, palette.paint);
    // Distance boards every 100 m on the right.
    for (float z = 100; z < kStraightLength; z += 100)
        Block("distance board", {kStraightWidth / 2 + 2, 0.75f, z}, {0.1f, 1.5f, 1.2f}, palette.yellow, 0.02f);
}

void CrashWall(const Palette& palette) {
    float z = kStraightLength + kWallThickness / 2;
    Block("crash wall", {0, 1.6f, z}, {kStraightWidth + 4, 3.2f, kWallThickness}, palette.concrete, 0.06f);
    // Red and white bands on its face, drawn only.
    auto band = BoxMesh({kStraightWidth + 4.02f, 0.3f, 0.04f}, 0);
    for (int i = 0; i < 4; ++i)
        Draw("wall band", band, palette.hazard, {0, 0.5f + static_cast<float>(i) * 0.75f, kStraightLength - 0.01f});
}

/// A pad beside the straight with an offset barrier: it covers the left 40 % of an oncoming car.
void OffsetBarrier(const Palette& palette) {
    float x = -40;
    auto pad = std::make_shared<engine::Mesh>();
    MeshBuilder(*pad).Plane({20, 160}, 8).Done();
    Draw("offset pad", pad, palette.asphalt, {x, 0, 80}, false);
    Block("offset barrier", {x - 0.55f, 0.6f, 150}, {1.5f, 1.2f, 1.0f}, palette.yellow, 0.05f);
    Block("offset barrier block", {x - 0.55f, 0.6f, 151.5f}, {1.5f, 1.2f, 2.0f}, palette.concrete, 0.05f);
}

void Poles(const Palette& palette) {
    float x = 40;
    auto pad = std::make_shared<engine::Mesh>();
    MeshBuilder(*pad).Plane({20, 160}, 8).Done();
    Draw("pole pad", pad, palette.asphalt, {x, 0, 80}, false);
    for (float radius : {0.12f, 0.2f, 0.35f}) {
        float z = 60 + radius * 200;
        auto pole = std::make_shared<engine::Mesh>();
        MeshBuilder(*pole).Cylinder(radius, 4, 24).Done();
        engine::Object& object = Draw("pole", pole, palette.steel, {x, 2, z});
        object.Add<engine::CapsuleCollider>([&](engine::CapsuleCollider& capsule) {
            capsule.SetRadius(radius);
            capsule.SetHeight(4 + 2 * radius);
        });
    }
}

/// Beside the straight, right of it: a mud pit to rut and a sheet-metal panel to drive through, one behind the other.
void MudAndMetal() {
    constexpr float kBeside = 24;  ///< metres: between the straight's right edge and the pole pad
    kit::MudPatch({.at = {kBeside, 0, 40}, .size = {10, 16}});
    kit::SheetMetal({.at = {kBeside, 0, 70}});
}

/// Lane paint down a pad: a dashed line every `pitch` metres across, so the ground streams past.
void PadLines(const Palette& palette, float centre, float width, float pitch) {
    auto dash = std::make_shared<engine::Mesh>();
    MeshBuilder(*dash).Plane({0.15f, 3}, 1).Done();
    for (float x = centre - width / 2 + pitch; x < centre + width / 2 - 1; x += pitch)
        for (float z = 0; z < kParkLength - 20; z += 9)
            Draw("pad dash", dash, palette.line, {x + 0.0f, 0.005f, z}, false, palette.paint);
}

/// Right of the straight, past the poles: lanes of jumps (three ramps), the loop and half-pipe, and stairs.
void StuntPark(const Palette& palette) {
    float width = 3 * kLanePitch + 10;
    auto pad = std::make_shared<engine::Mesh>();
    MeshBuilder(*pad).Plane({width, kParkLength}, 16).Done();
    Draw("stunt pad", pad, palette.asphalt, {kStuntPark, 0, kParkLength / 2 - 20}, false);
    PadLines(palette, kStuntPark, width, kLanePitch);
    auto look = kit::PropLook(0.25f);
    float jumps = kStuntPark - kLanePitch, middle = kStuntPark, steps = kStuntPark + kLanePitch;
    kit::Ramp({.at = {jumps, 0, 40}, .length = 8, .angle = 12}, look);
    kit::Ramp({.at = {jumps, 0, 110}, .length = 10, .angle = 18, .kicker = true}, look);
    kit::Ramp({.at = {jumps, 0, 190}, .length = 14, .width = 7, .angle = 22}, look);
    // A teardrop rather than a circle: a circle tight enough to go over rises so steeply off the pad that a car's nose
    // meets the deck before its front wheels climb, and a car at full throttle hangs there on its bumper.
    // Its curvature grows over the first metres rather than all at once, so a car's springs take the curve's pull
    // gradually and its nose, which overhangs the front wheels, is not driven into the deck where the curve begins.
    kit::Loop({.at = {middle, 0, 60}, .radius = kLoopCrown, .entryRadius = kLoopEntry, .ease = kLoopEase}, look);
    kit::HalfPipe({.place = {.at = {middle, 0, 150}}, .length = 60, .floor = 10, .radius = 6}, look);
    kit::Stairs({.place = {.at = {steps, 0, 50}}, .steps = 6, .landing = 8}, look);
    kit::Stairs({.place = {.at = {steps, 0, 150}}, .steps = 12, .rise = 0.15f, .tread = 0.6f, .landing = 4}, look);
}

/// Beyond the stunt park: a lane of speed bumps, a spike strip, a pane of glass to burst and a speed gate.
void TestLane(const Palette& palette) {
    auto pad = std::make_shared<engine::Mesh>();
    MeshBuilder(*pad).Plane({24, kParkLength}, 8).Done();
    Draw("test lane", pad, palette.asphalt, {kTestLane, 0, kParkLength / 2 - 20}, false);
    auto edge = std::make_shared<engine::Mesh>();
    MeshBuilder(*edge).Plane({0.2f, kParkLength}, 1).Done();
    for (float side : {-1.0f, 1.0f})
        Draw("test lane edge", edge, palette.line, {kTestLane + side * 11.4f, 0.005f, kParkLength / 2 - 20}, false,
             palette.paint);
    kit::StartGantryDevice({.at = {kTestLane, 0, kStartLine}, .width = 12});
    kit::Bumps({.place = {.at = {kTestLane, 0, 30}}, .bumps = 6, .width = 10}, kit::PropLook(0.3f));
    kit::SpikeStripDevice({.at = {kTestLane, 0, 110}, .width = 10});
    kit::GlassPaneDevice({.at = {kTestLane, 0, kGlassPane}, .width = 10});
    kit::SpeedGateDevice({.at = {kTestLane, 0, 200}, .width = 10}, kGateKmh);
    // A wall of tyres where the lane ends, for a car that comes through the gate too fast to stop.
    kit::TyreStackDevice({.place = {.at = {kTestLane, 0, kTyreWall}}, .columns = 12, .layers = 3});
}

/// Right of the test lane: a pad with a box painted in its middle, and a lorry waiting on each side.
/// A car that stops in the box has them roll in from both sides, the first blow at the car's full collision force and
/// the hold after it at a fifth, so the squeeze folds the doors in slowly; P or O starts it over.
twoTrucksScenario& Squeeze(const Palette& palette) {
    auto pad = std::make_shared<engine::Mesh>();
    MeshBuilder(*pad).Plane({2 * kTruckStand + 12, 60}, 8).Done();
    Draw("squeeze pad", pad, palette.asphalt, {kSqueeze, 0, kSqueezeAt}, false);
    auto side = std::make_shared<engine::Mesh>();
    MeshBuilder(*side).Plane({0.25f, 8}, 1).Done();
    auto end = std::make_shared<engine::Mesh>();
    MeshBuilder(*end).Plane({6, 0.25f}, 1).Done();
    for (float s : {-1.0f, 1.0f}) {
        Draw("squeeze box", side, palette.yellow, {kSqueeze + s * 3, 0.006f, kSqueezeAt}, false);
        Draw("squeeze box", end, palette.yellow, {kSqueeze, 0.006f, kSqueezeAt + s * 4}, false);
    }
    auto look = kit::PropLook(0.5f);
    std::array<engine::Ref<moveFixedUpdate>, 2> movers;
    for (float s : {-1.0f, 1.0f}) {
        kit::BuiltTruck truck =
            kit::Truck({.at = {kSqueeze + s * kTruckStand, 0, kSqueezeAt}, .heading = -90 * s, .stopTime = 0.5f}, look);
        movers[s < 0 ? 0 : 1] = truck.mover;
    }
    engine::Object& zone = engine::NewObject("squeeze box zone");
    worldTriggers::Use(zone);
    zone.SetPosition({kSqueeze, 1.5f, kSqueezeAt});
    zone.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
        box.SetSize({5, 3, 7});
        box.SetTrigger(true);
    });
    return zone.Add<twoTrucksScenario>([&](twoTrucksScenario& trucks) {
        trucks.trucks = movers;
        trucks.waitsForCar = true;
        trucks.reach = kTruckRoll;
    });
}

}  // namespace

void RegisterGridmap() {
    engine::Scenes::RegisterStaged("one gridmap", [](engine::Scene&) -> engine::Routine {
        Palette palette;
        palette.paint = &LanePaint(palette);
        Ground(palette);
        Straight(palette);
        CrashWall(palette);
        OffsetBarrier(palette);
        Poles(palette);
        co_await engine::Scenes::Stage(0.3f);
        MudAndMetal();
        StuntPark(palette);
        TestLane(palette);
        Squeeze(palette);
        co_await engine::Scenes::Stage(0.5f);
        kit::Corridor({.x = kCorridor, .start = kCorridorStart});
        // Square to the left of the start, beyond the offset pad: a wall for the rocket car to drive up.
        kit::WallRide({.place = {.at = {kWallRide, 0, 0}, .heading = -90}, .radius = 18, .wallHeight = 6, .deck = 8},
                      kit::PropLook(0.25f));
        // The proving ground's crashes are those of the open maps: the reactions follow the speed here too.
        engine::NewObject("set-pieces").Add<scenarioManager>([](scenarioManager& setPieces) {
            setPieces.useDynamicCollision = true;
        });
        // Beside the straight's start, where the driver sees which way the wind blows.
        for (float side : {-1.0f, 1.0f})
            kit::FlagPole({side * (kStraightWidth / 2 + 3), 0, 12}, kFlagPoleHeight, kit::kFlagOrange);
        const RigSettings rig{.slots = {{.at = {0, 0, 0}, .heading = 0},
                                        {.at = {kStuntPark, 0, 10}, .heading = 0},
                                        {.at = {kTestLane, 0, 0}, .heading = 0},
                                        {.at = {kCorridor, 0, kCorridorStart - kCorridorSlot}, .heading = 180}},
                              .defaultScenario = "SpeedCamera"};
        co_await BuildDrivingRigInStages(rig);
        // Left of the straight, in sight of the start: the drag strip's speed cameras.
        scenarios::MarkerAt({-kStraightWidth / 2 - 15, 0, 28}, "SpeedCamera");
    });
}

}  // namespace content
