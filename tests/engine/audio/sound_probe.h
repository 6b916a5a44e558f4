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
    /// The fundamental of a clean tone in the left channel: rising zero crossings, with hysteresis against noise
    /// near zero, timed between the first and the last so that the window's ends do not count.
    float Frequency() const {
        float hysteresis = 0.1f * Peak();
        bool armed = false;
        int crossings = 0;
        double first = 0, last = 0;
        for (size_t i = 1; i < left.size(); ++i) {
            if (left[i] < -hysteresis) armed = true;
            if (!armed || left[i - 1] >= 0 || left[i] < 0) continue;
            double at = double(i - 1) + left[i - 1] / double(left[i - 1] - left[i]);
            if (crossings++ == 0) first = at;
            last = at;
            armed = false;
        }
        return crossings < 2 ? 0.0f : static_cast<float>((crossings - 1) * kRate / (last - first));
    }
    /// The largest change from one sample to the next: a click shows as a jump.
    float LargestStep() const {
        float step = 0;
        for (size_t i = 1; i < left.size(); ++i) step = std::max(step, std::abs(left[i] - left[i - 1]));
        return step;
    }
};

inline constexpr float kRenderPiece = 0.01f;  ///< seconds mixed between audio updates, as frames would

/// Mixes `seconds` more of the output in short pieces, with an audio update (stream refills) before each.
inline Take Render(float seconds) {
    auto frames = static_cast<size_t>(seconds * kRate);
    auto pieceFrames = static_cast<size_t>(kRenderPiece * kRate);
    std::vector<float> stereo;
    Take take;
    for (size_t done = 0; done < frames; done += pieceFrames) {
        engine::Audio::Update();
        stereo.assign(std::min(pieceFrames, frames - done) * 2, 0.0f);
        engine::Audio::Render(stereo);
        for (size_t i = 0; i < stereo.size() / 2; ++i) {
            take.left.push_back(stereo[2 * i]);
            take.right.push_back(stereo[2 * i + 1]);
        }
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
        engine::Audio::SetReverb(engine::ReverbSettings::OpenAir());
    }
    void TearDown() override {
        engine::Audio::Close();
        engine::AudioBus::Master().ResetLevels();
        EngineTest::TearDown();
    }
};

}  // namespace sound_probe
