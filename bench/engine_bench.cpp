#include <benchmark/benchmark.h>

#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

class Idle : public Component {};

class Busy : public Component {
public:
    int frames = 0;

private:
    void OnFrame() override { ++frames; }
};

void StartEmptyScene() {
    Loop::Reset();
    Scenes::Register("Bench", [](Scene&) {});
    Scenes::Start("Bench");
}

}  // namespace

/// A frame with `range(0)` objects whose components override no step: the frame cost must not grow with them.
static void FrameWithIdleObjects(benchmark::State& state) {
    StartEmptyScene();
    for (int i = 0; i < state.range(0); ++i) NewObject("idle").Add<Idle>();
    Loop::Frame(1.0 / 60);  // the first frame learns that Idle overrides nothing
    for (auto _ : state) Loop::Frame(1.0 / 60);
    state.counters["objects"] = static_cast<double>(state.range(0));
    Loop::Reset();
}
BENCHMARK(FrameWithIdleObjects)->Arg(0)->Arg(10000);

/// The same with a thousand components that do have a frame step, for scale.
static void FrameWithBusyComponents(benchmark::State& state) {
    StartEmptyScene();
    for (int i = 0; i < 1000; ++i) NewObject("busy").Add<Busy>();
    for (auto _ : state) Loop::Frame(1.0 / 60);
    Loop::Reset();
}
BENCHMARK(FrameWithBusyComponents);

/// Reading the world position of a node four levels deep whose pose has not changed since the last read.
static void CachedWorldPosition(benchmark::State& state) {
    StartEmptyScene();
    Object* at = &NewObject("car");
    for (int depth = 0; depth < 4; ++depth) {
        at = &NewObject("part", at);
        at->SetLocalPosition({0.1f, 0.2f, 0.3f});
    }
    Vec3 sum(0);
    for (auto _ : state) {
        sum += at->Position();
        benchmark::DoNotOptimize(sum);
    }
    Loop::Reset();
}
BENCHMARK(CachedWorldPosition);

/// Moving a root and reading a leaf's world position: the cost of invalidation and recomputation.
static void MovedWorldPosition(benchmark::State& state) {
    StartEmptyScene();
    Object& root = NewObject("car");
    Object* at = &root;
    for (int depth = 0; depth < 4; ++depth) at = &NewObject("part", at);
    float x = 0;
    for (auto _ : state) {
        root.SetLocalPosition({x += 0.01f, 0, 0});
        benchmark::DoNotOptimize(at->Position());
    }
    Loop::Reset();
}
BENCHMARK(MovedWorldPosition);
