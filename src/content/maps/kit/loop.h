#pragma once

#include <memory>

#include "engine/math/vector.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace content::kit {

/// A loop-the-loop: a banked ribbon that leaves the ground, turns a full circle and comes down beside where it
/// went in, shifted sideways so the way out clears the way in. Low rails keep a car on it.
struct LoopShape {
    engine::Vec3 at{0};  ///< where its entry meets the ground
    float heading = 0;   ///< degrees right of +z that a car drives into it
    float radius = 7;    ///< metres: the radius of curvature at the crown
    /// Metres: the radius of curvature where the deck leaves and meets the ground; larger than `radius` makes a
    /// teardrop, whose way out lands ahead of its way in.
    float entryRadius = 7;
    float width = 5;  ///< metres of deck
    int segments = 96;
    engine::Vec4 deck{0.78f, 0.74f, 0.68f, 1};
    engine::Vec4 stripe{0.86f, 0.14f, 0.08f, 1};
    engine::Vec4 under{0.42f, 0.44f, 0.48f, 1};
};

std::shared_ptr<engine::Mesh> LoopMesh(const LoopShape& shape);
/// A drawn, solid loop named "loop", with a pylon at each side of its crown.
void Loop(const LoopShape& shape, std::shared_ptr<engine::Material> material);

}  // namespace content::kit
