#pragma once

class survivalChance;
namespace engine {
class Object;
}

namespace content {

namespace hud {
/// The speed, rev and gear cluster at the bottom's middle, canvas units: its diameter and how far its top stands
/// from the bottom edge. The cards that show at the bottom's middle keep above it.
inline constexpr float kClusterDiameter = 208, kClusterTop = kClusterDiameter + 24;
/// How far the top of the pedals' stack (the handbrake over the brake) stands from the bottom edge, canvas units:
/// the highest of the controls along the bottom.
inline constexpr float kPedalStackTop = 384;
}  // namespace hud

/// The HUD of free driving, over the car: the touch pedals and steering, the speed, rev and gear cluster, the
/// survival meter and the respawn button. Returns its canvas. It keeps to the screen's corners and bottom edge so the
/// car stays in view.
engine::Object& BuildDrivingHud(survivalChance& meter);

}  // namespace content
