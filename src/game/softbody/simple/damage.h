#pragma once

#include <span>

#include "engine/math/vector.h"

/// The dent of one impact over a car's nodes: every node closer to the impact than the impact radius moves the same
/// depth along the dent direction; the others stay. The radius is the impact speed kept within 0.1 and `maxRadius`,
/// the depth the speed times the radius, at most `deformationStrength`. One node's work reads the two position lists
/// and writes only its own element of `NewVerties`.
struct Damage {
    std::span<const engine::Vec3> StartOriginalVerties;       ///< rest local positions (carried along)
    std::span<const engine::Vec3> OriginalVerties;            ///< current local positions
    std::span<const engine::Vec3> OriginalVertiesWorldSpace;  ///< current world positions
    std::span<engine::Vec3> NewVerties;                       ///< new local positions
    engine::Vec3 impactPoint{0};                              ///< in the car's frame (carried along)
    engine::Vec3 impactPointWorld{0};
    float impactVelocity = 0;               ///< length of the impact vector
    float deformationStrength = 0;          ///< metres: the deepest dent
    float deformationDamageMultiplyer = 1;  ///< carried along
    float maxRadius = 0;                    ///< metres
    engine::Vec3 normal{0};                 ///< unit dent direction in the car's frame, or zero for no dent
    bool fromStayCollision = false;

    /// The radius of this impact, metres.
    float ImpactRadius() const;
    /// Node `i`.
    void Execute(int i) const;
    /// Every node, on the calling thread: a car has a few hundred, fewer than waking the workers is worth.
    void Run() const;
};
