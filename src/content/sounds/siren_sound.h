#pragma once

#include <span>

namespace content {

/// A police siren's wail: a horn tone sweeping up and down between a low and a high pitch, over and over, with no
/// seam because its phase runs on through every sweep.
class SirenSynth {
public:
    static constexpr float kLowHz = 650;
    static constexpr float kHighHz = 1450;
    static constexpr float kSweepSeconds = 4;  ///< one rise and one fall

    void Fill(std::span<float> mono, float sampleRate);
    /// The wail's pitch `seconds` into a sweep.
    static float PitchAt(float seconds);

private:
    float phase_ = 0;  ///< of the tone, in turns
    float time_ = 0;   ///< seconds into the sweep
};

}  // namespace content
