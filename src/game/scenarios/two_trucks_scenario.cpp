/*
 * Times the drop in collision force while two trucks press on the car. A run starts at level start
 * or, with `waitsForCar`, on entry to the trigger; `OnFrame` counts the wait down and then lowers
 * the force once. `repair` resets the run, and `Restart` wraps it in the car's full repair. In the
 * waiting mode the collision manager is borrowed, so its speed-driven setting is remembered in
 * `Begin` and handed back by `End`.
 */
#include "game/scenarios/two_trucks_scenario.h"

#include <string_view>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/damage/parts/riding_parts.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/world/movers/move_fixed_update.h"

namespace {
constexpr std::string_view kRestartKeys[] = {"P", "O"};
}

void twoTrucksScenario::OnStart() {
    if (!waitsForCar) StartWait();
    if (!rigid)
        if (gameplayManager* level = gameplayManager::instance.Get(); level && level->loadedcar)
            rigid = level->CarBody();
    if (!collisionManager) collisionManager = CollisionManager::instance;
}

void twoTrucksScenario::StartWait() {
    nowWaitChangeStiff = true;
    waitChangeStiff = waitChangeStiffMax;
}

void twoTrucksScenario::SetCollisionForce(float force) {
    if (CollisionManager* manager = collisionManager.Get()) manager->UseCollisionForce(force);
}

void twoTrucksScenario::Begin() {
    // Remembered only when no run is going: a second `Begin` would otherwise read back the false
    // set here and lose the map's own setting.
    if (CollisionManager* manager = collisionManager.Get(); manager && !running_) {
        // The run sets the force itself; the map's speed-driven force comes back when it ends.
        mapDynamicForce_ = manager->ForceFollowsSpeed();
        manager->LetForceFollowSpeed(false);
    }
    running_ = true;
    SetCollisionForce(kFullCollisionForce);
    StartWait();
    for (auto& truck : trucks)
        if (moveFixedUpdate* mover = truck.Get()) {
            mover->move = true;
            mover->speed = truckSpeed * moveFixedUpdate::kCallPeriod;
        }
}

void twoTrucksScenario::OnTriggerEnter(engine::Collider& other) {
    // `Enter` is asked before `running_`, so colliders that arrive during a run are still tracked
    // for the exit test.
    if (!waitsForCar || !overlap_.Enter(other) || running_) return;
    Begin();
}

void twoTrucksScenario::OnTriggerExit(engine::Collider& other) {
    if (!waitsForCar || !overlap_.Exit(other) || overlap_.Any()) return;
    // The squeeze is this place's own: the rest of the map crashes as it did.
    End();
}

void twoTrucksScenario::End() {
    nowWaitChangeStiff = false;
    SetCollisionForce(kFullCollisionForce);
    // `running_` is left set here, so driving back in does not begin another run; `repair` clears
    // it.
    if (CollisionManager* manager = collisionManager.Get(); manager && running_)
        manager->LetForceFollowSpeed(mapDynamicForce_);
}

void twoTrucksScenario::OnFrame() {
    bool here = !waitsForCar || overlap_.Any();
    if (here)
        for (std::string_view key : kRestartKeys)
            if (engine::Input::KeyDown(key)) {
                Restart();
                // Leaving at once keeps this frame's time out of the new wait, and P and O pressed
                // together restart only once.
                return;
            }
    // Each truck brakes on its own distance. With the defaults, 9 metres at 6 m/s take 1.5
    // seconds, well inside the 3.5 seconds of full force.
    if (waitsForCar)
        for (auto& truck : trucks)
            if (moveFixedUpdate* mover = truck.Get();
                mover && mover->move && glm::length(mover->Owner().Position() - mover->initPos) >= reach)
                mover->move = false;
    if (!nowWaitChangeStiff) return;
    waitChangeStiff -= engine::Time::Delta();
    if (waitChangeStiff > 0) return;
    waitChangeStiff = waitChangeStiffMax;
    // Closes the countdown, so the lower force is set once per wait.
    nowWaitChangeStiff = false;
    SetCollisionForce(kSqueezeCollisionForce);
}

void twoTrucksScenario::Restart() {
    repaired_ = false;
    if (CollisionManager* manager = collisionManager.Get()) manager->repairAll();
    // `repairAll` may already have reached `repair`, which sets the flag; the direct call covers
    // the case where it did not.
    if (!repaired_) repair();
    // The car is still in the place, so no new entry will come: the run starts again at once.
    if (waitsForCar && overlap_.Any()) Begin();
}

void twoTrucksScenario::repair() {
    repaired_ = true;
    SetCollisionForce(kFullCollisionForce);
    for (auto& truck : trucks)
        if (moveFixedUpdate* mover = truck.Get()) mover->repair();
    if (waitsForCar) {
        // Back to waiting for the car, which a respawn has usually taken somewhere else.
        End();
        // Must follow `End`, which gives the map's setting back only while `running_` is still
        // true.
        running_ = false;
        for (auto& truck : trucks)
            if (moveFixedUpdate* mover = truck.Get()) mover->speed = 0;
        // With the car outside, its velocities are not this place's to set.
        if (!overlap_.Any()) return;
    } else {
        StartWait();
    }
    if (!rigid)
        if (gameplayManager* level = gameplayManager::instance.Get(); level && level->loadedcar)
            rigid = level->CarBody();
    if (engine::RigidBody* body = rigid.Get()) {
        body->SetVelocity(initVelocity);
        body->SetAngularVelocity(initAngularVelocity);
        CarryRidingParts(*body);
    }
}
