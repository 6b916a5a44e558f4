#pragma once

#include "engine/math/numbers.h"

namespace EndlesRoad {

/// Where the Z `z` lies on the way from `startZ` to `finishZ`, 0..1; 0 when the two are level.
inline float RoadProgress(float z, float startZ, float finishZ) {
    if (startZ == finishZ) return 0;
    return engine::Clamp01((z - startZ) / (finishZ - startZ));
}

}  // namespace EndlesRoad
