#pragma once

class survivalChance;
namespace engine {
class Object;
}

namespace content {

/// The HUD of free driving, over the car: the touch pedals and steering, the speed, rev and gear cluster, the
/// survival meter and the respawn button. Returns its canvas. It keeps to the screen's corners and bottom edge so the
/// car stays in view.
engine::Object& BuildDrivingHud(survivalChance& meter);

}  // namespace content
