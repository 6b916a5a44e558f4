#pragma once

#include "engine/math/vector.h"

namespace engine {
class Object;
}

namespace content {

/// Where a driving scene's car may appear.
struct SpawnSlot {
    engine::Vec3 at{0};
    float heading = 0;  ///< degrees right of +z
};

/// What every driving scene shares: the sun, the level driver with its spawn point, the collision manager and the
/// chase camera. A map adds only its world, then calls this.
void BuildDrivingRig(const SpawnSlot& spawn);

}  // namespace content
