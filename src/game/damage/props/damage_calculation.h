#pragma once

#include <span>

#include "engine/math/vector.h"

/// The dent of one impact over a prop's vertices: each vertex within the dent radius of the impact moves along the
/// dent direction, most at the point and less with distance (a bell of the radius' width); the radius is half the
/// impact speed, at most `maxRadius` and at least 0.1. A prop without a collider of its own also gets a ripple of
/// surface noise around the dent. One vertex's work reads `OriginalVerties` and writes only its own element of
/// `NewVerties`.
struct DamageCalculation {
    std::span<const engine::Vec3> StartOriginalVerties;  ///< the undamaged vertices (carried along)
    std::span<const engine::Vec3> OriginalVerties;       ///< the vertices now, in the prop's frame
    std::span<engine::Vec3> NewVerties;
    engine::Vec3 impactPoint{0};            ///< in the prop's frame
    float impactVelocity = 0;               ///< m/s
    float deformationStrength = 0;          ///< metres: the farthest a vertex moves
    float deformationDamageMultiplyer = 1;  ///< carried along
    float noizeSize = 0;                    ///< metres: the ripple's height
    float maxRadius = 0;                    ///< metres
    engine::Vec3 normal{0};                 ///< unit dent direction in the prop's frame, or zero
    bool fromStayCollision = false;
    bool collider = false;  ///< the prop has a collider of its own: no ripple

    float DentRadius() const;
    /// Vertex `i`.
    void Execute(int i) const;
    /// Every vertex, in batches of 256 over the workers.
    void Run() const;
};
