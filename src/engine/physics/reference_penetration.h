#pragma once

#include "engine/math/vector.h"
#include "engine/physics/physics.h"

namespace engine {

class Collider;

/// The depth of a sphere in a collider found by the physics library's general pair test: what the closed forms of
/// `Physics::Penetration` are checked and timed against. Slow; not for game code.
bool ReferencePenetration(const Collider& collider, Vec3 centre, float radius, SpherePenetration& result);

}  // namespace engine
