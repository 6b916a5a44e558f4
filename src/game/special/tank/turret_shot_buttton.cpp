/*
 * Finds the cannon on the car's own object and fires it on a click; the shot's routine refreshes
 * the button again after the cooldown.
 */
#include "game/special/tank/turret_shot_buttton.h"

#include "engine/scene/object.h"
#include "game/special/tank/turret_shot.h"
#include "packages/drive/car_controller.h"

void TurretShotButtton::Bind(drive::CarController* car) {
    // A null car clears the binding, which hides the button.
    _turretShot = car ? car->Owner().Get<TurretShot>() : nullptr;
}

bool TurretShotButtton::Ready() const {
    const TurretShot* shot = _turretShot.Get();
    return shot && !shot->culdown();
}

void TurretShotButtton::Click() {
    if (TurretShot* shot = _turretShot.Get()) {
        shot->Shot();
        RefreshState();
    }
}
