/*
 * Rocks the block back and forth between two tilt limits while the engine runs, and counts down to
 * a flood while the water is deep enough. Each frame OnFrame reads the engine's state, lets
 * CheckWater kill the engine, and only then moves the block. The rest angles and the controller
 * are taken once, in OnStart.
 */
#include "game/damage/parts/engine_shaking.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/world/water/river_flow.h"
#include "packages/drive/car_controller.h"

namespace {
constexpr int kFloodedLevel = 2;  ///< its level for an engine that will not run
}  // namespace

void engineShaking::OnCreate() { gameplayManager::SwitchOnlyWhereDriven(*this); }

void engineShaking::OnStart() {
    shakeMax = 0.3f;
    shakeSpeed = 25;
    rot = Owner().LocalEulerAngles();
    waterGlobal = riverFlow::instance;
    if (gameplayManager* driver = gameplayManager::instance.Get()) car = driver->car;
}

void engineShaking::OnFrame() {
    drive::CarController* controller = car.Get();
    engineRunning = controller && controller->EngineRunning();
    if (!engineRunning) return;
    CheckWater(*controller);
    // CheckWater may just have killed the engine, so its state is asked again before the block
    // moves.
    if (!controller->EngineRunning()) return;
    float step = shakeSpeed * engine::Time::Delta();
    if (isUp) {
        if (shakeAngle < shakeMax) shakeAngle += step;
        // The clamp matters because a step can be larger than the limit: at 60 frames a second it
        // is about 0.42 degrees, so from 0.3 the tilt goes to -0.12, then is cut to -0.3 and turns
        // back.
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

void engineShaking::CheckWater(drive::CarController& controller) {
    riverFlow* water = waterGlobal.Get();
    if (!water || !water->inWater) {
        waitHidroLock = waitHidroLockMax;
        return;
    }
    // In shallow water the wait only pauses: wading in and out does not add up to a flood.
    if (water->waterHeight <= Owner().Position().y + underHeightHydroShock) return;
    // Once run out, the wait is refilled only out of the water, so an engine started while still
    // submerged dies on the next frame.
    waitHidroLock -= engine::Time::Delta();
    if (waitHidroLock > 0) return;
    controller.KillEngine();
    if (CollisionManager* manager = CollisionManager::instance.Get())
        if (indicatorDamage* indicator = manager->DamageIndicator())
            indicator->setPartDamage(DamageMark::engine, kFloodedLevel);
}
