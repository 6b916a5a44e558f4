#pragma once

// Small building blocks the synthesised sounds share: a repeatable noise source, a one-pole filter and a value that
// glides to its target so that a parameter jump never clicks.

#include <cmath>
#include <cstdint>
#include <numbers>

namespace content {

inline constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

/// White noise in -1..1 from a fixed seed, so that every run makes the same sound.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed = 0x9E3779B9u) : state_(seed | 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    /// 0..1.
    float Unit() { return 0.5f * (Next() + 1); }

private:
    uint32_t state_;
};

/// A one-pole low-pass; `HighPass` gives what it takes away.
class OnePole {
public:
    void SetCutoff(float hertz, float sampleRate) {
        coefficient_ = 1 - std::exp(-kTwoPi * std::fmax(hertz, 1.0f) / sampleRate);
    }
    float LowPass(float input) { return state_ += coefficient_ * (input - state_); }
    float HighPass(float input) { return input - LowPass(input); }

private:
    float coefficient_ = 1;
    float state_ = 0;
};

/// A parameter as the synthesiser hears it: it moves towards its target with a time constant, sample by sample.
class Glide {
public:
    explicit Glide(float seconds = 0.03f) : seconds_(seconds) {}
    void Prepare(float sampleRate) { coefficient_ = 1 - std::exp(-1 / (seconds_ * sampleRate)); }
    /// Jumps straight to the first target it is given.
    float Next(float target) {
        if (!started_) {
            value_ = target;
            started_ = true;
        }
        return value_ += coefficient_ * (target - value_);
    }
    float Value() const { return value_; }

private:
    float seconds_;
    float coefficient_ = 1;
    float value_ = 0;
    bool started_ = false;
};

/// A two-pole resonator: rings at `hertz` for an impulse, the body of a bang or a ping. A unit impulse rings at
/// about unit amplitude.
class Resonator {
public:
    void Tune(float hertz, float decaySeconds, float sampleRate) {
        float radius = std::exp(-1 / (decaySeconds * sampleRate));
        float angle = kTwoPi * hertz / sampleRate;
        b1_ = 2 * radius * std::cos(angle);
        b2_ = -radius * radius;
        gain_ = std::sin(angle);
    }
    float Next(float input) {
        float out = gain_ * input + b1_ * y1_ + b2_ * y2_;
        y2_ = y1_;
        y1_ = out;
        return out;
    }

private:
    float b1_ = 0, b2_ = 0, gain_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace content
