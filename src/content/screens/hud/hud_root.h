#pragma once

class funStaffManager;
class gameplayManager;
namespace engine {
class Object;
}

namespace content {

/// Completes the driving HUD's root once every part of the HUD is built: fills its directory of views from the
/// HUD's objects, builds the views of the modes that come to a map (hidden until their mode shows them) and wires
/// the root's buttons to the features panel and the level driver.
void CompleteHudRoot(engine::Object& hud, funStaffManager& features, gameplayManager& level);

}  // namespace content
