/*
 * Stateless arithmetic: results depend on the arguments alone, and divisors must not be zero.
 */
#include "game/kitcar/car/kit_car_control_functions.h"

#include <cmath>

namespace KitCarControl {

// With 3000, 1000 and 3250 the window is 2500 to 3500 and the result 0.75.
float KitCarControlFunctions::IntervalPos(float SoundRpm, float RpmInterval, float CenterRpm) const {
    const float low = SoundRpm - RpmInterval / 2, high = SoundRpm + RpmInterval / 2;
    return std::abs(CenterRpm - low) / (high - low);
}

// A road rpm of 400 against a wheel rpm of 500 leaves 0.8 of the share.
float KitCarControlFunctions::MotorTorque(bool TC, float VelocityBasedWheelRpm, float WheelRpm, float WheelTorque,
                                          float PoweredWheelCount) const {
    const float share = WheelTorque / PoweredWheelCount;
    return TC ? VelocityBasedWheelRpm / WheelRpm * share : share;
}

float KitCarControlFunctions::ABSBrakeRate(float Frequency, bool ABSReleaseActive, float) const {
    return ABSReleaseActive ? -Frequency : Frequency;
}

}  // namespace KitCarControl
