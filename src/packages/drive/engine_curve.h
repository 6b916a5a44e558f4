#pragma once

#include "packages/drive/car_settings.h"

namespace drive {

inline constexpr float kRpmPerRadianPerSecond = 60.0f / (2.0f * 3.14159265f);

/// Torque in Nm at the crank at `rpm` and throttle 0..1: the full-throttle curve scaled by the throttle, less the
/// engine's own braking where the throttle is shut. The curve rises from idle to its peak and falls towards the
/// limiter, each side a parabola, so power keeps rising past the torque peak as in a real engine.
float EngineTorque(const EngineSettings& engine, float rpm, float throttle);

/// The highest power of the full-throttle curve between idle and the limiter, in watts, and the rpm it is at.
struct PowerPeak {
    float watts;
    float rpm;
};
PowerPeak PeakPower(const EngineSettings& engine);

}  // namespace drive
