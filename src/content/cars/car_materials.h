#pragma once

#include <memory>
#include <vector>

#include "content/cars/car_description.h"

namespace engine {
class Material;
}

namespace content {

/// One car's materials, in the order of the car surfaces (paint, glass, trim, lamps, tail lamps).
struct CarMaterials {
    std::vector<std::shared_ptr<engine::Material>> list;
    /// The windscreen's: its own glass, so that it cracks apart from the side windows.
    std::vector<std::shared_ptr<engine::Material>> windscreen;
    /// The airbags' fabric.
    std::shared_ptr<engine::Material> fabric;
    /// The wheels': rim metal in the paint slot, rubber in the trim slot.
    std::vector<std::shared_ptr<engine::Material>> wheel;
};

CarMaterials MakeCarMaterials(const CarDescription& car);

}  // namespace content
