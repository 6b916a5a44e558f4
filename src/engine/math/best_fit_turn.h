#pragma once

#include <span>

#include "engine/math/vector.h"

namespace engine {

/// The mean of a set of points, or the origin for none.
Vec3 Centre(std::span<const Vec3> points);

/// The turn that best carries the points `from`, about their centre, onto the points `to` about theirs (the rotation
/// of the polar decomposition of their spread), refined from `start`: a rigid turn of the points gives that turn
/// exactly, and a bent or stretched set the turn of its bulk. Identity for fewer than two points.
Quat BestFitTurn(std::span<const Vec3> from, std::span<const Vec3> to, Quat start = Quat(1, 0, 0, 0));

}  // namespace engine
