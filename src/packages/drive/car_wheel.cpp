/*
 * Reads a wheel's live state from the car's model and merges per-wheel overrides with the car's
 * defaults into a WheelSetup.
 */
#include "packages/drive/car_wheel.h"

#include "packages/drive/car_controller.h"

namespace drive {

namespace {
const WheelState kNoState{};
}

const WheelState& CarWheel::State() const {
    CarController* car = car_.Get();
    // A wheel with no car, or still at index -1, reads as the default state.
    if (!car || index_ < 0 || index_ >= car->Model().WheelCount()) return kNoState;
    return car->Model().Wheel(index_);
}

WheelSetup CarWheel::Setup(bool front, bool left, DriveLayout layout) const {
    // For Rear the inner comparison is false, which equals `front` only on rear wheels.
    bool driven = layout == DriveLayout::AllWheel || (layout == DriveLayout::Front) == front;
    return {
        .front = front,
        .left = left,
        .canSteer = canSteer.value_or(front),
        .steerMultiplier = steerMultiplier,
        .canPower = canPower.value_or(driven),
        .powerMultiplier = powerMultiplier,
        .canBrake = canBrake,
        .handbrake = handbrake.value_or(!front),
        .deflated = deflated_,
    };
}

}  // namespace drive
