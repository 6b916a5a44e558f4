#pragma once

// What the tyres say: the roll of rubber on the road, the squeal of a slide on tarmac, and the beds of sound under a
// wheel on gravel, in mud and through water.

#include <span>
#include <vector>

#include "content/sounds/synth_parts.h"

namespace content {

/// Road roar: noise whose loudness and brightness grow with the speed.
class TyreRollSynth {
public:
    void Fill(std::span<float> mono, float speedKmh, float sampleRate);

private:
    NoiseSource noise_{0x51u};
    OnePole body_, rumble_;
    Glide speed_{0.08f};
    bool prepared_ = false;
};

/// A tyre sliding on tarmac: a few partials near 1 kHz that wander as the rubber sticks and slips.
class SkidSynth {
public:
    void Fill(std::span<float> mono, float sampleRate);

private:
    NoiseSource noise_{0x5Cu};
    OnePole wander_, hissLow_, hissHigh_;
    float phases_[3] = {0, 0, 0};
    bool prepared_ = false;
};

/// Loops ready to repeat without a click (their ends are blended into their starts): gravel under the tyres,
/// churning mud, and water thrown from the wheels. `seconds` is the loop's length before the blend.
std::vector<float> GravelBed(float seconds, int sampleRate);
std::vector<float> MudBed(float seconds, int sampleRate);
std::vector<float> WaterBed(float seconds, int sampleRate);

/// Frames blended across a loop's seam.
inline constexpr float kLoopBlendSeconds = 0.08f;

}  // namespace content
