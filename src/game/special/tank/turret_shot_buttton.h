#pragma once

#include "game/special/vehicle_button.h"

class TurretShot;

/// The HUD's fire button: shown while the player's car carries a cannon, grey while it cools down.
class TurretShotButtton : public VehicleButton {
public:
    TurretShot* Bound() const { return _turretShot.Get(); }

private:
    void Bind(drive::CarController* car) override;
    bool HasTarget() const override { return static_cast<bool>(_turretShot); }
    bool Ready() const override;
    void Click() override;

    engine::Ref<TurretShot> _turretShot;
};
