// The kit car's per-frame input: pedals, steering, clutch, launch control, manual shifts, hand brake and signals.

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "game/kitcar/car/kit_car_controller.h"
#include "game/kitcar/car/kit_input.h"

namespace {

constexpr float kSteerNarrowingSpeed = 20;  ///< m/s from which the steering narrows with speed
constexpr float kLeastSteerShare = 0.5f;

Enums::LaunchControlMode NextMode(Enums::LaunchControlMode mode) {
    switch (mode) {
        case Enums::LaunchControlMode::Idle:
            return Enums::LaunchControlMode::LaunchControl;
        case Enums::LaunchControlMode::LaunchControl:
            return Enums::LaunchControlMode::ReadyToGo;
        case Enums::LaunchControlMode::ReadyToGo:
            break;
    }
    return Enums::LaunchControlMode::Idle;
}

}  // namespace

void KitCarController::ReadInput() {
    using engine::Input::KeyDown;
    using engine::Input::KeyUp;
    // A key pressed and let go within one frame still counts as held in it.
    auto Key = [](const std::string& key) { return engine::Input::Key(key) || KeyDown(key); };
    gas = KitInput::Vertical();
    const float h = KitInput::Horizontal();
    float f = 1;
    if (localVelocity.z > kSteerNarrowingSpeed)
        f = std::clamp(1 - std::abs(localVelocity.z) / RpmBasedMaxSpeed, kLeastSteerShare, 1.0f);
    steering = (h >= 0 ? f : -f) * MaxSteerAngle * SteerCoEffAc.Evaluate(std::abs(h));
    ClutchRate = KitInput::ClutchRate();
    SelectSoundFilterSet();

    // Signals: the lamps blink as the blink routine reads this.
    if (KeyDown(turnSignalLeftKey)) TurnSignalStatus = Enums::TurnSignal::Left;
    if (KeyDown(turnSignalRightKey)) TurnSignalStatus = Enums::TurnSignal::Right;
    if (KeyDown(turnSignalAllFour)) TurnSignalStatus = Enums::TurnSignal::All;
    if (KeyDown(turnSignalOff)) TurnSignalStatus = Enums::TurnSignal::Off;

    // In a frame where one of the drive keys goes down (or the hand brake comes up), every one of them held acts.
    if (KeyDown(LaunchControl) || KeyDown(ShiftUp) || KeyDown(ShiftDown) || KeyUp(HandBrake)) {
        if (Key(LaunchControl)) LaunchControlMode = NextMode(LaunchControlMode);
        const auto gears = static_cast<int>(GearRatios.size());
        if (GearRate > 0) {
            if (Key(ShiftDown) && currentGear > 0 &&
                MaxEngineRpm >= GearRatios[static_cast<size_t>(currentGear - 1)] * finalRatio * velocityBasedWheelRpm)
                StartShift(Enums::ShiftDirection::Down);
            if (Key(ShiftUp) && currentGear < gears - 1 &&
                MinEngineRpm <= GearRatios[static_cast<size_t>(currentGear + 1)] * finalRatio * velocityBasedWheelRpm)
                StartShift(Enums::ShiftDirection::Up);
        }
    }
    if (KeyDown(HandBrake)) handBrakeActive = true;
    if (KeyUp(HandBrake)) handBrakeActive = false;
}
