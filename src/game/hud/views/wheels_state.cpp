/*
 * Reads four drive values per wheel late in each frame, keeps them in arrays and shows them on
 * sliders. The wheel references come from the level's current car and are taken again when the
 * first one is empty.
 */
#include "game/hud/views/wheels_state.h"

#include <cmath>

#include "engine/ui/slider.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

wheelsState::Reading wheelsState::Read(const drive::WheelState& wheel, float motorMax, float loadMax) {
    // A drive torque of -250 N m against a motorMax of 1000 gives 0.25: torque and both slips lose
    // their sign, while load keeps it. Nothing is clamped here, so a share can exceed 1.
    return {.torque = std::abs(wheel.driveTorque / motorMax),
            .latslip = std::abs(wheel.slipAngle),
            .lngslip = std::abs(wheel.slipRatio),
            .load = wheel.load / loadMax};
}

void wheelsState::OnStart() {
    motorMax = kDrivingMotorMax;
    TakeWheels();
}

void wheelsState::TakeWheels() {
    gameplayManager* level = gameplayManager::instance.Get();
    drive::CarController* car = level ? level->car.Get() : nullptr;
    if (!car) return;
    // A car with fewer than four wheels leaves the remaining slots empty; OnLateFrame skips those,
    // and their last readings stay.
    for (size_t i = 0; i < kWheels; ++i) wheels[i] = i < car->wheels.size() ? car->wheels[i] : nullptr;
}

void wheelsState::OnLateFrame() {
    if (!wheels[0]) TakeWheels();  // the car was changed
    for (size_t i = 0; i < kWheels; ++i) {
        drive::CarWheel* wheel = wheels[i].Get();
        if (!wheel) continue;
        Reading reading = Read(wheel->State(), motorMax, loadMax);
        torque[i] = reading.torque;
        latslip[i] = reading.latslip;
        lngslip[i] = reading.lngslip;
        load[i] = reading.load;
        for (auto [slider, value] :
             {std::pair{&torqueSlider, reading.torque}, std::pair{&latslipSlider, reading.latslip},
              std::pair{&lngslipSlider, reading.lngslip}, std::pair{&loadSlider, reading.load}})
            if (engine::Slider* bar = (*slider)[i].Get()) bar->SetValueWithoutNotify(value);
    }
}
