/*
 * Registers a scene whose road is laid from pooled 50 m segments while the car drives. One
 * template describes a segment; the pool makes copies of it, and the road spawner asks for them by
 * the tag "Segment". Each segment carries a trigger that calls for the next piece. The scene build
 * makes the ground and road first, then a start component that ties the road to the opponents,
 * checkpoint and traffic, and last the shared driving rig.
 */
#include "content/maps/endless_stretch.h"

#include <memory>
#include <string>
#include <vector>

#include "content/maps/driving_rig.h"
#include "content/maps/kit/lane_road.h"
#include "content/maps/kit/looks.h"
#include "content/shapes/mesh_builder.h"
#include "content/traffic/traffic_cars.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/layers/game_layers.h"
#include "game/pool/object_pool.h"
#include "game/scenarios/endless/endles_road_spawn.h"
#include "game/scenarios/endless/endles_road_triger.h"
#include "game/scenarios/endless/lanes.h"
#include "game/scenarios/endless/proving_stretch_start.h"
#include "game/traffic/traffic_system.h"

namespace content {

using engine::Object;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr int kRoadsKept = 6;        ///< segments alive at once: 300 m of road
// A 50 m segment from here spans z -25 to 25, so the car at z 0 stands in its middle.
constexpr float kStartZ = -25;       ///< metres: the first segment starts behind the car
constexpr float kCheckpointZ = 240;  ///< metres

// Makes a child that is only drawn, with `at` relative to the parent. Nothing here is solid: a
// caller that wants collisions adds its own collider.
Object& Drawn(Object& parent, const char* name, Vec3 size, Vec3 at, std::shared_ptr<engine::Material> look) {
    Object& part = engine::NewObject(name, &parent);
    part.SetLocalPosition(at);
    auto mesh = std::make_shared<engine::Mesh>();
    MeshBuilder(*mesh).Box(size, 0).Done();
    part.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = mesh;
        drawn.materials = {std::move(look)};
    });
    return part;
}

/// One 50 m piece of the three-lane road: the slab, the lane lines and the trigger that asks for the next piece.
void BuildSegment(Object& root) {
    // Static, so every segment shares the same two materials instead of making its own.
    static const auto asphalt = kit::PaintLook({0.11f, 0.11f, 0.12f, 1}, 0.25f);
    static const auto paint = kit::PaintLook({0.93f, 0.91f, 0.84f, 1}, 0.3f);
    kit::laneRoad::Surface(root, asphalt, paint, true);
    Object& gate = engine::NewObject("Trigger", &root);
    gate.SetLayer(gameLayers::kCarSensor);  // heard by cars alone: their nodes and parts would pair with it for nothing
    gate.Add<engine::BoxCollider>([&](engine::BoxCollider& zone) {
        // The centre is half the height and half the length, so the box covers the whole segment,
        // from the root to 50 m on and from the ground up to 4 m.
        zone.SetSize({2 * kit::laneRoad::HalfWidth(), 4, kit::laneRoad::kSegmentLength});
        zone.SetCentre({0, 2, kit::laneRoad::kSegmentLength / 2});
        zone.SetTrigger(true);
    });
    gate.Add<EndlesRoad::EndlesRoadTriger>();
}

// The pool stores the address of this template, so it has to be a static that outlives the call.
const engine::Template& Segment() {
    static const engine::Template segment{"endless/segment", BuildSegment};
    return segment;
}

void Ground() {
    static const auto grass = kit::PaintLook({0.3f, 0.42f, 0.22f, 1}, 0.08f);
    auto plane = std::make_shared<engine::Mesh>();
    MeshBuilder(*plane).Plane({400, 4000}, 20).Done();
    Object& ground = engine::NewObject("ground");
    // The 4000 m plane is centred here and reaches from z -200 to 3800. It lies 5 cm under the
    // road's height, so the two surfaces do not share a plane.
    ground.SetPosition({0, -0.05f, 1800});
    ground.Add<engine::MeshCollider>([&](engine::MeshCollider& solid) { solid.SetMesh(plane); });
    ground.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = plane;
        drawn.materials = {grass};
    });
}

