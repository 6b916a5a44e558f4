#pragma once

class survivalChance;

namespace content {

/// The HUD of free driving, over the car: the touch pedals and steering, the speed, rev and gear cluster, the
/// survival meter and the respawn button. It keeps to the screen's corners and bottom edge so the car stays in view.
void BuildDrivingHud(survivalChance& meter);

}  // namespace content
