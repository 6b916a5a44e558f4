#pragma once

#include "engine/storage/record.h"

namespace drive {

/// What whoever drives the car asks of it this step: the keyboard, touch controls, a gamepad, a bot, a replay, or
/// the car's own gadgets (a rocket feeding its own throttle). Gear requests are taken once and then cleared.
struct CarInput {
    float throttle = 0;   ///< 0..1
    float brake = 0;      ///< 0..1; with the automatic, held at a standstill it selects reverse
    float steer = 0;      ///< -1 full left .. 1 full right
    float handbrake = 0;  ///< 0..1
    float clutch = 0;     ///< 0..1 pressed, for a driver who works it; the automatic works it itself
    bool nitro = false;
    bool gearUp = false;
    bool gearDown = false;
    void Fields(engine::Record& r);
};

/// The input clamped to its ranges, with NaN read as released.
CarInput Sanitised(CarInput input);

}  // namespace drive
