#pragma once

#include "content/cars/car_description.h"

namespace engine {
class Object;
}

namespace content {

/// Gives a built driving car its rocket: twelve nozzles round the body with their jets and thruster sound, flames
/// and ground smoke under the four that lift it, landing smoke on the root, and wall drive with its suction.
void AddRocketNozzles(engine::Object& root, const CarDescription& car);

}  // namespace content
