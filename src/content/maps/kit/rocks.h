#pragma once

#include <cstdint>

#include "content/maps/kit/prop_batch.h"
#include "engine/math/vector.h"

namespace content::kit {

/// A faceted boulder half sunk into the ground.
struct RockShape {
    engine::Vec3 at{0};                        ///< where its base centre meets the ground
    engine::Vec3 size{2.4f, 1.6f, 2.0f};       ///< metres
    float yaw = 0;                             ///< degrees
    uint32_t seed = 1;                         ///< picks its lumps
    engine::Vec4 tint{0.62f, 0.3f, 0.18f, 1};  ///< red sandstone
};
void Rock(PropBatch& batch, const RockShape& shape);

/// A flat-topped rock tower in bands of colour: a talus skirt, sheer banded walls and a cap. Wide, it is a butte
/// or mesa; narrow and tall, a spire.
struct ButteShape {
    engine::Vec3 at{0};                         ///< centre of its foot, on the ground
    float radius = 60;                          ///< metres, of the walls
    float height = 70;                          ///< metres, foot to top
    uint32_t seed = 1;                          ///< picks its outline
    int sides = 13;                             ///< corners of its outline
    engine::Vec4 wall{0.66f, 0.29f, 0.16f, 1};  ///< the main red of the cliffs
    engine::Vec4 band{0.83f, 0.55f, 0.36f, 1};  ///< the pale layers between
    engine::Vec4 cap{0.74f, 0.5f, 0.32f, 1};    ///< the top
};
void Butte(PropBatch& batch, const ButteShape& shape);

}  // namespace content::kit
