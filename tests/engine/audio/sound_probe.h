#pragma once

// Measuring what the mixer produced, for the audio and sound-event tests.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_bus.h"
#include "support/engine_test.h"

namespace sound_probe {

inline constexpr int kRate = 48000;  ///< Hz of the loopback mix

/// One channel of rendered stereo.
struct Take {
    std::vector<float> left, right;

    float Peak() const {
        float peak = 0;
        for (float s : left) peak = std::max(peak, std::abs(s));
        for (float s : right) peak = std::max(peak, std::abs(s));
        return peak;
    }
    static float Rms(const std::vector<float>& channel) {
        double sum = 0;
        for (float s : channel) sum += double(s) * s;
        return channel.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / double(channel.size())));
    }
    /// Rising zero crossings per second of the left channel: the fundamental of a clean tone.
    float Frequency() const {
        int crossings = 0;
        for (size_t i = 1; i < left.size(); ++i)
            if (left[i - 1] < 0 && left[i] >= 0) ++crossings;
        return static_cast<float>(crossings) * kRate / static_cast<float>(left.size());
    }
    /// The largest change from one sample to the next: a click shows as a jump.
    float LargestStep() const {
        float step = 0;
        for (size_t i = 1; i < left.size(); ++i) step = std::max(step, std::abs(left[i] - left[i - 1]));
        return step;
    }
};

/// Mixes `seconds` more of the output, running the audio update first.
inline Take Render(float seconds) {
    engine::Audio::Update();
    auto frames = static_cast<size_t>(seconds * kRate);
    std::vector<float> stereo(frames * 2);
    engine::Audio::Render(stereo);
    Take take;
    for (size_t i = 0; i < frames; ++i) {
        take.left.push_back(stereo[2 * i]);
        take.right.push_back(stereo[2 * i + 1]);
    }
    return take;
}

/// `seconds` of a sine at `frequency`, mono.
inline std::vector<float> Sine(float frequency, float seconds, float amplitude = 0.5f, int rate = kRate) {
    std::vector<float> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin(2 * std::numbers::pi_v<float> * frequency * float(i) / float(rate));
    return samples;
}

/// A clean engine with the mixer on the loopback output.
class LoopbackTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::Audio::Open({.output = engine::Audio::Output::Loopback, .sampleRate = kRate}));
        engine::AudioBus::Master().ResetLevels();
        engine::Audio::ReverbBus().ResetLevels();
        engine::Audio::SetListener(engine::Vec3(0), engine::Quat(1, 0, 0, 0));
    }
    void TearDown() override {
        engine::Audio::Close();
        engine::AudioBus::Master().ResetLevels();
        EngineTest::TearDown();
    }
};

}  // namespace sound_probe
