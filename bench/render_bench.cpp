#include <benchmark/benchmark.h>

#include <string>

#include "content/maps/render_showcase.h"
#include "engine/core/log.h"
#include "engine/os/screen.h"
#include "engine/render/renderer.h"
#include "engine/scene/loop.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

/// The showcase scene at 1280 x 720 under one of the quality levels below.
struct Level {
    const char* name;
    RenderQuality quality;
};

const Level kLevels[] = {
    {"high", {}},
    {"medium", {.shadowResolution = 1024, .shadowDistance = 30, .multisamples = 2, .drawDistance = 600}},
    {"low", {.shadows = false, .multisamples = 1, .drawDistance = 250, .renderScale = 0.7f}},
};

}  // namespace

/// One drawn frame of the showcase at each quality level, software rasterised; the counters show what each level
/// asks of the GPU.
static void DrawShowcaseFrame(benchmark::State& state) {
    const Level& level = kLevels[state.range(0)];
    state.SetLabel(level.name);
    std::string error;
    if (!Renderer::StartHeadless(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Loop::Reset();
    Screen::SetSize(1280, 720);
    content::RegisterRenderShowcase();
    Scenes::Start("render showcase");
    Renderer::SetDrawEveryFrame(false);
    Renderer::Quality() = level.quality;
    Renderer::DrawNow();
    for (auto _ : state) Renderer::DrawNow();
    const FrameStats& last = Renderer::LastFrame();
    state.counters["drawCalls"] = double(last.drawCalls);
    state.counters["triangles"] = double(last.triangles);
    state.counters["megapixels"] = double(last.pixels) / 1e6;
    Loop::Reset();
    Renderer::Stop();
}
BENCHMARK(DrawShowcaseFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
