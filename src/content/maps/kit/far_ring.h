#pragma once

#include <cstdint>
#include <functional>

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

/// `count` places round the map's centre at evenly spaced, jittered angles, each `distance` plus up to `spread`
/// metres out: where the far hills or buttes of a horizon stand. `place` gets each one's own seed (`seed` plus its
/// index) and its ground position.
void AroundTheHorizon(int count, uint32_t seed, float distance, float spread,
                      const std::function<void(uint32_t seed, engine::Vec2 xz)>& place);

}  // namespace content::kit
