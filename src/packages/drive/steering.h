#pragma once

#include "packages/drive/car_settings.h"

namespace drive {

/// Degrees of the front wheels at full lock at a speed in km/h: the full low-speed lock when parked, narrowing
/// smoothly to the high-speed angle, so that a keyboard's full lock at speed asks for a curve the tyres can hold.
float MaxSteerAngle(const SteeringSettings& steering, float speedKmh);

/// The steering position -1..1 moved towards `target` over `dt` seconds: quick when parked, calmer at speed, and
/// quickest back to centre, so a tap of a key is a correction rather than a jerk.
float SteerTowards(const SteeringSettings& steering, float current, float target, float speedKmh, float dt);

/// The share of the steering input that reaches the wheels at a speed: 1 unless the sheet softens the steering
/// with speed, then sensitivityFactor / (sensitivityFactor + |speed|).
float SensitivityScale(const SteeringSettings& steering, float speedKmh);

/// A front wheel's own angle for the car's steer angle (degrees, + right): the inner wheel turns further.
float WheelSteerAngle(float steerAngle, bool leftWheel, float ackermann);

}  // namespace drive
