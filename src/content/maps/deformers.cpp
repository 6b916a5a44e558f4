#include "content/maps/deformers.h"

#include <cmath>
#include <memory>
#include <vector>

#include "content/maps/driving_rig.h"
#include "content/maps/kit/far_ring.h"
#include "content/maps/kit/looks.h"
#include "content/maps/kit/moving_part.h"
#include "content/maps/kit/noise.h"
#include "content/maps/kit/prop_batch.h"
#include "content/maps/kit/rocks.h"
#include "content/maps/kit/truck.h"
#include "content/scenarios/scenario_markers.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/scenarios/scenario_manager.h"
#include "game/scenarios/truck_scenario.h"
#include "game/scenarios/wipe_out_scenario.h"
#include "game/world/common/world_trigger_layer.h"
#include "game/world/movers/fixed_animation.h"
#include "game/world/movers/move_fixed_update.h"
#include "game/world/movers/steady_movers.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace kit;

constexpr float kDeckWidth = 26;     ///< metres
constexpr float kDeckStart = -30;    ///< metres along z
constexpr float kDeckEnd = 540;      ///< metres along z
constexpr float kTruckLane = 430;    ///< metres along z: the last section, where a truck comes at the car
constexpr float kTruckStart = 522;   ///< metres along z: where the truck waits, facing back down the course
constexpr float kDeckThickness = 2;  ///< metres
constexpr float kValley = -90;       ///< metres: the ground far below
constexpr float kFallLimit = -3;     ///< metres: a car lower than this has fallen off the course
constexpr float kSpawnLift = 0.1f;   ///< metres
constexpr float kLane = 9;           ///< metres: half the width the machines cover

const Vec4 kDeckLight{0.62f, 0.63f, 0.65f, 1};
const Vec4 kDeckDark{0.5f, 0.51f, 0.54f, 1};
const Vec4 kFrameBlue{0.16f, 0.3f, 0.52f, 1};
const Vec4 kHazard{0.96f, 0.72f, 0.08f, 1};
const Vec4 kDark{0.14f, 0.14f, 0.16f, 1};
const Vec4 kPressRed{0.78f, 0.16f, 0.1f, 1};
const Vec4 kSteel{0.7f, 0.72f, 0.75f, 1};

struct Course {
    PropBatch deck{"course deck", GroundLook(0.15f, 0.25f, GrainPicture(3), 0.5f), false};
    PropBatch frames{"machine frames", PropLook(0.35f), true};
    PropBatch below{"valley", PropLook(0.05f), false};
    std::shared_ptr<engine::Material> parts = PropLook(0.5f);

    void Box(PropBatch& batch, Vec3 centre, Vec3 size, Vec4 tint, float bevel = 0) {
        size_t first = batch.Mesh().positions.size();
        MeshBuilder(batch.Mesh()).Box(size, bevel, {.at = centre});
        batch.Tint(first, tint);
    }
};

