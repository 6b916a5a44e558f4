#pragma once

#include "content/cars/car_geometry.h"
#include "content/cars/car_materials.h"

#include <memory>
#include <string>

namespace engine {
class Material;
class Object;
}  // namespace engine

namespace content {

/// Gives a built driving car what keeps it looking alive on the road: the live state on its body with the car's own
/// materials, a dirt mask on the paint, a glow behind each tail lamp for the brake lights, its own material for
/// each brake disc so that each one glows by itself, and callipers that stay put while their wheels spin. Pods named
/// "popup lamp L" and "popup lamp R" become pop-up head lamps; lamps named "siren lamp ..." a flickering siren.
void AddLiveState(engine::Object& root, const CarGeometry& geometry, const CarMaterials& materials);

/// A new additive material in the soft round glow of the car's lamps, dark until something lights it.
std::shared_ptr<engine::Material> GlowMaterial(const std::string& name);

}  // namespace content
