#pragma once

#include <string_view>
#include <vector>

namespace content {

namespace WeatherSoundPaths {
/// A seamless loop of rain on the car and the road; "RainSpeed" (the weather's wetness 0..1) makes it harder.
inline constexpr std::string_view kRain = "event:/weather/rain";
/// One roll of thunder: a near crack and a long rumble.
inline constexpr std::string_view kThunder = "event:/weather/thunder";
}  // namespace WeatherSoundPaths

/// Rain: a hiss of many small drops, single drops ringing on metal, and the low roar of a downpour.
std::vector<float> RainBed(float seconds, int sampleRate);
/// Thunder: a crack, then rolls of low rumble that swell and die away.
std::vector<float> ThunderRoll(float seconds, int sampleRate);

/// Registers the rain and thunder events (again, if they were).
void RegisterWeatherSounds();

}  // namespace content
