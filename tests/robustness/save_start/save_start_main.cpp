// One start of the game's save over the data folder given: the preferences and the saved progress are read as the
// game's start reads them, the session is counted and the save written once. A process of its own, so that the
// test that runs it for each damaged save can see its peak memory, and a hang or a crash cannot take the test along.
// Prints what the start found wrong (0 nothing, 1 a damaged save put aside, 2 an unreadable one left alone) and its
// own peak resident memory in kB, which its parent cannot measure: the kernel counts the parent's memory at the fork
// into the child's peak.

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress_service.h"

namespace {
constexpr int kCatalogueSize = 82;

/// The peak resident memory of this process, in kB, as the kernel keeps it.
long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_start DATA_FOLDER\n");
        return 2;
    }
    engine::Log::SetVerbose(false);
    engine::Files::SetDataFolder(argv[1]);
    engine::Preferences::Reload();
    engine::Object& shell = engine::NewObject(GameContext::kObjectName);
    GameContext& context = shell.Add<GameContext>();
    context.PlayerProgressService = shell.Add<PlayerProgressService>();
    context.PlayerProgressService->Initialize(kCatalogueSize);
    ++context.PlayerProgress().SessionsCounter.Count;
    context.PlayerProgressService->Save();
    std::printf("%d %ld\n", static_cast<int>(context.PlayerProgressService->StartTrouble().kind), PeakKilobytes());
    return 0;
}
