#pragma once

// Shared between the audio folder's sources; holds no mixer types.

#include <cstdint>

namespace engine {
class Voice;
}

namespace engine::AudioInternal {

/// Counts openings of the output, so that buffers and voices notice a stale mixer name.
uint64_t OutputGeneration();
/// True when a mixer context is current.
bool Ready();
bool FloatSamples();
/// The mix is thrown away (no sound card): nobody hears any voice.
bool Discarded();
bool Effects();
uint32_t ReverbSlot();
void AddVoice(Voice* voice);
void RemoveVoice(Voice* voice);
/// A low-pass filter for a voice's direct path or reverb send; 0 without effects.
uint32_t NewLowPass();
void SetLowPass(uint32_t filter, float gain, float highFrequencyGain);
void DeleteFilter(uint32_t filter);
/// Says once that the mixer has run out of voices.
void ReportOutOfVoices();

}  // namespace engine::AudioInternal
