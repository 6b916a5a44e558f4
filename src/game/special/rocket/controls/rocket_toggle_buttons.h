/*
 * Declares two toggle buttons that differ in the part they hold. Each counts as bound while its
 * reference is set, and the base class shows or hides the button by that.
 */
#pragma once

// The rocket car's two switches on the HUD: wall drive and the landing assist.

#include "game/special/rocket/controls/rocket_car_button.h"

class RocketAirAttitudeController;
class RocketDownforce;

class RocketWallDriveButton : public RocketToggleButton {
public:
    bool IsBound() const override { return static_cast<bool>(_downforce); }

private:
    void OnCreate() override;
    void FindPart(drive::CarController* car) override;
    void RefreshLook() override;
    void Click() override;

    engine::Ref<RocketDownforce> _downforce;
};

class RocketAutoLandButton : public RocketToggleButton {
public:
    // Runs after the base members are initialized, so this green replaces their light blue; the
    // inactive grey stays.
    RocketAutoLandButton() { _activeColor = {0.2f, 1, 0.4f, 1}; }
    bool IsBound() const override { return static_cast<bool>(_controller); }

private:
    void OnCreate() override;
    void FindPart(drive::CarController* car) override;
    void RefreshLook() override;
    void Click() override;

    engine::Ref<RocketAirAttitudeController> _controller;
};
