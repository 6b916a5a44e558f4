// The kit car's demo on a simulated clock, drawing off: full throttle down the straight, then a hand-brake slide.
// How many simulated seconds one CPU second drives, the whole scene included, and the car's figures at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/scene/loop.h"
#include "playtest/script.h"
#include "process_cpu.h"
#include "start_map.h"

namespace {

constexpr int kFps = 60;
constexpr double kDriveSeconds = 20;  ///< simulated seconds at full throttle
constexpr double kSlideSeconds = 3;

playtest::Json Step(const char* text) { return playtest::Json::parse(text); }

/// Where the drive ended, as the kit car reports it.
std::string KitState(playtest::Runner& runner) {
    const playtest::Json kit = runner.Report("end")["kit"];
    if (!kit.contains("position")) return "no kit car";
    char line[160];
    std::snprintf(line, sizeof line, "at %.3f %.3f %.3f, %.2f km/h, gear %s", kit["position"][0].get<double>(),
                  kit["position"][1].get<double>(), kit["position"][2].get<double>(), kit["kmh"].get<double>(),
                  kit["gear"].get<std::string>().c_str());
    return line;
}

}  // namespace

static void KitCarDemo(benchmark::State& state) {
    double simulated = 0, cpu = 0;
    std::string end;
    for (auto _ : state) {
        playtest::Settings settings;
        if (!StartMap("Kit Car Demo", settings, kFps)) {
            state.SkipWithError("the kit car's demo did not start");
            return;
        }
        playtest::Runner runner(settings);
        runner.Wait(1);
        const double before = ProcessCpuSeconds();
        runner.RunStep(Step(R"({"down": "W"})"));
        runner.Wait(kDriveSeconds);
        runner.RunStep(Step(R"({"up": "W"})"));
        runner.RunStep(Step(R"({"down": "Space"})"));
        runner.RunStep(Step(R"({"down": "D"})"));
        runner.Wait(kSlideSeconds);
        cpu += ProcessCpuSeconds() - before;
        simulated += kDriveSeconds + kSlideSeconds;
        end = KitState(runner);
    }
    state.counters["simSecondsPerCpuSecond"] = simulated / cpu;
    state.SetLabel(end);
    engine::Loop::Reset();
}
BENCHMARK(KitCarDemo)->Unit(benchmark::kMillisecond)->Iterations(1);
