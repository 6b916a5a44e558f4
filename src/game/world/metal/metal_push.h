#pragma once

#include <span>

#include "engine/math/vector.h"

/// How sheet metal is pushed by a car: the arithmetic of `simulateMetal`, over plain data.
namespace metal {

/// An oriented box: the car's body.
struct Box {
    engine::Vec3 centre{0};
    engine::Quat rotation{1, 0, 0, 0};
    engine::Vec3 halfExtents{0};
};

/// Writes the pushed position of every metal node (world space) to `results`, the same length as `nodes`: a node
/// within `nodeRange` + `radius` of a car node is moved out to that distance (the last such car node wins), and a
/// node within `nodeRange` of the box's surface ends `nodeRange` from it, which overrides the car nodes. A node
/// inside the box has no way out and stays. Safe to call on parts of the arrays from several threads.
void Push(std::span<const engine::Vec3> nodes, std::span<const engine::Vec3> carNodes, float radius, const Box& box,
          float nodeRange, std::span<engine::Vec3> results);

}  // namespace metal
