#pragma once

namespace playtest {

/// The steps and report fields about the weather and the sound: `weather` (the slider's value), `approach` (puts the
/// car in front of a named object, facing along it), `hush` (silences the car to hear the room ring on), and the
/// `weather`, `sound` and `minimap` reports.
void AddWeatherSteps();
/// The top key `"listen": true`: the game's sound is mixed through the loopback output, a frame's worth after every
/// frame, so that `sound.rms` can measure it. Called before the scene starts, so every voice plays through it.
bool StartListening(int fps);

}  // namespace playtest
