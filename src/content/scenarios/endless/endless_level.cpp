/*
 * Builds the scene of an endless road level: the land, pooled road pieces and time bonuses, lane
 * traffic, the scenario level with its HUD, and the rules that run the drive. Pieces and bonuses
 * are described by templates, which live in statics because the pool is given pointers to them.
 * BuildEndlessRoadLevel creates things in order of dependence, each rule taking references to
 * objects made before it, so the restart mediator and the entry point, which refer to most of the
 * others, come last.
 */
#include "content/scenarios/endless/endless_level.h"

#include <map>
#include <memory>
#include <string>

#include "content/cars/car_live_state.h"
#include "content/maps/kit/lane_road.h"
#include "content/maps/kit/looks.h"
#include "content/scenarios/endless/endless_hud.h"
#include "content/scenarios/scenario_level.h"
#include "content/shapes/mesh_builder.h"
#include "content/traffic/traffic_cars.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/layers/game_layers.h"
#include "game/pool/object_pool.h"
#include "game/scenarios/endless/auto_respawn.h"
#include "game/scenarios/endless/endles_road_spawn.h"
#include "game/scenarios/endless/endles_road_triger.h"
#include "game/scenarios/endless/endless_road_progress_bar.h"
#include "game/scenarios/endless/high_speed_indicator.h"
#include "game/scenarios/endless/lanes.h"
#include "game/scenarios/endless/restart_scenario_mediator.h"
#include "game/scenarios/endless/reverse_movement_detector.h"
#include "game/scenarios/endless/straight_scenario_entry_point.h"
#include "game/scenarios/endless/time_bonus.h"
#include "game/scenarios/endless/time_bonus_spawner.h"
#include "game/scenarios/endless/time_track_controller.h"
#include "game/scenarios/entry/level_components.h"
#include "game/scenarios/entry/scenario_content.h"
#include "game/scenarios/flow/scenario_progress_controller.h"
#include "game/scenarios/timer/timer_playtime.h"
#include "game/traffic/traffic_pool.h"
#include "game/traffic/traffic_system.h"
#include "packages/tween/tweens.h"

namespace content {

using engine::Object;
using namespace kit::laneRoad;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kKerbWidth = 0.3f;      ///< metres
constexpr float kPavementWidth = 4;     ///< metres
constexpr float kKerbHeight = 0.15f;    ///< metres
// Sets both how far back a piece's trigger reaches and, with kKeptBehind, how many pieces are
// kept, so that the two stay in step.
constexpr float kLaidAhead = 300;       ///< metres of road ahead of the car: as far as the traffic reaches
constexpr float kKeptBehind = 100;      ///< metres of road behind it
constexpr float kSpawnZ = 6;            ///< metres: the car's nose clear of the road's start
constexpr float kSpawnLift = 0.3f;      ///< metres
constexpr float kGroundLength = 12000;  ///< metres of land along the road
constexpr float kBonusSize = 3.2f;  ///< metres across a bonus's pick-up zone: a car a lane's width off still takes it
constexpr float kHighSpeedKmh = 180;
constexpr float kWrongWaySeconds = 5;  ///< of heading back before the car is put back
constexpr float kGraceSeconds = 3;     ///< after each start before heading back counts
constexpr int kBonusPool = 8;
constexpr float kWayBack = -100000;  ///< metres: the z the wrong way leads to

// The mesh and the material are shared pointers, moved into the renderer. A caller that keeps its
// own copy, as BuildBonus does with its statics, has many parts drawing the same mesh.
Object& Drawn(Object& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
              std::shared_ptr<engine::Material> look, bool shadows = true) {
    Object& part = engine::NewObject(name, &parent);
    part.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = std::move(mesh);
        drawn.materials = {std::move(look)};
        drawn.castShadows = shadows;
    });
    return part;
}

void SolidBox(Object& root, Vec3 size, Vec3 centre) {
    root.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetSize(size);
        box.SetCentre(centre);
    });
}

