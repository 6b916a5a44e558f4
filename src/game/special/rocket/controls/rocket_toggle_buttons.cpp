/*
 * Connects two HUD switches to their rocket parts. A click changes the option on the part and
 * leaves the icon alone; the icon is repainted by the part's toggle event or by a refresh after
 * binding, both through ShowOn.
 */
#include "game/special/rocket/controls/rocket_toggle_buttons.h"

#include "engine/scene/object.h"
#include "game/special/rocket/rocket_air_attitude_controller.h"
#include "game/special/rocket/rocket_downforce.h"

void RocketWallDriveButton::OnCreate() {
    // The base call wires the click and the car events, so an override without it would never
    // follow a car change.
    RocketCarButton::OnCreate();
    ListenForLife(RocketDownforce::OnWallDriveToggled, &RocketWallDriveButton::ShowOn);
}

void RocketWallDriveButton::FindPart(drive::CarController* car) {
    engine::Object* object = CarObject(car);
    _downforce = object ? object->Get<RocketDownforce>() : nullptr;
}

// With no part the option counts as off.
void RocketWallDriveButton::RefreshLook() { ShowOn(_downforce && _downforce->WallDriveEnabled()); }

void RocketWallDriveButton::Click() {
    if (RocketDownforce* downforce = _downforce.Get()) downforce->ToggleWallDrive();
}

void RocketAutoLandButton::OnCreate() {
    RocketCarButton::OnCreate();
    ListenForLife(RocketAirAttitudeController::OnAutoLandingToggled, &RocketAutoLandButton::ShowOn);
}

void RocketAutoLandButton::FindPart(drive::CarController* car) {
    engine::Object* object = CarObject(car);
    _controller = object ? object->Get<RocketAirAttitudeController>() : nullptr;
}

void RocketAutoLandButton::RefreshLook() { ShowOn(_controller && _controller->AutoLandingEnabled()); }

// Reads the part's present state and sets the opposite, so no copy is kept here that could drift
// from it.
void RocketAutoLandButton::Click() {
    if (RocketAirAttitudeController* controller = _controller.Get())
        controller->SetAutoLandingEnabled(!controller->AutoLandingEnabled());
}
