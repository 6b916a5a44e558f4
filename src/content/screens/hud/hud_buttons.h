#pragma once

#include <string>

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace content::hud {

/// The HUD's edge: its controls keep this far from the screen's sides, canvas units.
inline constexpr float kEdge = 48;

/// A square icon button on the HUD's top edge, `slot` places from the right corner (the respawn button is slot 0,
/// the pause button slot 1).
engine::Button& TopRightButton(engine::Object& hud, const std::string& name, const std::string& icon, int slot);

}  // namespace content::hud
