#pragma once

namespace engine {
class Object;
}
class indicatorDamage;

namespace content {

namespace hud {
/// Where the damage indicator stands, canvas units: from the screen's right edge to its right side, and its width.
/// Panels that open at the top right keep left of it.
inline constexpr float kDamageIndicatorRight = 168, kDamageIndicatorWidth = 150;
}  // namespace hud

/// The damage indicator on the HUD: the car seen from above, nose up, in twelve pieces that turn from the intact
/// to the damaged and the broken colour. It sits at the top right, inside the buttons, and shows itself after a hit.
void BuildDamageIndicator(engine::Object& hud, indicatorDamage& damage);

}  // namespace content
