#pragma once

#include "engine/math/vector.h"

/// The arithmetic of the wind, apart from the scene: it blows where the clouds drift, harder as the weather wets.
namespace wind {

/// Metres per second of the wind along the clouds' drift `direction` (its height ignored): `calm` when dry, `storm`
/// in full rain. Zero for a drift straight up or down.
engine::Vec3 Velocity(engine::Vec3 direction, float wetness, float calm, float storm);
/// Degrees right of +z towards which the wind blows; 0 without a direction on the ground.
float Heading(engine::Vec3 direction);

}  // namespace wind
