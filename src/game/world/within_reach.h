#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {
class Collider;
class Object;
class RigidBody;
}  // namespace engine

// A car's look around itself for what could touch it before its next look: the box around its body's own solid
// colliders, widened by a reach and by how far the car goes meanwhile, held against the boxes in the broadphase.

/// The solid colliders of `car` and below it that belong to `body`: the car's own hull.
std::vector<engine::Ref<engine::Collider>> HullOf(const engine::Object& car, const engine::RigidBody* body);

/// The box around the world bounds of those colliders of `hull` that are in the world; false when none is.
bool HullBox(const std::vector<engine::Ref<engine::Collider>>& hull, engine::Vec3& low, engine::Vec3& high);

/// Metres a look around a car's box reaches: `reach`, and as far as `body` goes in `ahead` seconds.
float ReachAround(const engine::RigidBody& body, float reach, float ahead);
