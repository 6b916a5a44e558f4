#pragma once

#include <memory>
#include <string>

#include "engine/math/vector.h"

namespace engine {
class Material;
class Object;
}  // namespace engine

namespace content::kit {

/// A machine part that moves on its own and crushes what it meets: drawn, solid, carried by a kinematic body, and
/// marked so that a car it touches feels its speed. Its mover component is added by the caller.
struct MovingPartShape {
    std::string name = "moving part";
    engine::Vec3 size{2, 2, 2};  ///< metres of its box, or: x radius and y length of a drum
    bool drum = false;           ///< a cylinder along its local y instead of a box
    engine::Vec4 tint{0.9f, 0.7f, 0.1f, 1};
    engine::Vec4 stripe{0.15f, 0.15f, 0.17f, 1};  ///< bands of warning colour across it
};

/// Makes the part under `parent` at local `at` and returns its object.
engine::Object& MovingPart(engine::Object* parent, engine::Vec3 at, const MovingPartShape& shape,
                           std::shared_ptr<engine::Material> material);

}  // namespace content::kit
