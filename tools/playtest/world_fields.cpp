/*
 * Registers the `respawnAt` step and a report callback that gathers the state of the deformable
 * world, the props, the scenarios and the water. WorldReport needs the collision manager, whose
 * repair list supplies the mud, metal and trees; soft ground, tyre stacks and glass are found by
 * walking the active scene's roots. Where there are many pieces it reports the largest dent or a
 * count, not each piece. Scenario, water and car fields appear only when their objects exist.
 */
#include "playtest/world_fields.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/deform/deform_ground.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/scenarios/run_for_life_scenario.h"
#include "game/scenarios/scenario_manager.h"
#include "game/scenarios/truck_scenario.h"
#include "game/scenarios/two_trucks_scenario.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/world/metal/simulate_metal.h"
#include "game/world/mud/simulate_dirt.h"
#include "game/world/props/glass_effect.h"
#include "game/world/props/tires_move.h"
#include "game/world/trees/trees_manager.h"
#include "game/world/water/river_flow.h"
#include "game/world/water/soft_water.h"
#include "game/world/water/underwater_view.h"
#include "game/world/water/water_ripples.h"
#include "playtest/script.h"

namespace playtest {

namespace {

/// The first `T` of the active scene, switched off or not: the set-piece of that kind its scenario manager restarts.
template <class T>
T* FirstInScene() {
    for (engine::Object* root : engine::Scenes::Active().Roots())
        if (T* found = root->GetInChildren<T>(true)) return found;
    return nullptr;
}

/// {"respawnAt": {"at": [x, y, z], "heading": degrees}}: what the respawn does, at a chosen place, so that a script
/// can start in front of one prop of a map.
StepResult RespawnAt(Runner&, const Json& value) {
    // Checked before indexing, so a place that isn't an array of three ends the step with a
    // message and nothing has been created or moved.
    if (!value.contains("at") || !value["at"].is_array() || value["at"].size() != 3)
        return "respawnAt wants \"at\": [x, y, z]";
    // Repair takes its place as an object, so a temporary one carries the position and heading. It
    // has to exist until the call returns, and is then destroyed so that repeated steps don't fill
    // the scene with them.
    engine::Object& place = engine::NewObject("script respawn place");
    place.SetPosition({value["at"][0].get<float>(), value["at"][1].get<float>(), value["at"][2].get<float>()});
    // Only the turn about the vertical axis can be chosen; a missing `heading` means 0.
    place.SetEulerAngles({0, value.value("heading", 0.0f), 0});
    resetButton::Repair(&place);
    engine::Destroy(place);
    return {};
}

/// Metres from the car's centre of mass down to the ground under it, the car's own pieces left out; a car that sank
/// through the ground reads below zero. Absent without a car or ground.
std::optional<float> CarClearance() {
    constexpr float kFromAbove = 3;  ///< metres above the centre of mass the ray starts
    gameplayManager* level = gameplayManager::instance.Get();
    engine::RigidBody* body = level ? level->CarBody() : nullptr;
    engine::Object* car = level ? level->loadedcar.Get() : nullptr;
    if (!body || !car) return std::nullopt;
    // The ray begins 3 m above the centre and is 16 m long, so it reaches 13 m below it. Starting
    // above is what lets ground over a sunken car be found: centre at 1.2 and ground at 1.5 give
    // -0.3, while ground at 0.4 gives 0.8.
    engine::Vec3 centre = body->WorldCentreOfMass();
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(centre + engine::Vec3(0, kFromAbove, 0), {0, -1, 0}, 2 * kFromAbove + 10)) {
        engine::Collider* collider = hit.collider.Get();
        // The car's own object is tested as well as its children, since a collider may sit on
        // either. The first hit left after this is taken as the ground, so the result rests on the
        // order in which RaycastAll lists its hits.
        if (!collider || collider->Owner().IsChildOf(*car) || &collider->Owner() == car) continue;
        return centre.y - hit.point.y;
    }
    return std::nullopt;
}

void WorldReport(Json& report) {
    CollisionManager* manager = CollisionManager::instance.Get();
    // Without the manager `world` isn't touched at all, not even for the fields further down that
    // don't use it.
    if (!manager) return;
    Json& world = report["world"];  // shared with the speed gates' and start lights' fields
    float mudDent = 0, metalBend = 0;
    bool inMud = false;
    const RepairList& pieces = manager->Repairs();
    // The maximum starts at 0, so a level without mud reports no dent. One patch with the car in
    // it is enough to set `inMud`, whatever the patches after it say.
    for (simulateDirt* patch : pieces.Of<simulateDirt>(RepairStep::mud)) {
        mudDent = std::max(mudDent, patch->LargestDent());
        inMud = inMud || patch->inMud;
    }
    for (simulateMetal* sheet : pieces.Of<simulateMetal>(RepairStep::metalProps))
        metalBend = std::max(metalBend, sheet->LargestBend());
    int fallen = 0;
    for (treesManager* trees : pieces.Of<treesManager>(RepairStep::trees)) fallen += trees->FallenTrees();
    world["mudDent"] = mudDent;
    world["inMud"] = inMud;
    world["metalBend"] = metalBend;
    world["treesDown"] = fallen;
    float groundDent = 0;
    bool onSoftGround = false;
    for (engine::Object* root : engine::Scenes::Active().Roots()) {
        // These patches come from the scene and not from the repair list, and the `true` takes in
        // switched-off ones too. GetAllInChildren fills a fresh list for each root, so no patch is
        // carried over to the next.
        std::vector<DeformGround*> patches;
        root->GetAllInChildren<DeformGround>(patches, true);
        for (DeformGround* patch : patches) {
            groundDent = std::max(groundDent, patch->LargestDent());
            onSoftGround = onSoftGround || patch->playerInside;
        }
    }
    world["groundDent"] = groundDent;
    world["onSoftGround"] = onSoftGround;
    // Left out when there is no car or no ground within the ray's reach, so that a script can't
    // mistake it for a clearance of 0.
    if (std::optional<float> clearance = CarClearance()) world["carClearance"] = *clearance;
    if (gameplayManager* level = gameplayManager::instance.Get())
        if (engine::RigidBody* body = level->CarBody()) world["carDrag"] = body->Drag();
    int looseStacks = 0, burstPanes = 0;
    for (engine::Object* root : engine::Scenes::Active().Roots()) {
        std::vector<tiresMove*> stacks;
        root->GetAllInChildren<tiresMove>(stacks, true);
        for (tiresMove* stack : stacks) looseStacks += stack->Pulled() ? 1 : 0;
        std::vector<GlassEffect*> panes;
        root->GetAllInChildren<GlassEffect>(panes, true);
        for (GlassEffect* pane : panes) burstPanes += pane->Burst() ? 1 : 0;
    }
    world["tyreStacksLoose"] = looseStacks;
    world["panesBurst"] = burstPanes;
    world["collisionForce"] = manager->CollisionForce();
    // The scenario fields need the scenario manager, and then each set-piece adds its own only if
    // the scene has one.
    if (scenarioManager::instance) {
        if (truckScenario* truck = FirstInScene<truckScenario>()) {
            world["truckComing"] = truck->Coming();
            world["truckStopped"] = truck->Stopped();
        }
        if (twoTrucksScenario* squeeze = FirstInScene<twoTrucksScenario>()) world["squeezing"] = squeeze->Running();
        if (runForLifeScenario* run = FirstInScene<runForLifeScenario>()) {
            int gates = 0;
            // A gate counts when it still exists and is itself active: of three gates with one
            // gone and one switched off, `gatesStanding` is 1.
            for (const auto& gate : run->gates) gates += gate && gate->ActiveSelf() ? 1 : 0;
            world["corridor"] = {{"running", run->Running()},
                                 {"containers", run->containersList.size()},
                                 {"props", run->props.size()},
                                 {"gatesStanding", gates}};
        }
    }
    if (softWater* soft = softWater::instance.Get()) {
        int held = 0;
        float ripples = 0;
        // The index k pairs the two lists, so `soft` must be at least as long as `lodWater`. Tiles
        // are counted from `lodWater`, while the ripples are read from the matching `soft` piece,
        // whether or not the first entry is set.
        for (size_t k = 0; k < soft->lodWater.size(); ++k) {
            held += soft->lodWater[k] ? 1 : 0;
            // The cast is unchecked, so the entries of `soft` have to be scene objects. Empty
            // entries and pieces without ripples are passed over.
            if (auto* piece = static_cast<engine::Object*>(soft->soft[k].Get()))
                if (auto* field = piece->Get<waterRipples>()) ripples = std::max(ripples, field->Field().Largest());
        }
        world["softTiles"] = held;
        world["ripples"] = ripples;
    }
    // River fields are read independently of the soft water above, so a scene can report either,
    // both or neither.
    if (riverFlow* water = riverFlow::instance.Get()) {
        world["inWater"] = water->inWater;
        world["waterHeight"] = water->waterHeight;
        world["flowPoint"] = water->pointN;
        world["camUnderWater"] = water->camUnderWater;
        if (UnderwaterView* view = water->view.Get()) world["underwaterView"] = view->Shown();
    }
}

}  // namespace

void AddWorldFields() {
    Runner::AddStep("respawnAt", Takes::Object, RespawnAt);
    Runner::AddField(WorldReport);
}

}  // namespace playtest
