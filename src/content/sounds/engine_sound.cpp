#include "content/sounds/engine_sound.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr float kSecondsPerMinute = 60;
constexpr float kHighestPartialHz = 9000;  ///< harmonics above this add hiss, not engine
constexpr float kLowestOrder = 1;          ///< orders below the firing are rumble, none louder than the firing itself
constexpr float kRaspCutoffHz = 2600;
/// How short each exhaust puff is against the firing period: the raised cosine to the fourth power.
float Sharpened(float raisedCosine) {
    float square = raisedCosine * raisedCosine;
    return square * square;
}
constexpr float kNyquistShare = 0.45f;  ///< of the sample rate: the highest partial that does not fold back

/// Keeps a phase in 0..2pi.
float Wrap(float phase) { return phase >= kTwoPi ? phase - kTwoPi * std::floor(phase / kTwoPi) : phase; }

}  // namespace

void EngineSynth::Fill(std::span<float> mono, float rpm, float throttle, float sampleRate) {
    if (!prepared_) {
        rpm_.Prepare(sampleRate);
        throttle_.Prepare(sampleRate);
        raspFilter_.SetCutoff(kRaspCutoffHz, sampleRate);
        prepared_ = true;
    }
    const int cylinders = std::max(voicing_.cylinders, 1);
    const float targetRpm = std::max(rpm, 0.0f);
    const float targetThrottle = std::clamp(throttle, 0.0f, 1.0f);
    for (size_t i = 0; i < mono.size(); ++i) {
        float crankHz = rpm_.Next(targetRpm) / kSecondsPerMinute;
        float load = throttle_.Next(targetThrottle);
        float cycleHz = crankHz / 2;  // a four-stroke cycle takes two turns
        cyclePhase_ = Wrap(cyclePhase_ + kTwoPi * cycleHz / sampleRate);
        if (samplesToReweigh_-- <= 0) Reweigh(cycleHz, load, sampleRate);

        float tone = HarmonicSum(weights_, harmonics_, std::sin(cyclePhase_), std::cos(cyclePhase_));
        // The exhaust rasp: noise puffed out at every firing.
        float firingPhase = Wrap(cyclePhase_ * static_cast<float>(cylinders));
        float pulse = Sharpened(0.5f + 0.5f * std::cos(firingPhase));
        float rasp = raspFilter_.LowPass(noise_.Next()) * pulse * voicing_.rasp * load;
        float level = voicing_.idleGain + (1 - voicing_.idleGain) * load;
        mono[i] = voicing_.gain * level * (tone + rasp);
    }
}

float EngineSynth::HarmonicSum(std::span<const float> weights, int harmonics, float s1, float c1) {
    // sin(n x) by the Chebyshev recurrence, four harmonics apart in four chains of their own, so that the processor
    // runs the chains side by side: sin((n + 4) x) = 2 cos(4 x) sin(n x) - sin((n - 4) x).
    float s2 = 2 * s1 * c1, c2 = 2 * c1 * c1 - 1;
    float s3 = s2 * c1 + c2 * s1;
    float twiceC4 = 2 * (2 * c2 * c2 - 1);
    std::array<float, kChains> current{s1, s2, s3, 2 * s2 * c2};
    std::array<float, kChains> previous{-s3, -s2, -s1, 0};
    std::array<float, kChains> sum{};
    for (int n = 0; n < harmonics; n += kChains) {
        for (size_t chain = 0; chain < kChains; ++chain) {
            sum[chain] += weights[static_cast<size_t>(n) + chain] * current[chain];
            float next = twiceC4 * current[chain] - previous[chain];
            previous[chain] = current[chain];
            current[chain] = next;
        }
    }
    return (sum[0] + sum[1]) + (sum[2] + sum[3]);
}

void EngineSynth::Reweigh(float cycleHz, float load, float sampleRate) {
    constexpr int kReweighSamples = 32;  ///< under a millisecond: load and rpm barely move in that time
    samplesToReweigh_ = kReweighSamples;
    const int cylinders = std::max(voicing_.cylinders, 1);
    // Nothing above the output's Nyquist limit: such partials only fold back as noise (and cost the most).
    float highest = std::min(kHighestPartialHz, kNyquistShare * sampleRate);
    harmonics_ = cycleHz > 0 ? std::min(kMostHarmonics, static_cast<int>(highest / cycleHz)) : 0;
    float rolloff = voicing_.brightness - voicing_.loadBrightness * load;
    float total = 0;
    for (int n = 1; n <= harmonics_; ++n) {
        bool firing = n % cylinders == 0;
        float order = std::max(static_cast<float>(n) / static_cast<float>(cylinders), kLowestOrder);
        float weight = (firing ? 1.0f : voicing_.irregularity) / std::pow(order, rolloff);
        weights_[static_cast<size_t>(n - 1)] = weight;
        total += weight;
    }
    // However many harmonics fit under the top, the tone's peak stays at 1.
    for (int n = 0; n < harmonics_ && total > 0; ++n) weights_[static_cast<size_t>(n)] /= total;
    // The chains run to a whole group of harmonics: the rest of the last group weighs nothing.
    for (int n = harmonics_; n % kChains != 0; ++n) weights_[static_cast<size_t>(n)] = 0;
}