EndlesRoad::EndlesRoadSpawn& Road() {
    ObjectPool& pool = engine::NewObject("road pool").Add<ObjectPool>([](ObjectPool& p) {
        // Seven segments for the six the road keeps, which leaves one spare. The tag must match
        // the one in `roadTags` below.
        p._pools = {{"Segment", &Segment(), kRoadsKept + 1}};
    });
    Object& start = engine::NewObject("road start");
    start.SetPosition({0, 0, kStartZ});
    EndlesRoad::EndlesRoadSpawn& road =
        engine::NewObject("endless road").Add<EndlesRoad::EndlesRoadSpawn>([&](EndlesRoad::EndlesRoadSpawn& s) {
            s._pool = &pool;
            s.roadTags = {"Segment"};
            s.startPoint = &start;
            s.maxRoadCount = kRoadsKept;
        });
    return road;
}

/// Stand-ins for a race's opponents, in the lanes ahead, until the bots drive there.
std::vector<engine::Ref<engine::Transform>> Opponents() {
    static const auto bodies = kit::PaintLook({0.75f, 0.1f, 0.08f, 1}, 0.6f);
    // Lanes 0 and 2 only, which leaves the car's own lane 1 free. The height 0.7 is half of the
    // 1.4 m body, so each box rests on the road.
    const Vec3 places[] = {
        {EndlesRoad::kLaneX[0], 0.7f, 45}, {EndlesRoad::kLaneX[2], 0.7f, 70}, {EndlesRoad::kLaneX[0], 0.7f, 120}};
    std::vector<engine::Ref<engine::Transform>> opponents;
    for (const Vec3& at : places) {
        Object& stand = engine::NewObject("opponent");
        stand.SetPosition(at);
        Drawn(stand, "Body", {1.8f, 1.4f, 4.2f}, Vec3(0), bodies);
        // The collider sits on the parent and repeats the body's size; change both together, or
        // cars will hit something other than what is drawn.
        stand.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({1.8f, 1.4f, 4.2f}); });
        opponents.emplace_back(&stand);
    }
    return opponents;
}

Object& Checkpoint() {
    static const auto post = kit::PaintLook({0.95f, 0.72f, 0.1f, 1}, 0.45f);
    Object& checkpoint = engine::NewObject("checkpoint");
    checkpoint.SetPosition({0, 0, kCheckpointZ});
    // Posts stand 7.5 m to each side, so the banner's 15.3 m (15 plus one post width) ends flush
    // with their outer faces. All three parts are drawn only, so a car passes through them.
    for (float side : {-1.0f, 1.0f}) Drawn(checkpoint, "Post", {0.3f, 4, 0.3f}, {side * 7.5f, 2, 0}, post);
    Drawn(checkpoint, "Banner", {15.3f, 0.8f, 0.2f}, {0, 4.2f, 0}, post);
    return checkpoint;
}

}  // namespace

void RegisterEndlessStretch() {
    engine::Scenes::Register("endless stretch", [](engine::Scene&) {
        Ground();
        EndlesRoad::EndlesRoadSpawn& road = Road();
        // Room in the queue for what the car lays before it has left the first segment.
        road.Owner().Add<EndlesRoad::ProvingStretchStart>([&](EndlesRoad::ProvingStretchStart& start) {
            start.road = &road;
            // With six segments kept this lays four ahead, leaving two places free.
            start.laidAhead = kRoadsKept - 2;
            start.opponents = Opponents();
            start.checkpoint = &Checkpoint();
            start.traffic = &BuildLaneTraffic(Vec3(0), {EndlesRoad::kLaneX.begin(), EndlesRoad::kLaneX.end()});
        });
        // Called last, once the world stands. The single slot puts the car in lane 1 at z 0, and
        // the settings left out keep their defaults, such as the respawn below -30 m.
        BuildDrivingRig({.slots = {{.at = {EndlesRoad::kLaneX[1], 0, 0}, .heading = 0}}});
    });
}

}  // namespace content
