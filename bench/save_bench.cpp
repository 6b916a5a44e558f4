#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "game/shell/save/player_progress_service.h"

using namespace engine;

namespace {

constexpr int kCatalogueCars = 82;
constexpr int kSlotsPerCar = 3;

/// A player who has painted every car in three slots: the largest save the garage makes.
void FillGarage(PlayerProgress& progress) {
    for (int car = 0; car < kCatalogueCars; ++car) {
        CarCustomizationHolder& holder = progress.CarCustomizationHolder.emplace_back();
        holder.carIndex = car;
        for (int slot = 0; slot < kSlotsPerCar; ++slot) {
            CarCustomizationData& look = holder.CarCustomizations.emplace_back();
            look.carSlot = slot;
            look.rimsN = slot;
            look.carcolM = Colour{0.8f, 0.1f, 0.05f, 1};
            look.metal = 0.4f;
            look.gloss = 0.9f;
        }
        progress.UnlockedCars.push_back(car);
    }
}

/// A save trigger (scene change, focus loss, pause) when nothing changed: one serialisation and one comparison.
void SaveTriggerWithoutChange(benchmark::State& state) {
    char pattern[] = "/tmp/crumple-bench-XXXXXX";
    std::string folder = mkdtemp(pattern);
    Files::SetDataFolder(folder);
    Preferences::Reload();
    Loop::Reset();
    Scenes::Register("Bench", [](Scene&) {});
    Scenes::Start("Bench");
    PlayerProgressService& service = NewObject("---[GameContext]---").Add<PlayerProgressService>();
    service.Progress = std::make_unique<PlayerProgress>();
    if (state.range(0)) FillGarage(*service.Progress);
    service.Save();  // the first save writes; the measured ones find no difference
    for (auto _ : state) service.Save();
    state.counters["textBytes"] = static_cast<double>(ToJson(*service.Progress).size());
    Loop::Reset();
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(SaveTriggerWithoutChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
