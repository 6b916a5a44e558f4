/*
 * Makes tyre sounds from filtered noise and sines, in two ways. The road roar and the skid squeal
 * are filled block by block, and their filters, phases and smoothed speed carry over between
 * calls, so each synth needs consecutive blocks at one sample rate. The gravel, mud and water beds
 * are rendered whole, then pass through Seamless so that they can repeat.
 */
#include "content/sounds/tyre_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/seamless_loop.h"

namespace content {

namespace {

std::vector<float> Seamless(const std::vector<float>& samples, int sampleRate) {
    return engine::SeamlessLoop(samples, 1, static_cast<int>(kLoopBlendSeconds * static_cast<float>(sampleRate)));
}

// The fraction is cut off: 0.5 s at 11025 Hz gives 5512 frames. Seconds must not be negative, as
// the result is unsigned.
size_t FramesOf(float seconds, int sampleRate) { return static_cast<size_t>(seconds * static_cast<float>(sampleRate)); }

}  // namespace

void TyreRollSynth::Fill(std::span<float> mono, float speedKmh, float sampleRate) {
    constexpr float kRumbleHz = 90;
    constexpr float kBodyBaseHz = 250, kBodyHzPerKmh = 12;
    constexpr float kFullRoarKmh = 140;
    constexpr float kGain = 0.35f;
    // The first call's rate is kept for the speed glide and the rumble; only the body filter is
    // tuned again for each sample.
    if (!prepared_) {
        speed_.Prepare(sampleRate);
        rumble_.SetCutoff(kRumbleHz, sampleRate);
        prepared_ = true;
    }
    for (float& sample : mono) {
        float speed = speed_.Next(std::abs(speedKmh));
        body_.SetCutoff(kBodyBaseHz + kBodyHzPerKmh * speed, sampleRate);
        float noise = noise_.Next();
        // The root lifts low speeds: 35 km/h is a quarter of the full-roar speed but gives half
        // the loudness. Above 140 km/h this factor stays at 1 while the body's cutoff keeps
        // rising.
        float roar = std::sqrt(std::clamp(speed / kFullRoarKmh, 0.0f, 1.0f));
        sample = kGain * roar * (body_.LowPass(noise) + 2.5f * rumble_.LowPass(noise));
    }
}

void SkidSynth::Fill(std::span<float> mono, float sampleRate) {
    constexpr float kPartialsHz[3] = {830, 1240, 1710};
    constexpr float kPartialGains[3] = {1, 0.45f, 0.2f};
    constexpr float kWanderHz = 6;         ///< how quickly the squeal's pitch wanders
    constexpr float kWanderDepth = 0.09f;  ///< share of the pitch it wanders by
    constexpr float kGain = 0.2f;
    if (!prepared_) {
        wander_.SetCutoff(kWanderHz, sampleRate);
        hissLow_.SetCutoff(1500, sampleRate);
        hissHigh_.SetCutoff(6000, sampleRate);
        prepared_ = true;
    }
    for (float& sample : mono) {
        float noise = noise_.Next();
        float wander = std::clamp(wander_.LowPass(noise) * 40, -1.0f, 1.0f);  // slow noise at about unit size
        float tone = 0;
        for (int i = 0; i < 3; ++i) {
            // The partials share one wander and so keep their ratios; the clamp holds the lowest
            // between about 755 and 905 Hz.
            float hz = kPartialsHz[i] * (1 + kWanderDepth * wander);
            // Adding to a stored phase lets the pitch move without a jump in the wave, and
            // wrapping keeps the float precise.
            phases_[i] = std::fmod(phases_[i] + kTwoPi * hz / sampleRate, kTwoPi);
            tone += kPartialGains[i] * std::sin(phases_[i]);
        }
        float hiss = hissHigh_.LowPass(noise) - hissLow_.LowPass(noise);
        sample = kGain * (tone + 0.3f * hiss);
    }
}

std::vector<float> GravelBed(float seconds, int sampleRate) {
    constexpr float kGrainsPerSecond = 900;
    constexpr float kGain = 0.5f;
    NoiseSource noise(0x6Au);
    std::vector<Resonator> stones(4);
    const float stoneHz[4] = {1100, 1900, 2900, 4200};
    for (size_t i = 0; i < stones.size(); ++i) stones[i].Tune(stoneHz[i], 0.004f, static_cast<float>(sampleRate));
    OnePole crunch;
    crunch.SetCutoff(400, static_cast<float>(sampleRate));
    std::vector<float> samples(FramesOf(seconds, sampleRate));
    const float grainChance = kGrainsPerSecond / static_cast<float>(sampleRate);
    for (float& sample : samples) {
        // At 48000 Hz the chance is 0.01875 per sample, about 900 grains a second; in between, the
        // stones are fed zero.
        float impulse = noise.Unit() < grainChance ? noise.Next() : 0.0f;
        float out = 0;
        for (Resonator& stone : stones) out += stone.Next(impulse);
        sample = kGain * (out + 0.3f * crunch.HighPass(noise.Next()) * 0.2f);
    }
    return Seamless(samples, sampleRate);
}

std::vector<float> MudBed(float seconds, int sampleRate) {
    constexpr float kBubblesPerSecond = 14;
    constexpr float kGain = 0.45f;
    const auto rate = static_cast<float>(sampleRate);
    NoiseSource noise(0x3Du);
    OnePole slosh;
    slosh.SetCutoff(300, rate);
    std::vector<float> samples(FramesOf(seconds, sampleRate));
    // Bubbles: short sines whose pitch rises as they burst.
    float bubbleHz = 0, bubbleAge = 1, bubblePhase = 0;
    const float bubbleSeconds = 0.06f;
    for (float& sample : samples) {
        // One bubble sounds at a time, and a hit restarts its age. The initial age of 1 lies
        // beyond 0.06 s, so there is no bubble before the first hit.
        if (noise.Unit() < kBubblesPerSecond / rate) {
            bubbleHz = 120 + 260 * noise.Unit();
            bubbleAge = 0;
        }
        float bubble = 0;
        if (bubbleAge < bubbleSeconds) {
            float t = bubbleAge / bubbleSeconds;
            bubblePhase = std::fmod(bubblePhase + kTwoPi * bubbleHz * (1 + 1.5f * t) / rate, kTwoPi);
            // The half sine starts each bubble at zero, so the phase can carry over from the last
            // one without a click.
            bubble = std::sin(bubblePhase) * std::sin(std::numbers::pi_v<float> * t);
            bubbleAge += 1 / rate;
        }
        sample = kGain * (0.8f * bubble + 2 * slosh.LowPass(noise.Next()));
    }
    return Seamless(samples, sampleRate);
}

std::vector<float> WaterBed(float seconds, int sampleRate) {
    constexpr float kGain = 0.3f;
    const auto rate = static_cast<float>(sampleRate);
    NoiseSource noise(0x77u);
    OnePole low, high, swell;
    low.SetCutoff(600, rate);
    high.SetCutoff(7000, rate);
    swell.SetCutoff(3, rate);
    std::vector<float> samples(FramesOf(seconds, sampleRate));
    for (float& sample : samples) {
        float n = noise.Next();
        float spray = high.LowPass(n) - low.LowPass(n);
        // The swell has its own noise draw, separate from the spray's, and the clamp keeps the
        // level between 0.2 and 1.
        float level = 0.6f + std::clamp(swell.LowPass(noise.Next()) * 30, -0.4f, 0.4f);
        sample = kGain * level * spray;
    }
    return Seamless(samples, sampleRate);
}

}  // namespace content
