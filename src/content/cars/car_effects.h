#pragma once

#include "content/cars/car_description.h"

namespace engine {
class Object;
}
class neonRainbow;

namespace content {

/// Gives a built driving car its effects: flames out of the exhaust for nitro and backfires (not on an electric
/// car), the dust, grit and snow its wheels throw up from loose ground at speed, and the neon glow under it.
void AddCarEffects(engine::Object& root, const CarDescription& car, bool electric);

/// The glow under a car, a child "Neon" of `root` switched off until something lights it: a pool of light on the
/// road, wider than the car, in the colour its `neonRainbow` shows.
neonRainbow& AddNeonGlow(engine::Object& root, const CarDescription& car);

}  // namespace content
