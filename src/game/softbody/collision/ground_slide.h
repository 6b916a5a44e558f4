#pragma once

#include "engine/math/vector.h"

/// Least upward share of a contact normal for the surface to count as ground (slopes up to 60 degrees).
inline constexpr float kGroundNormalUp = 0.5f;
/// Least share of a contact normal along the car's up axis for the contact to come from below the car.
inline constexpr float kFromBelowCar = 0.45f;
/// Whether a contact whose normal (out of what the car touches, into the car) is `normal` comes from below the car.
inline bool FromBelowCar(engine::Vec3 normal, engine::Vec3 carUp) { return glm::dot(normal, carUp) > kFromBelowCar; }
/// m/s at which the car's skin may come down onto ground and still be lying or sliding on it, not striking it: what a
/// fall of 20 cm reaches, and many times what a car sinks by between two collision ticks under its own weight.
inline constexpr float kSlideApproach = 2;

/// Whether a contact is ground that a car lying on its roof or side rests or slides on, rather than a blow to take:
/// the surface faces up in the world but not from below the car, and the car's skin at the contact (`pointVelocity`,
/// m/s) comes down onto it slower than `kSlideApproach`. `normal` points out of the ground into the car. The hard
/// hull carries such ground at any speed, and the nodes leave it alone: their reaction is one knock a collision tick,
/// made to take a blow, and under a car's weight it lets the body sink a little every tick while it pushes the roof's
/// nodes in by as much, so the roof would be crushed for as long as the car slid, and the car at last let through the
/// ground.
bool SlidesOnGround(engine::Vec3 normal, engine::Vec3 carUp, engine::Vec3 pointVelocity);
