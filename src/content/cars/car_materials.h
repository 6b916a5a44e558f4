#pragma once

#include <memory>
#include <vector>

#include "content/cars/car_description.h"
#include "engine/math/vector.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Object;
}  // namespace engine

namespace content {

/// One car's materials, in the order of the car surfaces (paint, glass, trim, lamps, tail lamps, plates).
struct CarMaterials {
    std::vector<std::shared_ptr<engine::Material>> list;
    /// The windscreen's: its own glass, so that it cracks apart from the side windows.
    std::vector<std::shared_ptr<engine::Material>> windscreen;
    /// The airbags' fabric.
    std::shared_ptr<engine::Material> fabric;
    /// The wheels': rim metal in the paint slot, rubber in the trim slot.
    std::vector<std::shared_ptr<engine::Material>> wheel;
};

/// The rims' metal as every car is built with it, which the paint shop's rim colour starts from.
inline constexpr engine::Vec4 kRimMetal{0.78f, 0.79f, 0.8f, 1};

/// The paint's finish as the catalogue records it and the body's material starts with it.
struct PaintFinish {
    float metal = 0.5f;           ///< flake content of the base coat
    float gloss = 0.55f;          ///< glossiness
    float decalTransparency = 0;  ///< 0: a painted decal shows fully
    float decalReflection = 1;    ///< clear coat over the decal
};
PaintFinish PaintFinishOf(const CarDescription& car);

CarMaterials MakeCarMaterials(const CarDescription& car);

/// Draws `mesh` on `object` with a car's materials, one per surface.
engine::MeshRenderer& DrawCarMesh(engine::Object& object, std::shared_ptr<engine::Mesh> mesh,
                                  const std::vector<std::shared_ptr<engine::Material>>& materials);

}  // namespace content
