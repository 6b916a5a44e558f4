#include "content/sounds/siren_sound.h"

#include <cmath>

#include "content/sounds/synth_parts.h"

namespace content {

namespace {
constexpr float kLoudness = 0.45f;
constexpr float kHornDrive = 1.6f;  ///< the horn's little amplifier, driven into a soft square
}  // namespace

float SirenSynth::PitchAt(float seconds) {
    float along = std::fmod(seconds, kSweepSeconds) / kSweepSeconds;
    // A quick rise and a long falling moan, each eased at its turn as a motor-driven siren winds up and down.
    float rise = along < 0.4f ? along / 0.4f : 1 - (along - 0.4f) / 0.6f;
    float eased = 0.5f - 0.5f * std::cos(rise * std::numbers::pi_v<float>);
    return kLowHz * std::pow(kHighHz / kLowHz, eased);
}

void SirenSynth::Fill(std::span<float> mono, float sampleRate) {
    for (float& out : mono) {
        phase_ += PitchAt(time_) / sampleRate;
        phase_ -= std::floor(phase_);
        time_ = std::fmod(time_ + 1 / sampleRate, kSweepSeconds);
        float angle = kTwoPi * phase_;
        float horn =
            std::sin(angle) + 0.5f * std::sin(2 * angle) + 0.3f * std::sin(3 * angle) + 0.15f * std::sin(4 * angle);
        out = kLoudness * std::tanh(kHornDrive * horn);
    }
}

}  // namespace content
