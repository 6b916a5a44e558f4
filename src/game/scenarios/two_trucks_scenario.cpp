#include "game/scenarios/two_trucks_scenario.h"

#include <string_view>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/world/movers/move_fixed_update.h"

namespace {
constexpr std::string_view kRestartKeys[] = {"P", "O"};
}

void twoTrucksScenario::OnStart() {
    StartWait();
    if (!rigid)
        if (gameplayManager* level = gameplayManager::instance.Get(); level && level->loadedcar)
            rigid = level->CarBody();
    if (!collisionManager) collisionManager = CollisionManager::instance;
}

void twoTrucksScenario::StartWait() {
    nowWaitChangeStiff = true;
    waitChangeStiff = waitChangeStiffMax;
}

void twoTrucksScenario::OnFrame() {
    for (std::string_view key : kRestartKeys)
        if (engine::Input::KeyDown(key)) {
            Restart();
            return;
        }
    if (!nowWaitChangeStiff) return;
    waitChangeStiff -= engine::Time::Delta();
    if (waitChangeStiff > 0) return;
    waitChangeStiff = waitChangeStiffMax;
    nowWaitChangeStiff = false;
    if (CollisionManager* manager = collisionManager.Get()) manager->collisionForce = kSqueezeCollisionForce;
}

void twoTrucksScenario::Restart() {
    repaired_ = false;
    if (CollisionManager* manager = collisionManager.Get()) manager->repairAll();
    if (!repaired_) repair();
}

void twoTrucksScenario::repair() {
    repaired_ = true;
    if (CollisionManager* manager = collisionManager.Get()) manager->collisionForce = kFullCollisionForce;
    StartWait();
    for (auto& truck : trucks)
        if (moveFixedUpdate* mover = truck.Get()) mover->repair();
    if (!rigid)
        if (gameplayManager* level = gameplayManager::instance.Get(); level && level->loadedcar)
            rigid = level->CarBody();
    if (engine::RigidBody* body = rigid.Get()) {
        body->SetVelocity(initVelocity);
        body->SetAngularVelocity(initAngularVelocity);
    }
}
