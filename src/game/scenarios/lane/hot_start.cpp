#include "game/scenarios/lane/hot_start.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "packages/drive/car_controller.h"

void HotStart::OnCreate() {
    Listen(resetButton::OnResetCar, &HotStart::Push);
    Listen(gameplayManager::OnChangeCar, &HotStart::OnChangeCar);
}

void HotStart::OnStart() {
    if (gameplayManager::HasPlayerCar()) _car = gameplayManager::instance->car;
    Push();
}

void HotStart::OnChangeCar(drive::CarController& car) { _car = car; }

void HotStart::Push() { StartRoutine(PushAtEndOfFrame()); }

engine::Routine HotStart::PushAtEndOfFrame() {
    // After the frame, so that whatever put the car on its spawn point this frame has done so.
    co_await engine::EndOfFrame();
    drive::CarController* car = _car.Get();
    if (engine::RigidBody* body = car ? car->Owner().Get<engine::RigidBody>() : nullptr)
        body->SetVelocity(engine::kForward * _startForce);
}
