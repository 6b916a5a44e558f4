#pragma once

namespace engine {
class Object;
}

namespace content {

/// The pause of a driving scene over its HUD: a pause button on the HUD, and the pause menu (resume, respawn, the
/// settings with the chase camera's page, back to the main menu) that the button and the back key open.
void BuildPauseMenu(engine::Object& hud);

}  // namespace content
