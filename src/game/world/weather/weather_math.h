#pragma once

#include "engine/math/vector.h"

/// The arithmetic of the weather, apart from the scene: what a slider value means and where drifting clouds wrap.
namespace weather {

inline constexpr float kFullSlider = 400;      ///< the slider value (a cloud count) of full rain
inline constexpr float kDryShare = 0.625f;     ///< share of the full value up to which it stays dry (250 clouds)
inline constexpr int kMaxRainParticles = 250;  ///< rain drops at full wetness
inline constexpr float kCloudField = 1500;     ///< metres from the map's centre to the edge of the cloud field
inline constexpr int kCloudLowest = 173;       ///< metres: clouds are born at whole heights from here...
inline constexpr int kCloudHighest = 350;      ///< ...to below here

/// The wetness 0..1 of a slider value: dry up to 250, rising evenly to 1 at 400.
float WetnessOfSlider(float value);
/// The rain drops allowed at a wetness.
int RainParticlesOf(float wetness);
/// A cloud that drifted past the field's edge on x or z comes back in at the opposite edge; y stays.
engine::Vec3 WrapCloud(engine::Vec3 position);

}  // namespace weather
