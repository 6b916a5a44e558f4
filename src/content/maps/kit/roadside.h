#pragma once

#include "content/maps/kit/height_grid.h"
#include "content/maps/kit/prop_batch.h"
#include "engine/math/vector.h"

namespace content::kit {

/// A row of concrete barrier blocks from `from` to `to` (x, z), standing on the ground, each block solid.
struct BarrierRow {
    engine::Vec2 from{0};
    engine::Vec2 to{0, 12};
    float blockLength = 3;              ///< metres
    engine::Vec3 block{0.6f, 0.9f, 0};  ///< width and height in metres; the length comes from above
    engine::Vec4 tint{0.75f, 0.72f, 0.66f, 1};
    engine::Vec4 stripe{0.82f, 0.16f, 0.08f, 1};  ///< every other block
};
void Barriers(PropBatch& batch, const HeightGrid& ground, const BarrierRow& row);

/// A board on a post, facing `facing` degrees right of +z: warnings and route signs. Its post is solid.
struct SignShape {
    engine::Vec2 at{0};
    float facing = 0;
    float height = 2.2f;             ///< metres to the board's centre
    engine::Vec2 board{1.2f, 0.9f};  ///< metres
    engine::Vec4 face{0.95f, 0.72f, 0.1f, 1};
    bool diamond = true;  ///< turned 45 degrees, as warning signs are
};
void Sign(PropBatch& batch, const HeightGrid& ground, const SignShape& shape);

/// A low desert shrub of a few faceted clumps, drawn only: cars drive through it.
struct BushShape {
    engine::Vec2 at{0};
    float size = 1.2f;  ///< metres across
    uint32_t seed = 1;
    engine::Vec4 tint{0.5f, 0.55f, 0.32f, 1};
    int segments = 6;  ///< around each clump; the far version of a map's scatter takes fewer
};
/// The shrubs' clumps with fewer segments, for props seen only from afar: the same places, sizes and tints.
inline constexpr int kFarBushSegments = 4;
void Bush(PropBatch& batch, const HeightGrid& ground, const BushShape& shape);

}  // namespace content::kit
