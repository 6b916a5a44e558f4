#pragma once

#include "engine/math/vector.h"

// The look every screen shares: one palette, one type scale, one spacing scale, on a 1920 x 1080 reference canvas.
namespace content::kit {

namespace Palette {
inline constexpr engine::Vec4 kPanel{0.055f, 0.063f, 0.082f, 0.88f};  ///< dark translucent panels
inline constexpr engine::Vec4 kSurface{1, 1, 1, 0.07f};               ///< controls on a panel
inline constexpr engine::Vec4 kSurfaceRaised{1, 1, 1, 0.13f};
inline constexpr engine::Vec4 kAccent{1.0f, 0.48f, 0.1f, 1};  ///< the one accent: actions, values, focus
inline constexpr engine::Vec4 kAccentSoft{1.0f, 0.48f, 0.1f, 0.35f};
inline constexpr engine::Vec4 kText{0.96f, 0.96f, 0.97f, 1};
inline constexpr engine::Vec4 kTextMuted{0.62f, 0.65f, 0.71f, 1};
inline constexpr engine::Vec4 kOnAccent{0.07f, 0.05f, 0.03f, 1};
inline constexpr engine::Vec4 kDanger{0.93f, 0.27f, 0.27f, 1};
}  // namespace Palette

/// Font sizes in canvas units.
namespace Type {
inline constexpr float kTitle = 60;
inline constexpr float kHeading = 40;
inline constexpr float kBody = 30;
inline constexpr float kCaption = 24;
inline constexpr float kIcon = 44;
}  // namespace Type

/// Distances in canvas units.
namespace Space {
inline constexpr float kSmall = 12;
inline constexpr float kMedium = 24;
inline constexpr float kLarge = 40;
inline constexpr float kCorner = 20;       ///< radius of panel and control corners
inline constexpr float kTouchTarget = 96;  ///< the smallest side of anything a thumb presses (about 9 mm on a phone)
inline constexpr engine::Vec2 kReference{1920, 1080};
}  // namespace Space

}  // namespace content::kit
