/*
 * Links a button to the flying component on the bound car's own object, whose flight a click
 * toggles.
 */
#include "game/special/flying/fly_button.h"

#include "engine/scene/object.h"
#include "game/special/flying/flying_car.h"
#include "packages/drive/car_controller.h"

// Binding null drops the target: Ready turns false and clicks do nothing.
void FlyButton::Bind(drive::CarController* car) { _flyingCar = car ? car->Owner().Get<FlyingCar>() : nullptr; }

bool FlyButton::Ready() const {
    const FlyingCar* flying = _flyingCar.Get();
    return flying && flying->FlightEnabled();
}

void FlyButton::Click() {
    if (FlyingCar* flying = _flyingCar.Get()) {
        flying->ToggleFlightEnabled();
        RefreshState();
    }
}
