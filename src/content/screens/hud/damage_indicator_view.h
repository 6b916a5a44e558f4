#pragma once

namespace engine {
class Object;
}
class indicatorDamage;

namespace content {

/// The damage indicator on the HUD: the car seen from above, nose up, in twelve pieces that turn from the intact
/// to the damaged and the broken colour. It sits at the top right, inside the buttons, and shows itself after a hit.
void BuildDamageIndicator(engine::Object& hud, indicatorDamage& damage);

}  // namespace content
