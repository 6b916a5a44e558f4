#pragma once

#include "engine/math/vector.h"

namespace engine {
class BoxCollider;
}

/// Where a point stands against a box collider, in the box object's own frame (its scale included).
struct BoxContact {
    engine::Vec3 closest{0};  ///< world: the box's closest point, the point itself when inside
    bool inside = false;      ///< strictly within the box on every axis
    float distance = 0;       ///< metres from the point to `closest`

    static BoxContact Of(const engine::BoxCollider& box, engine::Vec3 point);
};

/// The unit direction of `v`, or zero when it is no longer than 1e-5.
engine::Vec3 DirectionOrZero(engine::Vec3 v);
