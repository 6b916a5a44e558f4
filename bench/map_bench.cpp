#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "content/content.h"
#include "engine/scene/loop.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"

using namespace engine;

/// Building a whole driving map from nothing: its terrain, roads and props, the rig and the player's car, as the
/// game does when the player picks it, through its first frame. Maps should be ready in about two seconds.
static void BuildMap(benchmark::State& state, const char* scene) {
    static bool registered = false;
    if (!registered) {
        char folder[] = "/tmp/crumple-bench-XXXXXX";
        Files::SetDataFolder(mkdtemp(folder) ? folder : "/tmp/crumple-bench");
        content::RegisterAll();
        registered = true;
    }
    for (auto _ : state) {
        Loop::Reset();
        if (!Scenes::Start(scene)) {
            state.SkipWithError("the scene did not start");
            return;
        }
        // The first frame loads the car and makes the colliders.
        Loop::Frame(1.0 / 60);
    }
    Loop::Reset();
}
BENCHMARK_CAPTURE(BuildMap, utah, "one utah")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BuildMap, michigan, "one michigan")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BuildMap, gridmap, "one gridmap")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BuildMap, city, "one city")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BuildMap, stones, "one stones")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BuildMap, deformers, "one deformers scenario")->Unit(benchmark::kMillisecond)->Iterations(3);
