#pragma once

#include <functional>

#include "engine/math/vector.h"

namespace content::kit {

/// A patch of deep mud lying on the ground: a finely meshed surface a little above the ground that the wheels
/// rut, a floor that reads as mud to the tyres, and the trigger that wakes the ruts.
struct MudShape {
    engine::Vec3 at{0};         ///< centre, on the ground
    engine::Vec2 size{12, 10};  ///< metres across x and z
    float heading = 0;          ///< degrees
    float thickness = 0.22f;    ///< metres of mud above the ground
    float spacing = 0.25f;      ///< metres between the surface's vertices
    engine::Vec4 tint{0.24f, 0.16f, 0.09f, 1};
};

/// `groundHeight` gives the ground under a world point (x, z); a flat ground passes nothing.
void MudPatch(const MudShape& shape, const std::function<float(engine::Vec2)>& groundHeight = {});

}  // namespace content::kit
