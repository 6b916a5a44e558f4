/*
 * Hashes lattice corners to fixed values and blends between them, with no stored state.
 * `ValueNoise` and `TiledNoise` blend the four corners around a point, the latter wrapping the
 * corner indices first, and `LayeredNoise` sums several calls of `ValueNoise`.
 */
#include "content/maps/kit/noise.h"

#include <algorithm>
#include <cmath>

namespace content::kit {

float Hash01(uint32_t value) {
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    // A float holds 24-bit integers exactly, so both 0 and 1 can come out. An input of 0 gives 0.
    return static_cast<float>(value & 0xffffffU) / static_cast<float>(0xffffffU);
}

static float Lattice(int x, int z, uint32_t seed) {
    return Hash01(static_cast<uint32_t>(x) * 0x9e3779b1U ^ static_cast<uint32_t>(z) * 0x85ebca77U ^ seed * 0xc2b2ae3dU);
}

float ValueNoise(engine::Vec2 at, uint32_t seed) {
    // Floor, not a plain cast, which would round towards zero: -0.25 belongs to cell -1 with
    // fraction 0.75.
    float fx = std::floor(at.x), fz = std::floor(at.y);
    int x = static_cast<int>(fx), z = static_cast<int>(fz);
    float u = at.x - fx, v = at.y - fz;
    // Flattens the weight at both ends of the cell, so neighbouring cells meet without a crease.
    u = u * u * (3 - 2 * u);
    v = v * v * (3 - 2 * v);
    float a = Lattice(x, z, seed), b = Lattice(x + 1, z, seed);
    float c = Lattice(x, z + 1, seed), d = Lattice(x + 1, z + 1, seed);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}

float TiledNoise(engine::Vec2 at, int period, uint32_t seed) {
    period = std::max(1, period);
    float fx = std::floor(at.x), fz = std::floor(at.y);
    // `%` keeps the sign in C++, hence the second step: with period 4, -1 becomes 3, and 4 becomes
    // 0.
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    int x = static_cast<int>(fx), z = static_cast<int>(fz);
    float u = at.x - fx, v = at.y - fz;
    u = u * u * (3 - 2 * u);
    v = v * v * (3 - 2 * v);
    float a = Lattice(wrap(x), wrap(z), seed), b = Lattice(wrap(x + 1), wrap(z), seed);
    float c = Lattice(wrap(x), wrap(z + 1), seed), d = Lattice(wrap(x + 1), wrap(z + 1), seed);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}

float LayeredNoise(engine::Vec2 at, int octaves, uint32_t seed) {
    float sum = 0, weight = 1, total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += ValueNoise(at, seed + static_cast<uint32_t>(octave)) * weight;
        total += weight;
        weight *= 0.5f;
        // Not quite 2, so the layers' lattice lines don't keep falling on one another.
        at *= 2.03f;
    }
    return total > 0 ? sum / total : 0;
}

float SmoothStep(float edge0, float edge1, float x) {
    // Equal edges would divide by zero, so they make a hard step instead.
    if (edge0 == edge1) return x < edge0 ? 0.0f : 1.0f;
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace content::kit
