#pragma once

// Engines from their firing: a four-stroke engine fires `cylinders / 2` times a crank turn, so its sound is a
// series of harmonics of half the crank frequency, loudest at multiples of the firing frequency. Uneven firing
// (a cross-plane eight, a worn four) puts energy into the orders between. Load opens the exhaust: the upper
// harmonics and the exhaust rasp grow with the throttle.

#include <array>
#include <span>

#include "content/sounds/synth_parts.h"

namespace content {

/// What makes one kind of engine sound like itself.
struct EngineVoicing {
    int cylinders = 4;
    float irregularity = 0.15f;   ///< 0..1: weight of the orders between firing harmonics
    float brightness = 1.8f;      ///< power of the harmonic roll-off: higher is duller
    float loadBrightness = 0.5f;  ///< how much full throttle lifts the upper harmonics (lowers the roll-off)
    float rasp = 0.25f;           ///< 0..1: exhaust noise pulsed by the firing, at full throttle
    float idleGain = 0.45f;       ///< loudness off the throttle, against 1 at full
    float gain = 0.5f;            ///< overall
};

/// Electric drive: the motor's whine and the inverter's tone, both following the motor speed.
struct ElectricVoicing {
    float whineOrder = 12;        ///< whine cycles per motor turn (poles times slots)
    float inverterHz = 2400;      ///< the inverter's switching tone at a standstill
    float inverterSweep = 0.25f;  ///< Hz the inverter tone rises per motor rpm
    float gain = 0.18f;
};

/// One engine's running sound, streamed: `Fill` reads rpm and throttle each stretch and glides to them.
class EngineSynth {
public:
    explicit EngineSynth(EngineVoicing voicing) : voicing_(voicing), noise_(0xE1u + voicing.cylinders) {}
    void Fill(std::span<float> mono, float rpm, float throttle, float sampleRate);

    static constexpr int kMostHarmonics = 128;
    static constexpr size_t kChains = 4;  ///< harmonic recurrences run side by side
    static_assert(kMostHarmonics % kChains == 0);

    /// The sum of weights[n - 1] sin(n x) for n from 1 to `harmonics`, from sin x and cos x. `weights` holds
    /// `harmonics` rounded up to a multiple of `kChains`, the entries past `harmonics` zero.
    static float HarmonicSum(std::span<const float> weights, int harmonics, float s1, float c1);

private:
    /// The harmonics' weights for the present rpm and load, normalised to a peak of 1.
    void Reweigh(float cycleHz, float load, float sampleRate);

    EngineVoicing voicing_;
    std::array<float, kMostHarmonics> weights_{};
    int harmonics_ = 0;
    int samplesToReweigh_ = 0;
    NoiseSource noise_;
    OnePole raspFilter_;
    Glide rpm_{0.04f};
    Glide throttle_{0.05f};
    float cyclePhase_ = 0;  ///< radians of one engine cycle (two crank turns)
    bool prepared_ = false;
};

class ElectricSynth {
public:
    explicit ElectricSynth(ElectricVoicing voicing) : voicing_(voicing) {}
    void Fill(std::span<float> mono, float rpm, float throttle, float sampleRate);

private:
    ElectricVoicing voicing_;
    NoiseSource noise_{0xE7u};
    OnePole hissFilter_;
    Glide rpm_{0.04f};
    Glide throttle_{0.08f};
    float whinePhase_ = 0, inverterPhase_ = 0;
    bool prepared_ = false;
};

/// A turbocharger: the compressor's whistle and the intake's rush, rising with rpm (boost).
class TurboSynth {
public:
    void Fill(std::span<float> mono, float rpm, float sampleRate);

private:
    NoiseSource noise_{0x7Bu};
    OnePole rushLow_, rushHigh_;
    Glide rpm_{0.25f};  ///< the turbine lags the engine
    float phase_ = 0;
    bool prepared_ = false;
};

/// The gearbox's whine, pitched by the road speed and loudest on the throttle.
class TransmissionSynth {
public:
    void Fill(std::span<float> mono, float speedKmh, float throttle, float sampleRate);

private:
    Glide speed_{0.05f};
    Glide throttle_{0.1f};
    float phase_ = 0;
    bool prepared_ = false;
};

}  // namespace content
