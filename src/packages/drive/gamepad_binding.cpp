/*
 * Turns one frame of pad state into a CarInput: the stick and both triggers pass through
 * ShapedAxis, the buttons are copied across, and the whole goes through Sanitised last.
 */
#include "packages/drive/gamepad_binding.h"

#include <algorithm>
#include <cmath>

namespace drive {

void GamepadBinding::Fields(engine::Record& r) {
    r("handbrakeButton", handbrakeButton);
    r("nitroButton", nitroButton);
    r("shiftUpButton", shiftUpButton);
    r("shiftDownButton", shiftDownButton);
    r("deadZone", deadZone);
    r("steerCurve", steerCurve);
    r("triggerDeadZone", triggerDeadZone);
}

float ShapedAxis(float raw, float deadZone, float curve) {
    if (!std::isfinite(raw)) return 0;
    float magnitude = std::min(1.0f, std::fabs(raw));
    // The cap keeps the divisor below at 0.05 or more, so a dead zone set to 1 cannot divide by
    // zero.
    deadZone = std::clamp(deadZone, 0.0f, 0.95f);
    if (magnitude <= deadZone) return 0;
    // With a dead zone of 0.12 and a curve of 1.6, a raw 0.56 becomes 0.44 / 0.88 = 0.5, then
    // about 0.33.
    float shaped = std::pow((magnitude - deadZone) / (1 - deadZone), std::max(0.1f, curve));
    return std::copysign(shaped, raw);
}

CarInput InputFromGamepad(const GamepadBinding& binding, const GamepadState& pad) {
    return Sanitised({
        .throttle = ShapedAxis(pad.rightTrigger, binding.triggerDeadZone, 1),
        .brake = ShapedAxis(pad.leftTrigger, binding.triggerDeadZone, 1),
        .steer = ShapedAxis(pad.leftX, binding.deadZone, binding.steerCurve),
        .handbrake = pad.handbrake ? 1.0f : 0.0f,
        .nitro = pad.nitro,
        .gearUp = pad.shiftUp,
        .gearDown = pad.shiftDown,
    });
}

}  // namespace drive
