#include <benchmark/benchmark.h>

#include "content/screens/kit/gallery.h"
#include "engine/os/screen.h"
#include "engine/scene/loop.h"
#include "engine/scene/scene.h"
#include "engine/text/fonts.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_system.h"

using namespace engine;

/// One frame of the UI for the kit's gallery (every widget, eight scripts): animation, layout and the draw list.
/// Nothing changes between frames, so this is the steady cost a menu adds to every frame.
static void GalleryUiFrame(benchmark::State& state) {
    Loop::Reset();
    Screen::SetSize(2560, 1080);
    Scenes::Register("Bench UI", content::kit::BuildGallery);
    Scenes::Start("Bench UI");
    UiDrawList list;
    Ui::UpdateAndDraw(list, 1.0f / 60);
    for (auto _ : state) {
        list.Clear();
        Ui::UpdateAndDraw(list, 1.0f / 60);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["commands"] = static_cast<double>(list.commands.size());
    Loop::Reset();
}
BENCHMARK(GalleryUiFrame)->Unit(benchmark::kMicrosecond);

/// Shaping a sentence with fallbacks, as a text does when its words change (a label counting up, a new language).
static void ShapeSentence(benchmark::State& state) {
    const char* sentences[] = {"Crash into the wall at one hundred kilometres an hour", "撞车，修理，再来一次。",
                               "اصطدم، أصلح، كرر."};
    const char* sentence = sentences[state.range(0)];
    for (auto _ : state) {
        ShapedRun run = Fonts::Shape(sentence, FontFamily::Interface, FontStyle::Regular, 32);
        benchmark::DoNotOptimize(run.width);
    }
}
BENCHMARK(ShapeSentence)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
