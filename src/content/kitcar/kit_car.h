#pragma once

// The kit car of the demo: a front-driven hatchback on four engine wheels, drawn by the car generator, with its
// engine, seven gears and their curves, its grounds, dust, burnout smoke, skid marks, four signal lamps and three
// camera positions.

#include <vector>

#include "engine/physics/physics_material.h"

namespace engine {
class Object;
}
class KitCarController;

namespace content::kitcar {

/// The grounds of the demo, as their colliders carry them.
engine::PhysicsMaterial Asphalt();
engine::PhysicsMaterial Grass();
engine::PhysicsMaterial Gravel();

/// The template path of the tyre dust effect the car's pool copies.
inline constexpr char kTireDustPath[] = "kitcar/tire dust";
/// The picture the dashboard's dial segments are cut from.
inline constexpr char kDialPicture[] = "Images/InnerUnColored";
/// The disc behind a dial.
inline constexpr char kDialFace[] = "kitcar/dial face";

/// Registers the dust effect's template and the dial pictures.
void RegisterKitCarResources();

/// Builds the kit car on `root`, standing at its pose. Returns its controller.
KitCarController& BuildKitCar(engine::Object& root);

}  // namespace content::kitcar
