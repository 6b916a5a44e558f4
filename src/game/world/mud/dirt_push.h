#pragma once

#include <span>

#include "engine/math/vector.h"

/// How a patch of mud is pushed by the wheels of a car: the arithmetic of `simulateDirt`, over plain data.
namespace dirt {

/// What the mud does with a wheel's push.
enum Variant : int {
    kSink = 0,   ///< ruts: pushed out of the wheel and down by half the depth
    kBulge = 1,  ///< pushed out and raised by half the depth
};

/// The wheel sphere and the reach of each ground vertex for wheels of radius `wheelRadius` metres.
struct Ranges {
    float sphereRadius = 0;  ///< metres: the wheel's radius and a margin
    float nodeRange = 0.2f;  ///< metres around each ground vertex
};
Ranges RangesFor(float wheelRadius);

/// The sphere a wheel pushes with: smaller for ruts, so that they stay narrower than the tyre is tall.
float PushRadius(float sphereRadius, int variant);

/// Writes the pushed position of every vertex (world space) to `results`, the same length as `vertices`. A vertex
/// within `nodeRange` + `radius` of a wheel centre is moved to that distance and sunk or raised by half the depth;
/// a vertex inside several wheels keeps the last wheel's push. Any variant but sink and bulge leaves the mud be.
/// Returns whether any vertex touched a wheel. Safe to call on parts of the arrays from several threads.
bool Push(std::span<const engine::Vec3> vertices, std::span<const engine::Vec3> wheels, float radius, float nodeRange,
          int variant, std::span<engine::Vec3> results);

}  // namespace dirt
