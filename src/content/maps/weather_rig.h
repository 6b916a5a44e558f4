#pragma once

namespace engine {
class Slider;
class Transform;
}  // namespace engine

namespace content {

/// The cloud template the weather copies ("weather/cloud"); the first weather built registers it if nobody did.
void RegisterWeather();

/// A driving scene's weather, driven by `slider`: the drifting clouds, the storm sky, rain around `eye` that stops at
/// the player's car, its sound, lightning and thunder in full rain, and wet ground on every terrain and water surface
/// the map has built so far.
void BuildWeather(engine::Slider& slider, engine::Transform& eye);

}  // namespace content
