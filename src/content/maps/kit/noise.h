#pragma once

// Deterministic noise for laying out maps: the same point and seed give the same value on every machine and run.

#include <cstdint>

#include "engine/math/vector.h"

namespace content::kit {

/// An integer hashed to 0..1: for scattering props without a random generator.
float Hash01(uint32_t value);

/// Smooth value noise in 0..1 over a unit lattice.
float ValueNoise(engine::Vec2 at, uint32_t seed);

/// Value noise that repeats every `period` lattice steps along both axes: for tiling pictures.
float TiledNoise(engine::Vec2 at, int period, uint32_t seed);

/// `octaves` layers of value noise, each half the size and strength of the one before: 0..1.
float LayeredNoise(engine::Vec2 at, int octaves, uint32_t seed);

/// 0 at `edge0`, 1 at `edge1`, smooth in between (either order).
float SmoothStep(float edge0, float edge1, float x);

}  // namespace content::kit
