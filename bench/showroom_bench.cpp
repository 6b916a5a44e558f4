#include <benchmark/benchmark.h>

#include <cstdlib>

#include "content/content.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/render/texture_file.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/storage/files.h"
#include "game/garage/pictures/car_picture_studio.h"

using namespace engine;

namespace {

void RegisterOnce() {
    if (Resources::FindTemplate("gameplay/car24")) return;
    char folder[] = "/tmp/crumple-bench-XXXXXX";
    Files::SetDataFolder(mkdtemp(folder) ? folder : "/tmp/crumple-bench");
    content::RegisterAll();
}

/// A car picture the size the showroom takes, with some variety for the encoder.
Texture Picture() {
    Texture picture(CarPictureStudio::kWidth, CarPictureStudio::kHeight);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixel(x, y, (uint32_t(x * 7) << 24) | (uint32_t(y * 5) << 16) | (uint32_t(x ^ y) << 8) | 0xff);
    return picture;
}

}  // namespace

/// The CPU side of photographing one car for the showroom: its template built switched off and its meshes copied
/// onto the stage (the frame that stages a photograph pays this, plus one small camera drawing).
static void StageDisplayCar(benchmark::State& state) {
    RegisterOnce();
    Loop::Reset();
    Object& stage = NewObject("stage");
    size_t meshes = 0;
    for (auto _ : state) {
        Object* display = CarPictureStudio::BuildDisplayCar(24, stage);
        if (!display) {
            state.SkipWithError("no car template");
            break;
        }
        meshes = display->GetAllInChildren<MeshRenderer>().size();
        Destroy(*display);
        Loop::Frame(1.0 / 60);
    }
    state.counters["meshes"] = static_cast<double>(meshes);
    Loop::Reset();
}
BENCHMARK(StageDisplayCar)->Unit(benchmark::kMillisecond);

/// Keeping a photograph in the cache, and reading a cached one back (up to four a frame).
static void EncodeCarPicture(benchmark::State& state) {
    Texture picture = Picture();
    for (auto _ : state) benchmark::DoNotOptimize(EncodePng(picture));
}
BENCHMARK(EncodeCarPicture)->Unit(benchmark::kMillisecond);

static void DecodeCarPicture(benchmark::State& state) {
    std::string bytes = EncodePng(Picture());
    for (auto _ : state) benchmark::DoNotOptimize(DecodePicture(bytes));
}
BENCHMARK(DecodeCarPicture)->Unit(benchmark::kMillisecond);
