/*
 * Builds the frame that scenario scenes share: the driving rig, a root object with the switcher,
 * progress and UI controllers, and on request a finish gate. BuildScenarioLevel settles the start
 * slot first, then makes the rig, and returns the parts as a ScenarioLevel; Wire passes those
 * parts on to an entry point. BuildCutsceneRig stands apart from that path and makes one camera
 * flight per call. The run's level index ties it together: it picks the car's start and the gate's
 * first position from the same list of places.
 */
#include "content/scenarios/scenario_level.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/maps/kit/looks.h"
#include "content/shapes/mesh_builder.h"
#include "engine/core/log.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/cutscene/cutscene_camera.h"
#include "game/scenarios/cutscene/dolly_point_tracker.h"
#include "game/scenarios/entry/level_components.h"
#include "game/scenarios/entry/scenario_content.h"
#include "game/scenarios/flow/scenario_checkpoint.h"
#include "game/scenarios/flow/scenario_progress_controller.h"
#include "game/scenarios/flow/scenario_ui_controller.h"
#include "game/scenarios/flow/scenario_victory_banner.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "packages/dolly/dolly_cart.h"
#include "packages/dolly/smooth_path.h"
#include "packages/dolly/virtual_camera.h"

namespace content {

using engine::Object;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kPostHeight = 5.5f;  ///< metres
constexpr float kPostSide = 0.45f;   ///< metres
constexpr float kBeamHeight = 0.9f;  ///< metres
// A nominal size: across the road the squares are stretched or shrunk to fit the gate's width.
constexpr float kChequer = 0.45f;    ///< metres: one square of the chequered beam and line
constexpr float kGateDepth = 2;      ///< metres of trigger along the way through

/// Confetti of one colour, bursting up and out from the beam when the finish is crossed.
void Confetti(Object& gate, Vec3 at, Vec4 colour, ScenarioCheckpoint& checkpoint) {
    Object& burst = engine::NewObject("Confetti", &gate);
    burst.SetLocalPosition(at);
    burst.SetLocalEulerAngles({-70, 0, 0});
    burst.Add<engine::ParticleEmitter>([&](engine::ParticleEmitter& emitter) {
        emitter.rate = 90;
        emitter.maxParticles = 300;
        emitter.lifetime = 3.5f;
        emitter.speed = 9;
        emitter.spread = 55;
        emitter.gravity = {0, -2.5f, 0};
        emitter.drag = 0.9f;
        emitter.startSize = emitter.endSize = 0.14f;
        emitter.startColour = colour;
        emitter.endColour = {colour.x, colour.y, colour.z, 0.6f};
    });
    // The burst waits inactive in the checkpoint's list, so no confetti flies while the gate is
    // uncrossed.
    burst.SetActive(false);
    checkpoint._confettiParticles.emplace_back(&burst);
}

/// The finish gate: two posts, a chequered beam over the road, a chequered line across it, and the trigger that
/// wins the level.
Object& BuildFinishGate(float width) {
    Object& gate = engine::NewObject("finish");
    auto mesh = std::make_shared<engine::Mesh>();
    MeshBuilder build(*mesh, 3);
    build.Slot(0);
    for (float side : {-1.0f, 1.0f})
        build.Box({kPostSide, kPostHeight, kPostSide}, 0.05f, {{side * width / 2, kPostHeight / 2, 0}});
    // Rounds to whole squares so that they fill the width exactly, with two at the least. A 10 m
    // gate gets 22 squares of about 0.455 m.
    const int squares = std::max(2, static_cast<int>(width / kChequer));
    const float square = width / static_cast<float>(squares);
    for (int i = 0; i < squares; ++i)
        for (int row = 0; row < 2; ++row) {
            // Slot 0 is the posts; slots 1 and 2 swap along each row and between the rows, which
            // makes the chequer.
            build.Slot(1 + (i + row) % 2);
            float x = -width / 2 + square * (static_cast<float>(i) + 0.5f);
            // The two rows hang below the post tops: centres at 5.275 m and 4.825 m, each 0.45 m
            // high, so the beam spans 4.6 m to 5.5 m.
            build.Box({square, kBeamHeight / 2, 0.2f}, 0,
                      {{x, kPostHeight - kBeamHeight * (0.25f + 0.5f * static_cast<float>(row)), 0}});
            // Raised by half its thickness, the line rests on the ground instead of sinking into
            // it; its rows meet at z = 0.
            build.Box({square, 0.012f, kChequer}, 0, {{x, 0.006f, (static_cast<float>(row) - 0.5f) * kChequer}});
        }
    build.Done();
    gate.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = mesh;
        // In slot order: posts, then the light and the dark squares. A new slot above needs its
        // material here.
        drawn.materials = {kit::PaintLook({1.0f, 0.48f, 0.1f, 1}, 0.4f), kit::PaintLook({0.95f, 0.95f, 0.95f, 1}, 0.3f),
                           kit::PaintLook({0.05f, 0.05f, 0.06f, 1}, 0.3f)};
    });
    // The pack race finds this child by its name and swaps its ScenarioCheckpoint for its own
    // trigger, taking over the confetti list; keep the name and the component.
    Object& zone = engine::NewObject("finish line", &gate);
    zone.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        // With its centre at 2 m, the box reaches from the ground to 4 m, and 1 m to either side
        // of the line.
        box.SetSize({width, 4, kGateDepth});
        box.SetCentre({0, 2, 0});
        box.SetTrigger(true);
    });
    ScenarioCheckpoint& checkpoint = zone.Add<ScenarioCheckpoint>();
    const Vec4 colours[] = {{1.0f, 0.78f, 0.18f, 1}, {1.0f, 0.48f, 0.1f, 1}, {0.2f, 0.6f, 1.0f, 1}, {1, 1, 1, 1}};
    // Four bursts spread evenly along the top of the beam: on a 10 m gate at x = -3.75, -1.25,
    // 1.25 and 3.75.
    for (int i = 0; i < 4; ++i)
        Confetti(gate, {(static_cast<float>(i) - 1.5f) * width / 4, kPostHeight, 0}, colours[i], checkpoint);
    return gate;
}

