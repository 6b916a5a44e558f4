#pragma once

// Looking into rendered sound: the strength of one frequency, the loudest tone in a band, the energy of a band,
// and a WAV file to listen to or draw as a spectrogram.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace spectrum {

/// Amplitude of `hertz` in the samples (a Goertzel filter under a Hann window).
inline float Magnitude(std::span<const float> samples, float hertz, float rate) {
    double coefficient = 2 * std::cos(2 * std::numbers::pi * hertz / rate);
    double s1 = 0, s2 = 0;
    const double n = static_cast<double>(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / n);
        double s = samples[i] * window + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return static_cast<float>(std::sqrt(std::max(power, 0.0)) * 4 / n);
}

/// The strongest frequency between `low` and `high`, in steps of `step` hertz.
inline float Peak(std::span<const float> samples, float low, float high, float rate, float step = 1) {
    float best = low, strongest = -1;
    for (float f = low; f <= high; f += step) {
        float m = Magnitude(samples, f, rate);
        if (m > strongest) {
            strongest = m;
            best = f;
        }
    }
    return best;
}

/// Root-mean-square level.
inline float Rms(std::span<const float> samples) {
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / double(samples.size())));
}

/// Summed magnitude over a band, sampled every `step` hertz.
inline float Band(std::span<const float> samples, float low, float high, float rate, float step = 25) {
    float sum = 0;
    for (float f = low; f <= high; f += step) sum += Magnitude(samples, f, rate);
    return sum;
}

/// Writes mono 16-bit PCM.
inline void WriteWav(const std::string& path, std::span<const float> samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    auto bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<uint32_t>(rate));
    put32(static_cast<uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(bytes);
    for (float s : samples) put16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767)));
}

}  // namespace spectrum
