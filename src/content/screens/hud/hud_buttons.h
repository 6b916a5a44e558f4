#pragma once

#include <functional>
#include <string>

#include "engine/math/vector.h"

namespace engine {
class Button;
class Object;
}  // namespace engine
class UIJoystick;

namespace content::hud {

/// The HUD's edge: its controls keep this far from the screen's sides, canvas units.
inline constexpr float kEdge = 48;
/// The widest of the buttons down the right edge (the winch's), canvas units: the column the HUD keeps there.
inline constexpr float kRightColumnWidth = 136;
/// The band under the weather slider, from the top edge, where the co-driver's pace-note cards show, canvas units.
/// The car's notices (a flat tyre, the airbags) stand under it, so that the two never cover each other.
inline constexpr float kPaceNoteTop = 170, kPaceNoteHeight = 120;

/// A square icon button on the HUD's top edge, `slot` places from the right corner (the respawn button is slot 0,
/// the pause button slot 1).
engine::Button& TopRightButton(engine::Object& hud, const std::string& name, const std::string& icon, int slot);

/// A square icon button of an overlay, pinned by its `corner` (0..1 on each axis) at `offset` canvas units from it.
engine::Button& CornerButton(engine::Object& parent, const std::string& name, const std::string& icon,
                             engine::Vec2 corner, engine::Vec2 offset);

/// A corner button that holds while pressed: `press` on the way down, `release` on the way up.
void HoldButton(engine::Object& parent, const std::string& name, const std::string& icon, engine::Vec2 corner,
                engine::Vec2 offset, std::function<void()> press, std::function<void()> release);

/// A round thumb stick pinned by its `corner` at `offset` canvas units from it.
UIJoystick& Thumbstick(engine::Object& parent, const std::string& name, engine::Vec2 corner, engine::Vec2 offset);

}  // namespace content::hud
