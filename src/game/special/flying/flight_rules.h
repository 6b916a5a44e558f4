#pragma once

// The flying car's flight as plain arithmetic, which `FlyingCar` applies to its body each physics step.

#include "engine/math/vector.h"

namespace flight {

/// The share of full climbing strength `seconds` after lift-off: `start` at lift-off, eased up to 1 over `ramp` s.
float ClimbStrength(float seconds, float ramp, float start);

/// The climb (+) or sink (-) input once the ceiling has had its say: climbing fades over the `softZone` below the
/// ceiling and stops at it; sinking is never scaled. `margin` is the ceiling's height above the car, m.
float VerticalInput(float throttle, float brake, float margin, float softZone);

/// The velocity written back each step: its vertical speed held within `maxVertical` and pulled down when the car is
/// above its ceiling (`margin` < 0), its horizontal part turned toward the car's heading `forward` by the share
/// `alignSpeed` × `dt`.
engine::Vec3 FlightVelocity(engine::Vec3 velocity, engine::Vec3 forward, float margin, float softZone,
                            float maxVertical, float returnAcceleration, float alignSpeed, float dt);

}  // namespace flight
