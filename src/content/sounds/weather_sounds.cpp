/*
 * Renders a rain loop and a single roll of thunder from noise and registers both as sound events.
 * Each generator mixes several filtered noise layers and scales the result to a set peak; rain
 * then has its tail blended into its head so that it can repeat. Registration pairs each generator
 * with its event and adds the gain curves that parameters steer.
 */
#include "content/sounds/weather_sounds.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/car_sounds.h"
#include "content/sounds/synth_parts.h"
#include "engine/audio/seamless_loop.h"
#include "engine/audio/sound_buffer.h"
#include "packages/soundevents/sound_events.h"

namespace content {

namespace {

constexpr int kRate = 48000;
constexpr float kRainLoopSeconds = 3;
constexpr float kLoopBlendSeconds = 0.25f;  ///< the rain's tail crossfades into its head over this
constexpr float kThunderSeconds = 7;
constexpr float kPeak = 0.9f;           ///< a rendered sound's loudest sample
constexpr float kDropsPerSecond = 140;  ///< single drops heard ringing on the car
constexpr int kThunderRolls = 5;        ///< swells of rumble after the crack

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float sample : samples) loudest = std::max(loudest, std::abs(sample));
    // Silent or empty input is left as it is, since a peak of zero cannot be divided by.
    if (loudest <= 0) return;
    for (float& sample : samples) sample *= peak / loudest;
}

/// Pauses, slow motion and the weather's strength shape both sounds.
soundevents::EventDescription WeatherEvent(std::string_view path) {
    soundevents::EventDescription description;
    description.path = path;
    description.bus = kCarBus;
    description.spatial = false;
    // Time standing still hushes the weather as it does the car.
    description.drives.push_back({.parameter = "MainPitch", .gain = {{0, 0}, {0.05f, 1}}});
    // The default lies past the curve's last point at 0.05, where the gain is already 1.
    description.defaults["MainPitch"] = 0.5f;
    return description;
}

}  // namespace

std::vector<float> RainBed(float seconds, int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    NoiseSource noise(0x5A17u);
    OnePole hissLow, hissHigh, roar, roarDrift;
    hissLow.SetCutoff(1500, rate);
    hissHigh.SetCutoff(9000, rate);
    roar.SetCutoff(350, rate);
    roarDrift.SetCutoff(0.7f, rate);
    Resonator ping;
    const float dropChance = kDropsPerSecond / rate;
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (float& sample : samples) {
        float n = noise.Next();
        float hiss = hissHigh.LowPass(n) - hissLow.LowPass(n);
        // The drift moves the roar between half and full strength, slowly, because its noise is
        // filtered at 0.7 Hz.
        float drift = 0.75f + std::clamp(roarDrift.LowPass(noise.Next()) * 40, -0.25f, 0.25f);
        float low = roar.LowPass(noise.Next()) * drift;
        // Now and then one drop lands close by and rings briefly, each at its own pitch.
        float impulse = 0;
        // At 48000 Hz the chance is about 0.0029 per sample, or 140 drops a second. They share one
        // resonator, so each drop retunes it, to somewhere between 1800 and 4400 Hz.
        if (noise.Unit() < dropChance) {
            ping.Tune(1800 + 2600 * noise.Unit(), 0.004f + 0.006f * noise.Unit(), rate);
            impulse = 0.3f + 0.7f * noise.Unit();
        }
        sample = 0.5f * hiss + 1.6f * low + 0.35f * ping.Next(impulse);
    }
    // Rain is scaled to 0.54 before the blend, against 0.9 for thunder.
    Normalise(samples, kPeak * 0.6f);
    return engine::SeamlessLoop(samples, 1, static_cast<int>(kLoopBlendSeconds * rate));
}

std::vector<float> ThunderRoll(float seconds, int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    NoiseSource noise(0x7B0Du);
    OnePole rumble, rumbleLower, crackLow, grain;
    rumble.SetCutoff(140, rate);
    rumbleLower.SetCutoff(45, rate);
    crackLow.SetCutoff(400, rate);
    grain.SetCutoff(9, rate);
    // The rolls: when each swell peaks (seconds) and how strong it is, later ones weaker and wider.
    float rollAt[kThunderRolls], rollWidth[kThunderRolls], rollLevel[kThunderRolls];
    for (int k = 0; k < kThunderRolls; ++k) {
        // The first roll peaks at 0.25 s, together with the tail of the crack. The others are
        // spread out with up to 20 percent of jitter: over 7 s the second lands between about 1.18
        // and 1.65 s.
        rollAt[k] = 0.25f + static_cast<float>(k) * seconds / (kThunderRolls + 1) * (0.8f + 0.4f * noise.Unit());
        rollWidth[k] = 0.35f + 0.25f * static_cast<float>(k);
        rollLevel[k] = std::pow(0.72f, static_cast<float>(k)) * (0.7f + 0.3f * noise.Unit());
    }
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float n = noise.Next();
        // Noise with its lows removed rises over 2.5 ms and falls to about a ninth by 0.1 s.
        float crack = (n - crackLow.LowPass(n)) * std::exp(-t * 22) * std::min(1.0f, t * 400);
        float swell = 0;
        for (int k = 0; k < kThunderRolls; ++k) {
            float d = (t - rollAt[k]) / rollWidth[k];
            // Each swell is a bell curve, so neighbouring rolls overlap and add up.
            swell += rollLevel[k] * std::exp(-d * d);
        }
        float flutter = 0.6f + std::clamp(grain.LowPass(noise.Next()) * 25, -0.4f, 0.4f);
        float body = rumble.LowPass(noise.Next()) * 2 + rumbleLower.LowPass(noise.Next()) * 5;
        // The fade covers the last second; a sound shorter than that also starts below full level.
        float fade = std::min(1.0f, (seconds - t) / 1.0f);  // no click at the end
        samples[i] = (0.5f * crack + swell * flutter * body) * fade;
    }
    Normalise(samples, kPeak);
    return samples;
}

void RegisterWeatherSounds() {
    soundevents::EventDescription rain = WeatherEvent(WeatherSoundPaths::kRain);
    rain.loop = true;
    rain.reverbSend = 0.5f;
    // This adds to the MainPitch curve: at RainSpeed 0 the rain is both quieter and duller, at 1
    // it has its full gain.
    rain.drives.push_back(
        {.parameter = "RainSpeed", .gain = {{0, 0.45f}, {1, 1}}, .highFrequencyGain = {{0, 0.55f}, {1, 1}}});
    // The generator and the buffer must be given the same rate, or the pitch and length come out
    // wrong.
    rain.render = [] { return engine::SoundBuffer::FromFloat(RainBed(kRainLoopSeconds, kRate), 1, kRate); };
    soundevents::SoundEvents::Register(std::move(rain));

    soundevents::EventDescription thunder = WeatherEvent(WeatherSoundPaths::kThunder);
    thunder.render = [] { return engine::SoundBuffer::FromFloat(ThunderRoll(kThunderSeconds, kRate), 1, kRate); };
    soundevents::SoundEvents::Register(std::move(thunder));
}

}  // namespace content
