#include "content/scenarios/scenario_level.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/maps/kit/looks.h"
#include "content/shapes/mesh_builder.h"
#include "engine/core/log.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/entry/level_components.h"
#include "game/scenarios/entry/scenario_content.h"
#include "game/scenarios/flow/scenario_checkpoint.h"
#include "game/scenarios/flow/scenario_progress_controller.h"
#include "game/scenarios/flow/scenario_ui_controller.h"
#include "game/scenarios/flow/scenario_victory_banner.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"

namespace content {

using engine::Object;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kPostHeight = 5.5f;  ///< metres
constexpr float kPostSide = 0.45f;   ///< metres
constexpr float kBeamHeight = 0.9f;  ///< metres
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
    const int squares = std::max(2, static_cast<int>(width / kChequer));
    const float square = width / static_cast<float>(squares);
    for (int i = 0; i < squares; ++i)
        for (int row = 0; row < 2; ++row) {
            build.Slot(1 + (i + row) % 2);
            float x = -width / 2 + square * (static_cast<float>(i) + 0.5f);
            build.Box({square, kBeamHeight / 2, 0.2f}, 0,
                      {{x, kPostHeight - kBeamHeight * (0.25f + 0.5f * static_cast<float>(row)), 0}});
            build.Box({square, 0.012f, kChequer}, 0, {{x, 0.006f, (static_cast<float>(row) - 0.5f) * kChequer}});
        }
    build.Done();
    gate.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = mesh;
        drawn.materials = {kit::PaintLook({1.0f, 0.48f, 0.1f, 1}, 0.4f), kit::PaintLook({0.95f, 0.95f, 0.95f, 1}, 0.3f),
                           kit::PaintLook({0.05f, 0.05f, 0.06f, 1}, 0.3f)};
    });
    Object& zone = engine::NewObject("finish line", &gate);
    zone.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetSize({width, 4, kGateDepth});
        box.SetCentre({0, 2, 0});
        box.SetTrigger(true);
    });
    ScenarioCheckpoint& checkpoint = zone.Add<ScenarioCheckpoint>();
    const Vec4 colours[] = {{1.0f, 0.78f, 0.18f, 1}, {1.0f, 0.48f, 0.1f, 1}, {0.2f, 0.6f, 1.0f, 1}, {1, 1, 1, 1}};
    for (int i = 0; i < 4; ++i)
        Confetti(gate, {(static_cast<float>(i) - 1.5f) * width / 4, kPostHeight, 0}, colours[i], checkpoint);
    return gate;
}

/// The level the run plays now, within the scene's list of places.
size_t PlacesOfRun(const ScenarioLevelSettings& settings) {
    const ScenarioArgs* run = ScenarioUtils::CurrentRun();
    // A scene opened without a run plays its default scenario from the first level.
    bool ours = run && (!settings.scenario || run->ScenarioData().ScenarioName == settings.scenario->ScenarioName);
    int level = ours ? run->LevelIndex : 0;
    return static_cast<size_t>(std::clamp(level, 0, static_cast<int>(settings.levels.size()) - 1));
}

}  // namespace

ScenarioLevel BuildScenarioLevel(const ScenarioLevelSettings& settings) {
    RigSettings rig = settings.rig;
    // The car loads where the run's level starts, so that the content switch at the first frame has nothing to move.
    if (!settings.levels.empty()) {
        if (rig.slots.empty()) rig.slots.push_back({});
        rig.slots[0] = settings.levels[PlacesOfRun(settings)].start;
    }
    DrivingRig rigMade = BuildDrivingRig(rig);
    gameplayManager& driver = rigMade.driver;
    driver.DefaultScenarioData = settings.scenario;
    GameplayUiHolder& hud = *rigMade.hud.Get<GameplayUiHolder>();

    Object& root = engine::NewObject("scenario");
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
        switcher._spawnPointPositions.push_back({static_cast<int>(i), &start, &end});
    }
    if (finish && !settings.levels.empty()) {
        const LevelPlaces& first = settings.levels[PlacesOfRun(settings)];
        finish->SetPosition(first.finish);
        finish->SetEulerAngles({0, first.finishHeading, 0});
    }
    // The car stands where the level starts, also when the level came to the switch by another index.
    switcher.OnInitializationCompleted.Add(&driver, [&driver] { driver.PlaceCarAtStart(); });

    ScenarioProgressController& progress = root.Add<ScenarioProgressController>();
    ScenarioUIController& ui = root.Add<ScenarioUIController>();
    RespawnHelper& helper = root.Add<RespawnHelper>();
    root.Add<ScenarioVictoryBanner>([&](ScenarioVictoryBanner& banner) {
        banner._panels = hud.RaceWithBotScenatioPanelsView;
        if (Object* panels = hud.RaceWithBotScenatioPanelsView.Get()) banner._victory = panels->Find("victory");
    });
    return {root, progress, ui, helper, switcher, finish, rigMade.hud};
}

void ScenarioLevel::Wire(ScenarioEntryPoint& entry) {
    entry._scenarioContentSwitcher = switcher;
    entry._scenarioProgressController = progress;
    entry._respawnHelper = respawnHelper;
    entry.FindCutsceneScenarioCameras();
}

}  // namespace content
