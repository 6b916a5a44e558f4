#pragma once

namespace engine {
class Object;
class Slider;
}  // namespace engine

namespace content {

inline constexpr float kWeatherSliderLowest = 100;   ///< clouds at the dry end of the HUD's weather slider
inline constexpr float kWeatherSliderHighest = 400;  ///< full rain and lightning

/// The weather control at the top of the driving HUD: a sun at one end, a storm at the other, and a thumb-sized
/// knob between them whose value is the cloud count the weather follows.
engine::Slider& BuildWeatherSlider(engine::Object& screen);

}  // namespace content
