#pragma once

#include "game/special/vehicle_button.h"

class FlyingCar;

/// The HUD's fly button: shown while the player's car can fly; a tap switches flight on or off, and the icon is
/// white while flight is on.
class FlyButton : public VehicleButton {
public:
    FlyingCar* Bound() const { return _flyingCar.Get(); }

private:
    void Bind(drive::CarController* car) override;
    bool HasTarget() const override { return static_cast<bool>(_flyingCar); }
    bool Ready() const override;
    void Click() override;

    engine::Ref<FlyingCar> _flyingCar;
};
