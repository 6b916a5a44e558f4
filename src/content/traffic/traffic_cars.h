#pragma once

// The everyday cars of the lane traffic: made by the car generator from descriptions as the catalogue's cars are,
// but drawn whole and solid, on a kinematic body with the engine's wheels, since traffic does not crumple.

#include <vector>

#include "content/cars/car_description.h"
#include "engine/math/vector.h"

namespace engine {
class Object;
class Template;
}  // namespace engine
class TrafficSystem;

namespace content {

/// The traffic's cars, in the order a pool takes them: plain road cars in plain colours.
const std::vector<CarDescription>& TrafficModels();

/// The template of traffic car `index` (any integer: it is taken modulo the models), "traffic/car<n>".
const engine::Template& TrafficCarTemplate(int index);

/// One traffic car of template `index`, switched on under `parent` at its origin, driving nowhere until placed.
engine::Object& BuildTrafficCar(int index, engine::Object* parent = nullptr);

/// One-way traffic in `lanes` (metres across from `at`, along +z), from a pool of every traffic model in turn; it
/// starts when its `TrafficSystem` is initialised.
TrafficSystem& BuildLaneTraffic(engine::Vec3 at, std::vector<float> lanes);

/// Registers every traffic car's template under its path.
void RegisterTrafficCars();

}  // namespace content
