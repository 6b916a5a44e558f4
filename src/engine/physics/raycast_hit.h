#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {

class Collider;
class RigidBody;

/// What a ray or a swept sphere hit.
struct RaycastHit {
    Vec3 point{0};       ///< world position of the hit
    Vec3 normal{0};      ///< unit surface normal at the hit, facing the ray
    float distance = 0;  ///< metres from the origin along the direction (for a sphere: its centre's travel)
    Ref<Collider> collider;
    Ref<RigidBody> body;  ///< empty for static geometry
    int surface = 0;      ///< the collider material's `surface`
    int triangle = -1;    ///< triangle index of a mesh collider, else -1
    Vec2 uv{0};           ///< texture coordinate of a mesh hit (first UV set), only from `Collider::Raycast`
};

}  // namespace engine
