#pragma once

// A gamepad's car controls: the left stick steers, the right trigger drives, the left trigger brakes, A is the
// handbrake, X the nitro, the shoulders shift. Sticks get a dead zone and a gentle curve so small corrections
// at speed stay small.

#include <string>

#include "packages/drive/car_input.h"

namespace drive {

/// What the pad reads this frame, from the input layer.
struct GamepadState {
    float leftX = 0;         ///< -1..1
    float leftTrigger = 0;   ///< 0..1
    float rightTrigger = 0;  ///< 0..1
    bool handbrake = false;  ///< held
    bool nitro = false;      ///< held
    bool shiftUp = false;    ///< pressed this frame
    bool shiftDown = false;  ///< pressed this frame
};

struct GamepadBinding {
    std::string handbrakeButton = "a";
    std::string nitroButton = "x";
    std::string shiftUpButton = "rightshoulder";
    std::string shiftDownButton = "leftshoulder";
    float deadZone = 0.12f;   ///< share of the stick's travel that does nothing
    float steerCurve = 1.6f;  ///< exponent: 1 linear, more makes the middle finer
    float triggerDeadZone = 0.05f;
    void Fields(engine::Record& r);
};

/// -1..1 from a raw axis: nothing inside the dead zone, then rising from 0 to 1 along the curve.
float ShapedAxis(float raw, float deadZone, float curve);

CarInput InputFromGamepad(const GamepadBinding& binding, const GamepadState& pad);

}  // namespace drive
