#pragma once

// One-shot bangs layered from three materials: the thump of the body's mass, the ring and crumple of sheet metal,
// and the tinkle of breaking glass; a crack of noise on top for pops and hard edges.

#include <cstdint>
#include <vector>

namespace content {

struct ImpactRecipe {
    float seconds = 1;  ///< length of the sound
    float thump = 1;    ///< 0..1 of each layer
    float metal = 0;
    float glass = 0;
    float crack = 0;
    float thumpHz = 70;            ///< where the thump settles after its first drop
    float metalHz = 310;           ///< lowest panel mode
    float crumpleSeconds = 0.25f;  ///< how long the panels keep buckling
    float loudness = 0.9f;         ///< peak of the finished sound
    uint32_t seed = 1;
};

/// The recipe's sound, mono, its peak at `loudness`.
std::vector<float> RenderImpact(const ImpactRecipe& recipe, int sampleRate);

/// A turbo's blow-off chatter: the compressor surging against a shut throttle.
std::vector<float> RenderFlutter(int sampleRate);

/// A short dry tick for buttons and switches.
std::vector<float> RenderClick(int sampleRate);

/// A camera's shutter: the blades snapping open and shut, a dry mechanical double click.
std::vector<float> RenderShutter(int sampleRate);

/// Crossing the finish: three bell notes rising to a held chord.
std::vector<float> RenderFinishChime(int sampleRate);

/// The tunnel gnome's chuckle: three falling "ho"s of a small high voice.
std::vector<float> RenderGnomeVoice(int sampleRate);

}  // namespace content
