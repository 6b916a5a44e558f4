#pragma once

#include <memory>
#include <string>

#include "engine/math/vector.h"

namespace engine {
class Material;
class Mesh;
class Object;
}  // namespace engine

namespace content::kit {

/// A drawn piece under `parent` (nullptr: the scene's root), not solid: what its caller makes of it.
engine::Object& DrawnPiece(const std::string& name, engine::Object* parent, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material);

/// A drawn, solid piece of the world standing at `at`, turned `heading` degrees right of +z: the mesh is its collider.
engine::Object& SolidPiece(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material, engine::Vec3 at, float heading);

}  // namespace content::kit
