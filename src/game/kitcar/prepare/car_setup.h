#pragma once

#include <array>
#include <memory>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Mesh;
class MeshCollider;
class Transform;
}  // namespace engine
namespace drive {
class CarController;
}
class bodyMesh;
class deformationTest;

/// Fits an imported car model to its driving car. It sits on the holder of the model's wheel visuals, three levels
/// under the car's root, whose first four children are the model's wheels (front left, front right, rear left, rear
/// right) and whose children further on carry the "body" with the car's customisation component. `setup` moves the
/// driven wheels onto the model's wheels, their mounts with them, gives the body's hull on "collider" the model's
/// collision mesh (the collider on a body panel that is not a hinged part) where that panel stands, names the car after
/// its number and takes away the model's wheels and its colliders on the body.
class carsetup : public engine::Component {
public:
    engine::Ref<drive::CarController> vehicleController;
    std::array<engine::Ref<engine::Transform>, 4> wheels;                 ///< the model's
    std::array<engine::Ref<engine::Transform>, 4> vehiclewheels;          ///< the drawn driven wheels
    std::array<engine::Ref<engine::Transform>, 4> vehiclewheelcolliders;  ///< their mounts
    engine::Ref<engine::MeshCollider> collider;                           ///< the body's hull, on "collider"
    std::shared_ptr<const engine::Mesh> meshofcollider;
    engine::Ref<bodyMesh> bmesh;
    engine::Ref<deformationTest> dtest;

    /// False, with a warning and nothing changed, when the car lacks a piece the fitting needs.
    bool setup();
};