/// One 50 m piece of the three-lane road: the slab, its lines, the kerbs and pavements of a town road, and the
/// trigger that asks for the next piece. The trigger reaches back as far as the road is laid ahead, so that a car
/// always has that much road before it.
void BuildSegment(Object& root, const EndlessRoadLook& look) {
    const float half = HalfWidth();
    // A piece runs from z 0 to kSegmentLength in its own frame, not from its middle, so everything
    // that spans its length is centred on half of it.
    const float mid = kSegmentLength / 2;
    kit::laneRoad::Surface(root, kit::PaintLook(look.asphalt, 0.25f), kit::PaintLook({0.93f, 0.91f, 0.84f, 1}, 0.3f),
                           false);

    if (look.pavements) {
        auto kerbs = std::make_shared<engine::Mesh>();
        MeshBuilder stone(*kerbs);
        for (float side : {-1.0f, 1.0f}) {
            float kerbX = side * (half + kKerbWidth / 2);
            float walkX = side * (half + kKerbWidth + kPavementWidth / 2);
            // The kerb stands from 0.1 m below the road to 0.15 m above it, deeper than the land
            // at -0.06, so no gap shows under its edge.
            stone.Box({kKerbWidth, kKerbHeight + 0.1f, kSegmentLength}, 0, {{kerbX, (kKerbHeight - 0.1f) / 2, mid}});
            // The pavement's top comes to 0.14 m, a centimetre under the kerb's, which keeps the
            // two tops from lying in one plane.
            stone.Box({kPavementWidth, kKerbHeight, kSegmentLength}, 0, {{walkX, kKerbHeight / 2 - 0.01f, mid}});
            // One box per side carries both kerb and pavement. It reaches from 0.3 m below the
            // road up to the kerb's top at 0.15 m, so wheels meet a single step and no seam
            // between the two.
            SolidBox(root, {kKerbWidth + kPavementWidth, kKerbHeight + 0.3f, kSegmentLength},
                     {side * (half + (kKerbWidth + kPavementWidth) / 2), (kKerbHeight - 0.3f) / 2, mid});
        }
        stone.Done();
        Drawn(root, "Pavements", kerbs, kit::PaintLook(look.kerb, 0.15f));
    }

    Object& gate = engine::NewObject("Trigger", &root);
    gate.SetLayer(gameLayers::kCarSensor);  // heard by cars alone: their nodes and parts would pair with it for nothing
    gate.Add<engine::BoxCollider>([&](engine::BoxCollider& zone) {
        // With 50 m pieces and 300 m laid ahead the zone is 350 m long and centred at -125, so it
        // spans z -300 to 50: a car enters it 300 m before the piece begins. Sideways it goes 10 m
        // past each edge of the road, so a car that has left the road still sets it off.
        zone.SetSize({EndlessRoadEdge(look) * 2 + 20, 6, kSegmentLength + kLaidAhead});
        zone.SetCentre({0, 3, (kSegmentLength - kLaidAhead) / 2});
        zone.SetTrigger(true);
    });
    gate.Add<EndlesRoad::EndlesRoadTriger>();
}

/// The land the road runs over.
void Ground(const EndlessRoadLook& look) {
    auto plane = std::make_shared<engine::Mesh>();
    MeshBuilder(*plane).Plane({900, kGroundLength}, 40).Done();
    Object& ground = engine::NewObject("ground");
    // The land lies 6 cm under the road so that the two surfaces do not flicker through each
    // other. Centred at z 5000, it covers -1000 to 11000, which leaves a kilometre behind the
    // start.
    ground.SetPosition({0, -0.06f, kGroundLength / 2 - 1000});
    ground.Add<engine::MeshCollider>([&](engine::MeshCollider& solid) { solid.SetMesh(plane); });
    ground.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = plane;
        drawn.materials = {kit::GroundLook(0.35f, 0.08f)};
        drawn.castShadows = false;
    });
    // One colour for each vertex, so this has to come after the plane's positions have been built.
    plane->colors.assign(plane->positions.size(), kit::Linear(look.ground));
}

