#pragma once

namespace engine {
class Object;
}

namespace content {

/// The showroom of a driving scene over a dimmed, paused world: the catalogue's tiles on the left, the selected car's
/// picture, sheet and actions on the right, and the pop-ups of the rewarded unlock. Its entry is a HUD button beside
/// the pause button. Also starts the picture studio that draws the tiles' pictures.
void BuildShowroom(engine::Object& hud);

}  // namespace content
