#pragma once

#include "engine/scene/component.h"
#include "packages/drive/car_controller.h"

/// The flying start of a race: once the first frame is over, and again after every respawn, the player's car is
/// set moving along the world's forward axis at `_startForce`.
class HotStart : public engine::Component {
public:
    engine::Ref<drive::CarController> _car;
    float _startForce = 1000;  ///< m/s the car is launched at; a race sets its own

private:
    void OnCreate() override;
    void OnStart() override;
    void OnResetCar();
    void OnChangeCar(drive::CarController& car) { _car = car; }
    engine::Routine Push();
};