/// A time bonus on the road: a clock face in a glowing ring that turns over a pool of light, and the zone that
/// gives its seconds to the car driving through.
void BuildBonus(Object& root) {
    root.Add<engine::BoxCollider>([](engine::BoxCollider& zone) {
        zone.SetSize(Vec3(kBonusSize));
        // Raised by half its size, the zone stands on the road and reaches from 0 to 3.2 m up.
        zone.SetCentre({0, kBonusSize / 2, 0});
        zone.SetTrigger(true);
    });
    root.Add<TimeBonus>();
    // The meshes and materials are made by the first bonus built and shared by all later ones, so
    // a change to one of them at run time would show on every bonus.
    static const auto ring = [] {
        auto mesh = std::make_shared<engine::Mesh>();
        MeshBuilder build(*mesh, 2);
        build.Ring(0.75f, 0.12f, 40, 10, {{0, 0, 0}, {90, 0, 0}});
        build.Slot(1);
        build.Cylinder(0.62f, 0.08f, 32, {{0, 0, 0}, {90, 0, 0}});
        // The hands are 0.1 m deep against the face's 0.08 m, so they stand out a centimetre on
        // both sides and can be read from front and back.
        build.Box({0.08f, 0.42f, 0.1f}, 0, {{0, 0.17f, 0}});
        build.Box({0.3f, 0.08f, 0.1f}, 0, {{0.13f, 0, 0}});
        build.Done();
        return mesh;
    }();
    static const auto rim = [] {
        auto glow = kit::PaintLook({0.3f, 0.85f, 1.0f, 1}, 0.8f, 0.3f);
        glow->SetColor("_EmissionColor", {0.25f, 0.75f, 1.0f, 1});
        return glow;
    }();
    static const auto face = [] {
        auto glow = kit::PaintLook({0.95f, 0.97f, 1.0f, 1}, 0.5f);
        glow->SetColor("_EmissionColor", {0.5f, 0.55f, 0.6f, 1});
        return glow;
    }();
    Object& token = engine::NewObject("Token", &root);
    token.SetLocalPosition({0, 1.3f, 0});
    token.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = ring;
        // The order must match the mesh's slots: the ring was built in slot 0, the face after the
        // switch to slot 1.
        drawn.materials = {rim, face};
    });
    // Each loop adds another half turn to the last one instead of jumping back, which gives a full
    // turn every 3 s.
    tween::Tweens::RotateLocal(token, engine::FromEuler({0, 180, 0}), 1.5f)
        .SetLoops(tween::Tween::kInfinite, tween::LoopType::Incremental);

    static const auto pool = [] {
        auto mesh = std::make_shared<engine::Mesh>();
        const float h = 1.6f;
        // A flat square 3.2 m across, the same width as the pick-up zone, held 3 cm over the road
        // so that it does not flicker against the surface.
        mesh->positions = {{-h, 0.03f, -h}, {h, 0.03f, -h}, {h, 0.03f, h}, {-h, 0.03f, h}};
        mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh->normals = std::vector<Vec3>(4, Vec3(0, 1, 0));
        mesh->subMeshes = {{0, 2, 1, 0, 3, 2}};
        mesh->MarkChanged();
        return mesh;
    }();
    static const auto light = [] {
        auto glow = GlowMaterial("bonus light");
        glow->SetColor("_Color", {0.2f, 0.6f, 0.9f, 1});
        return glow;
    }();
    Drawn(root, "Light", pool, light, false);
}

const engine::Template& BonusTemplate() {
    // Being static, the template keeps one address for the whole run, and the pool entry stores
    // that address.
    static const engine::Template bonus{"scenarios/endless/time bonus", BuildBonus};
    return bonus;
}

TimerPlaytime& Timer(Object& parent, const char* name, float target) {
    // Each timer sits on a child object of its own, so one parent can hold several, told apart by
    // name.
    Object& holder = engine::NewObject(name, &parent);
    return holder.Add<TimerPlaytime>([&](TimerPlaytime& timer) { timer._timeSec = target; });
}

