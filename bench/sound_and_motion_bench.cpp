/*
 * Times one 60 Hz frame of three per-frame jobs: mixing voices, updating tweens and solving limbs.
 * The mixing and tween cases set up their load before the timed loop and shut the shared audio or
 * tween system down after it, so nothing runs on into the next benchmark. The limb case needs no
 * setup.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/animation/two_bone_ik.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_buffer.h"
#include "engine/audio/voice.h"
#include "packages/tween/tweens.h"

using namespace engine;

namespace {
constexpr int kRate = 48000;
constexpr int kFrameSamples = kRate / 60;  ///< one 60 Hz frame of sound
}  // namespace

/// One frame's mix of `range(0)` looping 3D voices with reverb, through the loopback output.
static void MixFrame(benchmark::State& state) {
    Audio::Open({.output = Audio::Output::Loopback, .sampleRate = kRate});
    std::vector<float> tone(kRate);
    // 220 whole cycles fill the one-second buffer, so the loop point falls at the end of a cycle
    // and adds no click.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * std::sin(2 * std::numbers::pi_v<float> * 220 * i / kRate);
    auto buffer = SoundBuffer::FromFloat(tone, 1, kRate);
    std::vector<std::unique_ptr<Voice>> voices;
    for (int i = 0; i < state.range(0); ++i) {
        auto voice = std::make_unique<Voice>();
        voice->SetBuffer(buffer);
        voice->loop = true;
        voice->spatial = true;
        voice->position = {float(i % 8) * 3, 0, float(i / 8) * 3};
        // A different pitch for each voice, from 0.8 up to 1.11 for the last of 32.
        voice->pitch = 0.8f + 0.01f * float(i);
        voice->Play();
        voices.push_back(std::move(voice));
    }
    // Two floats per sample time: 48000 / 60 = 800, so 1600 floats.
    std::vector<float> out(kFrameSamples * 2);
    for (auto _ : state) {
        Audio::Update();
        Audio::Render(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = double(state.range(0));
    // The voices go before the audio system they play through is closed.
    voices.clear();
    Audio::Close();
}
BENCHMARK(MixFrame)->Arg(8)->Arg(32);

/// One frame's update of `range(0)` running float tweens.
static void TweenFrame(benchmark::State& state) {
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    // Each setter holds a reference into `values`, so the vector must keep its size until KillAll.
    // The huge duration keeps the tweens running throughout the measurement.
    for (float& value : values)
        tween::Tweens::Value<float>(0, 1, 1e6f, [&value](const float& v) { value = v; }).SetEase(tween::Ease::OutBack);
    for (auto _ : state) tween::Tweens::Update(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(values.data());
    tween::Tweens::KillAll();
}
BENCHMARK(TweenFrame)->Arg(1000);

/// One two-bone solve, as each of a driver's four limbs does every frame.
static void SolveLimb(benchmark::State& state) {
    Vec3 target{0.1f, 1.2f, 0.4f};
    for (auto _ : state) {
        // Mirrors the target each pass, so successive solves get different input.
        target.x = -target.x;
        benchmark::DoNotOptimize(SolveTwoBone({0, 1.4f, 0}, {0, 1.1f, 0}, {0, 0.83f, 0}, target, {0.4f, 0.9f, 0}));
    }
}
BENCHMARK(SolveLimb);