/// The deck: tiles of two greys, hazard bands where each section starts, edge kerbs with gaps to fall through.
void Deck(Course& course, const std::vector<float>& sections) {
    constexpr float kTile = 4;
    for (float z = kDeckStart; z < kDeckEnd; z += kTile)
        for (float x = -kDeckWidth / 2; x < kDeckWidth / 2 - 0.1f; x += kTile) {
            size_t first = course.deck.Mesh().positions.size();
            MeshBuilder(course.deck.Mesh())
                .Plane({kTile - 0.06f, kTile - 0.06f}, 1, {.at = {x + kTile / 2, 0, z + kTile / 2}});
            auto parity = static_cast<int>(std::floor(x / kTile) + std::floor(z / kTile));
            course.deck.Tint(first, parity % 2 ? kDeckLight : kDeckDark);
        }
    // Joints between the tiles, and the slab's sides and underside.
    course.Box(course.deck, {0, -0.03f, (kDeckStart + kDeckEnd) / 2}, {kDeckWidth, 0.04f, kDeckEnd - kDeckStart},
               kDark);
    course.Box(course.frames, {0, -kDeckThickness / 2 - 0.06f, (kDeckStart + kDeckEnd) / 2},
               {kDeckWidth, kDeckThickness, kDeckEnd - kDeckStart}, {0.55f, 0.55f, 0.57f, 1});
    for (float z : sections)
        for (int k = 0; k < 8; ++k) {
            float x = -kDeckWidth / 2 + kDeckWidth * (static_cast<float>(k) + 0.5f) / 8;
            course.Box(course.deck, {x, 0.006f, z}, {kDeckWidth / 16, 0.01f, 1.2f}, k % 2 ? kDark : kHazard);
        }
    // Kerbs along the edges, broken every so often: a car that slides through a gap drops off.
    for (float z = kDeckStart; z < kDeckEnd; z += 20)
        for (float side : {-1.0f, 1.0f})
            course.Box(course.frames, {side * (kDeckWidth / 2 - 0.3f), 0.15f, z + 6}, {0.6f, 0.3f, 12}, kHazard, 0.05f);
    // Piers down to the valley.
    for (float z = kDeckStart + 20; z < kDeckEnd; z += 60)
        course.Box(course.below, {0, (kValley - kDeckThickness) / 2, z}, {8, -kValley - kDeckThickness, 6},
                   {0.5f, 0.5f, 0.52f, 1});
    // The solid top: one flat mesh, exact for rays and node spheres.
    auto top = std::make_shared<engine::Mesh>();
    MeshBuilder(*top).Plane({kDeckWidth, kDeckEnd - kDeckStart}, 8, {.at = {0, 0, (kDeckStart + kDeckEnd) / 2}}).Done();
    engine::NewObject("course surface").Add<engine::MeshCollider>([&](engine::MeshCollider& c) { c.SetMesh(top); });
}

/// A gantry over the lane: two legs and a beam.
void Gantry(Course& course, float z, float height, float depth) {
    for (float side : {-1.0f, 1.0f})
        course.Box(course.frames, {side * (kLane + 1.2f), height / 2, z}, {1.4f, height, depth}, kFrameBlue, 0.05f);
    course.Box(course.frames, {0, height + 0.6f, z}, {2 * kLane + 3.8f, 1.2f, depth}, kFrameBlue, 0.05f);
}

/// Presses: a heavy head that waits up, drops, holds and lifts again, each a little out of step with the last.
void Presses(Course& course, const std::vector<float>& at) {
    constexpr float kTop = 7.5f;     ///< metres: the head's bottom while raised
    constexpr float kBottom = 0.8f;  ///< metres: the head's bottom at the end of its stroke
    constexpr float kHead = 1.6f;    ///< metres thick
    constexpr float kCycle = 0.22f;  ///< strokes per second
    int index = 0;
    for (float z : at) {
        Gantry(course, z, kTop + kHead + 0.4f, 6.5f);
        engine::Object& mount = engine::NewObject("press mount");
        mount.SetPosition({0, kTop + kHead / 2, z});
        mount.SetEulerAngles({0, 0, 90});
        float down = mount.Right().y < 0 ? 1.0f : -1.0f;  // the mount's x points down
        float stroke = (kTop - kBottom) * down;
        engine::Object& head = MovingPart(
            &mount, Vec3(0), {.name = "press", .size = {2 * kLane, kHead, 5.5f}, .tint = kPressRed, .stripe = kDark},
            course.parts);
        head.SetLocalEulerAngles({0, 0, -90});
        head.Add<fixedAnimation>([&](fixedAnimation& animation) {
            animation.speed = kCycle;
            animation.delay = 0.6f * static_cast<float>(index);
            animation.curve = [stroke](float t) {
                // Up until 0.4, a quick fall, a hold at the bottom, and a slow climb.
                if (t < 0.4f) return 0.0f;
                if (t < 0.5f) return stroke * SmoothStep(0.4f, 0.5f, t);
                if (t < 0.65f) return stroke;
                return stroke * (1 - SmoothStep(0.65f, 1.0f, t));
            };
        });
        ++index;
    }
}

