#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {
class Collider;
class Material;
}  // namespace engine
class moveFixedUpdate;

namespace content::kit {

/// A box lorry that the set-pieces roll at a car: a white box body and a blue cab, solid, kinematic and marked as a
/// moving machine part so that the car feels its speed. It waits where it stands until a set-piece starts it.
struct TruckSpot {
    engine::Vec3 at{0};
    float heading = 0;      ///< degrees: the way its cab faces and it rolls
    float stopTime = 1.5f;  ///< seconds it takes to brake to a stop once told to
};
struct BuiltTruck {
    moveFixedUpdate* mover = nullptr;
    std::vector<engine::Ref<engine::Collider>> colliders;  ///< what a car meets when it meets the truck
};
BuiltTruck Truck(const TruckSpot& spot, std::shared_ptr<engine::Material> material);

}  // namespace content::kit
