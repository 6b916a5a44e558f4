#pragma once

#include <cmath>

#include "engine/math/vector.h"

/// Whether `centre` lies within `reach` of `point`, and if so the unit direction from the point to the centre
/// (zero when they coincide) and the depth, zero or negative: how far the point must move along that direction,
/// backwards, to stand at the reach. The sphere test that mud and metal share.
inline bool WithinReach(engine::Vec3 point, engine::Vec3 centre, float reach, engine::Vec3& direction, float& depth) {
    engine::Vec3 toCentre = centre - point;
    float squared = glm::dot(toCentre, toCentre);
    if (squared > reach * reach) return false;
    float distance = std::sqrt(squared);
    direction = distance > 0 ? toCentre / distance : engine::Vec3(0);
    depth = distance - reach;
    return true;
}
