// The paint shop's decal on a whole car body at the paint's size of 1024 x 1024: the live preview, drawn every frame
// while a decal is moved, the stamp that paints it for good, and the save that writes a slot's painted picture and
// its preview as paint files. The painted pixels' sum and the files' size are the hashes.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_geometry.h"
#include "engine/render/texture.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "game/garage/paint/texture_saver.h"
#include "packages/painter/combined_mesh.h"
#include "packages/painter/paintable_texture.h"

namespace {

constexpr int kPaintSide = 1024;
constexpr int kCar = 24;

/// Every paint sub-mesh of the car's panels in the car's frame, as the paint shop's decal collider holds them.
std::shared_ptr<engine::Mesh> CarBody(const content::CarGeometry& geometry) {
    std::vector<painter::MeshPiece> pieces;
    for (const content::CarPart& part : geometry.parts)
        pieces.push_back({part.mesh.get(), content::PaintSurface, glm::translate(engine::Mat4(1), part.origin)});
    return painter::CombineMeshes(pieces);
}

/// A round badge, as a decal picture is: opaque inside, transparent around.
std::shared_ptr<engine::Texture> Badge() {
    auto picture = std::make_shared<engine::Texture>(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            int dx = x - 128, dy = y - 128;
            picture->SetPixel(x, y, dx * dx + dy * dy < 120 * 120 ? 0xe03020ff : 0);
        }
    return picture;
}

/// A decal on the driver's door, the size a player gives a badge.
painter::Decal DoorDecal(const content::CarGeometry& geometry) {
    painter::Decal decal;
    decal.picture = Badge();
    decal.radius = 0.35f;
    decal.angle = 20;
    const content::CarPart* door = geometry.Find("door_FL");
    engine::Vec3 centre = door ? door->origin + door->mesh->BoundsMin() * 0.5f + door->mesh->BoundsMax() * 0.5f
                               : engine::Vec3(-1, 0.8f, 0);
    decal.position = centre;
    decal.normal = {-1, 0, 0};
    return decal;
}

double PixelSum(const engine::Texture& texture) {
    double sum = 0;
    const uint8_t* p = texture.Pixels();
    for (size_t i = 0; i < static_cast<size_t>(texture.Width()) * static_cast<size_t>(texture.Height()) * 4; ++i)
        sum += p[i];
    return sum;
}

/// Car 24's body laid into a paint of 1024 x 1024, and a decal on its driver's door.
struct DoorPaint {
    content::CarGeometry geometry;
    painter::PaintableTexture paint{kPaintSide, kPaintSide};
    painter::Decal decal;

    /// False when the car is missing from the catalogue.
    bool Make() {
        const content::CarDescription* car = content::FindCarBody(kCar);
        if (!car) return false;
        geometry = content::GenerateCarGeometry(*car);
        paint.SetSurface(CarBody(geometry));
        decal = DoorDecal(geometry);
        return true;
    }
};

}  // namespace

static void PreviewADecal(benchmark::State& state) {
    DoorPaint door;
    if (!door.Make()) {
        state.SkipWithError("no such car");
        return;
    }
    float shift = 0;
    for (auto _ : state) {
        door.decal.position.z += (shift = shift > 0 ? -0.01f : 0.01f);  // moved by a finger: a new place every frame
        door.paint.Preview(door.decal);
        benchmark::DoNotOptimize(door.paint.Shown()->Pixels());
    }
    state.counters["shownSum"] = PixelSum(*door.paint.Shown());
}
BENCHMARK(PreviewADecal)->Unit(benchmark::kMillisecond);

static void StampADecal(benchmark::State& state) {
    DoorPaint door;
    if (!door.Make()) {
        state.SkipWithError("no such car");
        return;
    }
    for (auto _ : state) {
        door.paint.Stamp(door.decal);
        benchmark::DoNotOptimize(door.paint.Painted().Pixels());
    }
    state.counters["paintedSum"] = PixelSum(door.paint.Painted());
}
BENCHMARK(StampADecal)->Unit(benchmark::kMillisecond);

namespace {

/// A slot's preview as the rig photographs it: a car in the lot, every pixel different from the next.
engine::Texture PreviewPhoto() {
    engine::Texture photo(480, 270);
    uint32_t noise = 12345;
    for (int y = 0; y < photo.Height(); ++y)
        for (int x = 0; x < photo.Width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            uint32_t grain = noise >> 28;
            auto r = static_cast<uint32_t>(60 + x * 150 / photo.Width()) + grain;
            auto g = static_cast<uint32_t>(80 + y * 120 / photo.Height()) + grain;
            photo.SetPixel(x, y, r << 24 | g << 16 | (140 + grain) << 8 | 0xffu);
        }
    return photo;
}

}  // namespace

static void SaveAPaintedSlot(benchmark::State& state) {
    DoorPaint door;
    if (!door.Make()) {
        state.SkipWithError("no such car");
        return;
    }
    // Three decals down the car's side, as a painted slot has them.
    for (float along : {-0.6f, 0.0f, 0.6f}) {
        painter::Decal decal = door.decal;
        decal.position.z += along;
        door.paint.Stamp(decal);
    }
    engine::Texture preview = PreviewPhoto();
    char pattern[] = "/tmp/crumple-bench-XXXXXX";
    std::string folder = mkdtemp(pattern);
    engine::Files::SetDataFolder(folder);
    engine::Preferences::Reload();
    for (auto _ : state) {
        TextureSaver::SaveTexture(preview, TextureSaver::PreviewKey(kCar, 1));
        TextureSaver::SaveTexture(door.paint.Painted(), TextureSaver::DecalKey(kCar, 1));
    }
    state.counters["pngBytes"] = static_cast<double>(
        std::filesystem::file_size(TextureSaver::GetPaintFilePath(TextureSaver::DecalKey(kCar, 1))) +
        std::filesystem::file_size(TextureSaver::GetPaintFilePath(TextureSaver::PreviewKey(kCar, 1))));
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveAPaintedSlot)->Unit(benchmark::kMillisecond);