void ElectricSynth::Fill(std::span<float> mono, float rpm, float throttle, float sampleRate) {
    constexpr float kHissCutoffHz = 5000;
    constexpr float kIdleLevel = 0.15f;  ///< a standing motor still hums from its inverter
    if (!prepared_) {
        rpm_.Prepare(sampleRate);
        throttle_.Prepare(sampleRate);
        hissFilter_.SetCutoff(kHissCutoffHz, sampleRate);
        prepared_ = true;
    }
    const float targetRpm = std::max(rpm, 0.0f);
    const float targetThrottle = std::clamp(throttle, 0.0f, 1.0f);
    for (float& sample : mono) {
        float motorRpm = rpm_.Next(targetRpm);
        float load = throttle_.Next(targetThrottle);
        float whineHz = std::min(motorRpm / kSecondsPerMinute * voicing_.whineOrder, kHighestPartialHz);
        float inverterHz = std::min(voicing_.inverterHz + voicing_.inverterSweep * motorRpm, kHighestPartialHz);
        whinePhase_ = Wrap(whinePhase_ + kTwoPi * whineHz / sampleRate);
        inverterPhase_ = Wrap(inverterPhase_ + kTwoPi * inverterHz / sampleRate);
        float whine = std::sin(whinePhase_) + 0.35f * std::sin(2 * whinePhase_) + 0.15f * std::sin(3 * whinePhase_);
        float inverter = 0.25f * std::sin(inverterPhase_);
        float hiss = 0.1f * hissFilter_.HighPass(noise_.Next());
        float level = kIdleLevel + (1 - kIdleLevel) * load;
        sample = voicing_.gain * (level * (whine + hiss) + inverter * (0.3f + 0.7f * load));
    }
}

void TurboSynth::Fill(std::span<float> mono, float rpm, float sampleRate) {
    constexpr float kWhistleBaseHz = 1800;
    constexpr float kWhistleHzPerRpm = 0.75f;
    constexpr float kFullBoostRpm = 5500;
    constexpr float kRushLowHz = 700, kRushHighHz = 4000;
    constexpr float kGain = 0.12f;
    if (!prepared_) {
        rpm_.Prepare(sampleRate);
        rushLow_.SetCutoff(kRushLowHz, sampleRate);
        rushHigh_.SetCutoff(kRushHighHz, sampleRate);
        prepared_ = true;
    }
    for (float& sample : mono) {
        float turbineRpm = rpm_.Next(std::max(rpm, 0.0f));
        float boost = std::clamp(turbineRpm / kFullBoostRpm, 0.0f, 1.0f);
        float hz = std::min(kWhistleBaseHz + kWhistleHzPerRpm * turbineRpm, kHighestPartialHz);
        phase_ = Wrap(phase_ + kTwoPi * hz / sampleRate);
        float noise = noise_.Next();
        float rush = rushHigh_.LowPass(noise) - rushLow_.LowPass(noise);
        sample = kGain * boost * boost * (0.6f * std::sin(phase_) + rush);
    }
}

void TransmissionSynth::Fill(std::span<float> mono, float speedKmh, float throttle, float sampleRate) {
    constexpr float kWhineHzPerKmh = 9;  ///< the final drive's gear mesh
    constexpr float kGain = 0.05f;
    if (!prepared_) {
        speed_.Prepare(sampleRate);
        throttle_.Prepare(sampleRate);
        prepared_ = true;
    }
    for (float& sample : mono) {
        float speed = speed_.Next(std::abs(speedKmh));
        float load = throttle_.Next(std::clamp(throttle, 0.0f, 1.0f));
        float hz = std::min(speed * kWhineHzPerKmh, kHighestPartialHz);
        phase_ = Wrap(phase_ + kTwoPi * hz / sampleRate);
        float presence = std::clamp(speed / 60, 0.0f, 1.0f);
        sample = kGain * presence * (0.3f + 0.7f * load) * std::sin(phase_);
    }
}

}  // namespace content