/// The level the run plays now, within the scene's list of places.
size_t PlacesOfRun(const ScenarioLevelSettings& settings) {
    const ScenarioArgs* run = ScenarioUtils::CurrentRun();
    // A scene opened without a run plays its default scenario from the first level.
    bool ours = run && (!settings.scenario || run->ScenarioData().ScenarioName == settings.scenario->ScenarioName);
    // A run of another scenario counts as none. Settings without a scenario accept whichever run
    // is current.
    int level = ours ? run->LevelIndex : 0;
    // The list must not be empty, or the upper bound would be -1; both callers check first. With
    // five places, level 7 gets the last one, index 4.
    return static_cast<size_t>(std::clamp(level, 0, static_cast<int>(settings.levels.size()) - 1));
}

}  // namespace

// The eye is a child of the cart, so it rides along the track, while the look-at point hangs on
// the rig itself and stays put as the cart moves.
CutsceneScenarioCamera& BuildCutsceneRig(const CutsceneRig& settings) {
    Object& rig = engine::NewObject("cutscene " + std::to_string(settings.level), settings.parent);
    Object& track = engine::NewObject("track", &rig);
    dolly::SmoothPath& path = track.Add<dolly::SmoothPath>();
    path.waypoints = settings.waypoints;
    // A path needs two points to have a direction: a flight of fewer stands still where it is.
    if (path.waypoints.size() < 2) {
        engine::Log::Error("[CutsceneRig] the flight of level {} has {} waypoints: it stands still", settings.level,
                           path.waypoints.size());
        // A single waypoint is doubled; with none, the look-at point becomes both ends.
        while (path.waypoints.size() < 2)
            path.waypoints.push_back(path.waypoints.empty() ? settings.lookAt : path.waypoints.back());
    }
    // A flight of 4 s runs at 0.25 of the path per second. The floor of half a second keeps the
    // speed at 2 or below and avoids dividing by zero.
    const float speed = 1 / std::max(settings.seconds, 0.5f);  // normalised path per second
    Object& trolley = engine::NewObject("cart", &rig);
    dolly::DollyCart& cart = trolley.Add<dolly::DollyCart>([&](dolly::DollyCart& made) {
        made.path = path;
        made.speed = speed;
    });
    DollyPointTracker& tracker = rig.Add<DollyPointTracker>([&](DollyPointTracker& made) {
        made.dollyCart = cart;
        made.path = path;
    });
    Object& target = engine::NewObject("look at", &rig);
    target.SetPosition(settings.lookAt);
    Object& eye = engine::NewObject("eye", &trolley);
    eye.Add<engine::Camera>();
    dolly::VirtualCamera& view = eye.Add<dolly::VirtualCamera>();
    // Switched off once its components are on, so this camera does not show a picture as soon as
    // the rig exists.
    eye.SetActive(false);
    return rig.Add<CutsceneScenarioCamera>([&](CutsceneScenarioCamera& made) {
        made._dollyPointTracker = tracker;
        made._virtualCamera = view;
        made._targetTransform = &target;
        made._root = eye;
        made._levelNumber = settings.level;
        made._showOnce = settings.showOnce;
        made._smoothTransition = settings.smoothLookAt;
        made._smoothStartFlag = settings.easeOff;
        // For a 4 s flight the start speed is 0.15 and the final one 0.25 of the path per second.
        made._smoothStartSpeed = speed * 0.6f;
        made._smoothFinihSpeed = speed;
        made._scenarioDatas = settings.scenarios;
    });
}

