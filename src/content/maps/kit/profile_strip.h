#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/render/mesh.h"

namespace content::kit {

/// A solid drawn by sweeping a side profile straight across: ramps, bumps, half-pipes and steps are all a line of
/// (z, y) points pushed `width` metres along x, with side walls down to `base`.
struct ProfileStrip {
    std::vector<engine::Vec2> profile;  ///< (z, y) in order along the surface
    float width = 5;                    ///< metres along x, centred on 0
    float base = -1.5f;                 ///< metres: how far down the side walls reach
    float stripe = 1;                   ///< metres of surface between colour changes
    engine::Vec4 light{0.78f, 0.74f, 0.68f, 1};
    engine::Vec4 dark{0.6f, 0.57f, 0.52f, 1};
    engine::Vec4 side{0.95f, 0.68f, 0.08f, 1};
    bool closeEnd = true;  ///< a wall down from the last point
};

/// Appends the strip to `mesh` (sub-mesh 0), flat-shaded and tinted.
void AddProfileStrip(engine::Mesh& mesh, const ProfileStrip& strip);

}  // namespace content::kit
