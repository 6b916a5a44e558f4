/*
 * Launches the player's car by writing its body's velocity in a routine, started at the first
 * frame and after each reset. A car change only swaps the car that the next push acts on.
 */
#include "game/scenarios/race/hot_start.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/damage/parts/riding_parts.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "packages/drive/car_controller.h"

void HotStart::OnCreate() {
    Listen(resetButton::OnResetCar, &HotStart::OnResetCar);
    Listen(gameplayManager::OnChangeCar, &HotStart::OnChangeCar);
}

void HotStart::OnStart() {
    if (gameplayManager* level = gameplayManager::instance.Get()) _car = level->car;
    StartRoutine(Push());
}

void HotStart::OnResetCar() { StartRoutine(Push()); }

engine::Routine HotStart::Push() {
    co_await engine::EndOfFrame();
    if (drive::CarController* car = _car.Get())
        if (engine::RigidBody* body = car->Owner().Get<engine::RigidBody>()) {
            // Sets the velocity instead of adding to it, so repeated pushes do not build up speed.
            body->SetVelocity(engine::Vec3(0, 0, 1) * _startForce);
            CarryRidingParts(*body);
        }
}
