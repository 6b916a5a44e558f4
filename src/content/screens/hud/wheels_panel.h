#pragma once

class funStaffManager;
namespace engine {
class Object;
}

namespace content {

/// The wheels' forces over the left of the HUD, under the minimap: four columns of bars (front left, front right,
/// rear left, rear right) for drive torque, side slip, slip along and load. Hidden until the features panel's
/// entry shows it; the entry hides it again.
void BuildWheelsPanel(engine::Object& hud, funStaffManager& features);

}  // namespace content
