#pragma once

#include <memory>

#include "engine/math/vector.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace content::kit {

/// A solid wedge to jump from: its lip sits on the ground at `at` and it rises `angle` degrees over `length`
/// metres towards `heading`. Its sides reach below the ground, so it never floats on a slope.
struct RampShape {
    engine::Vec3 at{0};
    float heading = 0;    ///< degrees right of +z that a car drives up it
    float length = 12;    ///< metres
    float width = 5;      ///< metres
    float angle = 20;     ///< degrees at the top
    bool kicker = false;  ///< curves up towards its top, throwing cars higher than a straight wedge
};

/// The wedge in its own frame: lip along x at z = 0, top at z = length.
std::shared_ptr<engine::Mesh> RampMesh(const RampShape& shape);

/// A drawn, solid ramp named "ramp".
void Ramp(const RampShape& shape, std::shared_ptr<engine::Material> material);

}  // namespace content::kit
