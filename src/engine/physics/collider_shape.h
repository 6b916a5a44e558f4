#pragma once

#include "engine/math/triangle.h"
#include "engine/physics/physics_world.h"

namespace engine::physics_detail {

/// A new shape for the collider at its object's current scale, filling the state's size and triangle data; nullptr
/// when it has nothing to collide with (a mesh collider without a mesh).
btCollisionShape* BuildShape(ColliderState& state);
/// Whether a convex mesh collider's hull of `points` points keeps only its extreme points.
bool ReducesHull(bool simplified, size_t points);
/// A triangle mesh rather than a closed convex shape.
bool IsConcave(const ColliderState& state);
/// The faces of a convex mesh collider's hull, computed from its points when they changed.
const HullData& HullFaces(ColliderState& state);
/// The point of a hull's faces nearest `p`, in the hull's frame.
Vec3 NearestOnHullFaces(const HullData& hull, Vec3 p);
using engine::ClosestOnTriangle;

}  // namespace engine::physics_detail
