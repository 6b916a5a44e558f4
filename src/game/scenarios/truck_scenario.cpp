/*
 * Runs one truck through waiting, rolling and stopped. The trigger calls `come`, which starts the
 * mover; `OnFrame` stops it on contact or after `reach` metres, and `repair` makes it ready for
 * another approach. `coming_` stays set after the stop, which is how a stopped truck differs from
 * one still waiting.
 */
#include "game/scenarios/truck_scenario.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/world/movers/move_fixed_update.h"

void truckScenario::OnTriggerEnter(engine::Collider& other) {
    if (overlap_.Enter(other)) come();
}

void truckScenario::come() {
    moveFixedUpdate* mover = truck.Get();
    if (coming_ || !mover) return;
    coming_ = true;
    mover->move = true;
    // Turns metres per second into the distance for one mover call.
    mover->speed = truckSpeed * moveFixedUpdate::kCallPeriod;
}

void truckScenario::OnTriggerExit(engine::Collider& other) { overlap_.Exit(other); }

bool truckScenario::Stopped() const {
    moveFixedUpdate* mover = truck.Get();
    return coming_ && mover && !mover->move;
}

bool truckScenario::CarTouchesTruck() const {
    softCollisionChecker* car = softCollisionChecker::instance.Get();
    if (!car || !car->penetrating) return false;
    for (const auto& touched : car->penetrateDynamicCollidersSource)
        if (std::find(truckColliders.begin(), truckColliders.end(), touched) != truckColliders.end()) return true;
    return false;
}

void truckScenario::OnFrame() {
    // Looked up before the early return below, so `repair` has a body to reset even if the truck
    // never came.
    if (!rigid)
        if (gameplayManager* level = gameplayManager::instance.Get(); level && level->loadedcar)
            rigid = level->CarBody();
    moveFixedUpdate* mover = truck.Get();
    if (!coming_ || !mover || !mover->move) return;
    // Straight-line distance from the start, whatever the lane's direction. At 12 m/s the default
    // 90 metres take 7.5 seconds.
    bool travelled = glm::length(mover->Owner().Position() - mover->initPos) >= reach;
    if (travelled || CarTouchesTruck()) mover->move = false;
}

void truckScenario::repair() {
    coming_ = false;
    overlap_.Clear();
    if (moveFixedUpdate* mover = truck.Get()) mover->repair();
    if (engine::RigidBody* body = rigid.Get()) {
        body->SetVelocity(initVelocity);
        body->SetAngularVelocity(initAngularVelocity);
    }
}
