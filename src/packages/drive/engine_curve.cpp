/*
 * Models crank torque as two parabolas meeting at the torque peak, blends in engine braking as the
 * throttle closes, and finds peak power by sampling the same curve.
 */
#include "packages/drive/engine_curve.h"

#include <algorithm>

namespace drive {

namespace {
float FullThrottleTorque(const EngineSettings& engine, float rpm) {
    rpm = std::clamp(rpm, 0.0f, engine.maxRpm);
    // At least 1 rpm, so a peak at idle or at the limiter cannot divide by zero.
    float low = std::max(1.0f, engine.peakTorqueRpm - engine.idleRpm);
    float high = std::max(1.0f, engine.maxRpm - engine.peakTorqueRpm);
    if (rpm <= engine.peakTorqueRpm) {
        float below = std::min(1.0f, (engine.peakTorqueRpm - rpm) / low);
        // With the defaults, 900 rpm gives below = 1 and 280 * 0.55 = 154 Nm; lower rpm stays
        // there.
        return engine.peakTorque * (1 - (1 - engine.idleTorqueFraction) * below * below);
    }
    float above = (rpm - engine.peakTorqueRpm) / high;
    return engine.peakTorque * (1 - (1 - engine.limitTorqueFraction) * above * above);
}
}  // namespace

float EngineTorque(const EngineSettings& engine, float rpm, float throttle) {
    throttle = std::clamp(throttle, 0.0f, 1.0f);
    // Braking keeps growing past the limiter, up to 1.5 times: 67.5 Nm by default.
    float braking = engine.brakingTorque * std::clamp(rpm / std::max(1.0f, engine.maxRpm), 0.0f, 1.5f);
    return FullThrottleTorque(engine, rpm) * throttle - braking * (1 - throttle);
}

PowerPeak PeakPower(const EngineSettings& engine) {
    constexpr int kSamples = 400;
    PowerPeak best{0, engine.idleRpm};
    for (int i = 0; i <= kSamples; ++i) {
        // Samples include both ends; on a tie the lower rpm wins.
        float rpm = engine.idleRpm + (engine.maxRpm - engine.idleRpm) * static_cast<float>(i) / kSamples;
        float watts = FullThrottleTorque(engine, rpm) * rpm / kRpmPerRadianPerSecond;
        if (watts > best.watts) best = {watts, rpm};
    }
    return best;
}

}  // namespace drive
