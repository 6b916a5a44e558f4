/*
 * Refills the caller's reference from the level only when it is empty, so a living held car wins.
 */
#include "game/hud/player_car.h"

#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

drive::CarController* PlayerCarController(engine::Ref<drive::CarController>& held) {
    if (!held && gameplayManager::instance && gameplayManager::instance->car)
        held = gameplayManager::instance->car.Get();
    return held.Get();
}
