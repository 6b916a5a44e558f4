/*
 * Turns the finger's movement round the wheel's centre into a steering angle by summing changes of
 * bearing, so it does not matter where on the wheel the finger lands. Pressed records the starting
 * bearing, Moved adds each difference to angle_, and OnUiUpdate runs the angle back to zero once
 * the wheel is not held, then places the mark from it.
 */
#include "game/level/controls/steering_wheel_dial.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/units.h"

namespace {
constexpr float kHalfTurnDegrees = 180;
}  // namespace

bool steeringWheelDial::Bearing(engine::Vec2 pointer, float& degrees) const {
    engine::Vec2 offset = pointer - Box().ScreenArea().Center();
    if (glm::length(offset) <= centerDeadZonePixels) return false;
    degrees = std::atan2(offset.x, offset.y) * engine::kDegreesPerRadian;
    return true;
}

void steeringWheelDial::Pressed(engine::Vec2 pointer) { hasBearing_ = Bearing(pointer, lastBearing_); }

void steeringWheelDial::Moved(engine::Vec2 pointer) {
    float bearing = 0;
    if (!Bearing(pointer, bearing)) return;
    if (hasBearing_) {
        // The shorter way round, so that crossing the bottom of the wheel does not jump a whole turn.
        float change = bearing - lastBearing_;
        if (change > kHalfTurnDegrees) change -= 2 * kHalfTurnDegrees;
        // From 170 to -170 degrees the raw change is -340; adding 360 gives the 20 degrees
        // clockwise that the finger moved.
        if (change < -kHalfTurnDegrees) change += 2 * kHalfTurnDegrees;
        angle_ = std::clamp(angle_ + change, -lockDegrees, lockDegrees);
    }
    // Stored even when the clamp held the angle, so at full lock turning back takes effect at
    // once.
    lastBearing_ = bearing;
    hasBearing_ = true;
}

void steeringWheelDial::OnUiUpdate(float seconds) {
    fingerControl::OnUiUpdate(seconds);
    if (!Held()) {
        float back = returnDegreesPerSecond * seconds;
        angle_ = angle_ > 0 ? std::max(0.0f, angle_ - back) : std::min(0.0f, angle_ + back);
    }
    if (engine::RectTransform* dot = mark.Get()) {
        float radius = Box().Area().Size().x * 0.5f * markRadiusShare;
        float radians = angle_ / engine::kDegreesPerRadian;
        dot->anchoredPosition = {std::sin(radians) * radius, std::cos(radians) * radius};
    }
}
