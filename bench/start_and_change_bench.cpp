#include <benchmark/benchmark.h>

#include <cstdlib>

#include "content/content.h"
#include "engine/scene/loop.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "framework/scenes/scene_loader_base.h"
#include "fresh_process.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;   ///< s
constexpr int kMostFrames = 60 * 60;  ///< a minute of frames: whatever takes longer has failed
constexpr int kFirstCar = 24, kSecondCar = 3;

/// The game started as a player starts it, which a process does once: the content registered, the boot scene with
/// its load-time hooks, then frames until the main menu is the active scene. The frames it took, or -1 when the
/// content was already registered in this process, which leaves no start to time.
int StartOnce() {
    static int frames = -2;
    if (frames != -2) return frames;
    if (Resources::FindTemplate("gameplay/car24")) return frames = -1;
    char folder[] = "/tmp/crumple-bench-XXXXXX";
    Files::SetDataFolder(mkdtemp(folder) ? folder : "/tmp/crumple-bench");
    content::RegisterAll();
    Scenes::Start("InitScene");
    for (frames = 0; Scenes::Active().Name() != "MainMenu" && frames < kMostFrames; ++frames) Loop::Frame(kFrame);
    return frames;
}

/// Frames until `scene` is up with the player's car on it.
int FramesUntilDriving(const std::string& scene) {
    int frames = 0;
    while (frames++ < kMostFrames && (Scenes::Active().Name() != scene ||
                                      framework::SceneLoaderBase::IsLoadingLevel() || !gameplayManager::HasPlayerCar()))
        Loop::Frame(kFrame);
    return frames;
}

}  // namespace

/// From the start to the main menu: the services, the loading cover and the menu with its showroom car. The frames
/// counter over 60 is the least this takes on a 60 Hz screen, as the cover fades on real time. It should take about
/// two seconds. Only a process's first start can be timed: it runs in a fresh process of its own.
static void StartToMainMenu(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) frames = StartOnce();
    if (frames < 0) state.SkipWithError("the game had started already in this process");
    state.counters["frames"] = frames;
}
static const bool kStartRegistered = bench::InFreshProcess(
    "StartToMainMenu", StartToMainMenu, [](auto& shape) { shape.Unit(benchmark::kMillisecond)->Iterations(1); });

/// One car change on the proving ground, from the showroom's drive button to the new car standing on the map,
/// between two cars in turn. It should take about 0.3 s. It starts the game as a player does, in a fresh process.
static void ChangeCar(benchmark::State& state) {
    if (StartOnce() < 0) {
        state.SkipWithError("the game had started already in this process");
        return;
    }
    config::curcar = kFirstCar;
    framework::SceneLoaderBase::SwitchViaEmpty("one gridmap");
    FramesUntilDriving("one gridmap");
    int next = kSecondCar, frames = 0;
    for (auto _ : state) {
        gameplayManager::instance->loadNewCar(next);
        next = next == kFirstCar ? kSecondCar : kFirstCar;
        for (frames = 0; gameplayManager::IsChangingCar() && frames < kMostFrames; ++frames) Loop::Frame(kFrame);
    }
    state.counters["frames"] = frames;
}
static const bool kChangeRegistered = bench::InFreshProcess(
    "ChangeCar", ChangeCar, [](auto& shape) { shape.Unit(benchmark::kMillisecond)->Iterations(10); });
