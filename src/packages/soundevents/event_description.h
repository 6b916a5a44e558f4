#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "packages/soundevents/curve.h"

namespace engine {
class SoundBuffer;
}

namespace soundevents {

/// What a synthesiser sees while it fills a stretch of sound.
struct SynthContext {
    int channels = 1;
    int sampleRate = 48000;
    /// The instance's value of a parameter, else the global one, else its default, else 0.
    std::function<float(std::string_view name)> parameter;
};

/// Fills `interleaved` with the next stretch of an instance's sound; it keeps its own state (phases) between calls.
using Synth = std::function<void(std::span<float> interleaved, const SynthContext& context)>;

/// How one named parameter shapes an instance's sound. Curves map the parameter's value to a factor.
struct ParameterDrive {
    std::string parameter;    ///< an instance parameter ("RPM") or a global one ("MainPitch")
    Curve pitch;              ///< times the playback rate
    Curve gain;               ///< times the loudness
    Curve highFrequencyGain;  ///< times the highs (a low-pass filter: 1 is open)
};

/// A sound event: everything needed to make its sound, registered under a path such as "event:/car/turbo". Exactly
/// one of `buffer`, `render` and `synth` makes the sound.
struct EventDescription {
    std::string path;
    std::string bus = "bus:/";  ///< where it is mixed, such as "bus:/SFX"

    std::shared_ptr<const engine::SoundBuffer> buffer;             ///< samples ready to play
    std::function<std::shared_ptr<engine::SoundBuffer>()> render;  ///< made on first use and kept
    std::function<Synth()> synth;  ///< a fresh synthesiser per instance, streamed while it plays
    int synthChannels = 1;
    int synthSampleRate = 48000;

    bool loop = false;    ///< buffers repeat; a synth plays until stopped either way
    bool spatial = true;  ///< heard from its 3D position; otherwise straight into the ears
    float gain = 1;       ///< linear
    float pitch = 1;
    float referenceDistance = 2;  ///< metres of full loudness
    float maxDistance = 200;      ///< metres past which it gets no quieter
    float reverbSend = 1;         ///< 0..1
    float fadeInSeconds = 0;
    float fadeOutSeconds = 0.15f;  ///< for a stop that allows fading out
    std::vector<ParameterDrive> drives;
    std::map<std::string, float, std::less<>> defaults;  ///< parameter values before anyone sets them
};

}  // namespace soundevents
