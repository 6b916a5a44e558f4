// The whole game on a simulated clock, as a player meets it: car 24 at 60 frames a second, the performance mode off
// (500 physics steps a second), drawing off. Figures are process CPU time, workers included. Each benchmark reports
// the car's state hash at its end, so that a speed-up is seen to change nothing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/scene/loop.h"
#include "playtest/script.h"
#include "process_cpu.h"
#include "start_map.h"

namespace {

constexpr int kFps = 60;
constexpr double kDriveSeconds = 10;  ///< simulated seconds of each drive
constexpr double kCrashKmh = 100;

/// Starts `scene` with car 24 on `slot`.
bool StartOn(const char* scene, playtest::Settings& settings, int slot = 0) {
    return StartMap(scene, settings, kFps, slot);
}

playtest::Json Step(const char* text) { return playtest::Json::parse(text); }

/// Runs `frames` frames one by one, keeping the slowest frame's wall time.
double WorstFrame(playtest::Runner& runner, int frames) {
    double worst = 0;
    for (int i = 0; i < frames; ++i) {
        auto start = std::chrono::steady_clock::now();
        runner.Wait(1.0 / kFps);
        worst = std::max(worst,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return worst;
}

/// The car's state hash, and its crush so that a drive that met something is seen as such.
std::string CarState(playtest::Runner& runner) {
    playtest::Json car = runner.Report("end")["car"];
    char crush[32];
    std::snprintf(crush, sizeof crush, "%.3f", car.value("crush", 0.0));
    return "car hash " + car.value("hash", std::string("none")) + ", crush " + crush + " m";
}

}  // namespace

/// Full throttle from a standstill along the open road ahead of `slot`: simulated seconds per CPU second of the
/// whole game.
static void DriveOnMap(benchmark::State& state, const char* scene, int slot) {
    double simulated = 0, cpu = 0;
    std::string hash;
    for (auto _ : state) {
        playtest::Settings settings;
        if (!StartOn(scene, settings, slot)) {
            state.SkipWithError("the map did not start");
            return;
        }
        playtest::Runner runner(settings);
        runner.Wait(1);
        double before = ProcessCpuSeconds();
        runner.RunStep(Step(R"({"down": "W"})"));
        runner.Wait(kDriveSeconds - 1.0 / kFps);
        cpu += ProcessCpuSeconds() - before;
        simulated += kDriveSeconds;
        hash = CarState(runner);
    }
    state.counters["simSecondsPerCpuSecond"] = simulated / cpu;
    state.SetLabel(hash);
    engine::Loop::Reset();
}
// The slots whose road ahead stays clear for the whole drive.
BENCHMARK_CAPTURE(DriveOnMap, gridmap, "one gridmap", 0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(DriveOnMap, utah, "one utah", 2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(DriveOnMap, michigan, "one michigan", 0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(DriveOnMap, city, "one city", 3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(DriveOnMap, stones, "one stones", 2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(DriveOnMap, deformers, "one deformers scenario", 0)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The second that holds a 100 km/h crash into a full-width wall on the proving ground, then a respawn: simulated
/// seconds per CPU second of the crash second, and the worst frames of the crash and of the repair.
static void WallCrash(benchmark::State& state) {
    double cpu = 0, worstCrash = 0, worstRepair = 0;
    std::string hash;
    int runs = 0;
    for (auto _ : state) {
        playtest::Settings settings;
        if (!StartOn("one gridmap", settings)) {
            state.SkipWithError("the proving ground did not start");
            return;
        }
        playtest::Runner runner(settings);
        runner.Wait(1);
        runner.RunStep(Step(R"({"block": {"ahead": 2, "size": [20, 4, 4]}})"));
        runner.RunStep(Step((R"({"launch": {"kmh": )" + std::to_string(kCrashKmh) + "}}").c_str()));
        double before = ProcessCpuSeconds();
        worstCrash = std::max(worstCrash, WorstFrame(runner, kFps));
        cpu += ProcessCpuSeconds() - before;
        hash = CarState(runner);
        runner.RunStep(Step(R"({"respawn": true})"));
        worstRepair = std::max(worstRepair, WorstFrame(runner, kFps / 2));
        ++runs;
    }
    state.counters["simSecondsPerCpuSecond"] = runs / cpu;
    state.counters["worstCrashFrameMs"] = worstCrash;
    state.counters["worstRepairFrameMs"] = worstRepair;
    state.SetLabel("after the crash: " + hash);
    engine::Loop::Reset();
}
BENCHMARK(WallCrash)->Unit(benchmark::kMillisecond)->Iterations(3);
