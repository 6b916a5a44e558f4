#pragma once

#include <cstdint>

#include "content/maps/kit/prop_batch.h"
#include "content/maps/kit/rocks.h"
#include "engine/math/vector.h"

namespace content::kit {

/// The horizon: a ring of far hills or peaks round the map on a plain that reaches past the far plane, drawn only.
struct FarRingShape {
    int count = 24;
    float base = 0;                 ///< metres: the plain's height; the hills stand a little into it
    float distance = 1100;          ///< metres from the centre to the nearest
    float depth = 300;              ///< metres further the farthest may be
    engine::Vec2 radius{120, 160};  ///< metres: the smallest and how much larger the largest is
    engine::Vec2 height{60, 140};   ///< metres, the same way
    int sides = 9;
    uint32_t seed = 300;
    ButteShape look;  ///< colours of walls, bands and caps
    engine::Vec4 plain{0.36f, 0.45f, 0.3f, 1};
};
void FarRing(PropBatch& batch, const FarRingShape& shape);

}  // namespace content::kit
