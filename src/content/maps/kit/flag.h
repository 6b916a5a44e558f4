#pragma once

#include "engine/math/vector.h"

namespace engine {
class Object;
}

namespace content::kit {

inline const engine::Vec4 kFlagBlue{0.12f, 0.32f, 0.72f, 1};    ///< sRGB
inline const engine::Vec4 kFlagYellow{0.98f, 0.76f, 0.12f, 1};  ///< sRGB
inline const engine::Vec4 kFlagOrange{0.96f, 0.42f, 0.1f, 1};   ///< sRGB: the proving ground's windsock colour

/// A cloth flag that turns and flutters with the wind, hanging from `top` (its upper corner at the pole).
engine::Object& WindFlag(engine::Vec3 top, engine::Vec4 tint);
/// A flag on its own pole standing at `foot`, `height` metres tall.
engine::Object& FlagPole(engine::Vec3 foot, float height, engine::Vec4 tint);

}  // namespace content::kit
