#pragma once

#include "engine/math/vector.h"

namespace content::kit {

/// A standing panel of thin sheet metal between two posts that a car drives through, bending it round itself.
struct SheetMetalShape {
    engine::Vec3 at{0};             ///< centre of its foot, on the ground
    float heading = 0;              ///< degrees: the way a car meets its face
    engine::Vec2 size{4.5f, 1.8f};  ///< metres wide and tall
    float clearance = 0.15f;        ///< metres from the ground to its lower edge
    float spacing = 0.18f;          ///< metres between its vertices
    engine::Vec4 tint{0.72f, 0.74f, 0.76f, 1};
    engine::Vec4 stripe{0.92f, 0.62f, 0.1f, 1};  ///< the warning band across its middle
};
void SheetMetal(const SheetMetalShape& shape);

}  // namespace content::kit
