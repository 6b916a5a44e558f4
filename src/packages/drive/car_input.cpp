/*
 * Names the input's fields for a record and clamps its analogue controls, leaving the switches as
 * they are.
 */
#include "packages/drive/car_input.h"

#include <algorithm>
#include <cmath>

namespace drive {

void CarInput::Fields(engine::Record& r) {
    r("throttle", throttle);
    r("brake", brake);
    r("steer", steer);
    r("handbrake", handbrake);
    r("clutch", clutch);
    r("nitro", nitro);
    r("gearUp", gearUp);
    r("gearDown", gearDown);
}

namespace {
// `std::clamp` would hand a NaN straight back, as comparisons with it are false, so it is caught
// first.
float Within(float value, float low, float high) { return std::isnan(value) ? 0 : std::clamp(value, low, high); }
}  // namespace

CarInput Sanitised(CarInput input) {
    input.throttle = Within(input.throttle, 0, 1);
    input.brake = Within(input.brake, 0, 1);
    input.steer = Within(input.steer, -1, 1);
    input.handbrake = Within(input.handbrake, 0, 1);
    input.clutch = Within(input.clutch, 0, 1);
    return input;
}

}  // namespace drive
