#pragma once

#include <string_view>

/// The kit's named input axes, read from the keys and the gamepad as they stand this frame.
namespace KitInput {
/// "Vertical": W or Up forward, S or Down back, the gamepad's triggers; -1..1.
float Vertical();
/// "Horizontal": D or Right to the right, A or Left to the left, the left stick; -1..1.
float Horizontal();
/// "ClutchRate": the clutch pedal, Left Ctrl or the gamepad's left shoulder; 0..1.
float ClutchRate();
/// An axis by its name; 0 for a name the kit does not know.
float Axis(std::string_view name);
}  // namespace KitInput
