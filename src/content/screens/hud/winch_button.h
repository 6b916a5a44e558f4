#pragma once

namespace engine {
class Object;
}

namespace content {

/// The winch of a driving scene: the rope that rides on the player's car, its hook, the aiming step and the winch
/// button on the HUD's right edge.
void BuildWinch(engine::Object& hud);

}  // namespace content
