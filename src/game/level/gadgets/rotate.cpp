/*
 * Looks the car up once, at the first frame, then turns the part each frame its engine runs: 100
 * degrees a second over 0.02 s is 2 degrees.
 */
#include "game/level/gadgets/rotate.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

void Rotate::OnCreate() { gameplayManager::SwitchOnlyWhereDriven(*this); }

void Rotate::OnStart() {
    if (gameplayManager* driver = gameplayManager::instance.Get()) car = driver->car;
}

void Rotate::OnFrame() {
    const drive::CarController* driven = car.Get();
    engineRunning = driven && driven->EngineRunning();
    if (engineRunning) Owner().Rotate({0, 0, rotateZSpeed * engine::Time::Delta()});
}
