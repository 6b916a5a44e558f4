#include <benchmark/benchmark.h>

#include <vector>

#include "content/sounds/engine_sound.h"
#include "content/sounds/tyre_sound.h"

namespace {
constexpr int kRate = 48000;
constexpr int kFrameSamples = kRate / 60;  ///< one 60 Hz frame of sound
}  // namespace

/// One frame of an engine's firing harmonics at `range(0)` rpm: low rpm fits the most harmonics under the top.
static void EngineFrame(benchmark::State& state) {
    content::EngineSynth engine(content::EngineVoicing{});
    std::vector<float> out(kFrameSamples);
    auto rpm = static_cast<float>(state.range(0));
    for (auto _ : state) {
        engine.Fill(out, rpm, 0.8f, kRate);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(EngineFrame)->Arg(900)->Arg(6000);

/// One frame of the tyres' roar and the skid's squeal together.
static void TyresFrame(benchmark::State& state) {
    content::TyreRollSynth roll;
    content::SkidSynth skid;
    std::vector<float> out(kFrameSamples);
    for (auto _ : state) {
        roll.Fill(out, 120, kRate);
        skid.Fill(out, kRate);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(TyresFrame);
