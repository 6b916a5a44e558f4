/*
 * Turns a gear number into an overall ratio and picks the automatic's gear from wheel speed and
 * throttle. AutomaticGear keeps no state: it scales both shift points by the throttle, predicts
 * the rpm in the neighbouring gear through TotalRatio, and moves by at most one gear a call.
 */
#include "packages/drive/gearbox.h"

#include <algorithm>
#include <cmath>

namespace drive {

namespace {
constexpr float kBandMargin = 250;               ///< rpm a new gear must sit inside its band
constexpr float kLightThrottleUpShare = 0.55f;   ///< share of the upshift rpm used at closed throttle
constexpr float kLightThrottleDownShare = 0.5f;  ///< share of the downshift rpm used at closed throttle
}  // namespace

int TopGear(const GearboxSettings& gearbox) { return static_cast<int>(gearbox.ratios.size()); }

float TotalRatio(const GearboxSettings& gearbox, int gear) {
    if (gear == kReverseGear) return -gearbox.reverseRatio * gearbox.finalDrive;
    if (gear < 1 || gear > TopGear(gearbox)) return 0;
    return gearbox.ratios[static_cast<size_t>(gear - 1)] * gearbox.finalDrive;
}

int AutomaticGear(const GearboxSettings& gearbox, int gear, float wheelRpm, float throttle) {
    int top = TopGear(gearbox);
    if (top == 0) return kNeutralGear;
    // Reverse and neutral count as first here, so the answer is a forward gear whenever the box
    // has one.
    gear = std::clamp(gear, 1, top);
    wheelRpm = std::fabs(wheelRpm);
    float rpm = wheelRpm * TotalRatio(gearbox, gear);
    throttle = std::clamp(throttle, 0.0f, 1.0f);
    // With a shiftUpRpm of 6000 this gives 3300 at closed throttle, 4650 at half and 6000 at full.
    float upRpm = gearbox.shiftUpRpm * (kLightThrottleUpShare + (1 - kLightThrottleUpShare) * throttle);
    float downRpm = gearbox.shiftDownRpm * (kLightThrottleDownShare + (1 - kLightThrottleDownShare) * throttle);
    if (gear < top && rpm > upRpm) {
        float nextRpm = wheelRpm * TotalRatio(gearbox, gear + 1);
        if (nextRpm > downRpm + kBandMargin) return gear + 1;
    }
    if (gear > 1 && rpm < downRpm) {
        float lowerRpm = wheelRpm * TotalRatio(gearbox, gear - 1);
        if (lowerRpm < upRpm - kBandMargin) return gear - 1;
    }
    return gear;
}

}  // namespace drive