/// The moon in place of the sun, and the traffic's lamps lit.
void Night(TrafficSystem& traffic) {
    // Only a light on a root object of the active scene is reached, and every such light is
    // changed. The lights must therefore exist already, which is why the level calls this after
    // BuildScenarioLevel.
    for (Object* root : engine::Scenes::Active().Roots())
        if (engine::Light* moon = root->Get<engine::Light>()) {
            moon->colour = {0.55f, 0.65f, 1.0f, 1};
            moon->intensity = 1.1f;
        }
    if (TrafficPool* pool = traffic._pool.Get()) pool->EnableNeon = true;
}

}  // namespace

float EndlessRoadEdge(const EndlessRoadLook& look) {
    // Half the road's width, plus 4.3 m of kerb and pavement where the look has them. The trigger
    // and the finish are both sized from it.
    return HalfWidth() + (look.pavements ? kKerbWidth + kPavementWidth : 0);
}

void BuildEndlessRoadLevel(const EndlessRoadLevel& level) {
    const EndlessRoadLook& look = level.look;
    Ground(look);
    if (look.roadside) look.roadside();

    // Each look has its segment, made the first time its scene is built and kept for the copies to come.
    static std::map<std::string, engine::Template> segments;
    // The name is the key, so two looks with the same name would share the segment of whichever
    // was built first. The look is captured by copy because the template outlives this call.
    // Entries of a std::map stay in place as others are added, so pointers to them remain good.
    if (!segments.contains(look.name))
        segments.emplace(look.name, engine::Template{"scenarios/endless/" + look.name + " segment",
                                                     [look](Object& root) { BuildSegment(root, look); }});
    // With 50 m pieces this is (300 + 100) / 50 + 2 = 10 pieces. The pool gets 11, one more than
    // the road's limit.
    const int kept = static_cast<int>((kLaidAhead + kKeptBehind) / kSegmentLength) + 2;
    ObjectPool& pool = engine::NewObject("road pool").Add<ObjectPool>([&](ObjectPool& p) {
        p._pools = {{"Segment", &segments.at(look.name), kept + 1}, {"TimeBonus", &BonusTemplate(), kBonusPool}};
    });
    Object& start = engine::NewObject("road start");
    EndlesRoad::EndlesRoadSpawn& road =
        engine::NewObject("endless road").Add<EndlesRoad::EndlesRoadSpawn>([&](EndlesRoad::EndlesRoadSpawn& s) {
            s._pool = &pool;
            s.roadTags = {"Segment"};
            s.startPoint = &start;
            s.maxRoadCount = kept;
        });
    TrafficSystem& traffic = BuildLaneTraffic(Vec3(0), {EndlesRoad::kLaneX.begin(), EndlesRoad::kLaneX.end()});

    // The car starts in the second entry of kLaneX, and this one slot serves the rig, the level's
    // start and the bonus spawner alike.
    const SpawnSlot spawn{.at = {EndlesRoad::kLaneX[1], kSpawnLift, kSpawnZ}, .heading = 0};
    ScenarioLevelSettings settings{
        .scenario = level.scenario,
        .rig = {.slots = {spawn},
                .sunEuler = look.sunEuler,
                .sky = look.sky,
                .pictures = {.heroFrom = {9, 5, -14}, .heroAt = {0, 1, 40}}},
        .levels = {{.start = spawn, .finish = {0, 0, kSpawnZ + 1000}}},
        .finishWidth = EndlessRoadEdge(look) * 2 + 1,
    };
    ScenarioLevel scene = BuildScenarioLevel(settings);
    if (look.night) Night(traffic);
    // The notice's caption and the HighSpeedIndicator below take the same constant, so the speed
    // shown is the one the rule is given.
    if (GameplayUiHolder* hud = scene.hud.Get<GameplayUiHolder>()) FillEndlessHud(*hud, kHighSpeedKmh);
    engine::Ref<engine::Transform> spawnPoint = scene.switcher._spawnPoint;

    Object& rules = engine::NewObject("endless rules", &scene.root);
    // Made first among the rules, because the clock, the progress bar and the entry point all
    // refer to it.
    auto& levels = rules.Add<EndlessRoadScenarioContentSwitcher>([&](EndlessRoadScenarioContentSwitcher& s) {
        s._scenarioData = level.scenario;
        s._endlessRoadScenarioContents = level.levels;
        s._finish = scene.finish;
        s._spawnPoint = spawnPoint;
    });
    TimerPlaytime& clockTimer = Timer(rules, "clock", 60);
    auto& clock = rules.Add<TimeTrackController>([&](TimeTrackController& c) {
        c._endlessRoadScenarioContentSwitcher = levels;
        c._trackTimer = clockTimer;
    });
    auto& bonuses = rules.Add<TimeBonusSpawner>([&](TimeBonusSpawner& s) {
        s._pool = pool;
        s._startPoint = spawnPoint;
        s._finishPoint = scene.finish;
        s._lanes = {EndlesRoad::kLaneX.begin(), EndlesRoad::kLaneX.end()};
        // No bonus has been laid yet, so the car's own starting place stands in for the last one.
        s._lastSpawnBonusPosition = spawn.at;
    });
    auto& progress = rules.Add<EndlessRoadProgressBar>([&](EndlessRoadProgressBar& p) {
        p.contentSwitcher = levels;
        p._finish = scene.finish;
    });
    TimerPlaytime& wreckTimer = Timer(rules, "wreck countdown", AutoRespawn::kCountdownSeconds);
    auto& wrecks = rules.Add<AutoRespawn>([&](AutoRespawn& a) { a._respawnTimer = wreckTimer; });
    TimerPlaytime& stopwatch = Timer(rules, "high speed stopwatch", -1);
    rules.Add<HighSpeedIndicator>([&](HighSpeedIndicator& h) {
        h._timer = stopwatch;
        h._highSpeed = kHighSpeedKmh;
    });
    TimerPlaytime& wrongWayTimer = Timer(rules, "wrong way countdown", kWrongWaySeconds);
    TimerPlaytime& graceTimer = Timer(rules, "wrong way grace", kGraceSeconds);
    // Far behind the road's start, so that a car heading back counts as such also once past the start.
    Object& wayBack = engine::NewObject("wrong way mark", &rules);
    wayBack.SetPosition({0, 0, kWayBack});
    auto& wrongWay = rules.Add<ReverseMovementDetector>([&](ReverseMovementDetector& w) {
        w._start = wayBack;
        w._timerPlaytime = wrongWayTimer;
        w._timerInitCouldown = graceTimer;
    });
    // Gathers the parts that hold state from a drive (traffic, bonuses, clock, wreck and wrong-way
    // rules, road), so a new rule with such state would have to be handed over here too.
    auto& restart = rules.Add<RestartScenarioMediator>([&](RestartScenarioMediator& m) {
        m._trafficSystem = traffic;
        m._timeBonusSpawner = bonuses;
        m._timeTrackController = clock;
        m._autoRespawn = wrecks;
        m._reverseMovementDetector = wrongWay;
        m._endlesRoadSpawn = road;
    });
    // Goes on the level's root, not with the rules, and comes last because it refers to the road,
    // the traffic and the rules made above.
    scene.root.Add<StraightScenarioEntryPoint>([&](StraightScenarioEntryPoint& entry) {
        entry._endlessRoadScenarioContentSwitcher = levels;
        entry._endlesRoadSpawn = road;
        entry._trafficSystem = traffic;
        entry._timeBonusSpawner = bonuses;
        entry._timeTrackController = clock;
        entry._endlessRoadProgressBar = progress;
        entry._restartScenarioMediator = restart;
        entry._scenarioProgressController = scene.progress;
        entry._respawnHelper = scene.respawnHelper;
    });
}

}  // namespace content