/// Hammers: a heavy head on an arm that swings full circles across the lane about an axle along the course.
void Hammers(Course& course, const std::vector<float>& at) {
    constexpr float kAxle = 8;   ///< metres up
    constexpr float kArm = 7;    ///< metres from the axle to the head's centre
    constexpr float kSpin = 75;  ///< degrees per second
    int index = 0;
    for (float z : at) {
        for (float side : {-1.0f, 1.0f})
            course.Box(course.frames, {side * (kLane + 1.5f), kAxle / 2, z}, {1.2f, kAxle + 1, 1.2f}, kFrameBlue,
                       0.05f);
        course.Box(course.frames, {0, kAxle + 0.9f, z}, {2 * kLane + 4.2f, 0.8f, 1.2f}, kFrameBlue, 0.05f);
        engine::Object& axle = engine::NewObject("hammer axle");
        axle.SetPosition({0, kAxle, z});
        axle.SetEulerAngles({0, 0, static_cast<float>(index) * 120});
        float spin = index % 2 ? kSpin : -kSpin;
        axle.Add<RotateBehaviourFixed>([&](RotateBehaviourFixed& turn) { turn.RotationAmount = {0, 0, spin}; });
        MovingPart(&axle, {0, -kArm / 2, 0}, {.name = "hammer arm", .size = {0.5f, kArm, 0.5f}, .tint = kSteel},
                   course.parts);
        MovingPart(&axle, {0, -kArm, 0},
                   {.name = "hammer head", .size = {2.4f, 1.8f, 3.2f}, .tint = kHazard, .stripe = kDark}, course.parts);
        ++index;
    }
}

/// Rollers: big drums lying across the lane that roll up and down it.
void Rollers(Course& course, const std::vector<float>& at) {
    constexpr float kRadius = 1.4f;  ///< metres
    constexpr float kTravel = 14;    ///< metres each way
    constexpr float kPass = 0.12f;   ///< there-and-back passes per second
    int index = 0;
    for (float z : at) {
        engine::Object& mount = engine::NewObject("roller mount");
        mount.SetPosition({0, kRadius, z});
        mount.SetEulerAngles({0, -90, 0});
        float along = mount.Right().z > 0 ? 1.0f : -1.0f;
        engine::Object& drum = MovingPart(
            &mount, Vec3(0),
            {.name = "roller", .size = {kRadius, 2 * kLane, 0}, .drum = true, .tint = kHazard, .stripe = kDark},
            course.parts);
        drum.SetLocalEulerAngles({0, 90, 90});
        drum.Add<fixedAnimation>([&](fixedAnimation& animation) {
            animation.speed = kPass;
            animation.tim = 0.5f * static_cast<float>(index % 2);
            animation.curve = [along](float t) { return along * kTravel * std::sin(t * 6.2831853f); };
        });
        // Rails it runs between.
        for (float side : {-1.0f, 1.0f})
            course.Box(course.frames, {side * (kLane + 0.6f), 0.3f, z}, {0.5f, 0.6f, 2 * kTravel + 2 * kRadius},
                       kFrameBlue);
        ++index;
    }
}

/// Sweepers: long arms at bumper height turning about posts in the lane.
void Sweepers(Course& course, const std::vector<Vec2>& at) {
    constexpr float kArm = 8.5f;  ///< metres
    constexpr float kSpin = 45;   ///< degrees per second
    int index = 0;
    for (Vec2 post : at) {
        course.Box(course.frames, {post.x, 0.9f, post.y}, {1.2f, 1.8f, 1.2f}, kFrameBlue, 0.05f);
        engine::Object& pivot = engine::NewObject("sweeper pivot");
        pivot.SetPosition({post.x, 0.75f, post.y});
        pivot.SetEulerAngles({0, static_cast<float>(index) * 70, 0});
        float spin = index % 2 ? kSpin : -kSpin;
        pivot.Add<RotateBehaviourFixed>([&](RotateBehaviourFixed& turn) { turn.RotationAmount = {0, spin, 0}; });
        MovingPart(&pivot, {kArm / 2 + 0.6f, 0, 0},
                   {.name = "sweeper", .size = {kArm, 0.9f, 0.5f}, .tint = kHazard, .stripe = kDark}, course.parts);
        ++index;
    }
}

