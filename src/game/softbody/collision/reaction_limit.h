#pragma once

#include "engine/math/vector.h"

/// The share of a collision tick's node reactions that the car body may take. Each node pushes back with a force
/// of its own, and a slow car that meets a wall with a hundred nodes at once would otherwise be thrown back far
/// faster than it came; the reactions together may at most stop the car within the one physics step they act for.
/// `total` is their sum in newtons, `step` the physics step in seconds, `mass` kilograms, `speed` the car's in m/s.
float ReactionScale(engine::Vec3 total, float step, float mass, float speed);

/// How much stiffer than the reactions' own tuning a car's frame is: a car heavier than `referenceMass` (kilograms)
/// stands on a frame as much stiffer as it is heavier, so that a truck crumples about as far as the saloon does at
/// one speed instead of driving its nose through its cab; a lighter car is not made softer. 1 when either mass is
/// not above 0.
float FrameStiffness(float mass, float referenceMass);
