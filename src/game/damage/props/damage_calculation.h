#pragma once

#include <span>

#include "engine/math/vector.h"

/// The dent of one impact over a prop's vertices: each vertex within the dent radius of the impact moves along the
/// dent direction, most at the point and less with distance (a bell of the radius' width); the radius is half the
/// impact speed, at most `maxRadius` and at least 0.1. A prop without a collider of its own also gets a ripple of
/// gradient noise around the dent. One vertex's work reads `OriginalVerties` and writes only its own element of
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
    /// The bell of a dent: exp(-d² / 2r²) at distance d of `originalVertex` from `controlVertex`, 0 beyond `radius`.
    static float Weight(engine::Vec3 controlVertex, engine::Vec3 originalVertex, float radius);
    /// Smooth gradient noise of the plane, -1..1, and 0 at every point of whole coordinates.
    static float PerlinNoise(float x, float y);
    static float Fade(float t);
    /// The permutation's entry `i` modulo 256.
    static int P(int i);
    /// The gradient of corner hash `hash` at offset (x, y).
    static float Grad(int hash, float x, float y);
    /// The 256 entries of the reference permutation of improved gradient noise, in its order.
    static const int Perm[256];
    /// Vertex `i`.
    void Execute(int i) const;
    /// Every vertex, in batches of 256 over the workers.
    void Run() const;
};