/// The last section: a truck waits at its far end and comes at a car that drives in.
truckScenario& TruckLane(Course& course) {
    BuiltTruck truck = Truck({.at = {kLane / 2, 0, kTruckStart}, .heading = 180}, course.parts);
    engine::Object& zone = engine::NewObject("truck lane entry");
    worldTriggers::Use(zone);
    zone.SetPosition({0, 1.5f, kTruckLane + 8});
    zone.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
        box.SetSize({kDeckWidth, 3, 4});
        box.SetTrigger(true);
    });
    return zone.Add<truckScenario>([&](truckScenario& scenario) {
        scenario.truck = truck.mover;
        scenario.truckColliders = truck.colliders;
    });
}

/// Far below: a green valley, hills and a ring of mountains.
void Valley(Course& course) {
    FarRing(course.below,
            {.count = 26,
             .base = kValley,
             .distance = 1000,
             .depth = 400,
             .radius = {140, 160},
             .height = {50, 130},
             .look = {.wall = {0.34f, 0.42f, 0.3f, 1}, .band = {0.44f, 0.5f, 0.36f, 1}, .cap = {0.9f, 0.92f, 0.95f, 1}},
             .plain = {0.36f, 0.46f, 0.28f, 1}});
}

engine::Routine BuildDeformers() {
    Course course;
    std::vector<float> sections = {30, 100, 175, 260, 360, kTruckLane};
    Deck(course, sections);
    Presses(course, {45, 62, 79});
    Hammers(course, {118, 134, 150});
    Rollers(course, {200, 232});
    Sweepers(course, {{-4.5f, 285}, {4.5f, 305}, {-4.5f, 325}});
    Presses(course, {380, 392});
    TruckLane(course);
    co_await engine::Scenes::Stage(0.3f);
    // The finish: a crash wall across the end of the deck.
    course.Box(course.frames, {0, 1.6f, kDeckEnd - 6}, {kDeckWidth, 3.2f, 2}, {0.7f, 0.68f, 0.64f, 1}, 0.05f);
    for (int k = 0; k < 4; ++k)
        course.Box(course.deck, {0, 0.5f + 0.75f * static_cast<float>(k), kDeckEnd - 7.02f}, {kDeckWidth, 0.3f, 0.04f},
                   kPressRed);
    Valley(course);
    course.deck.Place(false);
    course.frames.Place();
    course.below.Place(false);
    co_await engine::Scenes::Stage(0.6f);

    engine::Object& scenario = engine::NewObject("scenario");
    scenario.Add<wipeOutScenario>([](wipeOutScenario& course) { course.minY = kFallLimit; });
    scenario.Add<scenarioManager>([](scenarioManager& manager) { manager.useDynamicCollision = true; });

    const RigSettings rig{.slots = {{.at = {0, kSpawnLift, 5}, .heading = 0},
                                    {.at = {0, kSpawnLift, 96}, .heading = 0},
                                    {.at = {0, kSpawnLift, 168}, .heading = 0},
                                    {.at = {0, kSpawnLift, 252}, .heading = 0}},
                          .fallBelow = kValley + 20,
                          .sunEuler = {42, 150, 0},
                          .sky = {.zenith = {0.18f, 0.36f, 0.7f, 1},
                                  .horizon = {0.74f, 0.8f, 0.86f, 1},
                                  .ground = {0.36f, 0.42f, 0.34f, 1},
                                  .fogDensity = 0.0006f,
                                  .fogHeightFalloff = 0.004f},
                          .defaultScenario = "EndlesRaceBot"};
    co_await BuildDrivingRigInStages(rig);
    // On the deck's left, between the start and the first press, clear of the kerbs: the duel against a bot.
    scenarios::MarkerAt({-8, 0, 24}, "EndlesRaceBot");
}

}  // namespace

void RegisterDeformers() {
    engine::Scenes::RegisterStaged("one deformers scenario", [](engine::Scene&) { return BuildDeformers(); });
}

}  // namespace content
