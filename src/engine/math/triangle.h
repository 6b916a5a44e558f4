#pragma once

#include "engine/math/vector.h"

namespace engine {

/// The point of triangle abc nearest to p (its corners, edges and face all counting).
Vec3 ClosestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);

}  // namespace engine