ScenarioLevel BuildScenarioLevel(const ScenarioLevelSettings& settings) {
    // A copy, since the settings are const and the first slot may be replaced below.
    RigSettings rig = settings.rig;
    // The car loads where the run's level starts, so that the content switch at the first frame has nothing to move.
    if (!settings.levels.empty()) {
        if (rig.slots.empty()) rig.slots.push_back({});
        // The level's start overrides the caller's first slot; further slots stay. Without levels,
        // as in the races, the caller's slots are used unchanged.
        rig.slots[0] = settings.levels[PlacesOfRun(settings)].start;
    }
    DrivingRig rigMade = BuildDrivingRig(rig);
    gameplayManager& driver = rigMade.driver;
    driver.DefaultScenarioData = settings.scenario;
    GameplayUiHolder& hud = *rigMade.hud.Get<GameplayUiHolder>();

    Object& root = engine::NewObject("scenario");
    // Null when no finish line is asked for, and passed on as null in the returned level.
    Object* finish = settings.finishLine ? &BuildFinishGate(settings.finishWidth) : nullptr;
    ScenarioContentSwitcher& switcher = root.Add<ScenarioContentSwitcher>([&](ScenarioContentSwitcher& made) {
        made._spawnPoint = &rigMade.spawnPoint;
        if (finish) made._finishPoint = finish;
        made._alowRotation = true;
    });
    Object& places = engine::NewObject("level places", &root);
    for (size_t i = 0; i < settings.levels.size(); ++i) {
        const LevelPlaces& level = settings.levels[i];
        Object& start = engine::NewObject("start " + std::to_string(i), &places);
        start.SetPosition(level.start.at);
        start.SetEulerAngles({0, level.start.heading, 0});
        Object& end = engine::NewObject("finish " + std::to_string(i), &places);
        end.SetPosition(level.finish);
        end.SetEulerAngles({0, level.finishHeading, 0});
        // The entry's index is the place's position in settings.levels, the same numbering
        // PlacesOfRun uses.
        switcher._spawnPointPositions.push_back({static_cast<int>(i), &start, &end});
    }
    // Without levels the gate stays where it was built, and placing it is left to the caller.
    if (finish && !settings.levels.empty()) {
        const LevelPlaces& first = settings.levels[PlacesOfRun(settings)];
        finish->SetPosition(first.finish);
        finish->SetEulerAngles({0, first.finishHeading, 0});
    }
    // The car stands where the level starts, also when the level came to the switch by another index.
    switcher.OnInitializationCompleted.Add(&driver, [&driver] { driver.PlaceCarAtStart(); });

    ScenarioProgressController& progress = root.Add<ScenarioProgressController>();
    ScenarioUIController& ui = root.Add<ScenarioUIController>();
    RespawnHelper& helper = rigMade.respawnHelper;
    root.Add<ScenarioVictoryBanner>([&](ScenarioVictoryBanner& banner) {
        banner._panels = hud.RaceWithBotScenatioPanelsView;
        // A HUD without these panels leaves the banner's victory panel unset.
        if (Object* panels = hud.RaceWithBotScenatioPanelsView.Get()) banner._victory = panels->Find("victory");
    });
    return {root, progress, ui, helper, switcher, finish, rigMade.hud, settings.scenario};
}

// Overwrites what the entry held in these fields. A level with a scenario makes it the entry's
// only one; a level without leaves the entry's list as it was.
void ScenarioLevel::Wire(ScenarioEntryPoint& entry) {
    entry._scenarioContentSwitcher = switcher;
    entry._scenarioProgressController = progress;
    entry._respawnHelper = respawnHelper;
    if (scenario) entry._scenarioDatas = {scenario};
    entry.FindCutsceneScenarioCameras();
}

}  // namespace content
