#pragma once

#include <cstdint>

#include "content/maps/kit/prop_batch.h"
#include "engine/math/vector.h"

namespace content::kit {

/// A city block's building: a body with floors of window bands between piers, a shop front at street level with an
/// awning, a parapet and roof plant. Solid where its batch is solid.
struct BuildingShape {
    engine::Vec3 at{0};              ///< centre of its footprint on the ground
    engine::Vec2 footprint{16, 16};  ///< metres along x and z before turning
    float height = 18;               ///< metres to the roof
    float yaw = 0;                   ///< degrees
    uint32_t seed = 1;               ///< picks its window rhythm and roof plant
    engine::Vec4 wall{0.78f, 0.7f, 0.6f, 1};
    engine::Vec4 glass{0.42f, 0.52f, 0.62f, 1};
    engine::Vec4 trim{0.9f, 0.88f, 0.84f, 1};
    engine::Vec4 awning{0.75f, 0.2f, 0.16f, 1};
};
void Building(PropBatch& batch, const BuildingShape& shape);

}  // namespace content::kit
