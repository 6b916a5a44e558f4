#pragma once

// How a soft tyre's rubber gives under the car: the tread between the hub and the ground sags towards the ground as
// the load grows, the ground flattens what would reach through it, and the sidewalls bulge out beside the flat.
// Plain arithmetic over the tyre's rest vertices, in the tyre's own frame: hub at the origin, axle along x.

#include <limits>
#include <span>
#include <vector>

#include "engine/math/vector.h"

namespace carState {

struct TyreSquash {
    engine::Vec3 down{0, -1, 0};  ///< unit, from the hub towards the ground
    /// Metres from the hub to the ground along `down`; infinite in the air.
    float ground = std::numeric_limits<float>::infinity();
    float sag = 0;    ///< metres the tread sags towards the ground at the bottom
    float bulge = 0;  ///< metres a sidewall swells out per metre the ground flattens the tread
    float leastRadius =
        0;  ///< metres: the ground flattens the tread no nearer the hub than this; the rim takes the rest
    float innerRadius = 0;  ///< metres: where the rubber sits on the rim, which never moves
    float outerRadius = 1;  ///< metres: the tread's radius at rest
};

/// The tyre's radii at rest about its axle (x): where it meets the rim and its tread.
struct TyreRadii {
    float inner = 0, outer = 0;
};
TyreRadii RadiiOf(std::span<const engine::Vec3> rest);

/// Each rest vertex's distance from the axle, which `SquashTyre` reads at every frame.
std::vector<float> AxleDistances(std::span<const engine::Vec3> rest);

/// Writes the squashed shape of `rest` into `out` (the same length), `fromAxle` holding `AxleDistances(rest)`.
void SquashTyre(std::span<const engine::Vec3> rest, std::span<const float> fromAxle, const TyreSquash& squash,
                std::span<engine::Vec3> out);
/// The same, working the distances from the axle out on the way.
void SquashTyre(std::span<const engine::Vec3> rest, const TyreSquash& squash, std::span<engine::Vec3> out);

}  // namespace carState
