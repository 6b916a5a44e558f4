#pragma once

#include "engine/math/vector.h"
#include "engine/render/material.h"

// The look every screen shares: one palette, one type scale, one spacing scale, on a 1920 x 1080 reference canvas.
namespace content::kit {

/// A colour picked in sRGB, as the UI draws it: in linear light.
inline engine::Vec4 Linear(engine::Vec4 srgb) {
    return {engine::SrgbToLinear(srgb.x), engine::SrgbToLinear(srgb.y), engine::SrgbToLinear(srgb.z), srgb.w};
}

/// Picked in sRGB.
namespace Palette {
inline const engine::Vec4 kPanel = Linear({0.055f, 0.063f, 0.082f, 0.88f});  ///< dark translucent panels
inline const engine::Vec4 kSurface = Linear({1, 1, 1, 0.07f});               ///< controls on a panel
inline const engine::Vec4 kSurfaceRaised = Linear({1, 1, 1, 0.13f});
inline const engine::Vec4 kAccent = Linear({1.0f, 0.48f, 0.1f, 1});  ///< the one accent: actions, values, focus
inline const engine::Vec4 kAccentSoft = Linear({1.0f, 0.48f, 0.1f, 0.35f});
inline const engine::Vec4 kText = Linear({0.96f, 0.96f, 0.97f, 1});
inline const engine::Vec4 kTextMuted = Linear({0.62f, 0.65f, 0.71f, 1});
inline const engine::Vec4 kOnAccent = Linear({0.07f, 0.05f, 0.03f, 1});
inline const engine::Vec4 kDanger = Linear({0.93f, 0.27f, 0.27f, 1});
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
