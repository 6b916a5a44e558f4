#pragma once

#include "content/cars/car_description.h"

namespace engine {
class Object;
}
namespace drive {
struct CarSettings;
}

namespace content {

/// Builds the driving car "gameplay/car<id>" of a description into `root`: the anatomy that every system of the
/// crash relies on (names, depths, the nets of the soft parts, the single nodes, the penetration volume and hull).
void BuildDrivingCar(const CarDescription& car, const drive::CarSettings& settings, engine::Object& root);

/// Registers the driving template of every car of the catalogue; each is built only when a car is instantiated.
void RegisterCarTemplates();

}  // namespace content
