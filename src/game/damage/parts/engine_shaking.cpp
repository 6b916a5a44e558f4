#include "game/damage/parts/engine_shaking.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

void engineShaking::OnCreate() {
    if (!gameplayManager::instance) SetEnabled(false);
}

void engineShaking::OnStart() {
    shakeMax = 0.3f;
    shakeSpeed = 25;
    rot = Owner().LocalEulerAngles();
    if (gameplayManager* driver = gameplayManager::instance.Get()) car = driver->car;
}

void engineShaking::OnFrame() {
    drive::CarController* controller = car.Get();
    engineRunning = controller && controller->EngineRunning();
    if (!engineRunning) return;
    float step = shakeSpeed * engine::Time::Delta();
    if (isUp) {
        if (shakeAngle < shakeMax) shakeAngle += step;
        if (shakeAngle >= shakeMax) {
            shakeAngle = shakeMax;
            isUp = false;
        }
    } else {
        if (shakeAngle > -shakeMax) shakeAngle -= step;
        if (shakeAngle <= -shakeMax) {
            shakeAngle = -shakeMax;
            isUp = true;
        }
    }
    Owner().SetLocalEulerAngles({rot.x, rot.y, shakeAngle});
}
