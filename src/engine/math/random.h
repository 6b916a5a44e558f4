#pragma once

#include <cstdint>

#include "engine/math/vector.h"

namespace engine {

/// The engine's global generator. Integers exclude the top, floats include both ends. Tests set the seed.
namespace Random {
/// The seed the generator starts from in a new process.
inline constexpr uint64_t kStartSeed = 5489;
void Seed(uint64_t seed);
int Range(int min, int maxExclusive);
float Range(float min, float maxInclusive);
/// A float in [0, 1], both ends included.
float Value();
/// A point uniformly inside the unit disc (x, y), edge included.
Vec2 InsideUnitCircle();
/// A point uniformly inside the unit ball, surface included.
Vec3 InsideUnitSphere();
}  // namespace Random

}  // namespace engine
